// Speech: text read aloud, English as it is written and Japanese by its kana readings.
#pragma once

#include <string>
#include <string_view>

namespace platform::desktop {

// The answer of Initialize for a speech engine that can speak.
inline constexpr int kSpeechReady = 1;

struct SpeechSettings {
  int rate = 160;    // words a minute, 80..450
  int pitch = 50;    // 0..100
  int volume = 100;  // 0..200
  bool operator==(const SpeechSettings&) const = default;
};

// Values outside the ranges above are brought to the nearest end.
SpeechSettings ClampSpeechSettings(const SpeechSettings& settings);

class Speech {
 public:
  virtual ~Speech() = default;
  // Starts the engine: kSpeechReady when it can speak, 0 when it cannot.
  virtual int Initialize() = 0;
  // Queues the text and returns at once; texts are spoken in the order given. False when the
  // engine is not ready.
  virtual bool Speak(std::u16string_view text) = 0;
  // True from Speak until the last queued text has been spoken or Stop.
  virtual bool IsSpeaking() = 0;
  // Ends the current text and drops the queue.
  virtual bool Stop() = 0;
  // Stops and shuts the engine down; Initialize may start it again.
  virtual bool Terminate() = 0;
  virtual SpeechSettings Settings() = 0;
  // Takes effect from the next text; kept for the next start.
  virtual bool SetSettings(const SpeechSettings& settings) = 0;
};

}  // namespace platform::desktop
