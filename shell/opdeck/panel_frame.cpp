/*
 * Runs the panel as a command-driven window: buttons, menus and tray messages turn into command
 * ids in commands_, and the handlers bound in Wire do the work. Create fills list_, places the
 * window, then builds the bar and the menus from that list; it must succeed before the panel is
 * shown. A launch goes from LaunchEntry through grab_, whose callback posts kLaunchFound, to
 * LaunchFound. Save writes the list, bar, size, position and tray state once, at the close or in
 * the destructor, whichever comes first.
 */
#include "shell/opdeck/panel_frame.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/com/registration.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/help.h"
#include "platform/ui/icons.h"
#include "platform/ui/menus.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/native_window.h"
#include "platform/ui/placement.h"
#include "platform/ui/tool_bar.h"
#include "shell/applet/panel_launch.h"
#include "shell/opdeck/panel_entries.h"
#include "shell/version/server_icons.h"

namespace shell::opdeck {

namespace ui = platform::ui;
namespace desktop = platform::desktop;

namespace {

constexpr char kPanelInfo[] = "PanelInfo";
constexpr char kToolBarState[] = "ToolBarState";
// Together with the window handle this names the icon: IntoTray adds it, OutOfTray and Save remove
// it, so all three must use the same id.
constexpr desktop::UINT kTrayId = 9001;
constexpr desktop::UINT kTrayMessage = 1025;
constexpr int kGrabTimeoutMs = 1000;

QString Utf8(const std::string& s) { return QString::fromStdString(s); }
// Entry texts are held in CP932 and must pass through here; menu lines are already UTF-8 and take
// Utf8 alone.
QString FromCp932(const std::string& s) { return Utf8(platform::text::Cp932ToUtf8(s)); }

std::string ProgramFolder() {
  return std::filesystem::path(platform::com::programPath()).parent_path().string();
}

// A line with id 0 becomes a separator. The id is captured by value because `line` lasts only for
// one turn of the loop, while the table is captured by reference; with the table as the
// connection's context, Qt drops the connection if the table goes first.
void AddLines(QMenu* menu, const std::vector<MenuLine>& lines, ui::CommandTable& commands) {
  for (const MenuLine& line : lines) {
    if (line.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(Utf8(line.text));
    QObject::connect(a, &QAction::triggered, &commands, [&commands, id = line.id] { commands.Execute(id); });
  }
}

}  // namespace

// The callbacks given to grab_ reach the timer, the command table and the clipboard through
// `this`. Those members are declared before grab_ in the class, so they are built before it and
// destroyed after it; keep that order.
PanelFrame::PanelFrame(ui::Profile& profile, desktop::Clipboard& clipboard, desktop::Tray& tray,
                       platform::com::ComPtr<IZorvSSniffer> grabber)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      profile_(profile),
      clipboard_(clipboard),
      tray_(tray),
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
             [this] { commands_.Post(kLaunchFound); },
             [this] { return clipboard_.Read(desktop::CF_TEXT); }}) {
  setWindowTitle(QStringLiteral("Quorel操作パネル"));
  setWindowIcon(ui::Icon(QStringLiteral("quorel")));
  ui::SetCommandsOf(this, &commands_);
  if (ui::Application* app = ui::Application::Instance()) commands_.SetNext(&app->Commands());
  // Must exist before Wire, which hangs the clipboard and tray message handlers on it, and before
  // any call of Handle.
  native_ = std::make_unique<ui::NativeWindow>(this, "Quorel操作パネル");
  native_->SetCommands(&commands_);
  // The timer limits one grab, so it fires once for each start and does not repeat.
  grabTimer_.setSingleShot(true);
  connect(&grabTimer_, &QTimer::timeout, this, [this] { grab_.TimerElapsed(); });
  Wire();
}

// Save still needs the members and the native handle, so it runs in the body, before they are
// destroyed. After a normal close it returns at once.
PanelFrame::~PanelFrame() { Save(); }

platform::win::HWND PanelFrame::Handle() const { return native_->Handle(); }

