/*
 * Lets many COM objects share the process's one speech engine. Each object counts at most once
 * among the started ones, and the engine is ended when that count returns to zero.
 */
#include "speech/server/tts_engine.h"

#include <memory>

#include "platform/desktop/qt/speech_settings_dialog.h"
#include "platform/desktop/services.h"

namespace tts {

namespace com = platform::com;

namespace {

int& StartedObjects() {
  static int count = 0;
  return count;
}

}  // namespace

// Opened on first use and kept until the process ends.
platform::desktop::Speech& ProcessSpeech() {
  static const std::unique_ptr<platform::desktop::Speech> speech = platform::desktop::OpenSpeech();
  return *speech;
}

// A client that never called TTSTerminate still gives up its share here.
TtsEngine::~TtsEngine() {
  if (started_) TTSTerminate();
}

// An engine that is not ready still answers S_OK; only *status tells. Calling twice on one object
// counts once.
com::HRESULT TtsEngine::TTSInitialize(com::LONG* status) {
  if (!status) return com::E_POINTER;
  const int ready = ProcessSpeech().Initialize();
  if (ready == platform::desktop::kSpeechReady && !started_) {
    started_ = true;
    ++StartedObjects();
  }
  *status = ready == platform::desktop::kSpeechReady ? 1 : 0;
  return com::S_OK;
}

com::HRESULT TtsEngine::TTSSpeak(com::BSTR text) {
  // The length comes from the BSTR itself, so a null pointer counts as empty text, which succeeds
  // without reaching the engine.
  const std::u16string_view units =
      text ? std::u16string_view(text, platform::text::SysStringLen(text)) : std::u16string_view();
  if (units.empty()) return com::S_OK;
  return ProcessSpeech().Speak(units) ? com::S_OK : com::E_FAIL;
}

com::HRESULT TtsEngine::TTSIsSpeak(com::LONG* speaking) {
  if (!speaking) return com::E_POINTER;
  *speaking = ProcessSpeech().IsSpeaking() ? 1 : 0;
  return com::S_OK;
}

com::HRESULT TtsEngine::TTSStop() {
  ProcessSpeech().Stop();
  return com::S_OK;
}

// With two started objects the first call takes the count from 2 to 1, the second to 0. Repeating
// it on one object changes nothing.
com::HRESULT TtsEngine::TTSTerminate() {
  if (started_) {
    started_ = false;
    // The engine goes only with its last client; the others keep speaking.
    if (--StartedObjects() == 0) ProcessSpeech().Terminate();
  }
  return com::S_OK;
}

com::HRESULT TtsEngine::TTSSetProperty() {
  platform::desktop::ShowSpeechSettings(ProcessSpeech(), nullptr);
  return com::S_OK;
}

}  // namespace tts
