// Translation through the engine as a script drives it, in one process: the engine made by
// ProgID and called through IDispatch, its jobs running the document pipeline's translators
// over the built system dictionary; background jobs with progress and cancellation; concurrent
// jobs that keep their own settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/dictionary/memory/match_record.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "engine/pipeline/translators/sentence_translator_stage.h"
#include "engine/server/contract/engine_classes.h"
#include "engine/server/job/pipeline_job_translator.h"
#include "engine/server/job/source_pieces.h"
#include "engine/server/job/validate_preferences.h"
#include "engine/server/preferences/translation_preferences.h"
#include "engine/server/vzcore_server.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/dispatch.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"

namespace {

using namespace platform::com;
using namespace ej;

bool SentenceTranslatorInstalled() {
  auto stage = MakeSentenceTranslator();
  return dynamic_cast<PassThroughSentenceTranslator*>(stage.get()) == nullptr;
}

bool HasJapanese(const std::u16string& text) {
  for (char16_t c : text)
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
  return false;
}

std::span<const VARIANT> One(const Variant& v) { return {static_cast<const VARIANT*>(&v), 1}; }

std::u16string TextOf(const VARIANT& v) {
  return v.vt == VT_BSTR && v.bstrVal ? std::u16string(v.bstrVal, SysStringLen(v.bstrVal)) : u"";
}

// A client's source that never ends: the same sentence at every read, so the job stops only
// when it is cancelled.
class EndlessSource final : public ComObject<EndlessSource, DualImpl<ITranslationSource>> {
 public:
  HRESULT ReadCharacters(BSTR* data) override {
    if (!data) return E_POINTER;
    reads++;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    *data = SysAllocString(u"The cat sat on the mat. ");
    return S_OK;
  }
  std::atomic<int> reads{0};
};

// A script's source and sink: late bound only, with methods named "ReadCharacters" (the text,
// then nothing) and "WriteCharacters" (appends).
class ScriptText final : public ComObject<ScriptText, IDispatch> {
 public:
  explicit ScriptText(std::u16string text) : text_(std::move(text)) {}
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR** names, UINT count, LCID, DISPID* ids) override {
    if (count != 1) return E_INVALIDARG;
    const std::u16string name = names[0];
    if (name == u"ReadCharacters")
      *ids = 1;
    else if (name == u"WriteCharacters")
      *ids = 2;
    else
      return DISP_E_UNKNOWNNAME;
    return S_OK;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    std::lock_guard guard(lock_);
    if (id == 1 && result) {
      VariantInit(result);
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocStringLen(text_.data(), static_cast<UINT>(text_.size()));
      text_.clear();
      return S_OK;
    }
    if (id == 2 && params && params->cArgs == 1 && params->rgvarg[0].vt == VT_BSTR) {
      text_ += std::u16string(params->rgvarg[0].bstrVal, SysStringLen(params->rgvarg[0].bstrVal));
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }
  std::u16string Text() {
    std::lock_guard guard(lock_);
    return text_;
  }

 private:
  std::mutex lock_;
  std::u16string text_;
};

// A client's progress object that wants notes as often as they come.
class ProgressLog final : public ComObject<ProgressLog, DualImpl<ISimpleTranslationProgress>> {
 public:
  HRESULT get_NotificationFrequency(float* v) override {
    *v = 0.0f;
    return S_OK;
  }
  HRESULT NoteBytesProcessed(INT n) override {
    lastNote = n;
    notes++;
    return S_OK;
  }
  HRESULT Done(LONG normally) override {
    std::lock_guard guard(lock);
    done.push_back(normally);
    return S_OK;
  }
  std::vector<LONG> Dones() {
    std::lock_guard guard(lock);
    return done;
  }
  bool WaitDone() {
    for (int i = 0; i < 2500 && Dones().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return !Dones().empty();
  }
  std::atomic<int> notes{0};
  std::atomic<int> lastNote{0};
  std::mutex lock;
  std::vector<LONG> done;
};

class ErrorLog final : public ComObject<ErrorLog, DualImpl<ITranslationError>> {
 public:
  HRESULT LogError(LONG severity, LONG code, VARIANT, VARIANT, VARIANT, VARIANT, BSTR) override {
    std::lock_guard guard(lock);
    reports.emplace_back(severity, code);
    return S_OK;
  }
  std::vector<std::pair<LONG, LONG>> Reports() {
    std::lock_guard guard(lock);
    return reports;
  }
  std::mutex lock;
  std::vector<std::pair<LONG, LONG>> reports;
};

class EngineTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ASSERT_EQ(registerServer(VZCORE_PROGRAM), S_OK);  // the ProgIDs
    for (const ObjectMapEntry& e : objectMap()) {
      ComPtr<IClassFactory> f = e.makeClassObject();
      DWORD cookie = 0;
      ASSERT_EQ(
          CoRegisterClassObject(e.contract->clsid, f.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
          S_OK);
      cookies_.push_back(cookie);
    }
    SetPreferencesValidator(&ValidatePreferences);
    InstallPipelineTranslator();
  }
  void TearDown() override {
    SetTranslatorMaker(nullptr);
    for (DWORD c : cookies_) CoRevokeClassObject(c);
    CoUninitialize();
  }

