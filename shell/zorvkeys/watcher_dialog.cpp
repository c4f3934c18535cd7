/*
 * Hot keys, the notification icon, buttons and menus all work through the dialog's command table.
 * A hot key message stores its entry in found_ and posts kRunFound; RunFound starts the grab, and
 * grab_ reports back by posting kLaunchFound, whose handler starts the applet. Start() must come
 * first, because it fills list_ and registers the keys under this window's handle. Closing the
 * window saves and hides it, while Exit() gives everything back. Table rows hold only an index
 * into list_, so the rows and the list have to change together.
 */
#include "shell/zorvkeys/watcher_dialog.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/text/cp932.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/native_window.h"
#include "platform/ui/report_model.h"
#include "shell/applet/panel_launch.h"
#include "shell/zorvkeys/resident.h"
#include "shell/zorvkeys/settings_dialog.h"

namespace shell::zorvkeys {

namespace ui = platform::ui;
namespace desktop = platform::desktop;

namespace {

constexpr desktop::UINT kTrayId = 20001;
constexpr desktop::UINT kTrayMessage = 1026;
constexpr int kGrabTimeoutMs = 1000;

QPushButton* Button(const QString& text, int id, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  ui::SetControlId(b, id);
  return b;
}

// Double click and Enter on a row open its settings.
class EntryListView : public QTreeView {
 public:
  // Set by the owner after construction. While it is empty, both gestures keep the tree view's own
  // behaviour.
  std::function<void()> open;
  using QTreeView::QTreeView;

 protected:
  // Enter stops here when a handler is set; passed on, it could also press the dialog's default
  // button.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && open) {
      open();
      return;
    }
    QTreeView::keyPressEvent(event);
  }
  // The base class goes first because open() runs a modal dialog and returns only after that has
  // closed.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QTreeView::mouseDoubleClickEvent(event);
    if (open) open();
  }
};

}  // namespace

