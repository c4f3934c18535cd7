// The engine's word services through its IAlternateWord and ISentenceEndFinder faces, over a
// fixture system dictionary named by the engine's preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dictc/fixture_dictionary.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/server/alternates/alternate_words_service.h"
#include "engine/server/alternates/sentence_end_finder.h"
#include "engine/server/engine/translation_engine.h"
#include "engine/server/memory/memory_translation_source.h"
#include "engine/server/preferences/translation_preferences.h"
#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"
#include "platform/text/testing/sjis_literal.h"

namespace ej {
namespace {

using namespace platform::com;
namespace fs = std::filesystem;

// The order of the equivalents matters to the tests: 書く and 読む are chosen by the indexes 0 and 1,
// and ひかり stands before 光 so that a reordered answer shows. The kind in the header line is the
// dictionary id the tests expect back.
constexpr const char* kLexicon =
    "@dict kind=1 stamp=\n"
    "light\n"
    "  N  t=@sb.\n"
    "    = ひかり :N\n"
    "    = 光 :N\n"
    "write\n"
    "  VT01  t=@trans.\n"
    "    = 書く :VCk\n"
    "    = 読む :VCm\n";

// The name must be a symbol of the grammar, because the result of the lookup is dereferenced
// without a test.
std::uint32_t SymbolCode(const char* name) { return GrammarSymbolCode(*FindGrammarSymbol(name)); }

// Copies the strings out of the array and leaves the array to its VARIANT. SafeArrayGetElement
// allocates a new BSTR for each element, so each one is freed here.
std::vector<std::u16string> Strings(const VARIANT& v) {
  std::vector<std::u16string> out;
  EXPECT_EQ(v.vt, VT_ARRAY | VT_BSTR);
  // An empty vector with lower bound 0 has the upper bound -1, so the loop is skipped; the same
  // holds if the bound can't be read.
  LONG upper = -1;
  SafeArrayGetUBound(v.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    BSTR s = nullptr;
    SafeArrayGetElement(v.parray, &i, &s);
    out.emplace_back(s ? s : u"", SysStringLen(s));
    SysFreeString(s);
  }
  return out;
}

// The counterpart of Strings for VT_UI4 elements, which are copied by value and need no freeing.
std::vector<std::uint32_t> Numbers(const VARIANT& v) {
  std::vector<std::uint32_t> out;
  EXPECT_EQ(v.vt, VT_ARRAY | VT_UI4);
  LONG upper = -1;
  SafeArrayGetUBound(v.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    std::uint32_t n = 0;
    SafeArrayGetElement(v.parray, &i, &n);
    out.push_back(n);
  }
  return out;
}

// Gives each test a freshly compiled dictionary in a temporary folder, and helpers that build an
// engine over it and call its word services.
class WordServices : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("vzcore-alternates-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const auto bytes = dictc::testing::CompileOrFail(kLexicon);
    // The stream closes at the end of SetUp, so the dictionary is completely written before a test
    // opens it.
    std::ofstream out(dir_ / "System.VLZs", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A null name gives an engine without stored preferences; a name with no file behind it gives
  // preferences that point to a missing dictionary.
  ComPtr<TranslationEngine> Engine(const char* dictionary = "System.VLZs") {
    auto engine = TranslationEngine::create();
    if (dictionary) {
      auto prefs = TranslationPreferences::create();
      const std::string url = "file:///" + (dir_ / dictionary).string();
      prefs->SetPreference(Bstr::FromUtf8("Dictionary_0").Get(), Bstr::FromUtf8(url).Get());
      engine->SetPreferences(prefs.as<IUnknown>().get());
    }
    return engine;
  }

  struct Arrays {
    HRESULT hr;
    Variant texts, poses, lengths, ids;
  };
  static std::unique_ptr<Arrays> Alternates(IAlternateWord* words, const char* src, const char* trg,
                                            UINT trgPOS, UINT srcPOS = SymbolCode("N"),
                                            UINT dictWordLen = 0xFFFF) {
    auto a = std::make_unique<Arrays>();
    // The temporary strings live until the end of this full expression, so their pointers stay
    // valid during the call.
    a->hr = words->GenerateAlternateWords(Bstr::FromUtf8(src).Get(), srcPOS, Bstr::FromUtf8(trg).Get(),
                                          trgPOS, dictWordLen, &a->texts, &a->poses, &a->lengths, &a->ids);
    return a;
  }

  // Builds a new source over the whole text for each call, because a search uses up what it reads;
  // only the start position carries over from one call to the next.
  static HRESULT FindEnd(ISentenceEndFinder* finder, const char* text, INT from, INT* end) {
    auto source = MemoryTranslationSource::create();
    const std::string bytes = Sjis(text);
    source->SpecifySourceText(static_cast<INT>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
    return finder->FindNextEnd(source.as<IDispatch>().get(), from, end);
  }

  fs::path dir_;
};

TEST_F(WordServices, AlternateWordsComeAsFourParallelArrays) {
  auto engine = Engine();
  auto words = engine.as<IAlternateWord>();
  auto a = Alternates(words.get(), "light", "光", 0);
  ASSERT_EQ(a->hr, S_OK);
  // 光, the word passed as the target, comes first although the lexicon lists ひかり before it.
  EXPECT_EQ(Strings(a->texts), (std::vector<std::u16string>{u"光", u"ひかり"}));
  EXPECT_EQ(Numbers(a->poses), (std::vector<std::uint32_t>{47, 47}));  // the form class of :N
  // The service reports 0 for each alternative's length, whatever the request passed, here 0xFFFF.
  EXPECT_EQ(Numbers(a->lengths), (std::vector<std::uint32_t>{0, 0}));
  EXPECT_EQ(Numbers(a->ids), (std::vector<std::uint32_t>{1, 1}));

  // Class byte 2 and an unknown word: four empty arrays, and success.
  std::unique_ptr<Arrays> empty[] = {Alternates(words.get(), "light", "光", 0x0402),
                                     Alternates(words.get(), "pear", "光", 0)};
  for (const auto& b : empty) {
    ASSERT_EQ(b->hr, S_OK);
    EXPECT_TRUE(Strings(b->texts).empty());
    EXPECT_TRUE(Numbers(b->poses).empty());
    EXPECT_TRUE(Numbers(b->lengths).empty());
    EXPECT_TRUE(Numbers(b->ids).empty());
  }
}

// HandOver clears each VARIANT before it writes the new type and array. Overwriting the fields
// alone would lose the only pointer to the old string.
TEST_F(WordServices, OutVariantsAreClearedBeforeTheyReceiveTheirArrays) {
  auto engine = Engine();
  auto words = engine.as<IAlternateWord>();
  Variant texts, poses, lengths, ids;
  texts.vt = VT_BSTR;
  texts.bstrVal = SysAllocString(u"old");  // freed by the call, not leaked (the sanitizer build sees)
  const HRESULT hr =
      words->GenerateAlternateWords(Bstr::FromUtf8("light").Get(), SymbolCode("N"),
                                    Bstr::FromUtf8("光").Get(), 0, 0, &texts, &poses, &lengths, &ids);
  ASSERT_EQ(hr, S_OK);
  EXPECT_EQ(Strings(texts).size(), 2u);
}

// The chosen dictionary word takes the form of the replaced one: with 書いた as the target, index 1
// picks 読む and gives 読んだ. Indexes run from 0 to 1 here, so 2 and -1 are the nearest refused values
// on either side.
TEST_F(WordServices, ChosenInflection) {
  auto engine = Engine();
  auto words = engine.as<IAlternateWord>();
  struct Case {
    const char* target;
    UINT classCode;
    INT chosen;
    HRESULT hr;
    const char16_t* text;
    UINT pos;
  };
  const Case cases[] = {
      {"書いた", 34, 1, S_OK, u"読んだ", 35},  // the list is 書く, 読む
      {"書きました", 34, 1, S_OK, u"読みました", 35}, {"書いた", 34, 0, S_OK, u"書いた", 34},
      {"書いた", 34, 2, E_INVALIDARG, nullptr, 0},  // the number of alternatives
      {"書いた", 34, -1, E_INVALIDARG, nullptr, 0},
  };
  for (const Case& c : cases) {
    BSTR text = reinterpret_cast<BSTR>(1);  // must be overwritten on every way out
    UINT pos = 0, length = 0, id = 0;
    const HRESULT hr = words->GenerateChosenInflection(Bstr::FromUtf8("write").Get(), SymbolCode("VT01"),
                                                       Bstr::FromUtf8(c.target).Get(), c.classCode, 3,
                                                       c.chosen, &text, &pos, &length, &id);
    EXPECT_EQ(hr, c.hr) << c.target << " " << c.chosen;
    // A refused index leaves no string to compare or free, so the case ends here.
    if (c.text == nullptr) {
      EXPECT_EQ(text, nullptr) << c.chosen;
      continue;
    }
    EXPECT_EQ(std::u16string(text, SysStringLen(text)), c.text) << c.target << " " << c.chosen;
    // Only the low byte, which carries the form class, is compared: 34 for 書く and 35 for 読む.
    EXPECT_EQ(pos & 0xFF, c.pos);
    // The length is the 3 that the request passed in, unlike the zeros of the list.
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(id, 1u);
    SysFreeString(text);
  }
}

TEST_F(WordServices, WithoutStoredPreferencesOrWithAMissingDictionaryEveryMethodFails) {
  // The cast gives both list elements the type const char*; a bare nullptr beside a string literal
  // would leave the loop's list type undeducible.
  for (const char* dictionary : {static_cast<const char*>(nullptr), "Gone.VLZs"}) {
    auto engine = Engine(dictionary);
    auto words = engine.as<IAlternateWord>();
    EXPECT_EQ(Alternates(words.get(), "light", "光", 0)->hr, E_FAIL);
    BSTR text = nullptr;
    UINT pos = 0, length = 0, id = 0;
    EXPECT_EQ(
        words->GenerateChosenInflection(Bstr::FromUtf8("write").Get(), 0, Bstr::FromUtf8("書いた").Get(), 34,
                                        3, 0, &text, &pos, &length, &id),
        E_FAIL);
    EXPECT_EQ(text, nullptr);
    INT end = -7;
    EXPECT_EQ(FindEnd(engine.as<ISentenceEndFinder>().get(), "He left.", 0, &end), E_FAIL);
  }
}

// Each result is the next start. The blank after the first sentence belongs to the second: from 8,
// its twelve units give 20. At 20 nothing is left, so the result equals the start, which tells a
// client that the text is finished.
TEST_F(WordServices, FindNextEndChainsOverFreshSources) {
  auto engine = Engine();
  auto finder = engine.as<ISentenceEndFinder>();
  const char* text = "He left. She stayed.";
  INT first = -1;
  ASSERT_EQ(FindEnd(finder.get(), text, 0, &first), S_OK);
  EXPECT_EQ(first, 8);
  INT second = -1;
  ASSERT_EQ(FindEnd(finder.get(), text, first, &second), S_OK);
  EXPECT_EQ(second, 20);
  INT atEnd = -1;
  ASSERT_EQ(FindEnd(finder.get(), text, second, &atEnd), S_OK);
  EXPECT_EQ(atEnd, second);
  // Japanese text counts in UTF-16 units.
  INT japanese = -1;
  ASSERT_EQ(FindEnd(finder.get(), "光が. Next.", 0, &japanese), S_OK);
  EXPECT_EQ(japanese, 3);
}

// Calls by name with VARIANT arguments, listed in the order of the method's parameters.
TEST_F(WordServices, LateBoundAsAScriptCallsThem) {
  auto engine = Engine();
  auto words = engine.as<IAlternateWord>();
  Variant texts, poses, lengths, ids;
  Variant args[9];
  args[0] = Variant::fromString(u"light");
  args[1].vt = VT_UI4;
  args[1].ulVal = SymbolCode("N");
  args[2] = Variant::fromString(u"光");
  args[3].vt = VT_UI4;
  args[4].vt = VT_UI4;
  Variant* outs[] = {&texts, &poses, &lengths, &ids};
  for (int i = 0; i < 4; ++i) {
    // Each out argument only points to one of the local variants, which receive the arrays and own
    // them afterwards.
    args[5 + i].vt = VT_BYREF | VT_VARIANT;
    args[5 + i].pvarVal = outs[i];
  }
  DispatchOutcome o =
      callByName(words.get(), u"GenerateAlternateWords", DISPATCH_METHOD, {static_cast<VARIANT*>(args), 9});
  ASSERT_EQ(o.hr, S_OK);
  EXPECT_EQ(Strings(texts), (std::vector<std::u16string>{u"光", u"ひかり"}));
  EXPECT_EQ(Numbers(ids), (std::vector<std::uint32_t>{1, 1}));

  auto source = MemoryTranslationSource::create();
  const std::string text = "He left. She stayed.";
  source->SpecifySourceText(static_cast<INT>(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  Variant find[2];  // the sentence end comes back as the call's result
  find[0].vt = VT_DISPATCH;
  // A VARIANT owns the reference it holds, so the pointer is detached; with get() the temporary
  // would release the same reference too.
  find[0].pdispVal = source.as<IDispatch>().detach();
  find[1] = Variant::fromI4(9);
  o = callByName(engine.as<ISentenceEndFinder>().get(), u"FindNextEnd", DISPATCH_METHOD,
                 {static_cast<VARIANT*>(find), 2});
  ASSERT_EQ(o.hr, S_OK);
  // Starting at 9 skips the blank, and the remaining eleven units lead to 20, the same end as from
  // 8.
  EXPECT_EQ(o.result.lVal, 20);
}

// This engine has no preferences, which alone would give E_FAIL; E_INVALIDARG therefore shows that
// the source is checked first.
TEST_F(WordServices, FindNextEndRefusesANullSourceBeforeReadingPreferences) {
  auto engine = Engine(nullptr);
  INT end = -7;
  EXPECT_EQ(engine->FindNextEnd(nullptr, 0, &end), E_INVALIDARG);
}

TEST_F(WordServices, StreamSourcePassesBytesUnchanged) {
  auto source = MemoryTranslationSource::create();
  const std::string text = Sjis("a\r\n光");
  source->SpecifySourceText(static_cast<INT>(text.size()), reinterpret_cast<const uint8_t*>(text.data()));
  // No translator is attached, so the tokens are stamped by the stream's own factory.
  MyStreamSrc stream(source.as<ITranslationSource>().get());
  std::string bytes;
  for (;;) {
    const Token t = stream.NextToken();
    if (TokenKindOf(t) == tk::EndOfText) break;
    ASSERT_TRUE(IsSingleByteToken(t));
    bytes += static_cast<char>(ByteOf(t));
  }
  EXPECT_EQ(bytes, std::string("a\r\n") + "\x8c\xf5");  // 光 as two bytes of code page 932
  // One letter, two line-end bytes and two bytes for 光; the end token isn't counted.
  EXPECT_EQ(stream.Count(), 5u);
  EXPECT_THROW(MyStreamSrc(nullptr), HResultError);
}

}  // namespace
}  // namespace ej
