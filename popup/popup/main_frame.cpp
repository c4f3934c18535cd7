/*
 * Shows a translation run in a window and gives the run its engines, sentence splitter, message
 * pump, output and clipboard. The constructor builds the view and the commands; Create then opens
 * the splitter and records which engine started, and a frame for which it fails is not used.
 * OnTranslate only begins a run: the application's idle time carries it on, and the engines'
 * end-of-sentence callbacks reach it through OnSentenceDone. The run's text stays in CP932 and
 * becomes a QString only for the status line and the boxes. Cleanup stops the run, ends the
 * engines and saves the settings, once.
 */
#include "popup/popup/main_frame.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QProgressBar>

#include "clients/vzclient/velza_pref.h"
#include "platform/com/guid.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"
#include "platform/ui/profile.h"
#include "platform/ui/property_frame.h"
#include "platform/ui/status_bar.h"
#include "popup/common/run_pump.h"
#include "popup/core/window_rect.h"
#include "shell/applet/applet_application.h"
#include "shell/applet/applet_clipboard.h"
#include "shell/applet/com_error_text.h"
#include "shell/applet/main_tool_bar.h"
#include "shell/applet/window_placement.h"
#include "shell/components/component_server.h"

namespace popup {

namespace com = platform::com;
namespace ui = platform::ui;
namespace text = platform::text;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
QString FromCp932(const std::string& s) { return QString::fromStdString(text::Cp932ToUtf8(s)); }

constexpr char kFrameSection[] = "MainFrame";

}  // namespace

CPopupView::CPopupView(ui::RichText& model, ui::CommandTable& commands, QWidget* parent)
    : RichTextView(model, parent), commands_(commands) {
  setAcceptDrops(false);
}

void CPopupView::contextMenuEvent(QContextMenuEvent* event) {
  // Menu 131, at the cursor (or at the caret for the context-menu key).
  QMenu menu(this);
  menu.addAction(commands_.Action(ID_EDIT_COPY));
  menu.addAction(commands_.Action(ID_EDIT_CLEAR));
  // The actions are shared with the window's accelerators, so their state is brought up to date
  // before the menu shows: copying needs a selection, clearing a model that is not empty.
  commands_.Update(ID_EDIT_COPY);
  commands_.Update(ID_EDIT_CLEAR);
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(cursorRect().bottomLeft())
                                                                   : event->globalPos();
  menu.exec(at);
}

CMainFrame::CMainFrame(const PopupBuild& build, ui::Profile& profile)
    : build_(build), profile_(profile), run_(*this) {
  setWindowTitle(Q(build_.title));
  setMinimumSize(320, 200);
  const ui::WindowRect work = ui::WorkArea(nullptr);
  // The maximum never falls below the minimum size: a work area 300 wide still gives a maximum
  // width of 320.
  setMaximumSize(std::max(320, work.Width()), std::max(200, work.Height()));
  // PreCreateWindow: the saved place, kept on the work area.
  std::optional<PlainRect> saved;
  // The stored edges become left, top, width and height. With nothing stored, saved stays empty
  // and PopupWindowRect has only the work area to go by.
  if (auto placement = shell::LoadWindowPlacement(profile_))
    saved = PlainRect{placement->normal.left, placement->normal.top, placement->normal.Width(),
                      placement->normal.Height()};
  const PlainRect r = PopupWindowRect(saved, PlainRect{work.left, work.top, work.Width(), work.Height()});
  setGeometry(r.left, r.top, r.width, r.height);

  model_.SetReadOnly(true);
  view_ = build_.j2e ? static_cast<CPopupView*>(new CTzpopupView(model_, commands_, this))
                     : static_cast<CPopupView*>(new CVzpopupView(model_, commands_, this));
  // Wrapping is on when nothing is stored. Cleanup writes the value back under the same section
  // and key.
  wordWrap_ = profile_.GetInt(build_.viewSection, "WordWrap", 1) != 0;
  view_->SetWordWrap(wordWrap_);
  setCentralWidget(view_);
  BuildCommands();
}

// model_ is a member and is destroyed before the QWidget base deletes its children, so a view left
// to Qt would outlive the document it shows.
CMainFrame::~CMainFrame() {
  // Does nothing when OnDestroy has already cleaned up.
  Cleanup();
  // The view shows the model's document: it goes first.
  delete view_;
  view_ = nullptr;
}

