// The server's own work around the engine library, with a scripted library in its place: word
// alternatives and pairing, the settings handed on, the dictionary entries read back, the
// classes' results and statuses, and the asynchronous job's one message.
#include <gtest/gtest.h>

#include <filesystem>

#include "classic/common/engine_profile.h"
#include "platform/com/apartment.h"
#include "platform/com/error_info.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/win/messages.h"
#include "settings/tz/tz_preference_store.h"
#include "tzcore/dictionary_lookup.h"
#include "tzcore/preferences_push.h"
#include "tzcore/server/async_translation.h"
#include "tzcore/server/server_state.h"
#include "tzcore/server/translation_engine.h"
#include "tzcore/tests/scripted_engine.h"
#include "tzcore/word_alternatives.h"

namespace {

using namespace tzcore;
using namespace platform::com;
namespace fs = std::filesystem;
namespace win = platform::win;

// The binding works on CP932 text while this source is UTF-8. Byte offsets in the tests therefore
// count CP932 bytes, two for each of the Japanese characters used here.
std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }
std::string Utf8(const std::string& sjis) { return platform::text::Cp932ToUtf8(sjis); }

// The server's binding over the scripted library (`bare`: the one with TransInit and TransEnd
// alone), with a fresh script.
EngineScript* UseEngine(bool bare = false) {
  // Both libraries go by the same file name, kEngineFileName, so each kind gets a folder of its
  // own. The link is made once and found again by later tests.
  const std::string folder =
      platform::registry::testing::programTestHome() + (bare ? "/bare/" : "/scripted/");
  if (!fs::exists(folder + kEngineFileName)) {
    fs::create_directories(folder);
    fs::create_symlink(bare ? BARE_ENGINE : SCRIPTED_ENGINE, folder + kEngineFileName);
  }
  // The binding belongs to the shared server state, so loading here changes the engine for
  // whatever else works through serverState(), objects created earlier included.
  EngineBinding& b = serverState().binding;
  EXPECT_EQ(b.Load(folder), 1);
  // The bare library does not export TestScript, so there is no script to hand back.
  if (bare) return nullptr;
  // The script is a global inside the library and may still hold what an earlier test set.
  // Assigning a new EngineScript restores the defaults and zeroes the call counts.
  EngineScript* s = b.Find<TestScriptFn>("TestScript")();
  *s = EngineScript{};
  return s;
}

// The binding's active text after a translation the script answers with `english`.
void Translated(EngineScript* s, const std::string& english) {
  // The input is the same four-byte text whatever the answer. The code is set back to 1, and the
  // binding may finish the answer itself: "done" becomes "done." in the last test.
  s->result = english;
  s->code = 1;
  serverState().binding.Translate(Sjis("走る"), false, nullptr);
}

