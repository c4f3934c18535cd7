// Support for running the library against the real servers: vzcore in its own process (started
// by COM), vzsettings and vzlexicon loaded into this one, all registered in a private
// QUOREL_HOME; a message loop for the calling thread; and a frame window of platform/win for the
// frame's logic, so that the end message really travels through the thread's queue.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "clients/vzclient/frame_logic.h"
#include "platform/win/messages.h"

namespace vzclient::testing {

// Runs a program to its end; its exit status (128 + signal when killed).
int RunProgram(const std::vector<std::string>& argv);

// Registers vzcore (its -RegServer), vzsettings and vzlexicon (through the registration
// tool) in the current QUOREL_HOME; false when one of them fails.
bool RegisterRealServers(const std::string& vzcore, const std::string& regsvr, const std::string& vzsettings,
                         const std::string& vzlexicon);

// The process id of the running vzcore, or 0.
uint32_t RunningEngineServer();

// Dispatches the thread's messages (and with them the calls made to its apartment) until
// `done` answers true or the time passes; whether it did.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60));
// Dispatches for a while.
void PumpFor(std::chrono::milliseconds time);

// A window of the calling thread that takes the end message for a frame logic, and counts what
// the hooks saw and on which thread.
class RealFrameWindow final : public VelzaFrameWindow {
 public:
  RealFrameWindow();
  ~RealFrameWindow();
  RealFrameWindow(const RealFrameWindow&) = delete;
  RealFrameWindow& operator=(const RealFrameWindow&) = delete;

  // The logic whose handler the end message reaches (null: none).
  void Attach(VelzaFrameLogic* logic) { logic_ = logic; }
  platform::win::HWND Handle() const { return hwnd_; }

  bool PostToFrame(platform::win::UINT message) override;
  void OnRegisterSentence(const std::u16string& source, const std::u16string& target) override;
  void OnEndTranslation() override { ++ends; }

  std::vector<std::pair<std::u16string, std::u16string>> sentences;
  std::vector<std::thread::id> sentenceThreads;
  int ends = 0;

 private:
  static platform::win::LRESULT Procedure(platform::win::HWND, platform::win::UINT, platform::win::WPARAM,
                                          platform::win::LPARAM);
  platform::win::HWND hwnd_{};
  VelzaFrameLogic* logic_ = nullptr;
};

}  // namespace vzclient::testing