  // A translation-memory archive that knows one sentence in each politeness.
  static std::string Archive() {
    static const std::string path = [] {
      const std::string p = platform::registry::testing::programTestHome() + "/Memory.TMA";
      std::ofstream(p).close();
      QMV_File f(nullptr, nullptr);
      f.Open(FilePath(p.c_str()), true, 0);
      QMVMatchRecord pair;
      pair.source = "The cat sat on the mat.";
      pair.TranslationFor(kKindDa) = platform::text::Utf8ToCp932("猫はマットの上に座っていた。");
      pair.TranslationFor(kKindDesu) = platform::text::Utf8ToCp932("猫はマットの上に座っていました。");
      pair.TranslationFor(kKindDearu) = platform::text::Utf8ToCp932("猫はマットの上に座っていたのである。");
      EXPECT_NE(f.AddPair(pair), 0u);
      f.Close();
      return p;
    }();
    return path;
  }

  // The engine as a script makes it, with preferences naming the built system dictionary (and
  // an archive, when given).
  static ComPtr<IDispatch> Engine(const char* politeness = "Desu", const std::string& archive = "") {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid), S_OK);
    ComPtr<IDispatch> engine;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IDispatch::iid, engine.putVoid()), S_OK);
    auto prefs = TranslationPreferences::create();
    prefs->SetPreference(Bstr(u"Dictionary_0").Get(),
                         Bstr::FromUtf8(std::string("file:///") + QUOREL_SYSTEM_DICTIONARY).Get());
    prefs->SetPreference(Bstr(u"Politeness").Get(), Bstr::FromUtf8(politeness).Get());
    if (!archive.empty())
      prefs->SetPreference(Bstr(u"Dictionary_1").Get(), Bstr::FromUtf8("file:///" + archive).Get());
    Variant arg = Variant::fromDispatch(prefs.as<IDispatch>().get());
    EXPECT_EQ(callByName(engine.get(), u"SetPreferences", DISPATCH_METHOD, One(arg)).hr, S_OK);
    return engine;
  }

  static DispatchOutcome Translate(IDispatch* engine, const std::u16string& text) {
    Variant arg = Variant::fromString(text);
    return callByName(engine, u"Translate", DISPATCH_METHOD, One(arg));
  }

  std::vector<DWORD> cookies_;
};