// Byte 1 separates the words. In "go\x01\x01 \x01walk" the piece between the separators is empty
// and the next is a lone blank, so just "go" and "walk" come out.
TEST(WordAlternatives, AreReadOneByOneWithoutTrailingBlanksOrEmptyOnes) {
  const struct {
    const char* buffer;
    std::vector<std::string> words;
  } cases[] = {
      {"go\x01move\x01travel", {"go", "move", "travel"}},
      {"go \x01move \x01travel ", {"go", "move", "travel"}},
      {"go\x01\x01 \x01walk", {"go", "walk"}},
      {"\x01go", {"go"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    Alternatives a;
    a.buffer = c.buffer;
    a.position = 0;
    std::vector<std::string> got;
    // The limit of ten keeps a reader that never reaches the end from hanging the test.
    std::string w;
    while (got.size() < 10 && NextAlternative(a, &w)) got.push_back(w);
    EXPECT_EQ(got, c.words);
    // The end is lasting: a further call fails again and does not start over from the first word.
    EXPECT_FALSE(NextAlternative(a, &w));
  }
}

TEST(WordAlternatives, TheSpanSkipsABlankAndAReplacementKeepsTheTextInStep) {
  EngineScript* s = UseEngine();
  Translated(s, "I run fast.");
  s->otherStart = 1;  // on the blank before "run"
  s->otherEnd = 5;
  s->alternatives = "walk\x01go";
  // A reference to the server's shared record, so every FindAlternatives below overwrites the span
  // that the next replacement uses.
  Alternatives& a = serverState().alternatives;
  int16_t est = -1, eed = -1;
  ASSERT_EQ(FindAlternatives(serverState().binding, a, 3, &est, &eed), Outcome::kFound);
  EXPECT_EQ(est, 2);
  EXPECT_EQ(eed, 5);
  ASSERT_TRUE(ReplaceWithAlternative(serverState().binding, a, "walk"));
  EXPECT_EQ(serverState().binding.ActiveResult(), "I walk fast.");
  // The engine is told the lengths so that its own idea of the text follows. The old length is 5 -
  // 2 = 3, counted after the blank is skipped; "walk" makes the new one 4.
  EXPECT_EQ(s->replacedOld, 3);
  EXPECT_EQ(s->replacedNew, 4);

  // At the start of the text the new word gets a capital: "walk" becomes "Walk". Of "歩く>walk" only
  // the part after ">" goes in, but a ">" with nothing before it is kept as part of the word.
  const struct {
    const char* word;
    const char* result;
  } atStart[] = {
      {"Walk", "Walk fast."}, {"walk", "Walk fast."}, {"歩く>walk", "Walk fast."}, {">x", ">x fast."}};
  for (const auto& c : atStart) {
    SCOPED_TRACE(c.word);
    Translated(s, "run fast.");
    s->otherStart = 0;
    s->otherEnd = 3;
    ASSERT_EQ(FindAlternatives(serverState().binding, a, 0, &est, &eed), Outcome::kFound);
    ASSERT_TRUE(ReplaceWithAlternative(serverState().binding, a, Sjis(c.word)));
    EXPECT_EQ(Utf8(serverState().binding.ActiveResult()), c.result);
  }

  // A span of an earlier text, or one past the text's end, is not spliced in.
  ASSERT_EQ(FindAlternatives(serverState().binding, a, 0, &est, &eed), Outcome::kFound);
  // The span 0 to 3 would still fit in the six bytes of "He is.", so a check of bounds alone would
  // let it through. The refusal has to come from the text having changed since the span was found.
  Translated(s, "He is.");
  EXPECT_FALSE(ReplaceWithAlternative(serverState().binding, a, "x"));
  // An end of 40 is still reported as found; it is the replacement that checks it against the text
  // and leaves the text alone.
  s->otherEnd = 40;
  ASSERT_EQ(FindAlternatives(serverState().binding, a, 0, &est, &eed), Outcome::kFound);
  EXPECT_FALSE(ReplaceWithAlternative(serverState().binding, a, "x"));
  EXPECT_EQ(serverState().binding.ActiveResult(), "He is.");

  // The engine's answer decides the outcome: 0 means there are no alternatives, -1 is an error.
  s->otherAnswer = 0;
  EXPECT_EQ(FindAlternatives(serverState().binding, a, 0, &est, &eed), Outcome::kNone);
  s->otherAnswer = -1;
  EXPECT_EQ(FindAlternatives(serverState().binding, a, 0, &est, &eed), Outcome::kError);
}

// A link is four numbers, parted by commas or blanks, and an incomplete group is dropped. "0,5
// 2,1,6,4 0,2\nmore 1 2 3 4" holds two, 0 5 2 1 and 6 4 0 2, because the line break ends the
// reading. Numbers may have four digits but not five. The last two buffers are 64 bytes long with
// no terminator, so reading has to stop at the size.
TEST(WordPairing, LinkBuffersAreReadWithinTheirBounds) {
  const struct {
    std::string buffer;
    size_t groups;
  } cases[] = {
      {"0,1 0,1", 1},
      {"0,5 2,1,6,4 0,2\nmore 1 2 3 4", 2},
      {"9999 9999 9999 9999", 1},
      {"12345,1 0,1", 0},
      {"1,2,3", 0},
      {"1,x 0,1", 0},
      {std::string(64, '1'), 0},
      {std::string("1 2 3 4 ") + std::string(56, ' '), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLinks(c.buffer).size(), c.groups) << c.buffer;
  // Sixteen characters make two links, 3 4 1 2 and 10 2 0 1; a and d are the first and last number
  // of a link.
  auto links = ParseLinks("3,4 1,2 10,2 0,1");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].a, 10);
  EXPECT_EQ(links[1].d, 1);
}

TEST(WordPairing, SpansAreMatchedBothWays) {
  EngineScript* s = UseEngine();
  Translated(s, "I run fast.");
  WordPair p{};
  // The four numbers are the English start and length in bytes, then the Japanese start and length
  // in characters. Here 1,4 is English 1 to 5, which becomes 2 to 5 without the blank, and 1,1 is
  // the second Japanese character, bytes 2 to 4. The terminator is added by hand because the
  // script copies just the string's own bytes.
  s->links = std::string("1,4 1,1") + '\0';
  ASSERT_EQ(PairFromEnglish(serverState().binding, 1, &p), Outcome::kFound);
  EXPECT_EQ(p.englishStart, 2) << "the blank before the word is skipped";
  EXPECT_EQ(p.englishEnd, 5);
  EXPECT_EQ(p.japaneseStart, 2);
  EXPECT_EQ(p.japaneseEnd, 4);
  // Position 6 lies outside the English span 1 to 5. A link the engine offers counts only if it
  // covers the position asked for.
  EXPECT_EQ(PairFromEnglish(serverState().binding, 6, &p), Outcome::kNone);

  // This time no terminator is given. The engine is asked by character, 5 / 2 = 2, and the
  // Japanese part 1,2 comes back as bytes 2 to 6, which covers byte 5.
  s->links = "0,3 1,2";
  ASSERT_EQ(PairFromJapanese(serverState().binding, 5, &p), Outcome::kFound);
  EXPECT_EQ(s->placeAsked, 2) << "byte 5 is character 2";
  EXPECT_EQ(p.japaneseStart, 2);
  EXPECT_EQ(p.japaneseEnd, 6);
  // Now the Japanese part covers bytes 0 to 2, so byte 5 falls outside it and nothing is paired.
  s->links = "0,3 0,1";
  EXPECT_EQ(PairFromJapanese(serverState().binding, 5, &p), Outcome::kNone);
  s->placeAnswer = 0;
  // Byte 0 is inside the link still set, so this result comes from the engine's answer of 0 alone.
  EXPECT_EQ(PairFromJapanese(serverState().binding, 0, &p), Outcome::kNone);
  s->placeAnswer = -1;
  EXPECT_EQ(PairFromEnglish(serverState().binding, 0, &p), Outcome::kError);
  // Without the pairing entry points the call reports an error, not an empty result. The script
  // pointer belongs to the library replaced here and is not used after this.
  UseEngine(true);
  EXPECT_EQ(PairFromEnglish(serverState().binding, 0, &p), Outcome::kError);
}

TEST(PreferencesPush, ChangedSettingsAreHandedOnOnceAndTheFlagsLowered) {
  EngineScript* s = UseEngine();
  EngineBinding& b = serverState().binding;
  // Writing preferences also marks them as changed, and ApplyChangedPreferences goes by that mark.
  ASSERT_TRUE(tzsettings::WriteTranslationPreferences({2, 1, 0}));
  ASSERT_TRUE(ApplyChangedPreferences(b));
  EXPECT_EQ(s->settings.syugo, 2);
  EXPECT_EQ(s->settings.kansi, 1);
  EXPECT_EQ(s->settings.ujActive, 1);
  EXPECT_EQ(s->settings.transTime, 111);
  EXPECT_FALSE(tzsettings::IsTranslationPreferenceUpdated());
  // With the mark lowered there is nothing to do, which still counts as success. The script counts
  // only calls that bring settings, so a call that merely reads them would not show in setCalls.
  ASSERT_TRUE(ApplyChangedPreferences(b));
  EXPECT_EQ(s->setCalls, 1) << "applied once";

  const std::string path = "/dictionaries/tech.dic";
  ASSERT_TRUE(tzsettings::WriteSenmonDictionaryPath(1, &path));
  ASSERT_TRUE(tzsettings::WriteSenmonDictionaryPath(2, nullptr));
  // Both dictionary numbers are handed over in order, and a path written as null reaches the
  // engine as a null pointer.
  ASSERT_TRUE(ApplyChangedPreferences(b));
  EXPECT_EQ(s->senmonCalls, "1=/dictionaries/tech.dic;2=null;");
  EXPECT_FALSE(tzsettings::IsDictionaryPreferenceUpdated());

  // Refused values fail that one call and are not tried again.
  s->refuseSettings = true;
  // Both kinds are refused within the same call. The refused settings must not keep the dictionary
  // mark raised, since both marks are checked after this one call.
  s->senmonAnswer = -2;
  ASSERT_TRUE(tzsettings::WriteTranslationPreferences({9, 9, 9}));
  ASSERT_TRUE(tzsettings::WriteSenmonDictionaryPath(1, &path));
  EXPECT_FALSE(ApplyChangedPreferences(b));
  EXPECT_FALSE(tzsettings::IsTranslationPreferenceUpdated());
  EXPECT_FALSE(tzsettings::IsDictionaryPreferenceUpdated());
  // True here means that nothing was pending, not that the engine took the refused values.
  EXPECT_TRUE(ApplyChangedPreferences(b));

  UseEngine(true);
  // Something has to be pending, or the call would succeed without ever needing TransSet2.
  ASSERT_TRUE(tzsettings::WriteTranslationPreferences({0, 0, 0}));
  EXPECT_FALSE(ApplyChangedPreferences(serverState().binding)) << "no TransSet2";
  EXPECT_FALSE(CurrentSettings(serverState().binding));
}

TEST(DictionaryLookup, EntriesComeInDictionaryOrderWithTheirNames) {
  classic::EngineProfile profile;
  // The entries live in the profile, which outlasts a single test, so all four sections are
  // emptied before the lookup is tried with nothing to read.
  for (const char* section : {"DIC_DISP\\UDIC", "DIC_DISP\\SDIC1", "DIC_DISP\\SDIC2", "DIC_DISP\\BDIC"})
    profile.ClearSection(section);
  DictionaryLookup lookup;
  EXPECT_FALSE(lookup.Start());
  DictionaryEntry e;
  EXPECT_FALSE(lookup.Next(&e));

  // Builds a stored entry: headword, part of speech and English, parted by byte 1. Only the
  // headword needs converting to CP932, as the other two are plain ASCII here.
  const auto entry = [](const char* head, const char* pos, const char* english) {
    return Sjis(head) + '\x01' + pos + '\x01' + english;
  };
  profile.Set("DIC_DISP\\UDIC", "T1", entry("本", "N", "book"));
  profile.Set("DIC_DISP\\UDIC", "T2", entry("読む", "V", "read"));
  profile.Set("DIC_DISP\\SDIC1", "NAME", Sjis("医学"));  // no entries
  profile.Set("DIC_DISP\\SDIC2", "NAME", Sjis("工学"));
  // "XYZ" is not a known part of speech, so it is passed on as it stands, while N, V and SUFFIX
  // are turned into Japanese names.
  profile.Set("DIC_DISP\\SDIC2", "T1", entry("軸", "XYZ", "axis"));
  profile.Set("DIC_DISP\\BDIC", "T1", entry("本", "SUFFIX", "volume"));
  profile.Set("DIC_DISP\\BDIC", "T2", Sjis("壊れた"));  // no separators
  ASSERT_TRUE(lookup.Start());
  // The order is user dictionary, specialist dictionaries, then the basic one. A specialist
  // dictionary is shown under its NAME value, and one without entries adds nothing. An entry
  // without separators becomes the headword, with the other fields left empty.
  const std::vector<std::string> expected = {"本/ユーザ辞書/名詞/book", "読む/ユーザ辞書/動詞/read",
                                             "軸/工学/XYZ/axis", "本/基本辞書/接尾辞/volume",
                                             "壊れた/基本辞書//"};
  std::vector<std::string> got;
  while (got.size() < 10 && lookup.Next(&e))
    got.push_back(Utf8(e.headword + "/" + e.dictionary + "/" + e.partOfSpeech + "/" + e.english));
  EXPECT_EQ(got, expected);

  // Specialist dictionary paths: 1 is OPT1, any other number OPT2; our library's "-" is none.
  profile.Set("USER_DICT", "OPT1", "/a.dic");
  profile.Set("USER_DICT", "OPT2", "/b.dic");
  EXPECT_EQ(SenmonDictionaryPath(1), "/a.dic");
  EXPECT_EQ(SenmonDictionaryPath(3), "/b.dic");
  profile.Set("USER_DICT", "OPT2", "-");
  EXPECT_EQ(SenmonDictionaryPath(2), "");
}

// Reads the description left by the last failed call. In COM, GetErrorInfo takes the error object
// off the thread, so each failure can be asked about once.
std::string ErrorText() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK) return "";
  return Bstr(readErrorInfo(info.get()).description).ToUtf8();
}

