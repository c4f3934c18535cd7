// A client thread (a single-threaded apartment, as a front end's GUI thread is) starts a
// background translation in vzcore, which COM starts in its own process, and hands it the
// client's own source, sink, progress and error objects: vzcore's worker calls them back across
// the processes, and the calls run on the client's thread while it pumps its messages.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/messages.h"
#include "tools/autoclient/tests/vzcore_exit.h"

extern char** environ;

using namespace platform::com;
namespace win = platform::win;

namespace {

class Source final : public ComObject<Source, DualImpl<ej::ITranslationSource>> {
 public:
  explicit Source(std::u16string text) : text_(std::move(text)) {}
  HRESULT ReadCharacters(BSTR* data) override {
    ++reads;
    thread = win::GetCurrentThreadId();
    *data = SysAllocStringLen(text_.data(), static_cast<uint32_t>(text_.size()));
    text_.clear();  // the next read gives the empty string: the end
    return S_OK;
  }
  std::atomic<int> reads{0};
  std::atomic<win::ThreadId> thread{0};

 private:
  std::u16string text_;
};

class Sink final : public ComObject<Sink, DualImpl<ej::ITranslationSink>> {
 public:
  HRESULT WriteCharacters(BSTR data) override {
    if (data) text += std::u16string(data, SysStringLen(data));
    return S_OK;
  }
  std::u16string text;
};

class Progress final : public ComObject<Progress, DualImpl<ej::ISimpleTranslationProgress>> {
 public:
  HRESULT get_NotificationFrequency(float* f) override {
    *f = 0.0f;
    return S_OK;
  }
  HRESULT NoteBytesProcessed(INT) override { return S_OK; }
  HRESULT Done(LONG terminatedNormally) override {
    ++dones;
    normal = terminatedNormally;
    thread = win::GetCurrentThreadId();
    return S_OK;
  }
  std::atomic<int> dones{0};
  std::atomic<LONG> normal{-1};
  std::atomic<win::ThreadId> thread{0};
};

class ErrorLog final : public ComObject<ErrorLog, DualImpl<ej::ITranslationError>> {
 public:
  HRESULT LogError(LONG, LONG, VARIANT, VARIANT, VARIANT, VARIANT, BSTR summary) override {
    messages.push_back(summary ? std::u16string(summary, SysStringLen(summary)) : u"");
    return S_OK;
  }
  std::vector<std::u16string> messages;
};

int RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VzcoreJob, CallbacksOfAJobInVzcoreReachTheClientsThreadWhileItPumps) {
  (void)platform::registry::testing::kProgramHomeReady;
  ASSERT_EQ(RunProgram({VZCORE_PROGRAM, "-RegServer"}), 0);
  std::thread([] {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ej::registerEngineInterfaces();
    {
      CLSID clsid;
      ASSERT_EQ(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid), S_OK);
      ComPtr<ej::ITranslationEngine> engine;
      ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, ej::ITranslationEngine::iid,
                                 engine.putVoid()),
                S_OK);
      auto source = Source::create(u"This is a pen. The pen is red.");
      auto sink = Sink::create();
      auto progress = Progress::create();
      auto errors = ErrorLog::create();
      ComPtr<IDispatch> job;
      ASSERT_EQ(engine->StartTranslation(source->unknown(), sink->unknown(), progress->unknown(),
                                         errors->unknown(), job.put()),
                S_OK);
      ASSERT_TRUE(job);
      // The worker's calls arrive as this thread pumps, the way a GUI thread's do.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (progress->dones == 0 && std::chrono::steady_clock::now() < until) {
        win::MSG m;
        while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
        win::MsgWaitForMultipleObjects(0, nullptr, 0, 50, win::QS_ALLINPUT);
      }
      ASSERT_EQ(progress->dones.load(), 1);
      EXPECT_EQ(progress->thread.load(), win::GetCurrentThreadId());
      if (progress->normal == 1) {
        // Translated: the text was read here and the translation written here.
        EXPECT_GT(source->reads.load(), 0);
        EXPECT_EQ(source->thread.load(), win::GetCurrentThreadId());
        EXPECT_FALSE(sink->text.empty());
      } else {
        // Failed: the reason came back to the client's error object.
        ASSERT_FALSE(errors->messages.empty());
        EXPECT_FALSE(errors->messages.front().empty());
      }
      job = nullptr;
      engine = nullptr;
    }
    CoUninitialize();
  }).join();
  // The client's last release ends vzcore: its rendezvous entry goes.
  EXPECT_TRUE(tools::autoclient::testing::VzcoreEntryGoes());
}

}  // namespace