void PanelFrame::Wire() {
  commands_.OnCommandRange(kLaunchFirst, kLaunchLast, [this](int id) { LaunchEntry(id); });
  commands_.OnCommand(kLaunchFound, [this] { LaunchFound(); });
  commands_.OnCommand(kPanelHelp,
                      [this] { ui::WinHelp(this, Utf8(ProgramFolder() + "/opdeck.hlp"), ui::HELP_FINDER); });
  commands_.OnCommandRange(kEntryHelpFirst, kEntryHelpLast, [this](int id) { OpenEntryHelp(id); });
  commands_.OnCommandRange(kClipboardWatchOff, kClipboardWatchOff + 32, [](int) {});
  commands_.OnCommand(kClipboardButton, [this] {
    // The menu is null until MakeToolBar has run.
    if (clipboardMenu_) clipboardMenu_->popup(QCursor::pos());
  });
  commands_.OnCommand(kHelpButton, [this] {
    if (helpMenu_) helpMenu_->popup(QCursor::pos());
  });
  commands_.OnCommand(kToggleSize, [this] { ToggleSize(); });
  // The check mark stands for the large, labelled bar, so it is the opposite of small_.
  commands_.OnUpdate(kToggleSize, [this](ui::CommandUi& u) { u.SetCheck(small_ ? 0 : 1); });
  commands_.OnCommand(kCustomize, [this] {
    bar_->Customize(
        [this] { ui::WinHelp(this, Utf8(ProgramFolder() + "/toolbar.hlp"), ui::HELP_FORCEFILE); });
    // The window has a fixed size and does not follow the bar by itself, so it is measured again
    // after the customising.
    Relayout();
  });
  commands_.OnCommand(kIntoTray, [this] { IntoTray(); });
  commands_.OnCommand(kOutOfTray, [this] { OutOfTray(); });
  commands_.OnCommand(kTrayMenu, [this] { ShowTrayMenu(); });
  commands_.OnCommand(kAbout, [this] { About(); });
  commands_.OnCommand(kExit, [this] { close(); });
  native_->On(desktop::WM_CLIPBOARDUPDATE, [this](platform::win::WPARAM, platform::win::LPARAM) {
    grab_.ClipboardChanged(clipboard_.Has(desktop::CF_TEXT));
    return 0;
  });
  native_->On(kTrayMessage, [this](platform::win::WPARAM, platform::win::LPARAM l) {
    // The mouse event arrives in the second message parameter. Only a left double-click and a
    // right button release act; the others are ignored.
    if (l != desktop::WM_LBUTTONDBLCLK && l != desktop::WM_RBUTTONUP) return 0;
    // With the About box open the icon only beeps, so the panel is not brought out and no second
    // menu opens behind the box.
    if (aboutOpen_) {
      ui::MessageBeep(0xFFFFFFFF);
      return 0;
    }
    commands_.Post(l == desktop::WM_LBUTTONDBLCLK ? kOutOfTray : kTrayMenu);
    return 0;
  });
}

bool PanelFrame::Create() {
  ClearComponentList(list_);
  // A result above 0 means the components differ from the saved list. changed_ remembers it, for
  // the user's notice here and for the bar's state below.
  if (BuildComponentList(list_, profile_, kComponentInfoSection, kLaunchFirst) > 0) {
    ui::AfxMessageBox(QStringLiteral(
        "いくつかのコンポーネントが更新されました。\n更新を反映するため、ツールバーをリセットします。"));
    changed_ = true;
  }
  // Appended after the components, which puts the help button at the end of the default row.
  AppendHelpEntry(list_, platform::com::programPath());

  // Placed before it shows: the saved corner, inside the work area.
  ui::WindowRect work = ui::WorkArea(this);
  // A missing or unreadable position counts as 0, 0. PlaceInWorkArea wants width and height, hence
  // the subtractions: top 24 and bottom 768 give a height of 744. A corner saved at 1800, 900 on a
  // larger screen then lands at the area's own top left.
  auto saved = ParsePosition(profile_.GetString(kPanelInfo, "Position", "0, 0")).value_or(std::pair{0, 0});
  auto [left, top] =
      PlaceInWorkArea(saved, {work.left, work.top, work.right - work.left, work.bottom - work.top});
  move(left, top);
  inTray_ = false;

  // Read before MakeToolBar, which picks the icon size and the labels from it.
  small_ = profile_.GetInt(kToolBarState, "IsSmall", 0) != 0;
  if (!MakeToolBar()) return false;
  // After a change the saved row may name buttons that are gone and lack new ones, so it is not
  // loaded and the bar keeps the list's order.
  if (!changed_) bar_->LoadState(profile_, kToolBarState, "BarState");
  // Kept so that Save leaves the listeners only if the panel really joined them.
  listening_ = clipboard_.AddListener(Handle());

  systemMenu_ = new QMenu(this);
  QAction* labels = systemMenu_->addAction(QStringLiteral("ボタンの文字(&T)"));
  labels->setCheckable(true);
  labels->setChecked(!small_);
  connect(labels, &QAction::triggered, this, [this] { commands_.Post(kToggleSize); });
  connect(systemMenu_->addAction(QStringLiteral("カスタマイズ(&E)...")), &QAction::triggered, this,
          [this] { commands_.Post(kCustomize); });
  systemMenu_->addSeparator();
  connect(systemMenu_->addAction(QStringLiteral("バージョン情報(&A)...")), &QAction::triggered, this,
          [this] { commands_.Post(kAbout); });
  systemMenu_->addSeparator();
  connect(systemMenu_->addAction(QStringLiteral("タスクバーに入れる(&B)")), &QAction::triggered, this,
          [this] { commands_.Post(kIntoTray); });
  // A checkable action flips its own mark when clicked, and the size can also change by the
  // command alone, so the mark is set from small_ at each opening.
  connect(systemMenu_, &QMenu::aboutToShow, this, [this, labels] { labels->setChecked(!small_); });
  return true;
}

