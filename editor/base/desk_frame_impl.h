// The members of CDeskFrame (included by its header).
#pragma once

#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <algorithm>

#include "editor/base/about_dialog.h"
#include "editor/base/desk_frame.h"
#include "editor/base/desk_placement.h"
#include "editor/base/main_translation_view.h"
#include "editor/base/open_dialog.h"
#include "platform/com/types.h"
#include "platform/desktop/qt/speech_settings_dialog.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"
#include "platform/ui/text.h"
#include "shell/applet/applet_application.h"
#include "shell/applet/com_error_text.h"
#include "shell/applet/window_placement.h"

namespace editor {

namespace desk_detail {

inline QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
inline constexpr char kSection[] = "MainFrame";
inline constexpr uint32_t kPlainBeep = 0xFFFFFFFF;

// Null when there is no application object. Callers test for it: settings then keep their built-in
// values and nothing is saved.
inline platform::ui::Profile* AppProfile() {
  platform::ui::Application* app = platform::ui::Application::Instance();
  return app ? &app->GetProfile() : nullptr;
}

// The menu that holds the item of `id` directly (searched through the submenus), or null.
inline QMenu* MenuHolding(QMenu* menu, int id, QAction** item) {
  // Searches depth first and returns the first match. `item` is written only when a menu is
  // returned, so the caller must not use it after null.
  for (QAction* a : menu->actions()) {
    if (platform::ui::CommandIdOf(a) == id) {
      *item = a;
      return menu;
    }
    if (a->menu())
      if (QMenu* in = MenuHolding(a->menu(), id, item)) return in;
  }
  return nullptr;
}

// The accelerators the menus name after a tab ("翻訳(&T)\tCtrl+T") work in the whole window.
inline void AddAccelerators(QWidget* window, const QList<QAction*>& actions) {
  // Walks the submenus recursively. For the text "翻訳(&T)\tCtrl+T" the part after the tab,
  // "Ctrl+T", becomes the shortcut; an item without a tab, or one that already has a shortcut, is
  // left alone, so a second pass over the same actions changes nothing.
  for (QAction* a : actions) {
    if (a->menu()) {
      AddAccelerators(window, a->menu()->actions());
      continue;
    }
    const int tab = a->text().indexOf(QLatin1Char('\t'));
    if (tab < 0 || !a->shortcut().isEmpty()) continue;
    a->setShortcut(QKeySequence(a->text().mid(tab + 1), QKeySequence::PortableText));
    a->setShortcutContext(Qt::WindowShortcut);
    // The window must own the action too, beside its menu, for the shortcut to be found from the
    // window itself.
    window->addAction(a);
  }
}

}  // namespace desk_detail

template <class EngineFrame, class View>
CDeskFrame<EngineFrame, View>::CDeskFrame(const DeskBuild& build, const CompanionProbe& companions,
                                          QWidget* parent)
    : EngineFrame(parent),
      build_(build),
      companions_(companions),
      commands_(new platform::ui::CommandTable(this)),
      sink_(build.title),
      title_(QString::fromUtf8(build.title)),
      defaultBrowser_(build.lexviewBrowser) {
  // Members inherited from EngineFrame are called through `this->`, because the base depends on a
  // template parameter and its names are not found by plain lookup.
  this->setWindowTitle(title_);
  view_ = new View;
  this->setCentralWidget(view_);
  // Chains the tables in the order view, frame, application. The frame's commands are thus reached
  // from the view's table, which the menus and the tool bar are built on.
  view_->Commands().SetNext(commands_);
  // The application brings the window's commands up to date at idle time: through the view's
  // table, which the menus, tool bar and accelerators use.
  platform::ui::SetCommandsOf(this, &view_->Commands());
  if (platform::ui::Application* app = platform::ui::Application::Instance())
    commands_->SetNext(&app->Commands());
  this->setMinimumSize(kMinFrameWidth, kMinFrameHeight);
  sink_.SetMainWindow(this);
  // Only stores handlers; the tool bar, the status bar and speech do not exist yet, so the
  // handlers test for them when they run. The builds' WireOwnCommands waits for CreateFrame, since
  // a virtual call from this constructor would not reach the derived class.
  WireCommands();
  // The session manager asks the program before the user's session ends.
  if (qGuiApp)
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
      // QueryEndSession refuses only after a question was asked and cancelled, so with interaction
      // forbidden this class's version never cancels the session.
      if (!QueryEndSession(manager.allowsInteraction())) manager.cancel();
    });
}

