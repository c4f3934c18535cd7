// Translation jobs: the configuration a preferences set gives, validation, and background
// translations on their worker threads (life cycle, cancellation, failures, concurrent jobs),
// with a stand-in translator behind the job's translator seam.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dictc/fixture_dictionary.h"
#include "engine/core/translation_core_lock.h"
#include "engine/dictionary/base/file_exception.h"
#include "engine/dictionary/memory/qmv_archive_list.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "engine/server/contract/engine_classes.h"
#include "engine/server/errors/engine_messages.h"
#include "engine/server/job/engine_config.h"
#include "engine/server/job/job_workers.h"
#include "engine/server/job/source_pieces.h"
#include "engine/server/job/translator_maker.h"
#include "engine/server/job/validate_preferences.h"
#include "engine/server/memory/memory_translation_sink.h"
#include "engine/server/memory/memory_translation_source.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/server/vzcore_server.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/handles.h"

namespace {

using namespace platform::com;
using namespace ej;
namespace fs = std::filesystem;
namespace win = platform::win;

// Translates by upper-casing, tagged with the politeness it was configured with; a text with
// "SLOW" in it runs until cancelled.
class StandInTranslator final : public JobTranslator {
 public:
  explicit StandInTranslator(const TranslatorInputs& in) : in_(in) {}
  void Run() override {
    std::string text;
    for (;;) {
      Bstr chunk;
      HRESULT hr = in_.source->ReadCharacters(chunk.Receive());
      if (FAILED(hr)) throw HResultError{hr};
      if (chunk.IsEmpty()) break;
      text += chunk.ToUtf8();
      consumed_ += static_cast<int32_t>(chunk.Length());
    }
    while (text.find("SLOW") != std::string::npos) {
      if (canceled_) throw UserCanceledException();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string out = "[" + std::to_string(in_.config->politeness) + "]";
    // The archives registered for the run, by id, when there are any.
    {
      TranslationCoreGuard core;
      for (const QMVDictionary* a : QMVArchiveList::Instance().Archives())
        out += "{" + std::to_string(a->Id()) + (a->IsOpen() ? "" : " closed") + "}";
    }
    // Long enough for another job to start meanwhile, if jobs could overlap.
    if (text.find("PAUSE") != std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    out += text;
    HRESULT hr = in_.sink->WriteCharacters(Bstr::FromUtf8(out).Get());
    if (FAILED(hr)) throw HResultError{hr};
  }
  void Cancel() override { canceled_ = true; }
  int32_t Progress() const override { return consumed_; }

 private:
  TranslatorInputs in_;
  std::atomic<bool> canceled_{false};
  std::atomic<int32_t> consumed_{0};
};

std::unique_ptr<JobTranslator> MakeStandIn(const TranslatorInputs& in) {
  return std::make_unique<StandInTranslator>(in);
}

struct Report {
  LONG severity, code;
};

class ErrorLog final : public ComObject<ErrorLog, DualImpl<ITranslationError>> {
 public:
  HRESULT LogError(LONG severity, LONG code, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override {
    std::lock_guard guard(lock);
    reports.push_back({severity, code});
    return S_OK;
  }
  std::vector<Report> Reports() {
    std::lock_guard guard(lock);
    return reports;
  }
  std::mutex lock;
  std::vector<Report> reports;
};

class ProgressLog final : public ComObject<ProgressLog, DualImpl<ISimpleTranslationProgress>> {
 public:
  HRESULT get_NotificationFrequency(float* v) override {
    *v = -1;
    return S_OK;
  }
  HRESULT NoteBytesProcessed(INT) override { return S_OK; }
  HRESULT Done(LONG normally) override {
    done.push_back(normally);
    return S_OK;
  }
  bool WaitDone() {
    for (int i = 0; i < 2500 && done.empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !done.empty();
  }
  std::vector<LONG> done;  // written by the worker, read after WaitDone
};

class Jobs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    for (const ObjectMapEntry& e : objectMap()) {
      ComPtr<IClassFactory> f = e.makeClassObject();
      DWORD cookie = 0;
      ASSERT_EQ(
          CoRegisterClassObject(e.contract->clsid, f.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
          S_OK);
      cookies_.push_back(cookie);
    }
    SetTranslatorMaker(&MakeStandIn);
    SetPreferencesValidator(&ValidatePreferences);
    dir_ = fs::temp_directory_path() / ("vzcore-job-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const auto system = dictc::testing::CompileOrFail("@dict kind=1 stamp=\nrun\n  N  t=S\n    = 走り :N\n");
    for (const char* name : {"System.VLZs", "Second.VLZs", "lower.vlzs"}) {
      std::ofstream out(dir_ / name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(system.data()), static_cast<std::streamsize>(system.size()));
    }
    // Empty translation-memory archives.
    for (const char* name : {"First.TMA", "Other.TMA"}) {
      std::ofstream(dir_ / name).close();
      QMV_File f(nullptr, nullptr);
      f.Open(FilePath(path(name).c_str()), true, 0);
      f.Close();
    }
  }
  void TearDown() override {
    SetTranslatorMaker(nullptr);
    for (DWORD c : cookies_) CoRevokeClassObject(c);
    CoUninitialize();
    fs::remove_all(dir_);
  }
  std::string path(const char* name) { return (dir_ / name).string(); }
  std::string url(const char* name) { return "file:///" + path(name); }

  static ComPtr<TranslationPreferences> prefs(
      std::initializer_list<std::pair<std::string, std::string>> tags) {
    auto p = TranslationPreferences::create();
    for (const auto& [t, v] : tags) p->SetPreference(Bstr::FromUtf8(t).Get(), Bstr::FromUtf8(v).Get());
    return p;
  }
  ComPtr<ITranslationEngine> engine(ComPtr<TranslationPreferences> p) {
    ComPtr<ITranslationEngine> e;
    EXPECT_EQ(createInstance(CLSID_TranslationEngine, CLSCTX_LOCAL_SERVER, e), S_OK);
    if (p) e->SetPreferences(p.as<IUnknown>().get());
    return e;
  }

  std::vector<DWORD> cookies_;
  fs::path dir_;
};

TEST_F(Jobs, ConfigurationFromTheTags) {
  auto c = BuildEngineConfig(PreferenceReader(prefs({{"Dictionary_0", url("System.VLZs")},
                                                     {"TranslationSpeed", "fastest"},
                                                     {"HonorPriority", "1"},
                                                     {"Politeness", "dA"}})
                                                  .as<ITranslationPreferences>()));
  EXPECT_EQ(c.dictionaries.size(), 1u);
  EXPECT_EQ(c.speed, 100);
  EXPECT_TRUE(c.honourPriorityA && c.honourPriorityB);
  EXPECT_EQ(c.politeness, 0);
  EXPECT_FALSE(c.showGLOMs);    // absent: false, though the record starts true
  EXPECT_EQ(c.properNouns, 1);  // absent: Japanese
  EXPECT_EQ(c.memoryMatchLevel, 85);

  auto quick = BuildEngineConfig(PreferenceReader(
      prefs({{"Dictionary_0", url("lower.vlzs")}, {"TranslationSpeed", "Quick"}, {"HonorPriority", "yes"}})
          .as<ITranslationPreferences>()));
  EXPECT_EQ(quick.speed, 50);
  EXPECT_FALSE(quick.honourPriorityA);

  // An archive takes its tag's number and no part in the system count; a path without the URL
  // prefix is kept whole.
  auto archives = BuildEngineConfig(PreferenceReader(prefs({{"Dictionary_0", path("System.VLZs")},
                                                            {"Dictionary_1", url("Memory.TMA")},
                                                            {"Dictionary_2", ""},
                                                            {"Dictionary_3", url("Second.VLZs")}})
                                                         .as<ITranslationPreferences>()));
  ASSERT_EQ(archives.archives.size(), 1u);
  EXPECT_EQ(archives.archives[0].id, 1001);
  EXPECT_EQ(archives.dictionaries.size(), 1u);  // the list ended at the empty tag
}

// A job's dictionaries go back to the pool for the next job, one job at a time, and only while
// their file is the one they were opened from.
TEST_F(Jobs, DictionariesAreKeptForTheNextJobWhileTheirFileStays) {
  DictionaryPool& pool = DictionaryPool::Instance();
  pool.Clear();
  auto build = [&](const char* name) {
    return BuildEngineConfig(
        PreferenceReader(prefs({{"Dictionary_0", url(name)}}).as<ITranslationPreferences>()));
  };
  const std::uint64_t start = pool.Opened();
  build("System.VLZs");
  EXPECT_EQ(pool.Opened(), start + 1);
  EXPECT_EQ(pool.IdleCount(), 1u);
  build("System.VLZs");
  EXPECT_EQ(pool.Opened(), start + 1);  // the same one again
  {
    // Two jobs at once never share one.
    const EngineConfig first = build("System.VLZs");
    const EngineConfig second = build("System.VLZs");
    EXPECT_NE(first.dictionaries[0].GetRep(), second.dictionaries[0].GetRep());
    EXPECT_EQ(pool.Opened(), start + 2);
    EXPECT_EQ(pool.IdleCount(), 0u);
  }
  EXPECT_EQ(pool.IdleCount(), 2u);
  // A file written again (the user dictionary editor saves in place) is opened again, and the
  // copies of the old file are dropped.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  {
    std::ifstream in(path("System.VLZs"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::ofstream(path("System.VLZs"), std::ios::binary) << bytes;
  }
  build("System.VLZs");
  EXPECT_EQ(pool.Opened(), start + 3);
  EXPECT_EQ(pool.IdleCount(), 1u);
  // Many files in turn keep no more than the pool's bound open.
  for (int n = 0; n < 12; ++n) {
    const std::string name = "Copy" + std::to_string(n) + ".VLZs";
    fs::copy_file(path("System.VLZs"), path(name.c_str()), fs::copy_options::overwrite_existing);
    build(name.c_str());
  }
  EXPECT_EQ(pool.IdleCount(), DictionaryPool::kMostIdle);
  pool.Clear();
}

TEST_F(Jobs, ConfigurationFailures) {
  auto build = [&](std::initializer_list<std::pair<std::string, std::string>> tags) -> std::string {
    try {
      BuildEngineConfig(PreferenceReader(prefs(tags).as<ITranslationPreferences>()));
      return "ok";
    } catch (const NoSystemDictionarySpecified&) {
      return "none";
    } catch (const TooManySystemDictionariesSpecified&) {
      return "many";
    } catch (const FileException& e) {
      return "file " + e.FileName();
    }
  };
  EXPECT_EQ(build({}), "none");
  EXPECT_EQ(build({{"Dictionary_0", url("System.VLZs")}, {"Dictionary_1", url("Second.VLZs")}}), "many");
  EXPECT_EQ(build({{"Dictionary_0", url("Gone.VLZs")}}), "file " + path("Gone.VLZs"));
  EXPECT_EQ(build({{"Dictionary_0", url("notes.txt")}}), "file " + path("notes.txt"));
}

TEST_F(Jobs, ValidateReportsThroughLogErrorAndSucceeds) {
  auto log = ErrorLog::create();
  auto p = prefs({{"Dictionary_0", ""}});
  EXPECT_EQ(p->Validate(log.get()), S_OK);
  ASSERT_EQ(log->Reports().size(), 1u);
  EXPECT_EQ(log->Reports()[0].code, 11);
  EXPECT_EQ(log->Reports()[0].severity, 3);
  EXPECT_EQ(prefs({{"Dictionary_0", url("System.VLZs")}})->Validate(log.get()), S_OK);
  EXPECT_EQ(log->Reports().size(), 1u);
}

TEST_F(Jobs, BlockingTranslationAndItsFailures) {
  auto e = engine(prefs({{"Dictionary_0", url("System.VLZs")}, {"Politeness", "Dearu"}}));
  Bstr out;
  ASSERT_EQ(e->Translate(Bstr(u"Hello.").Get(), out.Receive()), S_OK);
  EXPECT_EQ(out.ToUtf8(), "[2]HELLO.");
  ASSERT_EQ(e->Translate(Bstr(u"").Get(), out.Receive()), S_OK);
  EXPECT_EQ(out.ToUtf8(), "[2]");

  // A missing system dictionary: one report at severity 3, and the call says it failed.
  auto missing = engine(prefs({{"Dictionary_0", url("Gone.VLZs")}}));
  auto log = ErrorLog::create();
  EXPECT_EQ(missing->Translate1(Bstr(u"Hello.").Get(), log.get(), out.Receive()), E_FAIL);
  EXPECT_FALSE(out.IsNull());
  EXPECT_TRUE(out.IsEmpty());
  ASSERT_EQ(log->Reports().size(), 1u);
  EXPECT_EQ(log->Reports()[0].severity, 3);
  EXPECT_EQ(log->Reports()[0].code, 2);
  IErrorInfo* info = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  EXPECT_NE(readErrorInfo(info).description.find(u"Cannot open the dictionary"), std::u16string::npos);
  info->Release();

  // Through IDispatch, as a script calls it.
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = SysAllocString(u"abc");
  DispatchOutcome o = callByName(e.as<IDispatch>().get(), u"Translate", DISPATCH_METHOD, {&arg, 1});
  VariantClear(&arg);
  ASSERT_EQ(o.hr, S_OK);
  EXPECT_EQ(Bstr(std::u16string(o.result.bstrVal)).ToUtf8(), "[2]ABC");
}

TEST_F(Jobs, BackgroundLifeCycleAndCancellation) {
  auto e = engine(prefs({{"Dictionary_0", url("System.VLZs")}}));
  ComPtr<IBackgroundTranslation> fresh;
  ASSERT_EQ(createInstance(CLSID_BackgroundTranslation, CLSCTX_LOCAL_SERVER, fresh), S_OK);
  INT progress = 0;
  LONG running = 9;
  ASSERT_EQ(fresh->get_Progress(&progress), S_OK);
  EXPECT_EQ(progress, -1);
  ASSERT_EQ(fresh->get_Running(&running), S_OK);
  EXPECT_EQ(running, 0);
  auto source = MemoryTranslationSource::create();
  EXPECT_EQ(fresh->Start(prefs({}).as<IUnknown>().get(), source.as<IUnknown>().get(), nullptr, nullptr),
            E_INVALIDARG);

  const std::string slow = "SLOW text";
  source->SpecifySourceText(static_cast<INT>(slow.size()), reinterpret_cast<const uint8_t*>(slow.data()));
  auto sink = MemoryTranslationSink::create();
  auto done = ProgressLog::create();
  auto log = ErrorLog::create();
  ComPtr<IDispatch> jobDispatch;
  ASSERT_EQ(e->StartTranslation(source.as<IUnknown>().get(), sink.as<IUnknown>().get(),
                                done.as<IUnknown>().get(), log.as<IUnknown>().get(), jobDispatch.put()),
            S_OK);
  auto job = jobDispatch.as<IBackgroundTranslation>();
  // The job answers as soon as its translator exists, which may be before it has read the text.
  for (int i = 0;
       i < 2500 && (job->get_Progress(&progress) != S_OK || progress < static_cast<INT>(slow.size())); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(progress, static_cast<INT>(slow.size()));
  ASSERT_EQ(job->get_Running(&running), S_OK);
  EXPECT_EQ(running, 1);
  ASSERT_EQ(job->Terminate(), S_OK);
  ASSERT_TRUE(done->WaitDone());
  EXPECT_EQ(done->done, (std::vector<LONG>{0}));
  ASSERT_EQ(log->Reports().size(), 1u);
  EXPECT_EQ(log->Reports()[0].severity, 2);
  EXPECT_EQ(log->Reports()[0].code, 7);
  for (int i = 0; i < 500 && (job->get_Running(&running), running); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(running, 0);
  EXPECT_EQ(job->get_Progress(&progress), E_INVALIDARG);
  Bstr written;
  sink->ExtractTranslatedText(written.Receive());
  EXPECT_TRUE(written.IsEmpty());
}

TEST_F(Jobs, TerminateBeforeTheTranslatorExistsAndReleaseDuringARun) {
  auto e = engine(prefs({{"Dictionary_0", url("System.VLZs")}}));
  for (bool releaseOnly : {false, true}) {
    auto source = MemoryTranslationSource::create();
    const std::string slow = "SLOW";
    source->SpecifySourceText(4, reinterpret_cast<const uint8_t*>(slow.data()));
    auto done = ProgressLog::create();
    ComPtr<IDispatch> job;
    ASSERT_EQ(
        e->StartTranslation(source.as<IUnknown>().get(), MemoryTranslationSink::create().as<IUnknown>().get(),
                            done.as<IUnknown>().get(), nullptr, job.put()),
        S_OK);
    if (!releaseOnly) job.as<IBackgroundTranslation>()->Terminate();  // at once, while configuring
    job = nullptr;                                                    // returns once the worker has ended
    EXPECT_EQ(done->done, (std::vector<LONG>{0})) << releaseOnly;
  }
}

TEST_F(Jobs, AWorkerThatCannotStartStillCallsDone) {
  auto e = engine(prefs({{"Dictionary_0", url("System.VLZs")}}));
  // A source with neither the typed interface nor IDispatch.
  ComPtr<IStream> notASource;
  CreateStreamOnHGlobal(nullptr, true, notASource.put());
  auto done = ProgressLog::create();
  auto log = ErrorLog::create();
  ComPtr<IDispatch> job;
  ASSERT_EQ(e->StartTranslation(notASource.get(), MemoryTranslationSink::create().as<IUnknown>().get(),
                                done.as<IUnknown>().get(), log.as<IUnknown>().get(), job.put()),
            S_OK);
  ASSERT_TRUE(done->WaitDone());
  EXPECT_EQ(done->done, (std::vector<LONG>{0}));
  EXPECT_TRUE(log->Reports().empty());
  ComPtr<IDispatch> none;
  EXPECT_EQ(e->StartTranslation(notASource.get(), nullptr, nullptr, nullptr, none.put()), E_INVALIDARG);
  EXPECT_FALSE(none);
}

TEST_F(Jobs, TwoJobsAtOnceEachWithItsOwnPoliteness) {
  auto polite = engine(prefs({{"Dictionary_0", url("System.VLZs")}, {"Politeness", "Desu"}}));
  auto plain = engine(prefs({{"Dictionary_0", url("System.VLZs")}, {"Politeness", "Da"}}));
  std::vector<std::string> results(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      Bstr out;
      (i % 2 ? plain : polite)->Translate(Bstr(u"text").Get(), out.Receive());
      results[i] = out.ToUtf8();
      CoUninitialize();
    });
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], i % 2 ? "[0]TEXT" : "[1]TEXT") << i;
}

}  // namespace

namespace {

TEST_F(Jobs, ArchivesAreRegisteredForTheirOwnJobOnly) {
  // One job: its archive is open and registered while it runs, with its tag's number; nothing is
  // left in the registry after it.
  auto one = engine(prefs({{"Dictionary_0", url("System.VLZs")}, {"Dictionary_1", url("First.TMA")}}));
  Bstr out;
  ASSERT_EQ(one->Translate(Bstr(u"a").Get(), out.Receive()), S_OK);
  EXPECT_EQ(out.ToUtf8(), "[1]{1001}A");
  EXPECT_TRUE(QMVArchiveList::Instance().Archives().empty());

  // A missing archive fails the job like a missing dictionary, and leaves nothing registered.
  auto missing = engine(prefs({{"Dictionary_0", url("System.VLZs")}, {"Dictionary_1", url("Gone.TMA")}}));
  auto log = ErrorLog::create();
  EXPECT_EQ(missing->Translate1(Bstr(u"a").Get(), log.get(), out.Receive()), E_FAIL);
  ASSERT_EQ(log->Reports().size(), 1u);
  EXPECT_EQ(log->Reports()[0].code, 2);
  EXPECT_TRUE(QMVArchiveList::Instance().Archives().empty());

  // Jobs at once, each with an archive of its own: none sees the other's.
  auto other = engine(prefs({{"Dictionary_0", url("Other.TMA")}, {"Dictionary_1", url("System.VLZs")}}));
  std::vector<std::string> results(6);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      Bstr text;
      (i % 2 ? other : one)->Translate(Bstr(u"pause").Get(), text.Receive());
      results[i] = text.ToUtf8();
      CoUninitialize();
    });
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i], i % 2 ? "[1]{1000}PAUSE" : "[1]{1001}PAUSE") << i;
  EXPECT_TRUE(QMVArchiveList::Instance().Archives().empty());
}

}  // namespace

