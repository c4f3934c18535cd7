/*
 * Joins the helper's window, engine client, splitter and run. Create starts the engine client
 * first and the splitter after it, and a failure of either makes it return false. The run then
 * calls back through the host methods for sentences, messages and engine results, while the stop
 * button reaches it as Cancel.
 */
#include "popup/halt/halt_frame.h"

#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/native_window.h"
#include "platform/ui/placement.h"
#include "popup/common/run_pump.h"

namespace popup {

namespace {

constexpr int kWidth = 300, kHeight = 50;

std::string DefaultTitle(bool j2e) {
  return platform::text::Utf8ToCp932(j2e ? "和英翻訳マクロ ヘルパープログラム"
                                         : "英和翻訳マクロ ヘルパープログラム");
}

}  // namespace

HaltFrameCommon::HaltFrameCommon(QMainWindow* window, bool j2e)
    : window_(window), view_(new HaltView(window)), run_(*this, j2e), j2e_(j2e) {
  window_->setCentralWidget(view_);
  view_->OnStop([this] { run_.Cancel(); });
  // The stop button's click as its window hears it, from this process or another.
  platform::ui::NativeWindow::Of(window_)->On(
      platform::ui::WM_COMMAND,
      [this](platform::win::WPARAM w, platform::win::LPARAM) -> platform::win::LRESULT {
        // The low word of WM_COMMAND's wParam is the control's id.
        if (platform::ui::LoWord(w) == kStopButtonId) run_.Cancel();
        return 0;
      });
}

bool HaltFrameCommon::CreateCommon() {
  // A caption and nothing else: no system menu, no buttons; a tool window above the others.
  window_->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint);
  window_->setFixedSize(kWidth, kHeight);
  const platform::ui::WindowRect work = platform::ui::WorkArea(nullptr);
  if (work.Width() > 0 && work.Height() > 0) {
    // On a work area 1920 by 1040 from (0, 0) this gives (810, 495).
    window_->move(work.left + (work.Width() - kWidth) / 2, work.top + (work.Height() - kHeight) / 2);
  } else {
    window_->move(0, 0);
  }
  // A caption set before creation is kept; an empty one becomes the default title.
  if (window_->windowTitle().isEmpty()) SetTitle("");
  return splitter_.CreateVantel();
}

void HaltFrameCommon::SetTitle(const std::string& cp932) {
  const std::string title = cp932.empty() ? DefaultTitle(j2e_) : cp932;
  window_->setWindowTitle(QString::fromStdString(platform::text::Cp932ToUtf8(title)));
}

void HaltFrameCommon::PumpMessage() { PumpOneMessage(); }
void HaltFrameCommon::WaitForMessage() { popup::WaitForMessage(); }

void HaltFrameCommon::HandleClose(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window, so only the code below decides.
  event->ignore();
  if (run_.Busy()) {
    platform::ui::MessageBeep(0xFFFFFFFF);
    return;
  }
  window_->hide();
}

// The window class is the first base, so it is constructed before HaltFrameCommon's constructor
// uses it.
VzhaltFrame::VzhaltFrame() : HaltFrameCommon(this, false) {}

VzhaltFrame::~VzhaltFrame() { splitter_.ReleaseVantel(); }

bool VzhaltFrame::Create() {
  try {
    vzInitialize();
  } catch (...) {
    return false;  // the client library has shown why
  }
  return CreateCommon();
}

std::string VzhaltFrame::E2JTranslation() {
  const char* text = vzGetTranslatedJ();
  // A std::string must not be built from a null pointer, so null becomes an empty text.
  return text ? text : "";
}

TzhaltFrame::TzhaltFrame() : HaltFrameCommon(this, true) {}

TzhaltFrame::~TzhaltFrame() {
  splitter_.ReleaseVantel();
  // Ends only a client that was started; a failed Create leaves initialized_ false.
  if (initialized_) tzTerminate();
}

bool TzhaltFrame::Create() {
  initialized_ = tzInitialize() != 0;
  if (!initialized_) return false;
  return CreateCommon();
}

int TzhaltFrame::J2ETranslate(const std::string& sentence) {
  // A local copy is handed over, so the caller's sentence stays unchanged.
  std::string text = sentence;
  return AsyncTranslate(text);
}

std::string TzhaltFrame::J2EMessage(int status) {
  const char* text = tzGetErrorMessageFromID(static_cast<short>(status));
  return text ? text : "";
}

}  // namespace popup