bool CMainFrame::Create() {
  // 1. The tool bar (docked at the top) and the status bar with its progress control.
  toolBar_ = new shell::MainToolBar(Q("ツールバー"), commands_, shell::kPopupToolBarLabels, this);
  toolBar_->LoadToolBar({{ID_STOP, {}, Q("中止"), QStringLiteral("stop")},
                         {ID_OUTPUT_CB, {}, Q("CB出力"), QStringLiteral("copy"), true}},
                        {ID_STOP, ID_OUTPUT_CB});
  toolBar_->ShowLabels(true);
  toolBar_->LoadState(profile_, kFrameSection, "MainToolBarEx");
  addToolBar(Qt::TopToolBarArea, toolBar_);
  status_ = new ui::StatusBar(this);
  status_->SetPanes({QStringLiteral("    "), QStringLiteral("    ")});
  status_->SetProgressRange(0, 100);
  status_->ShowProgress(false);
  setStatusBar(status_);

  // 2. Whether a run's result goes to the clipboard.
  run_.SetOutputCB(profile_.GetInt(kFrameSection, "OutputCB", 1) != 0);

  // 3. The splitter.
  if (!splitter_.CreateVantel()) return false;

  // 4. The engine of the build, when it is installed.
  bool e2j = false, j2e = false;
  if (!build_.j2e) {
    // The probe comes first, so an engine that is not installed is never started. Only the engine
    // of the build's direction is tried; the other flag stays false.
    if (shell::ComponentProbe("ZorvVzcore.TranslationEngine").Found()) {
      try {
        vzInitialize();
        e2j = true;
      } catch (...) {
        e2j = false;  // the client library has shown why
      }
    }
  } else if (shell::ComponentProbe("ZorvTzcore.TranslationEngine").Found()) {
    // J-to-E needs two clients, one for translating and one for settings. If the second fails, the
    // first is ended here, because Cleanup skips both when J-to-E is not recorded as available.
    if (tirun_.tzInitialize()) {
      j2e = tzSettings_.tzInitialize() != 0;
      if (!j2e) tirun_.tzTerminate();
    }
  }
  // Recorded before any return below: Cleanup ends only the engines that the run reports as
  // available.
  run_.SetEngines(e2j, j2e);
  // 5. Nothing to translate with.
  if (!e2j && !j2e) {
    MessageBox(text::Utf8ToCp932("翻訳エンジンがありません。"));
    return false;
  }
  return true;
}

