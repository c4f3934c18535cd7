/*
 * Passes speech requests to an engine object that Create obtains and Release drops. Create has to
 * succeed first: without an engine, each tts call ends in Fail. Text comes in as code page 932 and
 * is converted to UTF-16 for the engine.
 */
#include "lexview/tts_kernel.h"

#include <QString>

#include "platform/com/unknown.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/com_error_text.h"

namespace lexview {

CTTSKernel::CTTSKernel(Opener open) : open_(std::move(open)) {}

CTTSKernel::~CTTSKernel() = default;

int CTTSKernel::Create() {
  engine_ = open_ ? open_() : platform::desktop::OpenSpeech();
  return engine_ ? 1 : 0;
}

int CTTSKernel::Fail(const char* tag) {
  std::string text;
  shell::FormatComError(nullptr, nullptr, platform::com::E_FAIL, tag, text);
  platform::ui::AfxMessageBox(QString::fromStdU16String(platform::text::Cp932ToUtf16(text)),
                              platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
  return 0;
}

// Answers 1 whenever an engine exists, whatever Initialize returned, so callers must read
// EngineStatus() to learn whether it is ready.
int CTTSKernel::ttsComStart() {
  if (!engine_) return Fail("ttsComStart::TTSInitialize() #1");
  engineStatus_ = engine_->Initialize();
  return 1;
}

int CTTSKernel::ttsComEnd() {
  if (!engine_ || !engine_->Terminate()) return Fail("ttsComEnd::TTSTerminate() #1");
  return 1;
}

int CTTSKernel::ttsSpeak(const std::string& cp932) {
  if (!engine_ || !engine_->Speak(platform::text::Cp932ToUtf16(cp932)))
    return Fail("ttsSpeak::TTSSpeak() #1");
  return 1;
}

int CTTSKernel::ttsStop() {
  if (!engine_ || !engine_->Stop()) return Fail("ttsStop::TTSStop() #1");
  return 1;
}

int CTTSKernel::ttsIsSpeak() {
  if (!engine_) return Fail("ttsIsSpeak::TTSIsSpeak() #1");
  // A 0 from here means silence; the 0 for a missing engine comes with a message box.
  return engine_->IsSpeaking() ? 1 : 0;
}

int CTTSKernel::ttsProperty(const std::function<bool(platform::desktop::Speech&)>& showSettings) {
  if (!engine_ || !showSettings) return Fail("ttsProperty::TTSSetProperty() #1");
  // The result of showSettings is not passed on.
  showSettings(*engine_);
  return 1;
}

void CTTSKernel::Release() { engine_.reset(); }

}  // namespace lexview
