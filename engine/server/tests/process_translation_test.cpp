// Translation through vzcore in its own process, as a client of another program sees it: COM
// starts the registered server, which translates with its default preferences (the dictionaries
// beside the program) and calls the client's own sink, progress and error objects back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/dictionary/memory/match_record.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "engine/pipeline/translators/sentence_translator_stage.h"
#include "engine/server/contract/engine_classes.h"
#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/job/pipeline_job_translator.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"

namespace {

using namespace platform::com;
using namespace ej;

// Whether the server's jobs translate to Japanese: the server is this build's program, which
// installs what the test program installs here.
bool TranslatesToJapanese() {
  InstallPipelineTranslator();
  auto stage = MakeSentenceTranslator();
  return dynamic_cast<PassThroughSentenceTranslator*>(stage.get()) == nullptr;
}

bool HasJapanese(const std::u16string& text) {
  for (char16_t c : text)
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
  return false;
}

// A translation-memory archive that knows one sentence.
std::string MemoryArchive() {
  static const std::string path = [] {
    const std::string p = platform::registry::testing::programTestHome() + "/Memory.TMA";
    std::ofstream(p).close();
    QMV_File f(nullptr, nullptr);
    f.Open(FilePath(p.c_str()), true, 0);
    QMVMatchRecord pair;
    pair.source = "The cat sat on the mat.";
    pair.TranslationFor(kKindDesu) = platform::text::Utf8ToCp932("猫はマットの上に座っていました。");
    f.AddPair(pair);
    f.Close();
    return p;
  }();
  return path;
}

class ClientSink final : public ComObject<ClientSink, DualImpl<ITranslationSink>> {
 public:
  HRESULT WriteCharacters(BSTR data) override {
    std::lock_guard guard(lock);
    text.append(data ? data : u"", SysStringLen(data));
    return S_OK;
  }
  std::u16string Text() {
    std::lock_guard guard(lock);
    return text;
  }
  std::mutex lock;
  std::u16string text;
};

class ClientProgress final : public ComObject<ClientProgress, DualImpl<ISimpleTranslationProgress>> {
 public:
  HRESULT get_NotificationFrequency(float* v) override {
    *v = -1.0f;
    return S_OK;
  }
  HRESULT NoteBytesProcessed(INT) override { return S_OK; }
  HRESULT Done(LONG normally) override {
    result = normally;
    done = true;
    return S_OK;
  }
  std::atomic<bool> done{false};
  std::atomic<LONG> result{-1};
};

// A source that never ends: only a cancellation stops its job.
class EndlessSource final : public ComObject<EndlessSource, DualImpl<ITranslationSource>> {
 public:
  HRESULT ReadCharacters(BSTR* data) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    *data = SysAllocString(u"The dog runs. ");
    return S_OK;
  }
};

class ClientErrors final : public ComObject<ClientErrors, DualImpl<ITranslationError>> {
 public:
  HRESULT LogError(LONG severity, LONG code, VARIANT, VARIANT, VARIANT, VARIANT, BSTR summary) override {
    std::lock_guard guard(lock);
    reports.push_back(std::to_string(severity) + "/" + std::to_string(code) + " " +
                      Bstr(std::u16string(summary ? summary : u"")).ToUtf8());
    return S_OK;
  }
  std::vector<std::string> Reports() {
    std::lock_guard guard(lock);
    return reports;
  }
  std::mutex lock;
  std::vector<std::string> reports;
};

// One vzcore for the whole suite: a server ending after a test's last release while the next
// test's activation reaches it is the activation's business, not these tests'.
class VzcoreProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    pid_t child = fork();
    if (child == 0) {
      execl(VZCORE_PROGRAM, VZCORE_PROGRAM, "-RegServer", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    registerEngineInterfaces();
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid), S_OK);
    engine = new ComPtr<IDispatch>;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IDispatch::iid, engine->putVoid()), S_OK);
  }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
    CoUninitialize();
  }
  void SetUp() override {
    ASSERT_TRUE(engine && *engine);
    // Each test starts from the engine's defaults.
    ASSERT_EQ(Typed()->SetPreferences(nullptr), S_OK);
  }
  static IDispatch* Engine() { return engine->get(); }
  static ComPtr<ITranslationEngine> Typed() { return engine->as<ITranslationEngine>(); }

  static ComPtr<IDispatch>* engine;
};

ComPtr<IDispatch>* VzcoreProcess::engine = nullptr;

TEST_F(VzcoreProcess, TranslatesWithItsDefaultPreferencesAndTheClientsArchive) {
  const std::u16string text = u"The sun rises in the east. The cat sat on the mat.";
  Variant arg = Variant::fromString(text);
  DispatchOutcome o = callByName(Engine(), u"Translate", DISPATCH_METHOD, {static_cast<VARIANT*>(&arg), 1});
  ASSERT_EQ(o.hr, S_OK) << Bstr(o.description).ToUtf8();
  ASSERT_EQ(o.result.vt, VT_BSTR);
  const std::u16string plain(o.result.bstrVal, SysStringLen(o.result.bstrVal));
  if (!TranslatesToJapanese()) {
    EXPECT_EQ(plain, text);
    return;
  }
  EXPECT_TRUE(HasJapanese(plain)) << Bstr(plain).ToUtf8();
  EXPECT_EQ(plain.find(u"The "), std::u16string::npos) << Bstr(plain).ToUtf8();

  // The engine's own default preferences, with an archive of the client's added: the sentence
  // it knows comes back in Japanese, in the default politeness (Desu).
  DispatchOutcome prefs = callByName(Engine(), u"GetPreferences", DISPATCH_METHOD, {});
  ASSERT_EQ(prefs.hr, S_OK);
  ASSERT_TRUE(prefs.result.vt == VT_UNKNOWN || prefs.result.vt == VT_DISPATCH);
  auto p = ComPtr<IUnknown>(prefs.result.punkVal).as<ITranslationPreferences>();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->SetPreference(Bstr(u"Dictionary_2").Get(), Bstr::FromUtf8("file:///" + MemoryArchive()).Get()),
            S_OK);
  o = callByName(Engine(), u"Translate", DISPATCH_METHOD, {static_cast<VARIANT*>(&arg), 1});
  ASSERT_EQ(o.hr, S_OK);
  const std::u16string out(o.result.bstrVal, SysStringLen(o.result.bstrVal));
  EXPECT_NE(out.find(u"猫はマットの上に座っていました。"), std::u16string::npos) << Bstr(out).ToUtf8();
}