// The engine's code decides the result and the status. Code 1 gives status 1, or 3 when Japanese
// is left in the answer; 5 still succeeds with status 2; 2 and 3 give S_FALSE with -1 and -2; 0
// and 9 raise an error with status 0. A full stop is added unless the text is empty or already
// ends its sentence, as "Who runs?" does.
TEST(TranslationEngineClass, StatusesAndErrorsOfATranslation) {
  EngineScript* s = UseEngine();
  auto engine = TZTranslationEngine::create();
  const struct {
    const char* english;
    int16_t code;
    HRESULT hr;
    int16_t status;
    const char* result;
  } cases[] = {
      {"He runs", 1, S_OK, 1, "He runs."}, {"Who runs?", 1, S_OK, 1, "Who runs?"},
      {"He 走る", 1, S_OK, 3, "He 走る."}, {"", 3, S_FALSE, -2, ""},
      {"x", 2, S_FALSE, -1, "x."},         {"x", 5, S_OK, 2, "x."},
      {"", 0, DISP_E_EXCEPTION, 0, ""},    {"", 9, DISP_E_EXCEPTION, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    s->result = Sjis(c.english);
    s->code = c.code;
    Bstr out;
    EXPECT_EQ(engine->Translate(Bstr::FromUtf8("走る").Get(), out.Receive()), c.hr);
    EXPECT_EQ(out.ToUtf8(), c.result);
    // No case expects -9, so a GetErrorID that leaves its argument untouched is noticed. The same
    // engine object serves every case, so each translation must replace the status of the one
    // before.
    int16_t id = -9;
    engine->GetErrorID(&id);
    EXPECT_EQ(id, c.status);
    if (c.hr == DISP_E_EXCEPTION) {
      EXPECT_EQ(ErrorText(), "CTranslationEngine::Translate()");
    }
  }

  // The engine object made earlier now meets the bare library, because it works through the shared
  // binding. Each method must report the missing entry point under its own name.
  UseEngine(true);
  Bstr out;
  EXPECT_EQ(engine->TranslateWord(Bstr::FromUtf8("走る").Get(), out.Receive()), DISP_E_EXCEPTION);
  EXPECT_EQ(ErrorText(), "CTranslationEngine::TranslateWord()");
  EXPECT_EQ(engine->Interrupt(), DISP_E_EXCEPTION);
  EXPECT_EQ(ErrorText(), "CTranslationEngine::Interrupt()");
  int16_t a = 0, b = 0;
  EXPECT_EQ(engine->AlternateWord(0, &a, &b), DISP_E_EXCEPTION);
  EXPECT_EQ(engine->SetAlternateWord(Bstr::FromUtf8("x").Get()), DISP_E_EXCEPTION);
  EXPECT_EQ(ErrorText(), "CTranslationEngine::SetAlternateWord()");
}

// A window of this thread that counts the client's message.
int gReceived = 0;
// RegisterWindowMessage returns the same number for the same name, so this procedure and the test
// agree on the message without sharing a variable. Everything else goes to the default handling.
win::LRESULT CountingProc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
  if (m == win::RegisterWindowMessage("ServerLogicTest_Done")) {
    ++gReceived;
    return 0;
  }
  return win::DefWindowProc(h, m, w, l);
}

