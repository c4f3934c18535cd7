// Lookup, prefix lookup and the search cache of compiled dictionaries built by the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictc/fixture_dictionary.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/generic_iterator_reps.h"

namespace ej {
namespace {

using dictc::testing::Headwords;
using dictc::testing::OpenLexicon;

constexpr const char* kLexicon = R"(
apple
  N  t=@sb.
    = りんご :N
application
  N
    = 応用 :N
apply
  VT01
    = 適用する :Vsu
look
  VT01
    = 見る :VV
look after
  VT01
    = 世話をする :Vsu
look forward to
  VT01
    = 楽しみに待つ :VCt
bank
  N
    = 銀行 :N
"bank"
  VT01
    = 預金する :Vsu
zebra
  N
    = シマウマ :N
)";

struct Longer : MaybeAnyLongerCallback {
  int calls = 0;
  void MaybeAnyLonger() override { ++calls; }
};

TEST(CompiledLookup, ExactLookupFoldsAsciiCase) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  struct Case {
    const char* key;
    std::vector<std::string> found;
  } cases[] = {
      {"apple", {"apple"}},
      {"APPLE", {"apple"}},
      {"ApPlE", {"apple"}},
      {"Look Forward To", {"look forward to"}},
      {"appl", {}},
      {"apples", {}},
      {"", {}},
      {"zebra", {"zebra"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Headwords(d.Lookup(c.key)), c.found) << c.key;
}

TEST(CompiledLookup, DoubleByteTrailBytesCompareExactly) {
  // 0x82 0x60 is full-width A, 0x82 0x81 full-width a: folding must not touch trail bytes.
  Dictionary_EX d = OpenLexicon("Ａpple\n  N\n    = x :N\n");
  EXPECT_EQ(Headwords(d.Lookup("\x82\x60pple")).size(), 1u);
  EXPECT_TRUE(Headwords(d.Lookup("\x82\x81pple")).empty());
  EXPECT_TRUE(Headwords(d.Lookup("\x82\x40pple")).empty());
}

TEST(CompiledLookup, CallbackToldWhenLongerHeadwordsMayExist) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  struct Case {
    const char* key;
    int calls;
    std::size_t entries;
  } cases[] = {
      {"look forward", 1, 0},  // no entry, but "look forward to" begins with it
      {"look", 1, 1},          // an entry: the callback is always told
      {"appl", 1, 0},         {"zebra", 1, 1}, {"lookup", 0, 0},  // nothing begins with it
      {"zz", 0, 0},                                               // past the last headword
  };
  for (const auto& c : cases) {
    Dictionary_EX fresh = OpenLexicon(kLexicon);
    Longer cb;
    EXPECT_EQ(Headwords(fresh.Lookup(c.key, &cb)).size(), c.entries) << c.key;
    EXPECT_EQ(cb.calls, c.calls) << c.key;
  }
  (void)d;
}

TEST(CompiledLookup, EqualHeadwordsComeBackInIndexOrderThroughAVector) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  ForwardIterator<Entry_EX> two = d.Lookup("bank");
  EXPECT_NE(dynamic_cast<VectorByValueForwardIteratorRep_<Entry_EX>*>(two.rep()), nullptr);
  std::vector<std::int16_t> codes;
  for (; !two.AtEnd(); two.Advance()) {
    ForwardIterator<FinePOS_EX> r = two.Current().FinePOSes();
    codes.push_back(r.Current().Rep()->POSCode(r.Current().Position()));
  }
  // Storage order: the noun was written first.
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0], *FindGrammarSymbol("N"));
  EXPECT_EQ(codes[1], *FindGrammarSymbol("VT01"));

  ForwardIterator<Entry_EX> one = d.Lookup("zebra");
  EXPECT_NE(dynamic_cast<SingleEltForwardIteratorRep_<Entry_EX>*>(one.rep()), nullptr);
}

TEST(CompiledLookup, KeysTooLongFindNothing) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  Longer cb;
  EXPECT_TRUE(d.Lookup(std::string(256, 'a'), &cb).AtEnd());
  EXPECT_EQ(cb.calls, 0);
  // The rep itself refuses keys of 1,024 bytes or more without reading past its buffer.
  std::string huge(5000, 'a');
  EXPECT_TRUE(d.GetRep()->Lookup(huge.data(), huge.size(), &cb).AtEnd());
  EXPECT_TRUE(d.GetRep()->LookupPrefix(huge).AtEnd());
  EXPECT_EQ(cb.calls, 0);
}

TEST(CompiledLookup, PrefixLookupInHeadwordOrder) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  struct Case {
    const char* key;
    std::vector<std::string> found;
  } cases[] = {
      {"app", {"apple", "application", "apply"}},
      {"APPL", {"apple", "application", "apply"}},
      {"look ", {"look after", "look forward to"}},
      {"ban", {"bank", "bank"}},
      {"zebra", {"zebra"}},
      {"zebras", {}},
      {"b", {"bank", "bank"}},
      {"c", {}},
      {"zz", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Headwords(d.LookupPrefix(c.key)), c.found) << c.key;
}

TEST(CompiledLookup, PrefixIteratorCopiesKeepTheirPlace) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  ForwardIterator<Entry_EX> it = d.LookupPrefix("app");
  ForwardIterator<Entry_EX> copy = it;
  it.Advance();
  EXPECT_EQ(copy.Current().Headword(), "apple");
  EXPECT_EQ(it.Current().Headword(), "application");
  EXPECT_FALSE(it == copy);
}