template <class EngineFrame, class View>
CDeskFrame<EngineFrame, View>::~CDeskFrame() {
  // Covers a window that was never closed; after closeEvent the destroyed_ flag makes this call do
  // nothing. The derived part is already gone here, so this class's version runs, not an override.
  DestroyFrame();
  // The view goes before the frame's engine parts it may still call.
  delete view_;
  view_ = nullptr;
}

template <class EngineFrame, class View>
bool CDeskFrame<EngineFrame, View>::CreateFrame() {
  using namespace platform::ui;
  // The steps below depend on their order: menus before the changes to them, profile values before
  // BuildMenus, and ready_ last. A false return leaves ready_ unset, so DestroyFrame will not
  // store a placement for a window that never opened.
  if (!EngineFrame::Create()) return false;
  WireOwnCommands();
  BuildMenuBar(this->menuBar(), MenuLayout(), view_->Commands());
  // Covers the items MenuLayout supplied. Items inserted later, such as the speech menu, are not
  // seen by this pass.
  desk_detail::AddAccelerators(this, this->menuBar()->actions());
  Profile* profile = desk_detail::AppProfile();

  // The tool bar, with the dictionary button choosing between both browsers when both are there.
  toolBar_ = new shell::MainToolBar(desk_detail::Text("標準"), view_->Commands(), ToolBarLabels(), this);
  const CompanionPresence& now = companions_.now;
  const bool bothBrowsers = now.dictionaryBrowser && now.scrivelDictionaryBrowser;
  std::vector<ToolButton> buttons = ToolButtons();
  std::vector<int> row;
  for (const ToolButton& b : buttons) row.push_back(b.id);
  std::vector<int> dropDown;
  // The dictionary button gets a drop-down part only when there is a choice to make. With a single
  // browser it stays a plain button, and BuildMenus points it at that browser.
  if (bothBrowsers) dropDown.push_back(ID_DICTIONARY_LOOKUP);
  toolBar_->LoadToolBar(std::move(buttons), std::move(row), dropDown);
  toolBar_->ShowLabels(true);
  this->addToolBar(Qt::TopToolBarArea, toolBar_);
  if (build_.direction == Direction::kJToE) toolBar_->setAllowedAreas(Qt::TopToolBarArea);
  // The stored layout replaces the default row loaded above. The component adjustment follows it,
  // so that it works on the user's own row and not on the default one.
  if (profile) toolBar_->LoadState(*profile, desk_detail::kSection, "MainToolBarEx");
  if (bothBrowsers) toolBar_->SetDropDownMenu(ID_DICTIONARY_LOOKUP, MakeBrowserMenu(this));
  // Both states are handed over so that a change between runs can be told from a steady state:
  // last true and present false means the companion has gone, last false and present true that it
  // is new.
  const shell::ToolBarComponents last{companions_.previous.dictionaryBrowser,
                                      companions_.previous.scrivelDictionaryBrowser,
                                      companions_.previous.userDictionaryEditor, companions_.previous.speech};
  const shell::ToolBarComponents present{now.dictionaryBrowser, now.scrivelDictionaryBrowser,
                                         build_.direction == Direction::kEToJ && now.userDictionaryEditor,
                                         now.speech};
  shell::ToolBarAdjustment adjustment = shell::AdjustEditorToolBar(last, present);
  AdjustToolBar(adjustment);
  toolBar_->ApplyComponents(adjustment, this);

  statusBar_ = new StatusBar(this);
  statusBar_->SetPanes({QStringLiteral("CAP"), QStringLiteral("NUM")});
  this->setStatusBar(statusBar_);

  if (profile) {
    // The stored number is checked against the build's two browser commands, because the
    // dictionary command later executes whatever number is kept here.
    defaultBrowser_ =
        CheckedDefaultBrowser(profile->GetInt(desk_detail::kSection, "DefaultBrowser", build_.lexviewBrowser),
                              build_.lexviewBrowser, build_.scrivelBrowser);
    autoVantel_ = profile->GetInt(desk_detail::kSection, "AutoVantel", 1);
    autoTrans_ = profile->GetInt(desk_detail::kSection, "AutoTrans", 0);
    recentFiles_.ReadList(*profile);
  }
  // Must follow the reading of DefaultBrowser: with exactly one browser installed, BuildMenus
  // replaces the stored choice with that one, and a later read would bring the old choice back.
  BuildMenus();
  // Needs both the finished File menu and the list read from the profile.
  ShowRecentFiles();
  // Speech is optional: a failure drops the object and the window still opens, with the speech
  // commands disabled through speechReady_.
  if (now.speech && !CreateSpeak()) ReleaseSpeak();
  // Unlike speech, the sentence splitter is required, and CreateVantel has already told the user
  // why it failed. J-to-E releases it at once; E-to-J leaves that to DestroyFrame.
  if (!CreateVantel()) {
    if (build_.direction == Direction::kJToE) ReleaseVantel();
    return false;
  }
  // A failure here does not stop the window either. The ambiguity command asks the sink whether it
  // is advised and beeps when it is not.
  if (now.ambiguityBrowser && !sink_.Create()) sink_.Destroy();

  WindowRect rect;
  // The result is not needed, as the rectangle is filled in with or without a saved placement.
  InitialRect(rect);
  const WindowRect work = WorkArea(this);
  // The window may not outgrow the work area, but the limit never drops below the minimum size: if
  // the work area is narrower than kMinFrameWidth, the maximum width equals the minimum and the
  // two bounds cannot cross.
  this->setMaximumSize(std::max(work.Width(), kMinFrameWidth), std::max(work.Height(), kMinFrameHeight));
  this->setGeometry(ToQRect(rect));
  view_->OnInitialUpdate();
  ready_ = true;
  return true;
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::DestroyFrame() {
  // Reached twice in a normal life, from closeEvent and again from the destructor. The second call
  // must not write the profile or release the parts again.
  if (destroyed_) return;
  destroyed_ = true;
  // A run calls back into this window, for example through SplitSentences, so it is stopped before
  // the splitter is released below.
  if (view_ && !view_->IsIdle()) view_->AbortRun();
  if (platform::ui::Profile* profile = desk_detail::AppProfile()) {
    profile->WriteInt(desk_detail::kSection, "DefaultBrowser", defaultBrowser_);
    profile->WriteInt(desk_detail::kSection, "AutoVantel", autoVantel_);
    profile->WriteInt(desk_detail::kSection, "AutoTrans", autoTrans_);
    // Still null when CreateFrame failed before it made the tool bar.
    if (toolBar_) toolBar_->SaveState(*profile, desk_detail::kSection, "MainToolBarEx");
    recentFiles_.WriteList(*profile);
    // ready_ is cleared only after this test, which has to see whether CreateFrame got to its end.
    if (ready_) shell::SaveWindowPlacement(*profile, this);
  }
  ready_ = false;
  sink_.Destroy();
  ReleaseVantel();
  ReleaseSpeak();
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::closeEvent(QCloseEvent* event) {
  if (view_ && !view_->IsIdle()) view_->AbortRun();
  // The document keeps the text for the next run before the window goes.
  if (document_ && !destroyed_) document_->OnCloseDocument();
  DestroyFrame();
  EngineFrame::closeEvent(event);
}

template <class EngineFrame, class View>
bool CDeskFrame<EngineFrame, View>::QueryEndSession(bool mayAsk) {
  // When asking is not allowed, unsaved work does not hold up the session; the close below still
  // goes through OnCloseDocument.
  if (document_ && mayAsk && !document_->SaveModified()) return false;
  // Closed from the event loop, once the session manager has its answer.
  QMetaObject::invokeMethod(
      this, [this] { this->close(); }, Qt::QueuedConnection);
  return true;
}

template <class EngineFrame, class View>
bool CDeskFrame<EngineFrame, View>::InitialRect(platform::ui::WindowRect& rect) {
  std::optional<platform::ui::WindowPlacement> saved;
  if (platform::ui::Profile* profile = desk_detail::AppProfile())
    saved = shell::LoadWindowPlacement(*profile);
  // The qualified name is required, because the member of the same name hides the free function
  // inside this class.
  rect = editor::InitialRect(saved, platform::ui::WorkArea(this));
  return saved.has_value();
}

template <class EngineFrame, class View>
bool CDeskFrame<EngineFrame, View>::CreateVantel() {
  // Safe to repeat: an existing splitter counts as success and no second one is created.
  if (splitter_.IsCreated()) return true;
  CSentenceSplitter::Failure failure;
  if (splitter_.Create(&failure)) return true;
  const QString progId = QString::fromLatin1(failure.progId);
  // The first two kinds name the component that could not be found or created. Any other kind is a
  // failed call on it, shown with its result code and the number of the call: for failure.call 3
  // the tag is "CMainFrame::CreateVantel() #3".
  switch (failure.kind) {
    case CSentenceSplitter::Failure::kClassId:
      platform::ui::AfxMessageBox(desk_detail::Text("『%1』のCLSID取得に失敗しました。").arg(progId));
      break;
    case CSentenceSplitter::Failure::kInstance:
      platform::ui::AfxMessageBox(desk_detail::Text("『%1』のインスタンス生成に失敗しました。").arg(progId));
      break;
    default: {
      const std::string tag = "CMainFrame::CreateVantel() #" + std::to_string(failure.call);
      shell::ReportComError(nullptr, nullptr, failure.hr, tag.c_str());
      break;
    }
  }
  return false;
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::ReleaseVantel() {
  // Also called when creation failed or never took place. A failure is reported with a general
  // E_FAIL and not passed on, so the shutdown continues.
  if (platform::com::FAILED(splitter_.Release()))
    shell::ReportComError(nullptr, nullptr, platform::com::E_FAIL, "CMainFrame::ReleaseVantel() #1");
}

template <class EngineFrame, class View>
bool CDeskFrame<EngineFrame, View>::CreateSpeak() {
  if (speechReady_) return true;
  // The object is kept when Initialize fails, so another call tries again on the same one until
  // ReleaseSpeak drops it. speechReady_ becomes true only while speech_ is set, and the command
  // handlers rely on that to use speech_ without a null test.
  if (!speech_) speech_ = platform::desktop::OpenSpeech();
  speechReady_ = speech_->Initialize() == 1;
  return speechReady_;
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::ReleaseSpeak() {
  if (!speech_) return;
  // Terminate is paired with a successful Initialize and skipped otherwise. Whatever it returns,
  // the flag is cleared and the object dropped, so the two stay in step.
  if (speechReady_ && !speech_->Terminate())
    shell::ReportComError(nullptr, nullptr, platform::com::E_FAIL, "CMainFrame::ReleaseSpeak() #1");
  speechReady_ = false;
  speech_.reset();
}

// ---- menus ----

template <class EngineFrame, class View>
QMenu* CDeskFrame<EngineFrame, View>::BarMenu(int index) const {
  // Counts positions in the bar as it stands now. Null comes back for an index out of range and
  // for an entry without a submenu, so callers must test the result.
  const QList<QAction*> menus = this->menuBar()->actions();
  return index >= 0 && index < menus.size() ? menus[index]->menu() : nullptr;
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::InsertBeforeLastMenu(QMenu* menu) {
  // The last menu moves one place to the right. In a bar of five menus the new one gets index 4
  // and the old last one index 5, while the indexes before them keep their meaning for BarMenu.
  const QList<QAction*> menus = this->menuBar()->actions();
  if (menus.isEmpty())
    this->menuBar()->addMenu(menu);
  else
    this->menuBar()->insertMenu(menus.back(), menu);
}

template <class EngineFrame, class View>
QMenu* CDeskFrame<EngineFrame, View>::MakeBrowserMenu(QWidget* parent) {
  // The items come from the view's command table, so the check mark on the default browser shows
  // here as well. The tool bar's drop-down and the menu entry each get a menu of their own.
  return platform::ui::BuildMenu({{build_.lexviewBrowser, desk_detail::Text("辞書ブラウザ(&V)")},
                                  {build_.scrivelBrowser, desk_detail::Text("Scrivel辞書ブラウザ(&S)")}},
                                 view_->Commands(), parent);
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::AddBrowserItems(QMenu* menu) {
  QAction* item = nullptr;
  QMenu* holder = desk_detail::MenuHolding(menu, ID_DICTIONARY_LOOKUP, &item);
  // A menu without the dictionary item is left unchanged.
  if (!holder) return;
  QMenu* browsers = MakeBrowserMenu(holder);
  QString title = item->text();
  // A submenu opens no dialog, so the first "..." is cut from the title: "Lookup(&D)..." becomes
  // "Lookup(&D)".
  const int dots = title.indexOf(QLatin1String("..."));
  if (dots >= 0) title.remove(dots, 3);
  browsers->setTitle(title);
  // The old item marks the place, so the submenu goes in before the item comes out. removeAction
  // only detaches the action and does not delete it, so the command remains available elsewhere,
  // as on the tool bar.
  holder->insertMenu(item, browsers);
  holder->removeAction(item);
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::BuildMenus() {
  const CompanionPresence& now = companions_.now;
  // Fetched before the speech menu is inserted, which could shift index 3 in a short bar. With
  // both browsers the stored default stands, with one it is forced to that one, and with none the
  // item disappears.
  if (QMenu* tools = BarMenu(3)) {
    if (now.dictionaryBrowser && now.scrivelDictionaryBrowser)
      AddBrowserItems(tools);
    else if (now.dictionaryBrowser)
      defaultBrowser_ = build_.lexviewBrowser;
    else if (now.scrivelDictionaryBrowser)
      defaultBrowser_ = build_.scrivelBrowser;
    else
      platform::ui::RemoveMenuItem(tools, ID_DICTIONARY_LOOKUP);
  }
  // Depends on the probe and not on speechReady_, as CreateFrame builds the menus before it opens
  // speech. If opening fails the menu stays, with its items disabled by their update handlers.
  if (now.speech) {
    QMenu* speech =
        platform::ui::BuildMenu({{build_.speak, desk_detail::Text("選択範囲を読み上げ(&S)")},
                                 {build_.stopSpeaking, desk_detail::Text("読み上げを中止(&T)")},
                                 {0, {}},
                                 {build_.speechSettings, desk_detail::Text("読み上げの設定を変更(&O)...")}},
                                view_->Commands(), this);
    speech->setTitle(desk_detail::Text("読み上げ(&R)"));
    InsertBeforeLastMenu(speech);
  }
  BuildOwnMenus();
  this->menuBar()->update();
}

// ---- the view's host ----

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::BringEditorToFront() {
  // Running as an applet, the application object brings the editor forward; the steps below serve
  // a window without one.
  if (shell::AppletApplication* app = shell::AppletApplication::Current()) {
    app->BringAppToFront();
    return;
  }
  // Raising and activating do not restore a minimized window, so that comes first.
  if (this->isMinimized()) this->showNormal();
  this->raise();
  this->activateWindow();
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::SetToolButtonIndeterminate(int id, bool on) {
  // The state is a property of the command's action and not of one button. Nothing happens without
  // a view or when the command has no action.
  if (QAction* action = view_ ? view_->Commands().FindAction(id) : nullptr)
    action->setProperty("indeterminate", on);
}

template <class EngineFrame, class View>
EditorPresence CDeskFrame<EngineFrame, View>::Presence() const {
  const CompanionPresence& now = companions_.now;
  // Positional initialization: the order here must match the field order of EditorPresence.
  return {now.dictionaryBrowser, now.scrivelDictionaryBrowser, now.userDictionaryEditor};
}

template <class EngineFrame, class View>
platform::desktop::Clipboard* CDeskFrame<EngineFrame, View>::MainClipboard() {
  shell::AppletApplication* app = shell::AppletApplication::Current();
  // Null when no applet application is running, so callers have to test it.
  return app ? &app->Clipboard() : nullptr;
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::Beep() {
  platform::ui::MessageBeep(desk_detail::kPlainBeep);
}

// ---- commands ----

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::WireCommands() {
  using platform::ui::CommandUi;
  // The handlers capture `this` and read the members when they run, not when they are stored.
  // Commands that replace, save or depend on the text are enabled only while the view is idle.
  platform::ui::CommandTable& t = *commands_;
  t.OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
  t.OnUpdate(ID_FILE_OPEN, [this](CommandUi& u) { u.Enable(view_ && view_->IsIdle()); });
  t.OnCommand(ID_FILE_SAVE_AS, [this] {
    platform::ui::FileDialogRequest request;
    request.open = false;
    request.filter = desk_detail::Text("ﾃｷｽﾄ ﾌｧｲﾙ (*.txt)|*.txt||");
    request.defaultExtension = QStringLiteral("txt");
    const platform::ui::FileDialogResult r = platform::ui::CommonDialogs::Current().ChooseFile(this, request);
    // The document gets the path in code page 932, the recent list gets it in UTF-8. Only a save
    // that succeeded enters the list.
    if (r.ok && document_ && document_->OnSaveDocument(platform::ui::ToCp932(r.Path())))
      AddRecentFile(r.Path().toStdString());
  });
  t.OnUpdate(ID_FILE_SAVE_AS, [this](CommandUi& u) { u.Enable(view_ && view_->IsIdle() && document_); });
  t.OnCommand(ID_APP_EXIT, [this] { this->close(); });
  // The recent-file commands are consecutive numbers: with kRecentFileCount 4 the range is
  // ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE1 + 3, which gives list indexes 0 to 3.
  t.OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFileCount - 1,
                   [this](int id) { OnOpenRecentFile(id - ID_FILE_MRU_FILE1); });
  t.OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFileCount - 1,
                  [this](CommandUi& u) { u.Enable(view_ && view_->IsIdle()); });
  t.OnCommand(build_.settings, [this] { this->ShowSettings(); });
  t.OnUpdate(build_.settings, [this](CommandUi& u) { u.Enable(view_ && view_->IsIdle()); });
  t.OnCommand(ID_HELP_CONTENTS, [this] {
    platform::ui::WinHelp(this, QString::fromUtf8(build_.helpFile), platform::ui::HELP_CONTENTS);
  });
  t.OnCommand(ID_APP_ABOUT, [this] {
    CAboutDlg about(build_.direction, this);
    about.DoModal();
  });
  t.OnCommand(ID_VIEW_TOOLBAR, [this] {
    if (toolBar_) toolBar_->setVisible(!toolBar_->isVisible());
  });
  t.OnUpdate(ID_VIEW_TOOLBAR,
             [this](CommandUi& u) { u.SetCheck(toolBar_ && toolBar_->isVisible() ? 1 : 0); });
  t.OnCommand(ID_VIEW_STATUS_BAR, [this] {
    if (statusBar_) statusBar_->setVisible(!statusBar_->isVisible());
  });
  t.OnUpdate(ID_VIEW_STATUS_BAR,
             [this](CommandUi& u) { u.SetCheck(statusBar_ && statusBar_->isVisible() ? 1 : 0); });

  // The dictionary browsers.
  t.OnCommand(ID_DICTIONARY_LOOKUP, [this] {
    // Forwards to the chosen browser's own command, so menu, button and submenu all end in
    // OnBrowser. A number that is neither browser's only beeps.
    if (defaultBrowser_ == build_.lexviewBrowser || defaultBrowser_ == build_.scrivelBrowser)
      commands_->Execute(defaultBrowser_);
    else
      Beep();
  });
  for (int id : {build_.lexviewBrowser, build_.scrivelBrowser}) {
    // `id` is captured by value, since the loop variable is gone by the time the handler runs.
    t.OnCommand(id, [this, id] { OnBrowser(id); });
    t.OnUpdate(id, [this, id](CommandUi& u) { u.SetCheck(defaultBrowser_ == id ? 1 : 0); });
  }

  // The ambiguity browser and the example sentence it hands back.
  t.OnCommand(build_.ambiguityShow, [this] {
    if (sink_.IsAdvised())
      sink_.Show();
    else
      Beep();
  });
  t.OnCommand(ID_INSERT_EXAMPLE, [this] { OnInsertExample(); });

  // Speech.
  t.OnCommand(build_.speak, [this] { OnSpeak(); });
  t.OnUpdate(build_.speak, [this](CommandUi& u) { u.Enable(speechReady_); });
  t.OnCommand(build_.stopSpeaking, [this] {
    if (speechReady_) speech_->Stop();
  });
  // speechReady_ is tested first, because speech_ may be null while it is false.
  t.OnUpdate(build_.stopSpeaking, [this](CommandUi& u) { u.Enable(speechReady_ && speech_->IsSpeaking()); });
  t.OnCommand(build_.speechSettings, [this] {
    if (speechReady_) platform::desktop::ShowSpeechSettings(*speech_, this);
  });
  t.OnUpdate(build_.speechSettings, [this](CommandUi& u) { u.Enable(speechReady_); });
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::OnBrowser(int id) {
  const char* progId = id == build_.lexviewBrowser ? kVtlexviewProgId : kScrivelBrowserProgId;
  // Checked again at each use, because the program may have been removed since the start-up probe.
  // Returning here also leaves the default browser as it was.
  if (!ComponentInstalled(progId)) {
    Beep();
    return;
  }
  // The browser last opened becomes the default: it gets the check mark, answers the dictionary
  // command, and is stored by DestroyFrame.
  defaultBrowser_ = id;
  const std::string selection = view_ ? view_->GetSelText() : std::string();
  StartComponent(progId, 0, selection.empty() ? nullptr : &selection);
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::OnInsertExample() {
  if (!view_ || !view_->CanAcceptText()) {
    Beep();
    return;
  }
  int kind = 0;
  std::string text;
  sink_.GetText(kind, text);
  const std::string normalized = view_->NormalizeBilingualText(text);
  // InsertText receives the range, which is read back afterwards to select what was inserted.
  CTextRange range(view_);
  view_->InsertText(normalized, kInsertAtUnit, range);
  view_->SetSel(range.GetStart(), range.GetEnd());
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::OnSpeak() {
  if (!speechReady_ || !view_) return;
  const std::string text = view_->GetSelText();
  // The selection is code page 932 text and speech takes UTF-16.
  if (!speech_->Speak(platform::text::Cp932ToUtf16(text)))
    shell::ReportComError(nullptr, nullptr, platform::com::E_FAIL, "CMainFrame::OnSpeak() #1");
}

template <class EngineFrame, class View>
bool CDeskFrame<EngineFrame, View>::ConfirmReplaceText() {
  using namespace platform::ui;
  // An empty view has nothing to lose, so no question is asked.
  if (!view_ || !view_->HasText()) return true;
  const int answer = MessageBox(
      this,
      desk_detail::Text("ファイルを読み込むと現在のテキストは失われます。\r\n読み込んでよろしいですか？"),
      QString(), MB_YESNO | MB_ICONEXCLAMATION);
  return answer == IDYES || answer == IDOK;
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::ReadFileIntoView(const std::string& path) {
  try {
    // The caller must have checked view_. A false result adds nothing to the list and shows no
    // message here; only an exception counts as unreadable.
    if (view_->LoadFile(path)) AddRecentFile(path);
  } catch (const CFileException& e) {
    platform::ui::AfxMessageBox(
        QString::fromStdString(e.Path()) + desk_detail::Text(" を読み込めませんでした。"),
        platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
    // Turns the path into its list index. A file picked in the open dialog may not be listed; find
    // then gives the end, so with two entries the index passed is 2.
    recentFiles_.Remove(
        static_cast<int>(std::find(recentFiles_.Files().begin(), recentFiles_.Files().end(), path) -
                         recentFiles_.Files().begin()));
    ShowRecentFiles();
  }
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::OnFileOpen() {
  using namespace platform::ui;
  if (!ConfirmReplaceText()) return;
  if (document_) document_->SetPathName("Untitled");
  COpenDialog dialog;
  dialog.markSentences = autoVantel_;
  dialog.translate = autoTrans_;
  const int result = dialog.DoModal(this);
  // Taken over before the result is examined, so cancelling the dialog does not discard them. They
  // must also be set before the file is read, as the view can ask for them through AutoVantel and
  // AutoTrans.
  autoVantel_ = dialog.markSentences;
  autoTrans_ = dialog.translate;
  if (result != IDOK || !view_) return;
  ReadFileIntoView(dialog.GetPathName().toStdString());
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::OnOpenRecentFile(int index) {
  if (!view_ || index < 0 || index >= static_cast<int>(recentFiles_.Files().size())) return;
  // Copied on purpose: ReadFileIntoView adds to or removes from the list, which could invalidate a
  // reference into it.
  const std::string path = recentFiles_.Files()[index];
  if (!ConfirmReplaceText()) return;
  if (document_) document_->SetPathName("Untitled");
  ReadFileIntoView(path);
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::AddRecentFile(const std::string& path) {
  recentFiles_.Add(path);
  ShowRecentFiles();
}

template <class EngineFrame, class View>
void CDeskFrame<EngineFrame, View>::ShowRecentFiles() {
  QMenu* file = BarMenu(0);
  QAction* exit = file ? platform::ui::FindMenuItem(file, ID_APP_EXIT) : nullptr;
  // Without a File menu or its exit item there is no anchor to insert before, so nothing is shown.
  if (!exit) return;
  const int count = static_cast<int>(recentFiles_.Files().size());
  // Goes through all slots, not just the used ones, so entries of a longer earlier list vanish.
  // With two files, slots 0 and 1 are taken out and put back above the exit item in order, while 2
  // and 3 are only taken out.
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* item = view_->Commands().Action(ID_FILE_MRU_FILE1 + i);
    file->removeAction(item);
    if (i >= count) continue;
    item->setText(recentFiles_.MenuText(i));
    file->insertAction(exit, item);
  }
  // Created once and reused; the File menu is its parent and deletes it.
  if (!recentSeparator_) {
    recentSeparator_ = new QAction(file);
    recentSeparator_->setSeparator(true);
  }
  // Moved after the files are in place, so that it stands between the last file and the exit item.
  // With an empty list it stays out.
  file->removeAction(recentSeparator_);
  if (count > 0) file->insertAction(exit, recentSeparator_);
}

}  // namespace editor