// The functions given to grab_ are its only way to act: send the copy key, start or stop the time
// limit, report the end, read the text. They use Handle(), and native_ is made only in the body,
// so none of them may run during member initialisation.
WatcherDialog::WatcherDialog(WatcherServices services, platform::com::ComPtr<IZorvSSniffer> grabber)
    : services_(std::move(services)),
      grabber_(std::move(grabber)),
      grab_({[this] {
               if (grabber_) grabber_->KeyboardEventCtrlC(platform::win::toLong(Handle()));
             },
             [this](bool start) {
               if (start)
                 grabTimer_.start(kGrabTimeoutMs);
               else
                 grabTimer_.stop();
             },
             [this] { Commands().Post(kLaunchFound); },
             [this] { return services_.clipboard->Read(desktop::CF_TEXT); }}) {
  setWindowTitle(QStringLiteral("Quorelホットキー監視制御"));
  setWindowIcon(ui::Icon(QStringLiteral("quorel")));
  auto* layout = new QVBoxLayout(this);
  // The model keeps no text; it asks CellText, which reads the entry in list_ at that moment.
  model_ = new ui::ReportModel<Row>(
      {{QStringLiteral("名称"), 208}, {QStringLiteral("状態"), 36}, {QStringLiteral("ホットキー"), 184}},
      [this](const Row& r, int column) { return CellText(r, column); }, {}, this);
  auto* view = new EntryListView(this);
  view->open = [this] { OpenSettings(); };
  view_ = view;
  ui::SetControlId(view_, 1000);
  view_->setModel(model_);
  ui::SetUpReportView(view_, model_);
  layout->addWidget(view_, 1);
  auto* row = new QHBoxLayout;
  resident_ = new QCheckBox(QStringLiteral("ホットキー監視制御を常駐させる(&R)"), this);
  ui::SetControlId(resident_, 1009);
  row->addWidget(resident_);
  row->addStretch();
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button(QStringLiteral("設定する(&M)..."), kSettings, this));
  buttons->addStretch();
  buttons->addWidget(Button(QStringLiteral("ヘルプ(&H)"), kHelp, this));
  buttons->addWidget(Button(QStringLiteral("閉じる(&C)"), ui::IDCANCEL, this));
  layout->addLayout(buttons);
  resize(470, 380);

  native_ = std::make_unique<ui::NativeWindow>(this, "Quorelホットキー監視制御");
  native_->SetCommands(&Commands());
  // One timeout for each start, so a grab is told at most once that its time is up.
  grabTimer_.setSingleShot(true);
  connect(&grabTimer_, &QTimer::timeout, this, [this] { grab_.TimerElapsed(); });

  ui::CommandTable& c = Commands();
  c.OnCommand(kRunFound, [this] { RunFound(); });
  c.OnCommand(kLaunchFound, [this] { LaunchFound(); });
  c.OnCommand(kShowWindow, [this] { ShowWatcher(); });
  c.OnCommand(kExit, [this] { Exit(); });
  c.OnCommand(kTrayMenu, [this] { ShowTrayMenu(); });
  c.OnCommand(kSettings, [this] { OpenSettings(); });
  c.OnCommand(kHelp, [this] { OpenHelp(); });
  c.OnCommand(kTopics, [this] { OpenHelp(); });
  c.OnCommand(kAbout, [this] { About(); });

  // The first message parameter is the hot key id, which finds the entry. Presses are dropped
  // while the settings dialog is open, as it is working on the same list. The handler only notes
  // the entry and posts, leaving the grab to RunFound.
  native_->On(desktop::WM_HOTKEY, [this](platform::win::WPARAM w, platform::win::LPARAM) {
    if (settingsOpen_) return 0;
    if (HotkeyEntry* e = FindByHotKeyId(list_, static_cast<int>(w))) {
      found_ = e;
      Commands().Post(kRunFound);
    }
    return 0;
  });
  // Changes made by any program arrive here, not just the grab's own copy, so grab_ gets every one
  // along with whether text is present.
  native_->On(desktop::WM_CLIPBOARDUPDATE, [this](platform::win::WPARAM, platform::win::LPARAM) {
    grab_.ClipboardChanged(services_.clipboard->Has(desktop::CF_TEXT));
    return 0;
  });
  // The second parameter carries the mouse message: a double click shows the window, a right
  // button release opens the menu, and anything else is ignored. While the version box is open,
  // both only beep.
  native_->On(kTrayMessage, [this](platform::win::WPARAM, platform::win::LPARAM l) {
    if (l != desktop::WM_LBUTTONDBLCLK && l != desktop::WM_RBUTTONUP) return 0;
    if (aboutOpen_) {
      ui::MessageBeep(0xFFFFFFFF);
      return 0;
    }
    Commands().Post(l == desktop::WM_LBUTTONDBLCLK ? kShowWindow : kTrayMenu);
    return 0;
  });

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] { Commands().Post(kTopics); });
  systemMenu_ = new QMenu(this);
  connect(systemMenu_->addAction(QStringLiteral("トピックの検索(&H)...\tF1")), &QAction::triggered, this,
          [this] { Commands().Post(kTopics); });
  connect(systemMenu_->addAction(QStringLiteral("バージョン情報(&A)...")), &QAction::triggered, this,
          [this] { Commands().Post(kAbout); });
}

// onExit is cleared first so that the owner is not called back from a dying object. After an
// earlier Exit() the second call returns at once.
WatcherDialog::~WatcherDialog() {
  onExit = nullptr;
  Exit();
}

platform::win::HWND WatcherDialog::Handle() const { return native_->Handle(); }

bool WatcherDialog::OnInitDialog() { return true; }