TEST_F(EngineTranslation, AnEngineMadeByProgIdTranslatesAParagraph) {
  auto engine = Engine("Desu", Archive());
  const std::u16string paragraph =
      u"The weather was fine. We walked to the station and took the early train.\r\n"
      u"The cat sat on the mat.";
  DispatchOutcome o = Translate(engine.get(), paragraph);
  ASSERT_EQ(o.hr, S_OK);
  const std::u16string out = TextOf(o.result);
  if (SentenceTranslatorInstalled()) {
    // The sentence the translation memory knows comes back as it stores it; the others are
    // translated: both lines are Japanese, with the client's line end between them.
    const size_t lineEnd = out.find(u"\r\n");
    ASSERT_NE(lineEnd, std::u16string::npos) << Bstr(out).ToUtf8();
    EXPECT_TRUE(HasJapanese(out.substr(0, lineEnd))) << Bstr(out).ToUtf8();
    EXPECT_EQ(out.substr(lineEnd + 2), u"猫はマットの上に座っていました。") << Bstr(out).ToUtf8();
    EXPECT_EQ(out.find(u"The "), std::u16string::npos) << Bstr(out).ToUtf8();
  } else {
    EXPECT_EQ(out, paragraph);  // every sentence went through the chain and came back
  }

  // Digits come back full width, as the default digit setting says, whichever translator runs.
  o = Translate(engine.get(), u"Room 12.");
  ASSERT_EQ(o.hr, S_OK);
  EXPECT_NE(TextOf(o.result).find(u"１２"), std::u16string::npos);

  o = Translate(engine.get(), u"");
  ASSERT_EQ(o.hr, S_OK);
  EXPECT_EQ(TextOf(o.result), u"");
}

TEST_F(EngineTranslation, JobsAtOnceTranslateInTheirOwnPoliteness) {
  if (!SentenceTranslatorInstalled()) GTEST_SKIP() << "no sentence translator in this build";
  struct Case {
    const char* politeness;
    std::u16string japanese;
  };
  const Case cases[] = {{"Da", u"猫はマットの上に座っていた。"},
                        {"Desu", u"猫はマットの上に座っていました。"},
                        {"Dearu", u"猫はマットの上に座っていたのである。"}};
  std::vector<ComPtr<IDispatch>> engines;
  for (const Case& c : cases) engines.push_back(Engine(c.politeness, Archive()));
  std::vector<std::u16string> results(9);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      results[i] = TextOf(Translate(engines[i % 3].get(), u"The cat sat on the mat.").result);
      CoUninitialize();
    });
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i], cases[i % 3].japanese) << cases[i % 3].politeness;

  // Sentences the analysis translates take each job's politeness too.
  std::vector<std::u16string> analysed(6);
  threads.clear();
  for (size_t i = 0; i < analysed.size(); ++i)
    threads.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      analysed[i] = TextOf(Translate(engines[i % 2].get(), u"The dog runs.").result);
      CoUninitialize();
    });
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < analysed.size(); ++i) {
    EXPECT_TRUE(HasJapanese(analysed[i])) << Bstr(analysed[i]).ToUtf8();
    EXPECT_EQ(analysed[i].find(u"ます") != std::u16string::npos, i % 2 == 1)
        << cases[i % 2].politeness << ": " << Bstr(analysed[i]).ToUtf8();
  }
}

