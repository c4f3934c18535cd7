// Speech on espeak-ng: English read by its English voice, Japanese by its Japanese voice from
// the kana readings MeCab gives (espeak-ng reads no kanji). The engine runs on a thread of its
// own, one for the process, since espeak-ng keeps its state in the library.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/speech.h"

namespace platform::desktop {

class EspeakWorker;

class EspeakSpeech : public Speech {
 public:
  // `wavPath` empty: speak through the sound device; else write each text to this WAV file
  // (16-bit mono PCM; the file is replaced once the text is done).
  explicit EspeakSpeech(std::string wavPath = {});
  ~EspeakSpeech() override;

  int Initialize() override;
  bool Speak(std::u16string_view text) override;
  bool IsSpeaking() override;
  bool Stop() override;
  bool Terminate() override;
  SpeechSettings Settings() override;
  bool SetSettings(const SpeechSettings& settings) override;

 private:
  std::shared_ptr<EspeakWorker> worker_;
  std::string wavPath_;
  bool started_ = false;
};

// The registry key under HKEY_CURRENT_USER where the settings are kept.
inline constexpr char kSpeechSettingsKey[] = "Software\\Quorel\\Speech";

}  // namespace platform::desktop
