/*
 * Starts and registers the real servers as child programs and gives a test thread the message loop
 * it needs while they work. The servers must be registered before a client creates them. PumpUntil
 * then dispatches the thread's queue, through which RealFrameWindow receives its posted end
 * message and hands it to the attached logic.
 */
#include "clients/vzclient/testing/real_servers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/server/contract/engine_classes.h"
#include "platform/win/session_directory.h"

namespace vzclient::testing {

namespace win = platform::win;

int RunProgram(const std::vector<std::string>& argv) {
  pid_t child = fork();
  if (child == 0) {
    std::vector<char*> args;
    // The strings belong to argv, which outlives the call, and execv wants a null pointer after
    // the last one.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the parent; 127 is the shell's code for a command not found.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool RegisterRealServers(const std::string& vzcore, const std::string& regsvr, const std::string& vzsettings,
                         const std::string& vzlexicon) {
  // Stops at the first failure, so later servers are then left unregistered.
  return RunProgram({vzcore, "-RegServer"}) == 0 && RunProgram({regsvr, vzsettings}) == 0 &&
         RunProgram({regsvr, vzlexicon}) == 0;
}

uint32_t RunningEngineServer() {
  const char* dir = std::getenv("QUOREL_RUNTIME_DIR");
  if (!dir) return 0;
  // The file is named after the engine's class and its first word is a process key. An absent
  // file, an unparsable key or a process no longer alive all give 0.
  std::ifstream f(std::string(dir) + "/classes/" + ej::CLSID_TranslationEngine.str());
  std::string text;
  win::ipc::ProcessKey key;
  if (!(f >> text) || !win::ipc::ParseKeyText(text, &key) || !win::ipc::IsAlive(key)) return 0;
  return key.pid;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    win::MSG msg;
    while (win::PeekMessage(&msg, win::HWND_NULL, 0, 0, win::PM_REMOVE)) {
      win::TranslateMessage(&msg);
      win::DispatchMessage(&msg);
      // Asked after each message, so the loop ends as soon as the condition holds and leaves later
      // messages queued.
      if (done()) return true;
    }
    if (done()) return true;
    // The limit is looked at only once the queue is empty, so even a limit of 0 dispatches what is
    // already waiting.
    if (std::chrono::steady_clock::now() >= end) return false;
    // Wakes after 20 ms even without a message, so a condition that changes without one is still
    // noticed.
    win::MsgWaitForMultipleObjects(0, nullptr, 0, 20, win::QS_ALLINPUT);
  }
}

void PumpFor(std::chrono::milliseconds time) {
  PumpUntil([] { return false; }, time);
}

namespace {
constexpr const char* kClass = "VzclientTestFrame";
}

RealFrameWindow::RealFrameWindow() {
  win::RegisterClass(kClass, &RealFrameWindow::Procedure);  // a second registration is refused, harmlessly
  hwnd_ = win::CreateWindowEx(kClass, "frame");
  // Until this is set, Procedure finds no object and passes messages to the default handling.
  win::SetWindowUserData(hwnd_, reinterpret_cast<win::LPARAM>(this));
}

RealFrameWindow::~RealFrameWindow() {
  if (hwnd_ != win::HWND_NULL) win::DestroyWindow(hwnd_);
}

bool RealFrameWindow::PostToFrame(win::UINT message) { return win::PostMessage(hwnd_, message, 0, 0) != 0; }

void RealFrameWindow::OnRegisterSentence(const std::u16string& source, const std::u16string& target) {
  sentences.emplace_back(source, target);
  // Kept in step with sentences: equal indexes describe the same call.
  sentenceThreads.push_back(std::this_thread::get_id());
}

win::LRESULT RealFrameWindow::Procedure(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                        win::LPARAM lParam) {
  auto* self = reinterpret_cast<RealFrameWindow*>(win::GetWindowUserData(hwnd));
  if (self && self->logic_ && msg == VelzaFrameLogic::EndTranslationMessage())
    return self->logic_->OnVelzaEndTranslation(wParam, lParam);
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace vzclient::testing