TEST_F(EngineTranslation, ABackgroundJobReportsProgressAndIsCancelled) {
  auto engine = Engine();
  auto source = EndlessSource::create();
  ComPtr<IUnknown> sink;
  ASSERT_EQ(createInstance(CLSID_MemoryTranslationSink, CLSCTX_LOCAL_SERVER, sink), S_OK);
  auto progress = ProgressLog::create();
  auto log = ErrorLog::create();
  Variant args[] = {Variant::fromUnknown(source.as<IUnknown>().get()), Variant::fromUnknown(sink.get()),
                    Variant::fromUnknown(progress.as<IUnknown>().get()),
                    Variant::fromUnknown(log.as<IUnknown>().get())};
  const VARIANT raw[] = {args[0], args[1], args[2], args[3]};  // shallow: the call only reads them
  DispatchOutcome started = callByName(engine.get(), u"StartTranslation", DISPATCH_METHOD, raw);
  ASSERT_EQ(started.hr, S_OK);
  ASSERT_EQ(started.result.vt, VT_DISPATCH);
  IDispatch* job = started.result.pdispVal;

  // Progress answers once the translator exists and grows with the sentences written.
  int32_t seen = 0;
  for (int i = 0; i < 2500 && seen < 100; ++i) {
    DispatchOutcome p = callByName(job, u"Progress", DISPATCH_PROPERTYGET, {});
    if (p.hr == S_OK) seen = p.result.intVal;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GE(seen, 100);
  EXPECT_GT(progress->notes.load(), 0);
  EXPECT_EQ(callByName(job, u"Running", DISPATCH_PROPERTYGET, {}).result.lVal, 1);

  ASSERT_EQ(callByName(job, u"Terminate", DISPATCH_METHOD, {}).hr, S_OK);
  ASSERT_TRUE(progress->WaitDone());
  EXPECT_EQ(progress->Dones(), (std::vector<LONG>{0}));
  EXPECT_EQ(log->Reports(), (std::vector<std::pair<LONG, LONG>>{{2, 7}}));
  LONG running = 1;
  for (int i = 0; i < 500 && running; ++i) {
    running = callByName(job, u"Running", DISPATCH_PROPERTYGET, {}).result.lVal;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(running, 0);
  EXPECT_EQ(callByName(job, u"Progress", DISPATCH_PROPERTYGET, {}).scode, E_INVALIDARG);

  // What was written before the cancellation is in the sink, whole sentences only.
  Bstr written;
  ASSERT_EQ(sink.as<IMemoryTranslationSink>()->ExtractTranslatedText(written.Receive()), S_OK);
  EXPECT_FALSE(written.IsEmpty());
  if (!SentenceTranslatorInstalled()) {
    const std::u16string text = written.ToUtf16();
    // Each sentence is written with the blank before it.
    std::u16string whole;
    while (whole.size() < text.size())
      whole += whole.empty() ? u"The cat sat on the mat." : u" The cat sat on the mat.";
    EXPECT_EQ(text, whole) << "a sentence was cut";
  }
}

TEST_F(EngineTranslation, AScriptsLateBoundSourceAndSinkAreUsedLikeTypedOnes) {
  auto engine = Engine();
  auto source = ScriptText::create(u"The dog runs.");
  auto sink = ScriptText::create(u"");
  auto progress = ProgressLog::create();
  auto typed = engine.as<ITranslationEngine>();
  ComPtr<IDispatch> job;
  ASSERT_EQ(typed->StartTranslation(source.as<IUnknown>().get(), sink.as<IUnknown>().get(),
                                    progress.as<IUnknown>().get(), nullptr, job.put()),
            S_OK);
  ASSERT_TRUE(progress->WaitDone());
  EXPECT_EQ(progress->Dones(), (std::vector<LONG>{1}));
  const std::u16string out = sink->Text();
  if (SentenceTranslatorInstalled())
    EXPECT_TRUE(HasJapanese(out)) << Bstr(out).ToUtf8();
  else
    EXPECT_EQ(out, u"The dog runs.");
}

// Process-wide settings as the translation core keeps them, and what each chain saw of them.
std::atomic<int> gCorePoliteness{-1};
std::mutex gSeenLock;
std::set<int> gSeenPoliteness;
std::atomic<int> gMismatches{0};
std::atomic<int> gTokens{0};

// Hands tokens on unchanged, checking at each pull that the core's settings are its job's own.
class SettingsCheckingStage final : public SentenceTranslatorStage {
 public:
  void ApplySettings(const TranslationSettings& settings) override {
    politeness_ = settings.politeness;
    std::lock_guard guard(gSeenLock);
    gSeenPoliteness.insert(politeness_);
  }
  Token NextToken() override {
    Token t = PullFromUpstream();
    if (gCorePoliteness.load() != politeness_) gMismatches++;
    gTokens++;
    // Pulls of the two jobs would meet here if their runs overlapped.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return t;
  }

 private:
  int politeness_ = -2;
};

TEST_F(EngineTranslation, TwoJobsAtOnceEachRunWithTheirOwnPoliteness) {
  SetEngineSettingsApplier([](const TranslationSettings& s) { gCorePoliteness = s.politeness; });
  SetSentenceTranslatorMaker([] { return std::make_unique<SettingsCheckingStage>(); });
  auto plain = Engine("Da");
  auto formal = Engine("Dearu");
  std::vector<std::u16string> results(6);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      results[i] =
          TextOf(Translate((i % 2 ? plain : formal).get(), u"One sentence here. And another one.").result);
      CoUninitialize();
    });
  for (auto& t : threads) t.join();
  SetSentenceTranslatorMaker(nullptr);
  SetEngineSettingsApplier(nullptr);
  InstallPipelineTranslator();

  for (const auto& r : results) EXPECT_EQ(r, u"One sentence here. And another one.");
  EXPECT_EQ(gSeenPoliteness, (std::set<int>{0, 2}));
  EXPECT_GT(gTokens.load(), 0);
  EXPECT_EQ(gMismatches.load(), 0) << "a job ran with another job's settings";
}