void CMainFrame::BuildCommands() {
  commands_.SetNext(&ui::Application::Instance()->Commands());
  // Copied into the update handlers, which outlive this method, so it captures this and no local
  // by reference.
  auto idle = [this] { return run_.GetStatus() == RunState::kIdle; };
  commands_.OnCommand(ID_TRANSLATE, [this] { OnTranslate(); });
  // Enabled even during a run; OnTranslate itself turns a second request down with a beep.
  commands_.OnUpdate(ID_TRANSLATE, [](ui::CommandUi& u) { u.Enable(); });

  QAction* stop = commands_.Action(ID_STOP, Q("中止\tCtrl+K"));
  stop->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
  commands_.OnCommand(ID_STOP, [this] { run_.Cancel(); });
  commands_.OnUpdate(ID_STOP, [idle](ui::CommandUi& u) { u.Enable(!idle()); });

  commands_.Action(ID_SETTINGS, Q("翻訳の設定(&S)..."));
  commands_.OnCommand(ID_SETTINGS, [this] { ShowSettings(); });
  commands_.OnUpdate(ID_SETTINGS, [this, idle](ui::CommandUi& u) {
    u.Enable(idle() && (run_.E2JAvailable() || run_.J2EAvailable()));
  });

  commands_.Action(ID_OUTPUT_CB, Q("CB出力"))->setCheckable(true);
  commands_.OnCommand(ID_OUTPUT_CB, [this] { run_.SetOutputCB(!run_.OutputCB()); });
  commands_.OnUpdate(ID_OUTPUT_CB, [this](ui::CommandUi& u) {
    u.Enable();
    u.SetCheck(run_.OutputCB() ? 1 : 0);
  });

  commands_.Action(ID_VIEW_FONT, Q("フォント(&F)..."));
  commands_.OnCommand(ID_VIEW_FONT, [this] { ChooseFont(); });
  commands_.OnUpdate(ID_VIEW_FONT, [idle](ui::CommandUi& u) { u.Enable(idle()); });

  commands_.Action(ID_WORD_WRAP, Q("折り返し(&W)"))->setCheckable(true);
  commands_.OnCommand(ID_WORD_WRAP, [this] {
    wordWrap_ = !wordWrap_;
    view_->SetWordWrap(wordWrap_);
  });
  commands_.OnUpdate(ID_WORD_WRAP, [this](ui::CommandUi& u) {
    u.Enable();
    u.SetCheck(wordWrap_ ? 1 : 0);
  });

  QAction* copy = commands_.Action(ID_EDIT_COPY, Q("コピー(&C)\tCtrl+C"));
  copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  commands_.OnCommand(ID_EDIT_COPY, [this] { CopySelection(); });
  commands_.OnUpdate(ID_EDIT_COPY, [this](ui::CommandUi& u) {
    int start = 0, end = 0;
    model_.GetSel(&start, &end);
    // Equal ends mean that nothing is selected: a caret at 5 gives start 5 and end 5, and the
    // command is greyed.
    u.Enable(start != end);
  });
  QAction* clear = commands_.Action(ID_EDIT_CLEAR, Q("クリア(&L)\tDel"));
  clear->setShortcut(QKeySequence(Qt::Key_Delete));
  // Empties the whole model, not just the selection.
  commands_.OnCommand(ID_EDIT_CLEAR, [this] { model_.SetText(""); });
  commands_.OnUpdate(ID_EDIT_CLEAR, [this](ui::CommandUi& u) { u.Enable(model_.Length() > 0); });

  commands_.Action(ID_APP_ABOUT, Q("バージョン情報(&A)..."));
  commands_.OnCommand(ID_APP_ABOUT, [this] {
    ui::MessageBox(this, Q(build_.title) + QStringLiteral("\n") + Q(build_.version), Q("バージョン情報"),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
  });
  commands_.OnUpdate(ID_APP_ABOUT, [](ui::CommandUi& u) { u.Enable(); });

  QAction* help = commands_.Action(ID_HELP, Q(" ヘルプ \tF1"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  commands_.OnCommand(ID_HELP, [this] { ui::WinHelp(this, Q(build_.helpFile), ui::HELP_CONTENTS); });
  commands_.OnUpdate(ID_HELP, [](ui::CommandUi& u) { u.Enable(); });

  // The accelerators work anywhere in the window.
  for (int id : {ID_STOP, ID_EDIT_COPY, ID_EDIT_CLEAR, ID_HELP}) {
    // A Qt shortcut works only when its action belongs to a widget. The context menu lives just
    // while it is open, so the window itself must hold these actions.
    QAction* a = commands_.Action(id);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }
  ui::NativeWindow::Of(this)->SetCommands(&commands_);
}

// The text and direction must already be set on the run. The window comes to the front even when
// the request is refused; a run in progress or a disabled window gives a beep and begins nothing.
void CMainFrame::OnTranslate() {
  // The window comes up: restored when iconic, otherwise hidden and shown again, in front.
  if (isMinimized()) {
    showNormal();
  } else {
    hide();
    show();
  }
  raise();
  activateWindow();
  if (run_.GetStatus() != RunState::kIdle || !isEnabled()) {
    Beep();
    return;
  }
  run_.Begin();
  // The run goes on from the application's idle time.
  ui::Application::Instance()->Idle().Wake();
}

std::string CMainFrame::E2JTranslation() {
  const char* t = vzGetTranslatedJ();
  // A std::string must not be built from a null pointer, so a missing translation becomes an empty
  // string.
  return t ? t : "";
}

int CMainFrame::J2ETranslate(const std::string& sentence) {
  // AsyncTranslate takes a non-const reference, so it gets a copy of the run's sentence. The
  // return value tells only whether the translation started; its end arrives later as a message,
  // through FinishTranslate.
  std::string text = sentence;
  return AsyncTranslate(text);
}

std::string CMainFrame::J2EMessage(int status) {
  const char* t = tirun_.tzGetErrorMessageFromID(static_cast<short>(status));
  return t ? t : "";
}

void CMainFrame::PumpMessage() { PumpOneMessage(); }
// The qualification matters: the bare name would find this member and call it without end.
void CMainFrame::WaitForMessage() { popup::WaitForMessage(); }

void CMainFrame::SetViewText(const std::string& cp932) {
  model_.SetText(cp932);
  // Text put in by the run does not count as an edit.
  model_.SetModified(false);
}

void CMainFrame::ShowProgress(bool show) {
  // There is no status bar before Create has made one; until then these calls do nothing and
  // Progress reads 0.
  if (status_) status_->ShowProgress(show);
}
void CMainFrame::SetProgress(int position) {
  if (status_) status_->SetProgress(position);
}
int CMainFrame::Progress() { return status_ ? status_->Progress()->value() : 0; }
void CMainFrame::SetStatusText(const std::string& cp932) {
  if (status_) status_->SetMessage(FromCp932(cp932));
}
void CMainFrame::MessageBox(const std::string& cp932) { ui::AfxMessageBox(FromCp932(cp932), ui::MB_OK); }
void CMainFrame::Beep() { ui::MessageBeep(0xFFFFFFFF); }

bool CMainFrame::CopyToClipboard(const std::string& cp932) {
  // Once opened, the clipboard has to be closed again, so nothing may return between here and the
  // closing call. The CP932 bytes go in as CF_TEXT without conversion.
  if (!shell::OpenAndEmptyClipboard(GetSafeHwnd())) return false;
  shell::SetClipboardBlock(platform::desktop::CF_TEXT, cp932);
  return shell::CloseClipboardWithMark() != 0;
}

// Posted, not sent: the call returns at once, and the close is handled when the message loop
// reaches it, not inside the caller.
void CMainFrame::PostClose() { platform::win::PostMessage(GetSafeHwnd(), 0x0010 /* WM_CLOSE */, 0, 0); }

void CMainFrame::CopySelection() {
  const std::string selected = model_.SelText();
  // CopyToClipboard empties the clipboard first, so returning here keeps its old contents when
  // nothing is selected.
  if (selected.empty()) return;
  CopyToClipboard(selected);
}

void CMainFrame::ChooseFont() {
  QFont font = view_->font();
  // The dialog starts from the view's current font; cancelling it changes neither the model nor
  // the view.
  if (!ui::CommonDialogs::Current().ChooseFont(this, Q("フォント"), &font)) return;
  model_.SetFont(font);
  view_->setFont(font);
}

void CMainFrame::ShowSettings() {
  // The pages of both settings objects, E-to-J first, in one frame.
  std::vector<com::IUnknown*> objects;
  std::vector<com::CLSID> pages;
  com::CAUUID vzPages{}, tzPages{};
  com::IUnknown* vzObject = nullptr;
  com::IUnknown* tzObject = nullptr;
  try {
    if (run_.E2JAvailable()) vzSpecifyPropertyPages(&vzObject, &vzPages);
  } catch (...) {
    // A null object means no pages to show and nothing to release, so a failure of one engine does
    // not keep the other's pages from showing.
    vzObject = nullptr;
  }
  try {
    if (run_.J2EAvailable()) tzSettings_.tzSpecifyPropertyPages(&tzObject, &tzPages);
  } catch (...) {
    tzObject = nullptr;
  }
  // An object without pages is left out of the frame but is still released at the end.
  if (vzObject && vzPages.cElems) {
    objects.push_back(vzObject);
    pages.insert(pages.end(), vzPages.pElems, vzPages.pElems + vzPages.cElems);
  }
  if (tzObject && tzPages.cElems) {
    objects.push_back(tzObject);
    pages.insert(pages.end(), tzPages.pElems, tzPages.pElems + tzPages.cElems);
  }
  if (!pages.empty()) {
    const std::u16string caption = text::Cp932ToUtf16(text::Utf8ToCp932(build_.settingsTitle));
    // The counts are independent: 2 pages from one object and 1 from the other would make 2
    // objects and 3 pages.
    com::HRESULT hr = ui::OleCreatePropertyFrame(
        GetSafeHwnd(), 0, 0, caption.c_str(), static_cast<com::ULONG>(objects.size()), objects.data(),
        static_cast<com::ULONG>(pages.size()), pages.data(), 0, 0, nullptr);
    if (com::FAILED(hr)) shell::ReportComError(nullptr, nullptr, hr, "CMainFrame::OnSettings() #1");
  }
  // The frame works with the object pointers obtained above, so the release waits until it has
  // returned.
  if (vzObject) vzReleasePropertyPages(&vzPages);
  if (tzObject) tzSettings_.tzReleasePropertyPages(&tzPages);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // During a run the close waits until the run has ended.
  if (run_.GetStatus() != RunState::kIdle) {
    // The application creates this frame with WA_DeleteOnClose, so an accepted close would delete
    // the host that the run is still calling. Ignoring the event keeps the window until a later
    // close finds the run idle.
    run_.RequestQuit();
    event->ignore();
    return;
  }
  CVTFrameWnd::closeEvent(event);
}

void CMainFrame::OnDestroy() {
  Cleanup();
  CVTFrameWnd::OnDestroy();
}

void CMainFrame::Cleanup() {
  if (cleaned_) return;
  // Set before the work starts, so a call that comes back in during the steps below returns at
  // once.
  cleaned_ = true;
  // The run must stop before the engines it uses are ended.
  if (run_.GetStatus() != RunState::kIdle) run_.StopTranslation();
  if (run_.E2JAvailable()) vzTerminate();
  if (run_.J2EAvailable()) {
    // Both clients are ended together, as Create reports J-to-E as available only when both have
    // started.
    tirun_.tzTerminate();
    tzSettings_.tzTerminate();
  }
  profile_.WriteInt(kFrameSection, "OutputCB", run_.OutputCB() ? 1 : 0);
  profile_.WriteInt(build_.viewSection, "WordWrap", wordWrap_ ? 1 : 0);
  if (toolBar_) toolBar_->SaveState(profile_, kFrameSection, "MainToolBarEx");
  shell::SaveWindowPlacement(profile_, this);
  splitter_.ReleaseVantel();
}

}  // namespace popup
