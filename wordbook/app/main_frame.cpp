/*
 * Builds the editor's main window around the entry list view and keeps its place and tool bar
 * layout in the profile. Two command tables work together: the view's holds the list's commands,
 * the frame's holds exit, about, help and the switches for the two bars, and the first is chained
 * to the second. The constructor makes the view and both bars before BuildMenus, whose handlers
 * use them, and has the list filled last. Place and layout are saved once, at the first close
 * event or else in the destructor.
 */
#include "wordbook/app/main_frame.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "migrate/vzmigrate/migrate_interfaces.h"
#include "platform/com/activation.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "shell/applet/main_tool_bar.h"
#include "wordbook/app/app_texts.h"
#include "wordbook/app/entry_list_view.h"
#include "wordbook/editor/entry_list_model.h"
#include "wordbook/editor/window_pos.h"

namespace wordbook {

namespace ui = platform::ui;
namespace lc = list_command;

namespace {

constexpr int kAppExit = 57665;
constexpr int kAppAbout = 57664;
constexpr int kHelpTopics = 57670;
constexpr int kViewToolBar = 59392;
constexpr int kViewStatusBar = 59393;

// The tool bar's labels, by command (the customise dialog names the buttons by them).
constexpr shell::ToolBarLabel kToolBarLabels[] = {{lc::kNew, "新規登録"},
                                                  {lc::kChange, "変更"},
                                                  {lc::kDelete, "削除"},
                                                  {kHelpTopics, "ヘルプ"},
                                                  {0, nullptr}};

}  // namespace

bool OldDictionaryExporterAvailable() {
  using namespace platform::com;
  // The test is a real creation: an unregistered ProgID fails early, and a class that is
  // registered but cannot be created gives false as well. The ComPtr releases the exporter on
  // return.
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(u"vzmigrate.Exporter", &clsid))) return false;
  vzmigrate::registerMigrateInterfaces();
  ComPtr<vzmigrate::IUserDictExporter> exporter;
  const HRESULT hr =
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                       vzmigrate::IUserDictExporter::iid, exporter.putVoid());
  return SUCCEEDED(hr) && exporter;
}

CMainFrame::CMainFrame(UserDictEntryCache& cache, const std::string& systemDictionaryPath,
                       ui::Profile& profile, bool withOldImport, QWidget* parent)
    : ui::Frame(ui::FrameKind::kNormal, parent), profile_(profile), withOldImport_(withOldImport) {
  setWindowTitle(QString::fromUtf8("Velza！ユーザ辞書エディタ"));
  setWindowIcon(ui::Icon(QStringLiteral("dictionary")));
  setMinimumSize(kMinimumTrackWidth, kMinimumTrackHeight);
  view_ = new CVZUserDictEditorView(cache, systemDictionaryPath, profile, this);
  // Menus and tool bar are given the view's table although they also carry commands of the frame,
  // such as help; this link lets those be found.
  view_->Commands().SetNext(&Commands());
  setCentralWidget(view_);

  toolBar_ =
      new shell::MainToolBar(QString::fromUtf8("ツール バー"), view_->Commands(), kToolBarLabels, this);
  toolBar_->setObjectName(QStringLiteral("MainToolBarEx"));
  toolBar_->LoadToolBar({{lc::kNew, {}, QString::fromUtf8("新規登録"), QStringLiteral("new")},
                         {lc::kChange, {}, QString::fromUtf8("変更"), QStringLiteral("open")},
                         {lc::kDelete, {}, QString::fromUtf8("削除"), QStringLiteral("cut")}},
                        {lc::kNew, lc::kChange, 0, lc::kDelete});
  toolBar_->ShowLabels(true);
  // A double click on the bar customises it, as on the other programs' tool bars.
  toolBar_->installEventFilter(this);
  // Must follow LoadToolBar, which sets the default buttons a stored layout then replaces. Section
  // and name have to match those in SavePlace.
  toolBar_->LoadState(profile_, kSettingsSection, "MainToolBarEx");
  addToolBar(toolBar_);

  statusBar_ = new ui::StatusBar(this);
  statusBar_->SetPanes({QStringLiteral("CAP"), QStringLiteral("NUM")});
  setStatusBar(statusBar_);
  statusBar_->SetMessage(QString::fromUtf8("レディ"));

  BuildMenus();
  view_->OnInitialUpdate();
}

// The tool bar is still alive here, since Qt deletes child widgets in the base destructor, after
// this body. After a close event the call does nothing.
CMainFrame::~CMainFrame() { SavePlace(); }