// Icons are looked up first, so a failure returns before any menu or bar is made. bar_ then stays
// null, and Save, which checks it, leaves the profile as it was.
bool PanelFrame::MakeToolBar() {
  std::vector<ui::ToolButton> buttons;
  std::vector<int> row;
  for (const auto& e : list_) {
    std::optional<std::string> icon = version::ServerIconName(e->serverPath, e->iconNo);
    if (!icon) return false;
    ui::ToolButton b;
    b.id = e->commandId;
    b.label = FromCp932(e->text);
    b.toolTip = b.label;
    b.icon = Utf8(*icon);
    b.dropDown = e->commandId == kHelpButton || e->commandId == kClipboardButton;
    buttons.push_back(b);
    row.push_back(e->commandId);
  }
  helpMenu_ = new QMenu(this);
  connect(helpMenu_->addAction(QStringLiteral("Quorel操作パネルのヘルプ(&H)...")), &QAction::triggered, this,
          [this] { commands_.Execute(kPanelHelp); });
  AddLines(helpMenu_, EntryHelpItems(list_), commands_);
  clipboardMenu_ = new QMenu(this);
  connect(clipboardMenu_->addAction(QStringLiteral("クリップボード監視しない")), &QAction::triggered, this,
          [this] { commands_.Execute(kClipboardWatchOff); });

  bar_ = new ui::ToolBar(QStringLiteral("Quorel操作パネル"), commands_, this);
  bar_->SetDropDownMenu(kHelpButton, helpMenu_);
  bar_->SetDropDownMenu(kClipboardButton, clipboardMenu_);
  bar_->SetButtons(std::move(buttons), row);
  bar_->setMovable(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar_);
  connect(bar_, &ui::ToolBar::RowChanged, this, [this] { Relayout(); });
  const int size = small_ ? 16 : 32;
  bar_->setIconSize(QSize(size, size));
  bar_->SetShowLabels(!small_);
  Relayout();
  return true;
}

// Pins the window to its size hint. It must run after whatever changes the bar's width or height:
// a new row, icon size or labels.
void PanelFrame::Relayout() {
  if (!bar_) return;
  bar_->adjustSize();
  adjustSize();
  setFixedSize(sizeHint());
}

void PanelFrame::ShowAsSaved() {
  if (profile_.GetInt(kPanelInfo, "InTaskTray", 0) != 0 && tray_.Available()) {
    // No fallback is needed here: IntoTray shows the window itself when the icon cannot be added.
    IntoTray();
    return;
  }
  show();
  raise();
}

void PanelFrame::ShowFromCom() {
  if (inTray_) {
    IntoTray();
    return;
  }
  showNormal();
  raise();
  activateWindow();
}

void PanelFrame::LaunchEntry(int id) {
  ComponentEntry* entry = FindEntry(list_, id);
  if (!entry) {
    ui::AfxMessageBox(QStringLiteral("該当するアプレットがありません。"));
    return;
  }
  if (entry->hidden) return;
  // Points into list_, so it holds only while the list is not cleared. It is set before Begin
  // because LaunchFound takes the entry from here.
  launching_ = entry;
  grab_.Begin(grabber_ != nullptr, entry->sniffer != 0);
}

void PanelFrame::LaunchFound() {
  // Save sets the pointer to null, so a posted kLaunchFound that arrives after it does nothing.
  if (!launching_) return;
  const ComponentEntry& e = *launching_;
  // An entry's own command wins over the grabbed text. An entry with option 3 and command "ej|"
  // passes "ej|"; one with an empty command passes what grab_ holds.
  LaunchPanelEntryOrSay(e.progId, e.option, e.command.empty() ? grab_.Text() : e.command);
}