// PeekMessage does not wait, so this returns as soon as the thread's queue is empty. Messages
// posted while it runs are handled too.
void PumpAll() {
  win::MSG m;
  while (win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) win::DispatchMessage(&m);
}

// The job runs through this thread's message loop, so nothing is translated until the test pumps.
// The inner block lets the COM object go before CoUninitialize is called.
TEST(AsyncTranslationClass, OneJobAtATimeAndOneMessageForIt) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    EngineScript* s = UseEngine();
    s->result = "done";
    win::RegisterClass("ServerLogicTestClient", &CountingProc);
    win::HWND client = win::CreateWindowEx("ServerLogicTestClient", "client");
    const auto message = static_cast<LONG>(win::RegisterWindowMessage("ServerLogicTest_Done"));
    const auto handle = static_cast<LONG>(win::toLong(client));
    auto async = TZAsyncTranslation::create();
    const Bstr text = Bstr::FromUtf8("走る");
    // The job is carried by a window of the class's own, which InitializeAsyncTranslation creates.
    // Before that, the request is turned down with S_FALSE and not treated as an error.
    EXPECT_EQ(async->AsyncTranslate(text.Get(), handle, message), S_FALSE) << "no window yet";
    ASSERT_EQ(async->InitializeAsyncTranslation(), S_OK);
    EXPECT_NE(win::FindWindow("", "TZAsyncTranslation"), win::HWND_NULL);
    // A client handle of 0 leaves nobody to send the message to, and that is an error with a
    // description. Neither this call nor the next may leave a job pending, or the S_OK expected
    // below would not come.
    EXPECT_EQ(async->AsyncTranslate(text.Get(), 0, message), DISP_E_EXCEPTION);
    EXPECT_EQ(ErrorText(), "AsyncTranslation::AsyncTranslate()");
    EXPECT_EQ(async->AsyncTranslate(Bstr::FromUtf8("").Get(), handle, message), S_FALSE);
    gReceived = 0;
    // Kept to show that AsyncTranslate only queues the work: if it translated at once, the
    // generation would differ right after the call.
    const auto before = serverState().binding.ActiveGeneration();
    ASSERT_EQ(async->AsyncTranslate(text.Get(), handle, message), S_OK);
    EXPECT_EQ(async->AsyncTranslate(text.Get(), handle, message), S_FALSE) << "one job is pending";
    EXPECT_EQ(serverState().binding.ActiveGeneration(), before) << "the job waits for the loop";
    // The first round runs the job and delivers its message. The second would bring out a surplus
    // message, so the count of exactly 1 means something.
    PumpAll();
    PumpAll();
    EXPECT_EQ(gReceived, 1);
    EXPECT_EQ(serverState().binding.ActiveResult(), "done.");
    // Finishing a job has to clear the pending mark, or this request would be refused as the
    // second one above was.
    EXPECT_EQ(async->AsyncTranslate(text.Get(), handle, message), S_OK) << "the next job may come";
    PumpAll();
    PumpAll();
    EXPECT_EQ(gReceived, 2);
    win::DestroyWindow(client);
  }
  CoUninitialize();
}

}  // namespace