// A run of lookups through one rep (so through its cache) must answer exactly as fresh reps do.
TEST(CompiledLookup, SearchCacheGivesTheSameAnswersAsFreshSearches) {
  Dictionary_EX cached = OpenLexicon(kLexicon);
  const char* keys[] = {"look",
                        "look forward",
                        "look forward to",
                        "look forward to it",
                        "look after",
                        "look",
                        "apple",
                        "apple pie",
                        "applications",
                        "appl",
                        "apply",
                        "zebra",
                        "zebra crossing",
                        "a",
                        "ap",
                        "app",
                        "LOOK",
                        "LOOK AFTER",
                        "look afterwards",
                        "bank",
                        "bank holiday"};
  for (const char* key : keys) {
    Dictionary_EX fresh = OpenLexicon(kLexicon);
    Longer a, b;
    EXPECT_EQ(Headwords(cached.Lookup(key, &a)), Headwords(fresh.Lookup(key, &b))) << key;
    EXPECT_EQ(a.calls, b.calls) << key;
    EXPECT_EQ(Headwords(cached.LookupPrefix(key)), Headwords(fresh.LookupPrefix(key))) << key;
  }
}

// What a lookup of a key found: the headwords, and how often the callback heard of longer keys.
struct Answer {
  std::vector<std::string> headwords;
  int longerCalls = 0;
};

Answer Ask(Dictionary_EX& d, const char* key) {
  Longer longer;
  Answer answer;
  answer.headwords = Headwords(d.Lookup(key, &longer));
  answer.longerCalls = longer.calls;
  return answer;
}

void ExpectAnswer(Dictionary_EX& d, const char* key, const Answer& first) {
  const Answer again = Ask(d, key);
  EXPECT_EQ(again.headwords, first.headwords) << key;
  EXPECT_EQ(again.longerCalls, first.longerCalls) << key;
}

// Keys asked again (in another order, with and without a callback) get the answers of their first
// asking, each time in entries of their own.
TEST(CompiledLookup, KeysAskedAgainGetTheSameAnswersInNewEntries) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  const char* keys[] = {"look", "look forward to", "LOOK", "appl", "zebra", "zebrazzz", "zzz", "apple", "a"};
  std::vector<Answer> first;
  for (const char* key : keys) first.push_back(Ask(d, key));
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = std::size(keys); i-- > 0;) {
      ExpectAnswer(d, keys[i], first[i]);
      EXPECT_EQ(Headwords(d.Lookup(keys[i])), first[i].headwords) << keys[i];
    }
  }
  ForwardIterator<Entry_EX> once = d.Lookup("apple");
  ForwardIterator<Entry_EX> again = d.Lookup("apple");
  ASSERT_FALSE(once.AtEnd());
  ASSERT_FALSE(again.AtEnd());
  EXPECT_NE(once.Current().Rep(), again.Current().Rep());
}

// The kept answers are dropped once there are many; keys asked after that (the dropped ones, and
// longer keys scanned on from a place kept before) are answered as at first.
TEST(CompiledLookup, AnswersStayTheSameOnceTheKeptOnesAreDropped) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  const char* keys[] = {"look", "look forward to", "look after", "appl", "apple", "zebrazzz", "a"};
  std::vector<Answer> first;
  for (const char* key : keys) first.push_back(Ask(d, key));
  for (int i = 0; i < (1 << 17); ++i) d.Lookup("m" + std::to_string(i));
  for (std::size_t i = 0; i < std::size(keys); ++i) ExpectAnswer(d, keys[i], first[i]);
  // Long keys are dropped long before their count alone would drop them.
  auto* rep = dynamic_cast<DictionaryRep_EX_40Compiled*>(d.GetRep());
  ASSERT_NE(rep, nullptr);
  for (int i = 0; i < 30000; ++i) {
    d.Lookup(std::string(1000, 'q') + std::to_string(i));
    ASSERT_LT(rep->KeptLookupCount(), 20000u);
  }
  for (std::size_t i = 0; i < std::size(keys); ++i) ExpectAnswer(d, keys[i], first[i]);
}

TEST(CompiledLookup, SearchCacheRemembersKeyAndPlace) {
  Dictionary_EX d = OpenLexicon(kLexicon);
  auto* rep = dynamic_cast<DictionaryRep_EX_40Compiled*>(d.GetRep());
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(rep->CachedPlace(), 0u);
  d.Lookup("look");
  EXPECT_EQ(rep->CachedKey(), "look");
  std::uint32_t look = rep->CachedPlace();
  EXPECT_STREQ(rep->IndexHeadword(look), "look");
  // A longer key scans forward from the cached place.
  d.Lookup("look forward to");
  EXPECT_EQ(rep->CachedKey(), "look forward to");
  EXPECT_STREQ(rep->IndexHeadword(rep->CachedPlace()), "look forward to");
  EXPECT_GT(rep->CachedPlace(), look);
  // A scan that runs off the end leaves the cache as it was.
  d.Lookup("zebra");
  std::uint32_t zebra = rep->CachedPlace();
  EXPECT_TRUE(d.Lookup("zebrazzz").AtEnd());
  EXPECT_EQ(rep->CachedKey(), "zebra");
  EXPECT_EQ(rep->CachedPlace(), zebra);
}

}  // namespace
}  // namespace ej