void PanelFrame::OpenEntryHelp(int id) {
  const ComponentEntry* entry = EntryOfHelp(list_, id);
  if (!entry) return;
  HelpTarget target = EntryHelp(*entry);
  // Three outcomes: an entry without help opens the help on help, a refused help name comes back
  // as an empty file and gives the failure message, and otherwise the file opens.
  if (target.helpOnHelp) {
    ui::WinHelp(this, QString(), ui::HELP_HELPONHELP);
  } else if (target.file.empty()) {
    ui::AfxMessageBox(QString::fromUtf16(ui::kHelpFailed));
  } else {
    ui::WinHelp(this, Utf8(target.file), ui::HELP_FINDER);
  }
}

void PanelFrame::ToggleSize() {
  small_ = !small_;
  const int size = small_ ? 16 : 32;
  bar_->setIconSize(QSize(size, size));
  bar_->SetShowLabels(!small_);
  // The update handler reads small_, so this comes after the flip above.
  commands_.Update(kToggleSize);
  Relayout();
}

void PanelFrame::IntoTray() {
  hide();
  desktop::TrayIcon icon;
  icon.owner = Handle();
  icon.id = kTrayId;
  icon.callbackMessage = kTrayMessage;
  icon.iconPath = ":/quorel/icons/quorel.svg";
  icon.tip = "Quorel操作パネル";
  if (!tray_.Add(icon)) {
    // No notification area on this desktop: the panel stays where the user can reach it.
    show();
    return;
  }
  // Set only once the icon exists: Save goes by it both to remove the icon and to record the state
  // for the next start.
  inTray_ = true;
}

void PanelFrame::OutOfTray() {
  tray_.Remove(Handle(), kTrayId);
  showNormal();
  raise();
  inTray_ = false;
}

// Built anew for each opening, because the launch items follow the bar's present row, which
// customising can change. The menu deletes itself when it closes, so a caller must not keep the
// pointer.
QMenu* PanelFrame::BuildTrayMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  connect(menu->addAction(QStringLiteral("タスクバーから出す(&B)")), &QAction::triggered, this,
          [this] { commands_.Post(kOutOfTray); });
  connect(menu->addAction(QStringLiteral("バージョン情報(&A)...")), &QAction::triggered, this,
          [this] { commands_.Post(kAbout); });
  QMenu* help = menu->addMenu(QStringLiteral("ヘルプ(&H)"));
  connect(help->addAction(QStringLiteral("Quorel操作パネルのヘルプ(&H)...")), &QAction::triggered, this,
          [this] { commands_.Execute(kPanelHelp); });
  AddLines(help, EntryHelpItems(list_), commands_);
  menu->addSeparator();
  AddLines(menu, TrayLaunchItems(list_, bar_ ? bar_->Row() : std::vector<int>{}), commands_);
  menu->addSeparator();
  connect(menu->addAction(QStringLiteral("終了(&X)")), &QAction::triggered, this,
          [this] { commands_.Post(kExit); });
  return menu;
}

void PanelFrame::ShowTrayMenu() {
  activateWindow();
  ui::TrackPopupMenu(BuildTrayMenu(), QCursor::pos());
}

void PanelFrame::About() {
  // The box holds this call until it is closed, but tray messages still arrive meanwhile; their
  // handler looks at this flag.
  aboutOpen_ = true;
  ui::MessageBox(this, QStringLiteral("Quorel操作パネル\nVersion.1.0 R2"), QStringLiteral("バージョン情報"),
                 ui::MB_OK);
  aboutOpen_ = false;
}

void PanelFrame::contextMenuEvent(QContextMenuEvent* event) {
  if (systemMenu_) systemMenu_->popup(event->globalPos());
}

void PanelFrame::closeEvent(QCloseEvent* event) {
  Save();
  QWidget::closeEvent(event);
}

void PanelFrame::Save() {
  if (saved_ || !bar_) return;
  saved_ = true;
  // inTray_ stays set although the icon goes, so that InTaskTray is still written as 1 below and
  // the next start returns to the tray.
  if (inTray_) tray_.Remove(Handle(), kTrayId);
  if (listening_) clipboard_.RemoveListener(Handle());
  SaveComponentList(list_, profile_, kComponentInfoSection);
  bar_->SaveState(profile_, kToolBarState, "BarState");
  profile_.WriteInt(kToolBarState, "IsSmall", small_ ? 1 : 0);
  profile_.WriteString(kPanelInfo, "Position", FormatPosition(x(), y()));
  profile_.WriteInt(kPanelInfo, "InTaskTray", inTray_ ? 1 : 0);
  // Only after SaveComponentList has read the entries. Clearing frees the one launching_ may point
  // to, so that pointer is reset with it.
  ClearComponentList(list_);
  launching_ = nullptr;
}

}  // namespace shell::opdeck