// A client's source that gives its text a few characters at each read.
class TricklingSource final : public ComObject<TricklingSource, DualImpl<ITranslationSource>> {
 public:
  TricklingSource(std::u16string text, size_t step) : text_(std::move(text)), step_(step) {}
  HRESULT ReadCharacters(BSTR* data) override {
    if (!data) return E_POINTER;
    const size_t n = std::min(step_, text_.size() - at_);
    *data = SysAllocStringLen(text_.data() + at_, static_cast<UINT>(n));
    at_ += n;
    return S_OK;
  }

 private:
  std::u16string text_;
  size_t step_;
  size_t at_ = 0;
};

// The job reads its client's text outside its locks and translates it a piece at a time, each
// piece ending where a sentence ends: the pieces together must read as the whole text does.
TEST_F(EngineTranslation, TextTranslatedInPiecesReadsAsTheWholeText) {
  const std::u16string text =
      u"The weather was fine. We walked to the station.\r\nMr. Smith took the early train! "
      u"Did he see \"the cat\"? He did.\r\n\r\nThe cat sat on the mat. It was 3.5 metres long. "
      u"(It slept.) Then it ran away.\r\n\r\nA new page\r\n\r\n\r\nThe last line. ";
  auto engine = Engine();
  auto typed = engine.as<ITranslationEngine>();
  auto translate = [&](size_t pieceChars) {
    SourcePieces::SetLimitsForTest(pieceChars, pieceChars,
                                   std::chrono::milliseconds(pieceChars == 1 ? 1 : 60000));
    ComPtr<IUnknown> sink;
    EXPECT_EQ(createInstance(CLSID_MemoryTranslationSink, CLSCTX_LOCAL_SERVER, sink), S_OK);
    auto progress = ProgressLog::create();
    ComPtr<IDispatch> job;
    EXPECT_EQ(typed->StartTranslation(TricklingSource::create(text, 7).as<IUnknown>().get(), sink.get(),
                                      progress.as<IUnknown>().get(), nullptr, job.put()),
              S_OK);
    EXPECT_TRUE(progress->WaitDone());
    EXPECT_EQ(progress->Dones(), (std::vector<LONG>{1}));
    EXPECT_EQ(progress->lastNote.load(), static_cast<int>(text.size()));  // counted over every piece
    SourcePieces::SetLimitsForTest(0, 0, std::chrono::milliseconds(0));
    Bstr written;
    EXPECT_EQ(sink.as<IMemoryTranslationSink>()->ExtractTranslatedText(written.Receive()), S_OK);
    return written.ToUtf16();
  };
  const std::u16string whole = translate(size_t{1} << 20);  // one piece: the text is shorter
  const std::u16string pieces = translate(1);               // a piece at each sentence end
  const std::u16string growing = translate(0);              // the pieces a job cuts
  EXPECT_FALSE(whole.empty());
  EXPECT_TRUE(pieces == whole) << Bstr(pieces).ToUtf8() << "\n" << Bstr(whole).ToUtf8();
  EXPECT_TRUE(growing == whole) << Bstr(growing).ToUtf8() << "\n" << Bstr(whole).ToUtf8();
}

}  // namespace