TEST_F(VzcoreProcess, ABackgroundJobCallsTheClientsObjectsBackAndIsCancelled) {
  ComPtr<ITranslationEngine> typed = Typed();
  ASSERT_TRUE(typed);
  auto sink = ClientSink::create();
  auto progress = ClientProgress::create();
  auto errors = ClientErrors::create();
  ComPtr<IDispatch> job;
  ASSERT_EQ(typed->StartTranslation(EndlessSource::create().as<IUnknown>().get(), sink.as<IUnknown>().get(),
                                    progress.as<IUnknown>().get(), errors.as<IUnknown>().get(), job.put()),
            S_OK);
  auto background = job.as<IBackgroundTranslation>();
  ASSERT_TRUE(background);
  for (int i = 0; i < 2500 && sink->Text().size() < 100; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_GE(sink->Text().size(), 100u);
  INT consumed = 0;
  ASSERT_EQ(background->get_Progress(&consumed), S_OK);
  EXPECT_GT(consumed, 0);
  ASSERT_EQ(background->Terminate(), S_OK);
  for (int i = 0; i < 2500 && !progress->done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(progress->done);
  EXPECT_EQ(progress->result.load(), 0);
  EXPECT_EQ(errors->Reports(), (std::vector<std::string>{"2/7 Translation canceled (by user)."}));
}

TEST_F(VzcoreProcess, AJobThatCannotOpenItsDictionariesReportsWhy) {
  // Preferences of the client's own making, naming a dictionary that is not there.
  ComPtr<IUnknown> prefs;
  ComPtr<ITranslationEngine> typed = Typed();
  ASSERT_EQ(typed->GetDefaultPreferences(prefs.put()), S_OK);
  auto p = prefs.as<ITranslationPreferences>();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->SetPreference(Bstr(u"Dictionary_0").Get(), Bstr(u"file:////no/such/System.VLZs").Get()), S_OK);
  ASSERT_EQ(p->SetPreference(Bstr(u"Dictionary_1").Get(), Bstr(u"").Get()), S_OK);
  ASSERT_EQ(typed->SetPreferences(prefs.get()), S_OK);
  auto errors = ClientErrors::create();
  Bstr out;
  EXPECT_EQ(typed->Translate1(Bstr(u"Hello.").Get(), errors.as<IUnknown>().get(), out.Receive()), E_FAIL);
  EXPECT_EQ(errors->Reports(),
            (std::vector<std::string>{"3/2 Cannot open the dictionary '/no/such/System.VLZs'"}));
}

// A client whose source answers slowly: its first sentence, then a read that waits for the
// test's word (20 s at most), then the end.
class WaitingSource final : public ComObject<WaitingSource, DualImpl<ITranslationSource>> {
 public:
  HRESULT ReadCharacters(BSTR* data) override {
    std::unique_lock l(lock);
    const int read = reads++;
    if (read == 1) {
      cv.notify_all();
      released = cv.wait_for(l, std::chrono::seconds(20), [&] { return letGo; });
    }
    *data = SysAllocString(read == 0 ? u"The dog runs. " : read == 1 ? u"The cat sleeps." : u"");
    return S_OK;
  }
  std::mutex lock;
  std::condition_variable cv;
  int reads = 0;
  bool letGo = false;
  bool released = false;
};

// One client's slow source holds up its own job only: another client's translation goes on
// while the job waits for the source, and the slow job then ends with its whole text.
TEST_F(VzcoreProcess, ASlowSourceDelaysOnlyItsOwnJob) {
  ComPtr<ITranslationEngine> typed = Typed();
  ASSERT_TRUE(typed);
  auto source = WaitingSource::create();
  auto sink = ClientSink::create();
  auto progress = ClientProgress::create();
  ComPtr<IDispatch> job;
  ASSERT_EQ(typed->StartTranslation(source.as<IUnknown>().get(), sink.as<IUnknown>().get(),
                                    progress.as<IUnknown>().get(), nullptr, job.put()),
            S_OK);
  {
    std::unique_lock l(source->lock);
    ASSERT_TRUE(source->cv.wait_for(l, std::chrono::seconds(20), [&] { return source->reads >= 2; }));
  }
  Bstr out;
  EXPECT_EQ(Typed()->Translate(Bstr(u"The cat sat on the mat.").Get(), out.Receive()), S_OK);
  EXPECT_FALSE(out.IsEmpty());
  {
    std::lock_guard l(source->lock);
    source->letGo = true;
    source->cv.notify_all();
  }
  for (int i = 0; i < 5000 && !progress->done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(progress->done);
  EXPECT_EQ(progress->result.load(), 1);
  std::lock_guard l(source->lock);
  EXPECT_TRUE(source->released) << "the other translation waited for the slow source";
  EXPECT_FALSE(sink->Text().empty());
}

}  // namespace
