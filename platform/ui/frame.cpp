/*
 * Builds a main window with a command table linked to the application's, a native window and a
 * pop-up system menu. System commands come from that menu's items or as WM_SYSCOMMAND on the
 * native window, and both meet in SysCommand, where the program's handler is asked before the
 * standard actions. Window placement goes to and from a profile entry as text.
 */
#include "platform/ui/frame.h"

#include <QKeyEvent>
#include <QMdiArea>

#include "platform/ui/application.h"
#include "platform/ui/profile.h"

namespace platform::ui {

Frame::Frame(FrameKind kind, QWidget* parent) : QMainWindow(parent), kind_(kind), commands_(this) {
  if (kind == FrameKind::kTool) setWindowFlags(windowFlags() | Qt::Tool);
  if (kind == FrameKind::kMdi) {
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
  }
  if (Application* app = Application::Instance()) commands_.SetNext(&app->Commands());
  SetCommandsOf(this, &commands_);
  native_ = std::make_unique<NativeWindow>(this, "");
  native_->SetCommands(&commands_);
  native_->On(WM_SYSCOMMAND, [this](win::WPARAM w, win::LPARAM) {
    // The low four bits are dropped, as Windows reserves them: 0xF012 becomes 0xF010, SC_MOVE.
    // Menu items skip this mask, so an added id has the same value on both routes when it is a
    // multiple of 16 below 0x10000.
    SysCommand(static_cast<int>(w & 0xFFF0));
    return 0;
  });
  struct Standard {
    int id;
    const char* text;
  } standard[] = {{SC_RESTORE, "元のサイズに戻す(&R)"}, {SC_MOVE, "移動(&M)"},
                  {SC_SIZE, "サイズ変更(&S)"},          {SC_MINIMIZE, "最小化(&N)"},
                  {SC_MAXIMIZE, "最大化(&X)"},          {0, ""},
                  {SC_CLOSE, "閉じる(&C)\tAlt+F4"}};
  for (const auto& s : standard) AddSystemMenuItem(s.id, QString::fromUtf8(s.text));
  // Enabled states are worked out at each opening, since the window state can change without
  // passing through SysCommand.
  connect(&systemMenu_, &QMenu::aboutToShow, this, [this] {
    for (QAction* a : systemMenu_.actions()) {
      int id = a->data().toInt();
      if (id == SC_RESTORE) a->setEnabled(isMaximized() || isMinimized());
      if (id == SC_MAXIMIZE) a->setEnabled(!isMaximized());
      if (id == SC_MINIMIZE) a->setEnabled(!isMinimized());
    }
  });
}

Frame::~Frame() = default;

QAction* Frame::AddSystemMenuItem(int id, const QString& text) {
  if (id == 0) return systemMenu_.addSeparator();
  QAction* a = systemMenu_.addAction(text);
  a->setData(id);
  connect(a, &QAction::triggered, this, [this, id] { SysCommand(id); });
  return a;
}

void Frame::SysCommand(int id) {
  if (sysCommand_ && sysCommand_(id)) return;
  switch (id) {
    case SC_MINIMIZE:
      showMinimized();
      break;
    case SC_MAXIMIZE:
      showMaximized();
      break;
    case SC_RESTORE:
      showNormal();
      break;
    case SC_CLOSE:
      close();
      break;
    default:
      break;
  }
}

void Frame::keyPressEvent(QKeyEvent* event) {
  // Alt must be the sole modifier; Alt+Shift+Space goes on to QMainWindow.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
    systemMenu_.popup(mapToGlobal(QPoint(0, 0)));
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool Frame::RestorePlacement(Profile& profile, std::string_view section, std::string_view entry) {
  auto p = ParsePlacement(profile.GetString(section, entry, ""));
  if (!p) return false;
  WindowPlacement shown = *p;
  if (shown.showCmd == SW_SHOWMINIMIZED || shown.showCmd == SW_HIDE) shown.showCmd = SW_SHOWNORMAL;
  // Tested last so that it wins: a frame stored as minimised with this flag first becomes normal,
  // then maximised.
  if (shown.flags & WPF_RESTORETOMAXIMIZED) shown.showCmd = SW_SHOWMAXIMIZED;
  SetWindowPlacement(this, shown);
  return true;
}

bool Frame::SavePlacement(Profile& profile, std::string_view section, std::string_view entry) const {
  WindowPlacement p = GetWindowPlacement(this);
  p.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
  return profile.WriteString(section, entry, FormatPlacement(p));
}

}  // namespace platform::ui
