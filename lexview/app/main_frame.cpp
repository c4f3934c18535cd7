/*
 * Builds the dictionary window over the engines it is given and carries text to the hit list.
 * Create runs Make, which starts the engines, then fills the command table, the menus, the panes
 * and the tool bar in that order, as the later ones draw on the table. The panes and the tool bar
 * call back through lambdas and command ids, whose handlers meet in MakeCommands around
 * focusedPane_. Typed, selected and dropped text ends in LookupText or LookupDropped. Shutdown
 * stops the engines and stores the settings once, whether the close, the session end or the
 * destructor comes first.
 */
#include "lexview/app/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTimer>

#include "clients/tzclient/tirun_properties.h"
#include "lexview/app/command_ids.h"
#include "lexview/app/cp932_qt.h"
#include "lexview/app/double_list.h"
#include "lexview/app/font_store.h"
#include "lexview/app/plain_view.h"
#include "lexview/app/word_tool_bar.h"
#include "lexview/ej_dictionary.h"
#include "lexview/je_dictionary.h"
#include "lexview/lookup_text.h"
#include "lexview/settings_names.h"
#include "lexview/tts_kernel.h"
#include "platform/desktop/qt/speech_settings_dialog.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"
#include "platform/ui/status_bar.h"

namespace lexview {

namespace ui = platform::ui;

namespace {

const QString kTitle = QStringLiteral("翻訳辞書");
constexpr int kSplitterStep = 8;
// Used twice, as the minimum size of both panes in MakeClient and as the limit for the arrow keys
// in keyPressEvent.
constexpr int kNarrowestPane = 16;

std::string StoredText(const ui::Profile& p, const char* entry) {
  return p.GetString(kSettingsSection, entry, "");
}

}  // namespace

CMainFrame::CMainFrame(BrowserSetup setup, ui::Profile profile)
    : Frame(ui::FrameKind::kNormal), setup_(std::move(setup)), profile_(std::move(profile)) {
  setObjectName(QStringLiteral("CMainFrame"));
}

// Shutdown does nothing here if the close already ran it, or if Make gave up before the tool bar
// existed.
CMainFrame::~CMainFrame() {
  Shutdown();
  if (lookupTimer_) lookupTimer_->stop();
  // The panes outlive this object's members while the base closes the window: their notices
  // must not reach it any more.
  if (toolBar_) toolBar_->WordBox()->postCommand = nullptr, toolBar_->WordBox()->onEdit = nullptr;
  if (hitList_) hitList_->DropOwner();
  if (detailPane_) detailPane_->DropOwner();
}

// Gives null when Make fails. The failures all come before MakeToolBar, so the half-made frame is
// destroyed without writing any settings.
std::unique_ptr<CMainFrame> CMainFrame::Create(BrowserSetup setup, ui::Profile profile) {
  std::unique_ptr<CMainFrame> frame(new CMainFrame(std::move(setup), std::move(profile)));
  if (!frame->Make()) return nullptr;
  return frame;
}

// The present flags only say which engines to try. One that fails to initialize is dropped and the
// other carries the window alone, while an exception from either one ends the whole start.
bool CMainFrame::Make() {
  try {
    if (setup_.ejEnginePresent) {
      ejDictionary_ = setup_.makeEjDictionary ? setup_.makeEjDictionary() : std::make_unique<CEJDictionary>();
      if (ejDictionary_ && !ejDictionary_->Initialize()) ejDictionary_.reset();
    }
    if (setup_.jeEnginePresent) {
      jeDictionary_ = setup_.makeJeDictionary ? setup_.makeJeDictionary() : std::make_unique<CJEDictionary>();
      if (jeDictionary_ && jeDictionary_->tzInitialize() != 1) jeDictionary_.reset();
    }
  } catch (const std::exception&) {
    return false;
  }
  // One working dictionary is enough, and with none there is no window.
  if (!ejDictionary_ && !jeDictionary_) return false;
  try {
    // Speech is optional: when Create fails the window goes on without it. Only an exception gives
    // the message and stops the start.
    speech_ = setup_.makeSpeech ? setup_.makeSpeech() : std::make_unique<CTTSKernel>();
    if (speech_ && !speech_->Create()) speech_.reset();
  } catch (...) {
    ui::MessageBox(this, QStringLiteral("TTSエンジン生成エラー"), QStringLiteral("エラー"),
                   ui::MB_OK | ui::MB_ICONWARNING);
    return false;
  }
  // Both states must be read before MakeToolBar, whose CheckEngines call takes them. SaveSettings
  // writes them back.
  ejButtonState_ = ParseStoredNumber(StoredText(profile_, "EJEngineStatus"), kEngineUnknown);
  speechButtonState_ = ParseStoredNumber(StoredText(profile_, "TTSEngineStatus"), kEngineUnknown);

  // The command table comes first because the menus and the tool bar are built from it. Its
  // handlers reach the panes through this and so find them once they are made.
  MakeCommands();
  MakeMenus();
  MakeClient();
  MakeToolBar();
  statusBar_ = new ui::StatusBar(this);
  setStatusBar(statusBar_);
  statusBar_->SetMessage(QStringLiteral("レディ"));
  setWindowTitle(kTitle);
  setWindowIcon(ui::Icon(QStringLiteral("dictionary")));

  if (speech_) {
    speech_->ttsComStart();
  } else {
    // The menu is found by its title, so this text must stay the same as the one in MakeMenus.
    // actions() returns a list by value, so removing an entry does not upset the loop.
    for (QAction* a : menuBar()->actions())
      if (a->text() == QStringLiteral("音声(&L)")) menuBar()->removeAction(a);
  }
  toolBar_->History().Load(profile_);
  toolBar_->ShowHistory();
  setAcceptDrops(true);
  // MakeMenus went by the present flag, but an engine may since have failed to initialize. Its
  // entries are taken out here by the dictionary that really exists.
  for (QAction* top : menuBar()->actions()) {
    if (!top->menu()) continue;
    if (!ejDictionary_) ui::RemoveMenuItem(top->menu(), ID_EJ_USER_DICTIONARY);
    if (!jeDictionary_) {
      ui::RemoveMenuItem(top->menu(), ID_JE_USER_DICTIONARY);
      ui::RemoveMenuItem(top->menu(), ID_JE_SETTINGS);
    }
  }
  lookupTimer_ = std::make_unique<QTimer>();
  // Single shot: IdleCheck starts it again for as long as a lookup is still due.
  lookupTimer_->setSingleShot(true);
  connect(lookupTimer_.get(), &QTimer::timeout, this, [this] { IdleCheck(); });
  // The end of the session runs the shutdown; the window may live on if the end is cancelled.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { Shutdown(); });
  Place();
  return true;
}

void CMainFrame::Place() {
  const ui::WindowRect w = ui::WorkArea(this);
  std::optional<Rect> work;
  // An empty work area is passed on as no value, so InitialPlacement never gets a rectangle
  // without width or height.
  if (w.Width() > 0 && w.Height() > 0) work = Rect{w.left, w.top, w.right, w.bottom};
  const Placement p = InitialPlacement(work, ParseWindowPos(StoredText(profile_, "WindowPos")));
  // Set before resize, which keeps to it: a p.width of 300 would come out as 360.
  setMinimumSize(360, 200);
  resize(p.width, p.height);
  move(p.left, p.top);
  // Bit 2 of the flags is what SaveSettings writes for a maximized window. The state is set after
  // the size and position so that restoring the window has a normal rectangle to return to.
  if (auto stored = ParseWindowPos(StoredText(profile_, "WindowPos")); stored && (stored->flags & 2))
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Pairs each command with its handler and, for its menu item or button, the update that enables or
// checks it. The handlers run later, so they may name members that are still null here, but
// updates that can run early or without a pane test for null.
void CMainFrame::MakeCommands() {
  ui::CommandTable& c = Commands();
  const bool full = setup_.ejEnginePresent;
  c.Action(ID_EDIT_CUT, QStringLiteral("切り取り(&T)\tCtrl+X"));
  c.Action(ID_EDIT_COPY, QStringLiteral("コピー(&C)\tCtrl+C"));
  c.Action(ID_EDIT_PASTE, QStringLiteral("貼り付け(&P)\tCtrl+V"));
  c.Action(ID_EDIT_SELECT_ALL, QStringLiteral("すべて選択(&A)\tCtrl+A"));
  c.Action(ID_LOOKUP_SELECTION, QStringLiteral("辞書引き(&D)\tCtrl+D"));
  c.Action(ID_DETAIL_FONT, QStringLiteral("詳細表示のフォント(&V)..."));
  c.Action(ID_LIST_FONT, QStringLiteral("リスト表示のフォント(&L)..."));
  c.Action(ID_SPLIT_LEFT_RIGHT, QStringLiteral("左右に分割(&V)"));
  c.Action(ID_SPLIT_TOP_BOTTOM, QStringLiteral("上下に分割(&H)"));
  c.Action(ID_EJ_USER_DICTIONARY, QStringLiteral("英和翻訳ユーザ辞書編集(E)..."));
  c.Action(ID_JE_USER_DICTIONARY, full ? QStringLiteral("和英翻訳ユーザ辞書編集(J)...")
                                       : QStringLiteral("和英翻訳ユーザ辞書登録(J)..."));
  c.Action(ID_JE_SETTINGS, QStringLiteral("和英専門辞書選択(&P)..."));
  c.Action(ID_SPEAK, QStringLiteral("読み上げ(&V)"));
  c.Action(ID_SPEAK_STOP, QStringLiteral("中止(&K)"));
  c.Action(ID_SPEAK_SETTINGS, QStringLiteral("設定(&P)..."));
  c.Action(ID_APP_EXIT, QStringLiteral("終了(&X)"));
  c.Action(ID_VIEW_TOOLBAR, QStringLiteral("ツールバー(&T)"));
  c.Action(ID_VIEW_STATUS_BAR, QStringLiteral("ステータスバー(&S)"));
  c.Action(ID_WINDOW_SPLIT, QStringLiteral("分割(&P)"));
  c.Action(ID_HELP_FINDER, QStringLiteral("トピックの検索(&H)...\tF1"));
  c.Action(ID_APP_ABOUT, QStringLiteral("バージョン情報(&A)..."));

  // The focus notices of the panes.
  c.OnCommand(ID_WORD_BOX_FOCUS, [this] { focusedPane_ = kPaneWordBox; });
  c.OnCommand(ID_DETAIL_FOCUS, [this] { focusedPane_ = kPaneDetail; });
  c.OnCommand(ID_LIST_FOCUS, [this] { focusedPane_ = kPaneHitList; });
  // A blur clears the focus record only if it still names the same pane. If the detail pane's
  // focus notice arrives before the word box's blur, focusedPane_ is already kPaneDetail and stays
  // so.
  c.OnCommand(ID_WORD_BOX_BLUR, [this] {
    if (focusedPane_ == kPaneWordBox) focusedPane_ = kPaneNone;
  });
  c.OnCommand(ID_DETAIL_BLUR, [this] {
    if (focusedPane_ == kPaneDetail) focusedPane_ = kPaneNone;
  });
  c.OnCommand(ID_LIST_BLUR, [this] {
    if (focusedPane_ == kPaneHitList) focusedPane_ = kPaneNone;
  });
  for (int id :
       {ID_WORD_BOX_FOCUS, ID_DETAIL_FOCUS, ID_LIST_FOCUS, ID_WORD_BOX_BLUR, ID_DETAIL_BLUR, ID_LIST_BLUR})
    c.OnUpdate(id, [](ui::CommandUi& u) { u.Enable(); });

  // Edit routing by the focused pane.
  c.OnCommand(ID_EDIT_CUT, [this] {
    // The handler repeats the test of its update, so a cut that comes when the focus has moved
    // does nothing.
    if (focusedPane_ != kPaneWordBox || !toolBar_->WordBox()->HasSelection()) return;
    CopyText(toolBar_->WordBox()->SelectedText());
    toolBar_->WordBox()->lineEdit()->del();
    // Counts as an edit, so that IdleCheck later posts the automatic lookup for the shortened
    // word.
    toolBar_->Debounce().OnEdit(toolBar_->clock());
  });
  c.OnUpdate(ID_EDIT_CUT, [this](ui::CommandUi& u) {
    u.Enable(focusedPane_ == kPaneWordBox && toolBar_->WordBox()->HasSelection());
  });
  // Only the word box and the detail pane copy through this command. The hit list has its own way
  // through the copyText callback set in MakeClient.
  c.OnCommand(ID_EDIT_COPY, [this] {
    if (focusedPane_ == kPaneWordBox && toolBar_->WordBox()->HasSelection()) {
      CopyText(toolBar_->WordBox()->SelectedText());
    } else if (focusedPane_ == kPaneDetail && detailPane_ && detailPane_->HasSelection()) {
      CopyText(detailPane_->SelectedText());
    }
  });
  c.OnUpdate(ID_EDIT_COPY, [this](ui::CommandUi& u) {
    u.Enable((focusedPane_ == kPaneWordBox && toolBar_->WordBox()->HasSelection()) ||
             (focusedPane_ == kPaneDetail && detailPane_ && detailPane_->HasSelection()));
  });
  c.OnCommand(ID_EDIT_PASTE, [this] {
    if (focusedPane_ != kPaneWordBox || !setup_.clipboard) return;
    // Read may give nothing even though the update saw text, as another program can change the
    // clipboard in between.
    const std::optional<std::string> text = setup_.clipboard->Read(platform::desktop::CF_TEXT);
    if (!text) return;
    // insert replaces the selected text, if there is any, and otherwise adds at the cursor.
    toolBar_->WordBox()->lineEdit()->insert(ToQt(*text));
    toolBar_->Debounce().OnEdit(toolBar_->clock());
  });
  c.OnUpdate(ID_EDIT_PASTE, [this](ui::CommandUi& u) {
    u.Enable(focusedPane_ == kPaneWordBox && setup_.clipboard &&
             setup_.clipboard->Has(platform::desktop::CF_TEXT));
  });
  c.OnCommand(ID_EDIT_SELECT_ALL, [this] {
    if (focusedPane_ == kPaneWordBox) toolBar_->WordBox()->lineEdit()->selectAll();
    if (focusedPane_ == kPaneDetail && detailPane_) detailPane_->selectAll();
  });
  c.OnUpdate(ID_EDIT_SELECT_ALL, [this](ui::CommandUi& u) {
    u.Enable((focusedPane_ == kPaneWordBox && !toolBar_->WordBox()->currentText().isEmpty()) ||
             (focusedPane_ == kPaneDetail && detailPane_ && !detailPane_->IsEmpty()));
  });

  c.OnCommand(ID_LOOKUP_SELECTION, [this] {
    if (!detailPane_ || !detailPane_->HasSelection()) return;
    // A copy is needed, since LookupText clears the detail pane that holds the selection. The test
    // is on the pane itself and not on focusedPane_, so the command works wherever the focus is.
    const std::string selected = detailPane_->SelectedText();
    SetWordBoxText(selected);
    LookupText(selected);
  });
  c.OnUpdate(ID_LOOKUP_SELECTION,
             [this](ui::CommandUi& u) { u.Enable(detailPane_ && detailPane_->HasSelection()); });
  // Posted by IdleCheck once typing has paused. It looks up what the word box holds when it runs,
  // not what it held when it was posted.
  c.OnCommand(ID_AUTO_LOOKUP, [this] { LookupText(toolBar_->WordBox()->Text()); });
  c.OnUpdate(ID_AUTO_LOOKUP, [](ui::CommandUi& u) { u.Enable(); });

  c.OnCommand(ID_FOCUS_NEXT, [this] {
    // The detail pane's existence and the tool bar's visibility are passed so that NextPane can
    // tell which stops are there. FocusPane only moves the focus, and the focus notices then
    // update focusedPane_.
    FocusPane(NextPane(focusedPane_, false, detailPane_ != nullptr, toolBar_->isVisible()));
  });
  c.OnCommand(ID_FOCUS_PREVIOUS, [this] {
    FocusPane(NextPane(focusedPane_, true, detailPane_ != nullptr, toolBar_->isVisible()));
  });
  for (int id : {ID_FOCUS_NEXT, ID_FOCUS_PREVIOUS}) c.OnUpdate(id, [](ui::CommandUi& u) { u.Enable(); });

  c.OnCommand(ID_DETAIL_FONT, [this] { ChooseDetailFont(); });
  c.OnUpdate(ID_DETAIL_FONT, [this](ui::CommandUi& u) { u.Enable(detailPane_ != nullptr); });
  c.OnCommand(ID_LIST_FONT, [this] { ChooseListFont(); });
  c.OnUpdate(ID_LIST_FONT, [](ui::CommandUi& u) { u.Enable(); });
  // Records the wish only. splitDirection_ keeps describing the splitter on screen, and
  // SaveSettings stores the request for MakeClient to read at the next start. The lambda is copied
  // into both handlers because this local ends with MakeCommands.
  const auto split = [this](SplitDirection d) {
    requestedSplitDirection_ = d;
    ui::MessageBox(this, QStringLiteral("分割方向は次回起動時から変更されます。"),
                   QStringLiteral("分割方向の変更"), ui::MB_OK | ui::MB_ICONINFORMATION);
  };
  c.OnCommand(ID_SPLIT_LEFT_RIGHT, [split] { split(kSplitLeftRight); });
  c.OnCommand(ID_SPLIT_TOP_BOTTOM, [split] { split(kSplitTopBottom); });
  c.OnUpdate(ID_SPLIT_LEFT_RIGHT, [this](ui::CommandUi& u) {
    u.Enable(detailPane_ != nullptr);
    // The check mark shows the direction asked for, which can differ from the one on screen until
    // the next start.
    u.SetCheck(requestedSplitDirection_ == kSplitLeftRight ? 1 : 0);
  });
  c.OnUpdate(ID_SPLIT_TOP_BOTTOM, [this](ui::CommandUi& u) {
    u.Enable(detailPane_ != nullptr);
    u.SetCheck(requestedSplitDirection_ == kSplitTopBottom ? 1 : 0);
  });

  c.OnCommand(ID_EJ_USER_DICTIONARY, [this] { StartEjUserDictionaryEditor(); });
  c.OnUpdate(ID_EJ_USER_DICTIONARY, [](ui::CommandUi& u) { u.Enable(); });
  c.OnCommand(ID_JE_USER_DICTIONARY, [this] {
    if (jeDictionary_) jeDictionary_->tzUserDictionaryEditor();
  });
  c.OnUpdate(ID_JE_USER_DICTIONARY, [this](ui::CommandUi& u) { u.Enable(jeDictionary_ != nullptr); });
  c.OnCommand(ID_JE_SETTINGS, [this] { ShowJeSettings(); });
  c.OnUpdate(ID_JE_SETTINGS, [this](ui::CommandUi& u) { u.Enable(jeDictionary_ != nullptr); });

  c.OnCommand(ID_SPEAK, [this] { Speak(); });
  c.OnUpdate(ID_SPEAK, [this](ui::CommandUi& u) {
    if (!speech_) return u.Enable(false);
    const int status = speech_->EngineStatus();
    // The item stays enabled during speech even with nothing selected. Speak then finds no text
    // and only stops the voice.
    if (status == 1) return u.Enable(FocusedHasSelection() || speech_->ttsIsSpeak() == 1);
    // Another status is the component's own: the item takes it as its state.
    u.Enable(status != 0);
  });
  c.OnCommand(ID_SPEAK_STOP, [this] {
    if (speech_) speech_->ttsStop();
  });
  c.OnUpdate(ID_SPEAK_STOP, [this](ui::CommandUi& u) {
    u.Enable(speech_ && speech_->EngineStatus() == 1 && speech_->ttsIsSpeak() == 1);
  });
  c.OnCommand(ID_SPEAK_SETTINGS, [this] {
    if (speech_)
      speech_->ttsProperty(
          [this](platform::desktop::Speech& s) { return platform::desktop::ShowSpeechSettings(s, this); });
  });
  c.OnUpdate(ID_SPEAK_SETTINGS,
             [this](ui::CommandUi& u) { u.Enable(speech_ && speech_->EngineStatus() != 0); });

  c.OnCommand(ID_TOOLBAR_RESET, [this] { toolBar_->ResetButtons(); });
  c.OnUpdate(ID_TOOLBAR_RESET, [](ui::CommandUi& u) { u.Enable(); });
  c.OnCommand(ID_APP_EXIT, [this] { close(); });
  c.OnUpdate(ID_APP_EXIT, [](ui::CommandUi& u) { u.Enable(); });
  c.OnCommand(ID_VIEW_TOOLBAR, [this] { toolBar_->setVisible(!toolBar_->isVisible()); });
  c.OnUpdate(ID_VIEW_TOOLBAR, [this](ui::CommandUi& u) {
    u.Enable();
    // The toolBar_ test covers an update that runs before MakeToolBar.
    u.SetCheck(toolBar_ && toolBar_->isVisible() ? 1 : 0);
  });
  c.OnCommand(ID_VIEW_STATUS_BAR, [this] { statusBar_->setVisible(!statusBar_->isVisible()); });
  c.OnUpdate(ID_VIEW_STATUS_BAR, [this](ui::CommandUi& u) {
    u.Enable();
    u.SetCheck(statusBar_ && statusBar_->isVisible() ? 1 : 0);
  });
  c.OnCommand(ID_WINDOW_SPLIT, [this] {
    // The splitter bar follows the arrow keys until Enter or Escape.
    movingSplitter_ = true;
    // Without the grab the arrow keys would go to the focused child and not to keyPressEvent,
    // which releases the grab on Enter or Escape.
    grabKeyboard();
    statusBar_->SetMessage(QStringLiteral("矢印キーで分割位置を移動し、Enter キーで確定します。"));
  });
  c.OnUpdate(ID_WINDOW_SPLIT, [this](ui::CommandUi& u) { u.Enable(splitter_ != nullptr); });
  c.OnCommand(ID_HELP_FINDER, [this] { ui::WinHelp(this, "vtlexview.hlp", ui::HELP_FINDER); });
  c.OnUpdate(ID_HELP_FINDER, [](ui::CommandUi& u) { u.Enable(); });
  c.OnCommand(ID_APP_ABOUT, [this] {
    ui::MessageBox(this, QStringLiteral("翻訳辞書\nVersion 1, 0, 0, 1"), QStringLiteral("バージョン情報"),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
  });
  c.OnUpdate(ID_APP_ABOUT, [](ui::CommandUi& u) { u.Enable(); });
}

// The layout follows the present flag and not the dictionary. If the engine is present but fails
// to initialize, the split and detail font entries remain, and their updates disable them because
// there is no splitter or detail pane.
void CMainFrame::MakeMenus() {
  const bool full = setup_.ejEnginePresent;  // menu 128; else 133
  std::vector<ui::MenuItem> edit{
      {ID_EDIT_CUT, ""}, {ID_EDIT_COPY, ""}, {ID_EDIT_PASTE, ""}, {0, ""}, {ID_EDIT_SELECT_ALL, ""}};
  if (full) {
    edit.push_back({0, ""});
    edit.push_back({ID_LOOKUP_SELECTION, ""});
  }
  std::vector<ui::MenuItem> view{{ID_VIEW_TOOLBAR, ""}, {ID_VIEW_STATUS_BAR, ""}, {0, ""}};
  if (full) view.push_back({ID_DETAIL_FONT, ""});
  view.push_back({ID_LIST_FONT, ""});
  if (full) {
    view.push_back({0, ""});
    view.push_back({ID_WINDOW_SPLIT, ""});
    view.push_back({ID_SPLIT_LEFT_RIGHT, ""});
    view.push_back({ID_SPLIT_TOP_BOTTOM, ""});
  }
  std::vector<ui::MenuItem> dictionaries;
  if (full) dictionaries.push_back({ID_EJ_USER_DICTIONARY, ""});
  dictionaries.push_back({ID_JE_USER_DICTIONARY, ""});
  dictionaries.push_back({ID_JE_SETTINGS, ""});
  ui::BuildMenuBar(menuBar(),
                   {{0, QStringLiteral("ファイル(&F)"), {{ID_APP_EXIT, ""}}},
                    {0, QStringLiteral("編集(&E)"), edit},
                    {0, QStringLiteral("表示(&V)"), view},
                    {0, QStringLiteral("辞書(&D)"), dictionaries},
                    {0,
                     QStringLiteral("音声(&L)"),
                     {{ID_SPEAK, ""}, {ID_SPEAK_STOP, ""}, {0, ""}, {ID_SPEAK_SETTINGS, ""}}},
                    {0, QStringLiteral("ヘルプ(&H)"), {{ID_HELP_FINDER, ""}, {0, ""}, {ID_APP_ABOUT, ""}}}},
                   Commands());
}

// Makes the hit list, alone when there is no E-to-J dictionary and otherwise beside a detail pane
// in a splitter. The owner structures hold lambdas over this, which is why the destructor has the
// panes drop them.
void CMainFrame::MakeClient() {
  DoubleListOwner listOwner;
  listOwner.hasDetailPane = [this] { return detailPane_ != nullptr; };
  listOwner.setDetailText = [this](const std::string& t) {
    if (detailPane_) detailPane_->SetText(t);
  };
  // toolBar_ does not exist yet. The lambda reads the member when it is called, so no word may go
  // to the history before MakeToolBar has run.
  listOwner.addToHistory = [this](const std::string& w) { toolBar_->AddToHistory(w); };
  listOwner.maxCount = [this] {
    // Read anew at each call: a missing entry gives 40, a stored 0 gives 1 and 50000 gives 10000.
    return std::clamp(profile_.GetInt(kEtoJOptionSection, "MaxCount", 40), 1, 10000);
  };
  listOwner.copyText = [this](const std::string& t) { CopyText(t); };
  listOwner.notify = [this](int id) { Commands().Execute(id); };

  const PaneInfo panes = ParsePaneInfo(StoredText(profile_, "PaneInfo"));
  splitDirection_ = ParseSplitDirection(StoredText(profile_, "SplitterDirection"));
  // Starts equal to the stored direction, so a session in which nothing is chosen saves the same
  // value again.
  requestedSplitDirection_ = splitDirection_;
  if (!ejDictionary_) {
    // splitter_ and detailPane_ stay null in this layout, which is why the other methods test them
    // before use.
    hitList_ = new CDoubleList(listOwner, this);
    setCentralWidget(hitList_);
  } else {
    PlainViewOwner viewOwner;
    viewOwner.notify = [this](int id) { Commands().Execute(id); };
    viewOwner.openMenu = [this](const QPoint& at) { OpenDetailMenu(at); };
    viewOwner.dropAllowed = [this] { return DropAllowed(); };
    viewOwner.dropped = [this](const std::string& t) {
      // Queued so that the drop is finished before the lookup starts. LookupDropped may hide and
      // show the window, which should not happen while the drag source is still waiting.
      QMetaObject::invokeMethod(
          this, [this, t] { LookupDropped(t); }, Qt::QueuedConnection);
    };
    splitter_ = new QSplitter(splitDirection_ == kSplitLeftRight ? Qt::Horizontal : Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splitter"));
    splitter_->setChildrenCollapsible(false);
    detailPane_ = new CPlainView(viewOwner, splitter_);
    hitList_ = new CDoubleList(listOwner, splitter_);
    detailPane_->setMinimumSize(kNarrowestPane, kNarrowestPane);
    hitList_->setMinimumSize(kNarrowestPane, kNarrowestPane);
    splitter_->addWidget(detailPane_);
    splitter_->addWidget(hitList_);
    // Only the size along the split direction matters: the width for left and right, the height
    // for top and bottom.
    const int first = splitDirection_ == kSplitLeftRight ? panes.width : panes.height;
    // The detail pane keeps its size; the list takes what the window gains or loses.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // A stored size below the limit is raised, so 5 becomes 16.
    splitter_->setSizes({std::max(first, kNarrowestPane), 1});
    setCentralWidget(splitter_);
    detailPane_->ApplyFont(LoadFont(profile_, "ViewFont", detailPane_->font()));
  }
  hitList_->ApplyFont(LoadFont(profile_, "ListFont", hitList_->font()));
  // The list gets plain pointers while this frame keeps ownership, so Shutdown must have it drop
  // them before the dictionaries are deleted.
  hitList_->List().SetDictionaries(ejDictionary_.get(), jeDictionary_.get());
}

void CMainFrame::MakeToolBar() {
  toolBar_ = new CWordToolBar(Commands(), this);
  // Id 0 is the word box asking for its menu, and any other id is a command to run.
  toolBar_->WordBox()->postCommand = [this](int id) {
    if (id == 0) {
      OpenWordBoxMenu(QCursor::pos());
    } else {
      Commands().Execute(id);
    }
  };
  std::vector<int> row{ID_LOOKUP_SELECTION, ID_SPEAK};
  toolBar_->SetButtons(
      {{ID_LOOKUP_SELECTION, QStringLiteral("辞書引き"), QStringLiteral("辞書引き"), QStringLiteral("find")},
       {ID_SPEAK, QStringLiteral("読み上げ"), QStringLiteral("読み上げ"),
        QStringLiteral(":/lexview/speak.svg")}},
      row);
  toolBar_->SetShowLabels(true);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  // The saved state is loaded after SetButtons has given the defaults, and the engine check below
  // then works on the row that results.
  toolBar_->LoadState(profile_, kSettingsSection, "MainToolBarEx");
  toolBar_->setVisible(ParseStoredNumber(StoredText(profile_, "MainToolBar"), 1) != 0);
  // The engine check, once the saved state is back.
  const EngineCheck check =
      CheckEngines(ejDictionary_ != nullptr, speech_ != nullptr, ejButtonState_, speechButtonState_);
  // Takes out the buttons whose engine is reported gone. With a saved row of lookup and speak and
  // removeSpeakButton set, kept holds lookup alone, and SetRow runs because the rows differ.
  std::vector<int> shown = toolBar_->Row();
  std::vector<int> kept;
  for (int id : shown)
    if (!(id == ID_LOOKUP_SELECTION && check.removeLookupButton) &&
        !(id == ID_SPEAK && check.removeSpeakButton))
      kept.push_back(id);
  if (kept != shown) toolBar_->SetRow(kept);
  if (check.message == EngineCheck::kEtoJFound) {
    ui::MessageBox(
        this,
        QStringLiteral(
            "英和翻訳エンジンを発見しました。辞書引きボタンを追加するために\nツールバーをリセットします。"),
        QStringLiteral("辞書引きボタン追加"), ui::MB_OK | ui::MB_ICONINFORMATION);
  } else if (check.message == EngineCheck::kSpeechFound) {
    ui::MessageBox(
        this,
        QStringLiteral(
            "音声エンジンを発見しました。音声ボタンを追加するために\nツールバーをリセットします。"),
        QStringLiteral("音声ボタン追加"), ui::MB_OK | ui::MB_ICONINFORMATION);
  }
  // Posted and not executed here, because the window is still being made.
  if (check.reset) Commands().Post(ID_TOOLBAR_RESET);
}

void CMainFrame::SetWordBoxText(const std::string& text) { toolBar_->WordBox()->SetText(text); }

// Ends in one of three ways. Text that is too long gives a message and leaves the window as it
// was. Usable text is normalized, looked up and written back to the word box. Empty text, or text
// that normalizes to nothing, clears the word box, the list and the detail pane.
void CMainFrame::LookupText(const std::string& text) {
  std::string normalized;
  switch (TestLookupLength(text)) {
    case LengthTest::kTooLong:
      ui::MessageBox(this, QStringLiteral("辞書引きする文字列が長すぎます。"), QStringLiteral("辞書引き失敗"),
                     ui::MB_OK | ui::MB_ICONINFORMATION);
      return;
    case LengthTest::kEmpty:
      break;
    case LengthTest::kPasses:
      normalized = NormalizeLookupText(text);
      break;
  }
  if (!normalized.empty()) {
    if (detailPane_) detailPane_->clear();
    hitList_->Lookup(normalized);
    QLineEdit* edit = toolBar_->WordBox()->lineEdit();
    // setText drops the selection and moves the cursor to the end, so both are noted first and put
    // back afterwards. Without this an automatic lookup would move the cursor away from someone
    // typing in the middle of a word.
    const int start = edit->selectionStart();
    const int length = static_cast<int>(edit->selectedText().size());
    const int cursor = edit->cursorPosition();
    edit->setText(ToQt(normalized));
    edit->setFocus(Qt::OtherFocusReason);
    // selectionStart gives -1 when nothing is selected, and then only the cursor is put back.
    if (start >= 0) {
      edit->setSelection(start, length);
    } else {
      edit->setCursorPosition(cursor);
    }
    return;
  }
  if (detailPane_) detailPane_->clear();
  hitList_->Lookup("");
  toolBar_->WordBox()->lineEdit()->setText(QString());
}

void CMainFrame::LookupDropped(const std::string& text) {
  const std::string copy = text;
  BringUp();
  // Unlike LookupText, this drops empty or overlong text without a message and leaves the last
  // result standing. The window has come to the front all the same.
  if (TestLookupLength(copy) != LengthTest::kPasses) return;
  const std::string normalized = NormalizeLookupText(copy);
  if (detailPane_) detailPane_->clear();
  hitList_->Lookup(normalized);
  SetWordBoxText(normalized);
  toolBar_->WordBox()->lineEdit()->setFocus(Qt::OtherFocusReason);
}

// Called from the timer and meant for the idle loop too. It returns true while an edit still waits
// for its lookup.
bool CMainFrame::IdleCheck() {
  if (!toolBar_) return false;
  const uint64_t now = toolBar_->clock();
  const EditDebounce::Check check = toolBar_->Debounce().IdleCheck(now);
  // Posted so that the lookup runs as a command of its own and not inside the idle or timer call.
  if (check.post) Commands().Post(ID_AUTO_LOOKUP);
  // While a lookup is due, a timer brings the check back when it falls due instead of the idle
  // loop spinning for the second.
  if (check.pending && lookupTimer_ && !lookupTimer_->isActive()) lookupTimer_->start(50);
  return check.pending;
}

void CMainFrame::BringUp() {
  if (isMinimized()) {
    showNormal();
  } else {
    hide();
    show();
  }
  raise();
  activateWindow();
}

bool CMainFrame::ClipboardHoldsOwnText() const {
  // False when there is no clipboard or no registered private format, so neither case blocks
  // drops.
  return setup_.clipboard && setup_.privateFormat && setup_.clipboard->Has(setup_.privateFormat);
}

bool CMainFrame::CopyText(const std::string& cp932) {
  if (!setup_.clipboard) return false;
  std::vector<platform::desktop::ClipboardBlock> blocks{{platform::desktop::CF_TEXT, cp932}};
  // The length of 14 takes in the closing NUL after the 13 letters. The block marks the text as
  // this program's own, which ClipboardHoldsOwnText looks for.
  if (setup_.privateFormat) blocks.push_back({setup_.privateFormat, std::string("ZorvVtlexview", 14)});
  return setup_.clipboard->Write(blocks);
}

// After a copy made here, drops are refused until something else replaces the clipboard contents.
bool CMainFrame::DropAllowed() const { return !ClipboardHoldsOwnText() && isEnabled(); }

void CMainFrame::FocusPane(Pane pane) {
  switch (pane) {
    case kPaneWordBox:
      toolBar_->WordBox()->lineEdit()->setFocus(Qt::TabFocusReason);
      break;
    case kPaneDetail:
      if (detailPane_) detailPane_->setFocus(Qt::TabFocusReason);
      break;
    case kPaneHitList:
      hitList_->setFocus(Qt::TabFocusReason);
      break;
    default:
      break;
  }
}

// Follows the same panes as FocusedSpeechText, so a pane added to one must be added to the other,
// or the speak command is enabled with nothing to say.
bool CMainFrame::FocusedHasSelection() const {
  switch (focusedPane_) {
    case kPaneWordBox:
      return toolBar_->WordBox()->HasSelection();
    case kPaneDetail:
      return detailPane_ && detailPane_->HasSelection();
    case kPaneHitList:
      return hitList_->HasSelectedRow();
    default:
      return false;
  }
}

std::string CMainFrame::FocusedSpeechText() const {
  switch (focusedPane_) {
    case kPaneWordBox:
      return toolBar_->WordBox()->SelectedText();
    case kPaneDetail:
      return detailPane_ ? detailPane_->SelectedText() : std::string();
    case kPaneHitList:
      return hitList_->GetSpeechText();
    default:
      return {};
  }
}

void CMainFrame::Speak() {
  if (!speech_) return;
  // The text is fetched before the voice is stopped. With no text the command serves as a stop.
  const std::string text = FocusedSpeechText();
  speech_->ttsStop();
  if (!text.empty()) speech_->ttsSpeak(text);
}

void CMainFrame::StartEjUserDictionaryEditor() {
  const QString caption = kTitle;
  // A missing callback counts as a missing editor, so a setup without callbacks gets the message
  // and not a call through an empty function.
  if (!setup_.componentPresent || !setup_.componentPresent("ZorvVzwordbook.Application")) {
    ui::MessageBox(this, QStringLiteral("英和翻訳ユーザ辞書エディタが見つかりません。"), caption,
                   ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return;
  }
  // The same component name as in the test above, here as a UTF-16 literal. Change both together.
  // Any result but 1 counts as a failed start.
  if (!setup_.launchApplet || setup_.launchApplet(u"ZorvVzwordbook.Application") != 1)
    ui::MessageBox(this, QStringLiteral("英和翻訳ユーザ辞書エディタの起動に失敗しました。"), caption,
                   ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

void CMainFrame::ShowJeSettings() {
  if (!jeDictionary_) return;
  bool ok = false;
  try {
    // CJEProperties: the J-to-E settings object for the run of its pages.
    tzclient::CTirunProperties properties;
    if (properties.tzInitialize() == 1) {
      // The converted caption is a temporary that lives until the call returns, so its c_str()
      // must not be kept beyond it.
      properties.tzShowPropertyPage(this, QPoint(100, 100),
                                    platform::text::Utf8ToCp932("和英専門辞書選択").c_str());
      ok = true;
    }
    // Runs whether or not tzInitialize gave 1, but is skipped when an exception leaves the block.
    properties.tzTerminate();
  } catch (...) {
    ok = false;
  }
  if (!ok)
    ui::MessageBox(this, QStringLiteral("和英専門辞書選択の実行に失敗しました。"),
                   QStringLiteral("和英専門辞書選択"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

void CMainFrame::ChooseDetailFont() {
  if (!detailPane_) return;
  QFont font = detailPane_->font();
  // ChooseFont changes the local copy, so a cancelled dialog leaves the pane alone. The new font
  // reaches the profile only in SaveSettings.
  if (ChooseFont(this, font)) detailPane_->ApplyFont(font);
}

void CMainFrame::ChooseListFont() {
  QFont font = hitList_->font();
  if (ChooseFont(this, font)) hitList_->ApplyFont(font);
}

void CMainFrame::OpenWordBoxMenu(const QPoint& global) {
  // The unique_ptr deletes the menu on return, so nothing may keep a pointer to it.
  std::unique_ptr<QMenu> menu(
      ui::BuildMenu({{ID_EDIT_CUT, ""}, {ID_EDIT_COPY, ""}, {ID_EDIT_PASTE, ""}}, Commands(), this));
  menu->setObjectName(QStringLiteral("wordBoxMenu"));
  ui::TrackPopupMenu(menu.get(), global);
}

void CMainFrame::OpenDetailMenu(const QPoint& global) {
  std::unique_ptr<QMenu> menu(ui::BuildMenu({{ID_EDIT_COPY, ""},
                                             {ID_LOOKUP_SELECTION, ""},
                                             {0, ""},
                                             {ID_EDIT_SELECT_ALL, ""},
                                             {0, ""},
                                             {ID_EJ_USER_DICTIONARY, ""},
                                             {ID_JE_USER_DICTIONARY, ""}},
                                            Commands(), this));
  menu->setObjectName(QStringLiteral("detailMenu"));
  // The detail pane can outlive the dictionaries, when a session end ran Shutdown and was then
  // cancelled. The entries are therefore tested at each opening.
  if (!ejDictionary_) ui::RemoveMenuItem(menu.get(), ID_EJ_USER_DICTIONARY);
  if (!jeDictionary_) ui::RemoveMenuItem(menu.get(), ID_JE_USER_DICTIONARY);
  ui::TrackPopupMenu(menu.get(), global);
}

void CMainFrame::changeEvent(QEvent* event) {
  Frame::changeEvent(event);
  // Activating the window puts the cursor in the word box. A floating tool bar is left alone, and
  // so is a splitter move, which needs the keyboard here.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && toolBar_ && !toolBar_->isFloating() &&
      !movingSplitter_)
    toolBar_->WordBox()->lineEdit()->setFocus(Qt::ActiveWindowFocusReason);
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
  // Outside a splitter move the keys take their normal way. During one, keys that are not handled
  // below are swallowed.
  if (!movingSplitter_ || !splitter_) return Frame::keyPressEvent(event);
  QList<int> sizes = splitter_->sizes();
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      sizes[0] -= kSplitterStep, sizes[1] += kSplitterStep;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      sizes[0] += kSplitterStep, sizes[1] -= kSplitterStep;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      movingSplitter_ = false;
      releaseKeyboard();
      statusBar_->SetMessage(QStringLiteral("レディ"));
      return;
    default:
      return;
  }
  // A step that would make either pane too narrow is refused whole. From 200 and 400, Left gives
  // 192 and 408; from 20 and 580 it would give 12 and 588, so the bar stays.
  if (sizes[0] >= kNarrowestPane && sizes[1] >= kNarrowestPane) splitter_->setSizes(sizes);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText() && DropAllowed()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
  // Tested again at each move, as the clipboard or the enabled state can change during the drag.
  if (event->mimeData()->hasText() && DropAllowed()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText() || !DropAllowed()) return event->ignore();
  // Copied now because the event's data does not last until the queued call runs.
  const std::string text = FromQt(event->mimeData()->text());
  // Reports that nothing was moved, so the source has no reason to delete its text, while accept
  // still ends the drop as handled.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  QMetaObject::invokeMethod(
      this, [this, text] { LookupDropped(text); }, Qt::QueuedConnection);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Must come before the window is hidden. isVisible() is false for a child of a hidden window, so
  // a later save would store the tool bar as switched off.
  Shutdown();
  Frame::closeEvent(event);
}

void CMainFrame::SaveSettings() {
  StoredPlacement placement;
  const ui::WindowRect work = ui::WorkArea(this);
  // The geometry of a maximized or minimized window is not the one to return to, so the normal
  // rectangle is stored instead.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  placement.flags = isMaximized() ? 2 : 0;
  // Minimized is tested first. A window minimized from the maximized state gets showCommand 2 with
  // flags 2, and Place then opens it maximized.
  placement.showCommand = isMinimized() ? 2 : isMaximized() ? 3 : 1;
  // Stored relative to the work area, with right and bottom one past the last pixel.
  // QRect::right() is left plus width minus 1, so left 100 and width 800 give 899, stored as 900
  // when the work area starts at 0.
  placement.normal = {normal.left() - work.left, normal.top() - work.top, normal.right() + 1 - work.left,
                      normal.bottom() + 1 - work.top};
  profile_.WriteString(kSettingsSection, "WindowPos", FormatWindowPos(placement));
  // Without a detail pane these entries are not written, so values from an earlier session remain.
  if (detailPane_ && splitter_) {
    const QList<int> sizes = splitter_->sizes();
    PaneInfo info{splitter_->width(), splitter_->height()};
    // Replaces the size along the split with that of the detail pane. A 900 by 600 splitter with a
    // 300 wide pane on the left gives 300 and 600. The direction on screen is used here, since
    // that is how sizes was measured.
    if (!sizes.isEmpty()) (splitDirection_ == kSplitLeftRight ? info.width : info.height) = sizes[0];
    profile_.WriteString(kSettingsSection, "PaneInfo",
                         FormatPaneInfo(info, splitDirection_, requestedSplitDirection_));
    StoreFont(profile_, "ViewFont", detailPane_->font());
  }
  profile_.WriteString(kSettingsSection, "SplitterDirection", FormatSplitDirection(requestedSplitDirection_));
  profile_.WriteString(kSettingsSection, "EJEngineStatus", std::to_string(ejButtonState_));
  profile_.WriteString(kSettingsSection, "TTSEngineStatus", std::to_string(speechButtonState_));
  toolBar_->History().Save(profile_);
  profile_.WriteString(kSettingsSection, "MainToolBar", toolBar_->isVisible() ? "1" : "0");
  toolBar_->SaveState(profile_, kSettingsSection, "MainToolBarEx");
  StoreFont(profile_, "ListFont", hitList_->font());
}

void CMainFrame::Shutdown() {
  if (shutDown_ || !toolBar_) return;
  // Set before the work, so that a second call coming in the meantime returns at once.
  shutDown_ = true;
  if (speech_) speech_->ttsComEnd();
  // The list forgets the wrappers before they go: a session whose end is cancelled keeps a
  // window that looks nothing up rather than one that calls deleted objects.
  hitList_->List().DropDictionaries();
  if (jeDictionary_) {
    // Each engine is ended by its own call before its object is deleted.
    jeDictionary_->tzTerminate();
    jeDictionary_.reset();
  }
  if (ejDictionary_) {
    ejDictionary_->Terminate();
    ejDictionary_.reset();
  }
  if (speech_) {
    speech_->Release();
    speech_.reset();
  }
  // Last, and only possible because it reads the widgets, the profile and plain members, and none
  // of the engines just deleted.
  SaveSettings();
}

}  // namespace lexview