namespace {

TEST_F(Jobs, AJobWaitingForItsTurnIsStoppedAtOnce) {
  auto e = engine(prefs({{"Dictionary_0", url("System.VLZs")}}));
  auto start = [&](const std::string& text, ProgressLog* done, ErrorLog* log) {
    auto source = MemoryTranslationSource::create();
    source->SpecifySourceText(static_cast<INT>(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
    ComPtr<IDispatch> job;
    EXPECT_EQ(
        e->StartTranslation(source.as<IUnknown>().get(), MemoryTranslationSink::create().as<IUnknown>().get(),
                            static_cast<ISimpleTranslationProgress*>(done),
                            log ? static_cast<ITranslationError*>(log) : nullptr, job.put()),
        S_OK);
    return job.as<IBackgroundTranslation>();
  };
  auto aheadDone = ProgressLog::create();
  auto ahead = start("SLOW", aheadDone.get(), nullptr);  // runs until it is stopped
  INT progress = 0;
  for (int i = 0; i < 2500 && ahead->get_Progress(&progress) != S_OK; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  auto waitingDone = ProgressLog::create();
  auto log = ErrorLog::create();
  auto waiting = start("text", waitingDone.get(), log.get());
  waiting->Terminate();
  ASSERT_TRUE(waitingDone->WaitDone());
  EXPECT_EQ(waitingDone->done, (std::vector<LONG>{0}));
  ASSERT_EQ(log->Reports().size(), 1u);
  EXPECT_EQ(log->Reports()[0].code, 7);
  EXPECT_TRUE(aheadDone->done.empty());  // the job ahead still runs
  waiting = nullptr;
  ahead->Terminate();
  ASSERT_TRUE(aheadDone->WaitDone());
}

// Where a text may be cut into pieces that the engine translates one after another.
TEST(SourcePieces, CutsOnlyAfterTheLastSentenceEndBeforeAnotherSentence) {
  struct Case {
    const char16_t* text;
    size_t cut;  // the length of the first piece, 0 for none
  };
  const Case cases[] = {
      {u"One. Two.", 4},              // the blank goes with the next sentence
      {u"One. Two. Three", 9},        // the last end that another sentence follows
      {u"One!\r\nTwo", 4},            // a CR LF is never parted
      {u"He said \"go.\" Then", 13},  // closing quotes stay with their sentence
      {u"(See 3.) 4 more", 8},        // and closing brackets
      {u"Mr. Smith came.", 0},        // a title
      {u"J. Smith came.", 0},         // an initial
      {u"Wait... Then", 0},           // an ellipsis
      {u"one. two", 0},               // no capital after it
      {u"version 2.5 is out", 0},     // no blank after it
      {u"The end.", 0},               // nothing after it
      {u"The end.   ", 0},            // only blanks after it
      {u"Title\n\nBody text", 5},     // a blank line goes with the next piece
      {u"Title \r\n \r\nBody", 5},    // one of CR LFs and blanks
      {u"Title\n\n", 0},              // one with nothing after it
      {u"\n\nBody", 0},               // or nothing before it
      {u"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LastSentenceCut(c.text), c.cut) << Bstr(c.text).ToUtf8();
}

// A source that gives its sentences one read at a time; a read marked "WAIT" waits for the
// test's word first.
class SentenceSource final : public ComObject<SentenceSource, DualImpl<ITranslationSource>> {
 public:
  explicit SentenceSource(std::vector<std::u16string> reads) : reads_(std::move(reads)) {}
  HRESULT ReadCharacters(BSTR* data) override {
    std::unique_lock l(lock_);
    if (next_ >= reads_.size()) {
      *data = SysAllocString(u"");
      return S_OK;
    }
    std::u16string text = reads_[next_++];
    if (text.rfind(u"WAIT", 0) == 0) {
      waiting_ = true;
      cv_.notify_all();
      cv_.wait_for(l, std::chrono::seconds(20), [&] { return released_; });
      text.erase(0, 4);
    }
    *data = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
  }
  bool WaitUntilWaiting() {
    std::unique_lock l(lock_);
    return cv_.wait_for(l, std::chrono::seconds(20), [&] { return waiting_; });
  }
  void LetItGo() {
    std::lock_guard l(lock_);
    released_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex lock_;
  std::condition_variable cv_;
  std::vector<std::u16string> reads_;
  size_t next_ = 0;
  bool waiting_ = false;
  bool released_ = false;
};

// The client's source is read outside the job's locks: while one job waits for its client's
// text, another job runs; the waiting job's text is translated a piece at a time, each piece
// ending where a sentence does, and its progress counts the pieces already done.
TEST_F(Jobs, ASlowSourceHoldsUpOnlyItsOwnJob) {
  SourcePieces::SetLimitsForTest(1, 1, std::chrono::milliseconds(1));
  struct Reset {
    ~Reset() { SourcePieces::SetLimitsForTest(0, 0, std::chrono::milliseconds(0)); }
  } reset;
  auto e = engine(prefs({{"Dictionary_0", url("System.VLZs")}}));
  auto source =
      SentenceSource::create(std::vector<std::u16string>{u"First one. Sec", u"ond one. ", u"WAITThird one."});
  auto sink = MemoryTranslationSink::create();
  auto done = ProgressLog::create();
  ComPtr<IDispatch> jobDispatch;
  ASSERT_EQ(e->StartTranslation(source.as<IUnknown>().get(), sink.as<IUnknown>().get(),
                                done.as<IUnknown>().get(), nullptr, jobDispatch.put()),
            S_OK);
  auto job = jobDispatch.as<IBackgroundTranslation>();
  ASSERT_TRUE(source->WaitUntilWaiting());
  // Another client's translation is not held up by it.
  Bstr out;
  ASSERT_EQ(
      engine(prefs({{"Dictionary_0", url("System.VLZs")}}))->Translate(Bstr(u"Quick.").Get(), out.Receive()),
      S_OK);
  EXPECT_EQ(out.ToUtf8(), "[1]QUICK.");
  INT progress = 0;
  for (int i = 0; i < 2500 && (job->get_Progress(&progress) != S_OK || progress < 10); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(progress, 10);  // "First one." went as a piece of its own
  EXPECT_TRUE(done->done.empty());
  source->LetItGo();
  ASSERT_TRUE(done->WaitDone());
  EXPECT_EQ(done->done, (std::vector<LONG>{1}));
  Bstr written;
  sink->ExtractTranslatedText(written.Receive());
  // Each piece went through a translator of its own, whose output the stand-in tags.
  EXPECT_EQ(written.ToUtf8(), "[1]FIRST ONE.[1] SECOND ONE.[1] THIRD ONE.");
}

}  // namespace

// The job threads: a finished worker takes the next job, as many jobs run at once as are
// given, at most the bound wait idle, an idle worker ends after its time, and the pool's end
// waits for a running job.
TEST(JobWorkers, KeptBetweenJobsBoundedAndEnded) {
  auto threadOf = [](JobWorkers& workers) {
    std::promise<std::thread::id> id;
    auto got = id.get_future();
    EXPECT_TRUE(workers.Run([&] { id.set_value(std::this_thread::get_id()); }));
    return got.get();
  };
  {
    JobWorkers workers(1 << 20, 2, 60000);
    std::thread::id first = threadOf(workers);
    for (int i = 0; i < 50 && workers.IdleForTest() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(threadOf(workers), first);

    // Four at once, each holding its worker until all have started.
    std::mutex m;
    std::condition_variable cv;
    int started = 0;
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(workers.Run([&] {
        std::unique_lock l(m);
        ++started;
        cv.notify_all();
        cv.wait_for(l, std::chrono::seconds(10), [&] { return started == 4; });
      }));
    }
    {
      std::unique_lock l(m);
      EXPECT_TRUE(cv.wait_for(l, std::chrono::seconds(10), [&] { return started == 4; }));
    }
    for (int i = 0; i < 500 && workers.IdleForTest() < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(workers.IdleForTest(), 2u);
  }
  {
    JobWorkers workers(1 << 20, 2, 20);
    threadOf(workers);
    for (int i = 0; i < 500 && workers.IdleForTest() != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(workers.IdleForTest(), 0u);
  }
  std::atomic<bool> finished{false};
  {
    JobWorkers workers(1 << 20, 2, 60000);
    ASSERT_TRUE(workers.Run([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      finished = true;
    }));
  }
  EXPECT_TRUE(finished);
}
