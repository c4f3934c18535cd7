// CTTSKernel: the browser's speech, through the desktop's speech service. Each call answers 1
// on success; a failing call shows one message box naming the call and answers 0.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/speech.h"

namespace lexview {

class CTTSKernel {
 public:
  using Opener = std::function<std::unique_ptr<platform::desktop::Speech>()>;
  // `open` reaches the speech service (null: the desktop's).
  explicit CTTSKernel(Opener open = nullptr);
  ~CTTSKernel();

  // 1 when the speech service is there; 0, without a message, when it is not.
  int Create();
  int ttsComStart();  // starts the engine; engineStatus is what it answered (1: ready)
  int ttsComEnd();
  int ttsSpeak(const std::string& cp932);
  int ttsStop();
  // 1 while speaking.
  int ttsIsSpeak();
  // The speech settings dialog, shown by `showSettings` over the service.
  int ttsProperty(const std::function<bool(platform::desktop::Speech&)>& showSettings);
  void Release();

  int EngineStatus() const { return engineStatus_; }
  const std::string& ProgId() const { return progId_; }
  platform::desktop::Speech* Engine() const { return engine_.get(); }

 private:
  int Fail(const char* tag);

  Opener open_;
  std::unique_ptr<platform::desktop::Speech> engine_;
  std::string progId_ = "ZorvTTSCom.Application";
  int engineStatus_ = 0;
};

}  // namespace lexview