// Answers true even if the clipboard listener or the icon is refused; listening_ and iconShown_
// keep those results so that Exit() undoes only what succeeded.
bool WatcherDialog::Start() {
  WireControls();
  list_.clear();
  BuildHotkeyList(list_, *services_.profile, nextId_);
  for (auto& e : list_) {
    // The handle must be set before registering, since WM_HOTKEY is handled on this window.
    e->window = Handle();
    RegisterHotKey(*services_.hotKeys, *e);
  }
  listening_ = services_.clipboard->AddListener(Handle());
  desktop::TrayIcon icon;
  icon.owner = Handle();
  icon.id = kTrayId;
  icon.callbackMessage = kTrayMessage;
  icon.iconPath = ":/quorel/icons/quorel.svg";
  icon.tip = "Quorelホットキー監視制御";
  iconShown_ = services_.tray->Add(icon);
  Fill();
  return true;
}

// An index outside list_ gives an empty cell. The name is stored in CP932 and converted for
// display; the circle means that the key is registered, the cross that it is not.
QString WatcherDialog::CellText(const Row& row, int column) const {
  if (row.index < 0 || static_cast<size_t>(row.index) >= list_.size()) return {};
  const HotkeyEntry& e = *list_[static_cast<size_t>(row.index)];
  switch (column) {
    case 0:
      return QString::fromStdString(platform::text::Cp932ToUtf8(e.text));
    case 1:
      return e.registered ? QStringLiteral("○") : QStringLiteral("×");
    default:
      return QString::fromStdString(KeyText(e.modKey, e.verKey));
  }
}

// Three entries give the rows 0, 1 and 2.
void WatcherDialog::Fill() {
  std::vector<Row> rows;
  for (size_t i = 0; i < list_.size(); ++i) rows.push_back({static_cast<int>(i)});
  model_->SetRows(std::move(rows));
}

// Rows are rebuilt before the first one is made current, and the box is read from the log-in entry
// each time, so a tick that was never saved does not survive.
void WatcherDialog::ShowWatcher() {
  Fill();
  view_->setFocus();
  if (model_->rowCount() > 0 && !view_->currentIndex().isValid()) view_->setCurrentIndex(model_->index(0, 0));
  resident_->setChecked(ResidentEntryExists(*services_.run));
  showNormal();
  raise();
  activateWindow();
}

// A selected row wins over the current one; with neither, nothing happens.
void WatcherDialog::OpenSettings() {
  const QModelIndex current = view_->currentIndex();
  const QModelIndexList selected = view_->selectionModel()->selectedRows();
  const QModelIndex at = selected.isEmpty() ? current : selected.first();
  if (!at.isValid()) return;
  const int index = model_->At(at.row()).index;
  if (index < 0 || static_cast<size_t>(index) >= list_.size()) {
    ui::AfxMessageBox(QStringLiteral("データに不整合が発生しました。アプリケーションを再起動してください。"));
    return;
  }
  HotkeyEntry& e = *list_[static_cast<size_t>(index)];
  SettingsDialog dialog(list_, e, this);
  // Makes the WM_HOTKEY handler ignore presses until DoModal returns.
  settingsOpen_ = true;
  const int code = dialog.DoModal();
  settingsOpen_ = false;
  if (code != ui::IDOK) return;
  const KeySetting& r = dialog.Result();
  // The old key is given back before the fields change, while the entry still describes what was
  // registered.
  UnregisterHotKey(*services_.hotKeys, e);
  e.modKey = r.modKey;
  e.verKey = r.verKey;
  e.extKey = r.extKey;
  e.wanted = r.on;
  RegisterHotKey(*services_.hotKeys, e);
  model_->Changed(at.row());
}

// The user is still holding the hot key when the copy key is sent, so with Ctrl+Alt+Y the target
// would see Alt together with Ctrl+C. Only modifiers that belong to the entry and are down now get
// a key-up: here Alt, then Ctrl. A null keyboard skips this.
void WatcherDialog::ReleaseModifiers(const HotkeyEntry& entry) {
  if (!services_.keyboard) return;
  std::vector<desktop::KeyEvent> ups;
  const std::pair<int, desktop::UINT> mods[] = {
      {kModAlt, desktop::VK_MENU}, {kModCtrl, desktop::VK_CONTROL}, {kModShift, desktop::VK_SHIFT}};
  for (auto [bit, vk] : mods)
    if ((entry.modKey & bit) && services_.keyboard->IsDown(vk)) ups.push_back({vk, false});
  if (!ups.empty()) services_.keyboard->Send(ups);
}