void CMainFrame::BuildMenus() {
  // Below, `commands` is the view's table and `Commands()` the frame's; a handler for a frame
  // command belongs in the second.
  ui::CommandTable& commands = view_->Commands();
  QMenu* file = menuBar()->addMenu(QString::fromUtf8("ファイル(&F)"));
  if (withOldImport_) {
    QMenu* import = file->addMenu(QString::fromUtf8("インポート(&I)"));
    // The import action exists once per table, so it is renamed in place to tell the text file
    // from the old dictionary beside it. Without the old import it keeps the text it has.
    QAction* text = commands.Action(lc::kImport);
    text->setText(QString::fromUtf8("テキストファイル(&I)..."));
    import->addAction(text);
    import->addAction(commands.Action(lc::kImportOld));
    commands.Attach(import);
  } else {
    file->addAction(commands.Action(lc::kImport));
  }
  file->addAction(commands.Action(lc::kExport));
  file->addSeparator();
  file->addAction(Commands().Action(kAppExit, QString::fromUtf8("アプリケーションの終了(&X)")));
  Commands().OnCommand(kAppExit, [this] { close(); });
  commands.Attach(file);

  QMenu* edit = menuBar()->addMenu(QString::fromUtf8("編集(&E)"));
  edit->addAction(commands.Action(lc::kNew));
  edit->addAction(commands.Action(lc::kChange));
  edit->addAction(commands.Action(lc::kDelete));
  commands.Attach(edit);
  // The list's own keys.
  commands.Action(lc::kNew)->setShortcut(QKeySequence(Qt::Key_Insert));
  commands.Action(lc::kChange)->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
  commands.Action(lc::kDelete)->setShortcut(QKeySequence(Qt::Key_Delete));
  // With this context the keys work only while the focus is in the widget that owns the action or
  // in one of its children. Dialogs are windows of their own and do not count, so Delete typed in
  // one removes no entry.
  for (int id : {lc::kNew, lc::kChange, lc::kDelete})
    commands.Action(id)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Makes the frame an owner of the three actions, so that focus in the list is enough for their
  // keys; being in a menu would not do.
  addActions({commands.Action(lc::kNew), commands.Action(lc::kChange), commands.Action(lc::kDelete)});

  QMenu* view = menuBar()->addMenu(QString::fromUtf8("表示(&V)"));
  QAction* bar = Commands().Action(kViewToolBar, QString::fromUtf8("ツール バー(&T)"));
  bar->setCheckable(true);
  Commands().OnCommand(kViewToolBar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); });
  // The check mark is read from the bar at each update and not kept apart, so it cannot drift from
  // what is shown.
  Commands().OnUpdate(kViewToolBar, [this](ui::CommandUi& c) {
    c.Enable();
    c.SetCheck(toolBar_->isVisible() ? 1 : 0);
  });
  QAction* status = Commands().Action(kViewStatusBar, QString::fromUtf8("ステータス バー(&S)"));
  status->setCheckable(true);
  Commands().OnCommand(kViewStatusBar, [this] { statusBar_->setVisible(!statusBar_->isVisible()); });
  Commands().OnUpdate(kViewStatusBar, [this](ui::CommandUi& c) {
    c.Enable();
    c.SetCheck(statusBar_->isVisible() ? 1 : 0);
  });
  view->addAction(bar);
  view->addAction(status);
  view->addSeparator();
  view->addAction(commands.Action(lc::kFont));
  commands.Attach(view);

  QMenu* help = menuBar()->addMenu(QString::fromUtf8("ヘルプ(&H)"));
  QAction* topics = Commands().Action(kHelpTopics, QString::fromUtf8("トピックの検索(&H)..."));
  topics->setShortcut(QKeySequence(Qt::Key_F1));
  addAction(topics);
  Commands().OnCommand(kHelpTopics, [this] { OnHelpTopics(); });
  Commands().OnUpdate(kHelpTopics, [](ui::CommandUi& c) { c.Enable(); });
  help->addAction(topics);
  help->addSeparator();
  help->addAction(Commands().Action(kAppAbout, QString::fromUtf8("バージョン情報(&A)...")));
  Commands().OnCommand(kAppAbout, [this] { OnAppAbout(); });
  commands.Attach(help);
}

void CMainFrame::OnHelpTopics() { ui::WinHelp(this, QStringLiteral("vzwordbook.hlp"), ui::HELP_FINDER); }

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == toolBar_ && event->type() == QEvent::MouseButtonDblClick) {
    // Returning true ends the double click here, before the tool bar's own handling; other events
    // go on to the base class.
    toolBar_->CustomizeWithHelp();
    return true;
  }
  return ui::Frame::eventFilter(watched, event);
}

void CMainFrame::OnAppAbout() {
  // Labels and button are children of this stack dialog and go with it once exec has returned.
  QDialog about(this);
  about.setWindowTitle(QString::fromUtf8("バージョン情報"));
  auto* layout = new QVBoxLayout(&about);
  auto* icon = new QLabel(&about);
  icon->setPixmap(ui::Icon(QStringLiteral("dictionary")).pixmap(32, 32));
  layout->addWidget(icon);
  layout->addWidget(new QLabel(QString::fromUtf8("Velza！ユーザ辞書エディタ"), &about));
  layout->addWidget(new QLabel(QStringLiteral("Version.2.0 R1"), &about));
  auto* ok = new QPushButton(QStringLiteral("OK"), &about);
  QObject::connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
  layout->addWidget(ok);
  about.exec();
}

void CMainFrame::PlaceWindow() {
  const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  // Right and bottom are left plus width and top plus height, one more than QRect's own right()
  // and bottom(): the fallback screen gives 0, 0, 1024, 768.
  const WindowRect work{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  const WindowRect r = InitialWindowRect(profile_.GetString(kSettingsSection, "WindowPos", ""), work);
  // A rectangle below the minimum keeps its top left corner and grows to the right and downwards.
  setGeometry(r.left, r.top, std::max(r.right - r.left, kMinimumTrackWidth),
              std::max(r.bottom - r.top, kMinimumTrackHeight));
}

void CMainFrame::SavePlace() {
  // Reached from both closeEvent and the destructor; the first call wins.
  if (saved_) return;
  saved_ = true;
  // A maximised or minimised window stores the place it would be restored to, not the one it has
  // now.
  const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  // Stored as edges, not as a size: a window at 100, 50 of 640 by 480 gives 100, 50, 740, 530.
  // PlaceWindow subtracts them again.
  profile_.WriteString(kSettingsSection, "WindowPos",
                       FormatWindowPos({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()}));
  toolBar_->SaveState(profile_, kSettingsSection, "MainToolBarEx");
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Saved before the base class handles the close, while the window is still up.
  SavePlace();
  ui::Frame::closeEvent(event);
}

}  // namespace wordbook