void WatcherDialog::RunFound() {
  if (!found_) {
    ui::AfxMessageBox(QStringLiteral("対象となるアプレットが存在しません。"));
    return;
  }
  // Keys are let go only when a copy will be sent, which takes both a grabber and an entry that
  // asks for the selection.
  if (grabber_ && found_->sniffer) ReleaseModifiers(*found_);
  grab_.Begin(grabber_ != nullptr, found_->sniffer != 0);
}

// The entry's own command wins over the grabbed text; an entry with an empty command passes on the
// selection. After Exit() found_ is null and a late command does nothing.
void WatcherDialog::LaunchFound() {
  if (!found_) return;
  LaunchPanelEntryOrSay(found_->progId, found_->option,
                        found_->command.empty() ? grab_.Text() : found_->command);
}

// Control ids run through the same table as the posted commands.
void WatcherDialog::OnCommand(int id) { Commands().Execute(id); }

// Closing only hides the window, and the hot keys stay registered unless the resident box is off,
// when SetResident posts kExit.
void WatcherDialog::OnCancel() {
  if (exited_) return;
  hide();
  SaveHotkeyList(list_, *services_.profile);
  SetResident(resident_->isChecked());
}

bool WatcherDialog::SetResident(bool on) {
  const bool existed = SetResidentEntry(*services_.run, on, services_.program);
  // Not resident, the watcher does not stay behind the closed window.
  if (!on) Commands().Post(kExit);
  return existed;
}

// Runs once, guarded by exited_. The list is saved before it is cleared, or an empty one would be
// written.
void WatcherDialog::Exit() {
  if (exited_) return;
  exited_ = true;
  SaveHotkeyList(list_, *services_.profile);
  for (auto& e : list_) UnregisterHotKey(*services_.hotKeys, *e);
  list_.clear();
  // found_ points into list_, so it may not outlive the entries.
  found_ = nullptr;
  model_->SetRows({});
  if (iconShown_) services_.tray->Remove(Handle(), kTrayId);
  if (listening_) services_.clipboard->RemoveListener(Handle());
  hide();
  // Comes last because the owner may end the program from here.
  if (onExit) onExit();
}

// The help file lies beside the program: /x/zorvkeys gives /x/zorvkeys.hlp.
void WatcherDialog::OpenHelp() {
  const std::string folder = std::filesystem::path(services_.program).parent_path().string();
  ui::WinHelp(this, QString::fromStdString(folder + "/zorvkeys.hlp"), ui::HELP_FINDER);
}

// aboutOpen_ holds for as long as the box is up and makes the icon's handler beep.
void WatcherDialog::About() {
  aboutOpen_ = true;
  ui::MessageBox(this, QStringLiteral("Quorelホットキー監視制御\nVersion.1.0 R1"),
                 QStringLiteral("バージョン情報"), ui::MB_OK);
  aboutOpen_ = false;
}

// A new menu is built each time and deletes itself on closing; its items post the same commands as
// the window's own menu.
void WatcherDialog::ShowTrayMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(QStringLiteral("ホットキーの設定(&S)...")), &QAction::triggered, this,
          [this] { Commands().Post(kShowWindow); });
  connect(menu->addAction(QStringLiteral("トピックの検索(&H)...\tF1")), &QAction::triggered, this,
          [this] { Commands().Post(kTopics); });
  connect(menu->addAction(QStringLiteral("バージョン情報(&A)...")), &QAction::triggered, this,
          [this] { Commands().Post(kAbout); });
  activateWindow();
  ui::TrackPopupMenu(menu, QCursor::pos());
}

void WatcherDialog::contextMenuEvent(QContextMenuEvent* event) { systemMenu_->popup(event->globalPos()); }

}  // namespace shell::zorvkeys
