// The lexicon compiler: the sample fixture read back through the engine's reader, the
// diagnostics of bad sources, the writer's limits, and the tool's exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dictc/engine_resolver.h"
#include "dictc/fixture_dictionary.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/facilities/word_facilities.h"
#include "engine/dictionary/model/headword_compare.h"

namespace dictc {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SamplePath() { return std::string(QUOREL_DICTC_FIXTURES) + "/core_sample.lex"; }

// Gives the first record of the first entry for word; later entries with the same headword are not
// looked at.
ej::FinePOS_EX FirstReading(const ej::Dictionary_EX& d, const char* word) {
  auto e = d.Lookup(word);
  EXPECT_FALSE(e.AtEnd()) << word;
  return e.Current().FinePOSes().Current();
}

// The expected values restate what the sample lexicon says, so a change there has to be matched
// here. A failure can lie in the parser, the writer or the engine's reader, as the text passes
// through all three.
TEST(LexCompiler, SampleFixtureReadsBackThroughTheEngine) {
  ej::Dictionary_EX d = testing::OpenLexicon(ReadText(SamplePath()));
  EXPECT_EQ(d.KindCode(), 1);

  ej::FinePOS_EX apples = FirstReading(d, "apples");
  EXPECT_EQ(apples.BaseFinePOS().Entry().Headword(), "apple");
  ej::FormStringSet forms;
  apples.Rep()->FormStrings(forms, apples.Position());
  // The same as the first string of the parser's PL_N preset.
  EXPECT_STREQ(forms.field[0].data(), "PPPC1100120M0__");

  ej::FinePOS_EX eat = FirstReading(d, "eat");
  ej::EntryRep_EX& rep = *eat.Rep();
  EXPECT_EQ(rep.POSCode(eat.Position()), *ej::FindGrammarSymbol("VT01"));
  EXPECT_TRUE(rep.FinePOSFlagA(eat.Position()));
  // A probability is stored as its log10 times 2048; 0.5, for instance, gives about -616.51,
  // rounded to -617.
  EXPECT_EQ(rep.PValue(eat.Position(), false), -617);
  EXPECT_EQ(rep.PValue(eat.Position(), true), -3);
  // Pairs of domain and strength; 1 is also the strength the parser gives a domain written without
  // '='.
  EXPECT_EQ(eat.CodePairs(), (ej::CodePairList{{5, 2}, {40, 1}}));
  auto p = eat.Paraphrases();
  ej::Paraphrase_EX taberu = p.Current();
  p.Advance();
  ej::Paraphrase_EX kuu = p.Current();
  // Texts in the dictionary are in code page 932, so the expected bytes are written as escapes.
  EXPECT_EQ(taberu.Text(), "{\x90\x48\x82\xd7}-");
  EXPECT_EQ(rep.ParaphraseValue(taberu.Position()), 1234);
  ej::DomainWordPair pair;
  rep.ParaphraseValuePair(pair, taberu.Position());
  // Domain 1 is bit 0 of the first word, and domain 58 is bit 25 of the second, as 58 - 33 is 25.
  EXPECT_EQ(pair, (ej::DomainWordPair{1u, 1u << 25}));
  EXPECT_EQ(rep.ParaphraseRank(kuu.Position()), 1432);
  EXPECT_EQ(rep.ParaphraseVariant(kuu.Position()), 1);
  EXPECT_TRUE(rep.ParaphrasePreferred(kuu.Position()));
  // Asked of the resolver, so the test does not depend on the number behind the tag.
  EXPECT_EQ(rep.ParaphraseInflectionCode(kuu.Position()), *EngineLexResolver().InflectionCode("VCw"));
  EXPECT_EQ(FirstReading(d, "ate").BaseFinePOS(), eat);

  ej::FinePOS_EX apple = FirstReading(d, "apple");
  ej::SemanticSlot slots[3];
  apple.Rep()->SemanticSlots(slots, apple.Paraphrases().Current().Position());
  EXPECT_FALSE(slots[0].IsEmpty());

  EXPECT_EQ(FirstReading(d, "in").Paraphrases().Current().SecondText(), "ni");
  ej::FinePOS_EX mr = FirstReading(d, "Mr.");
  EXPECT_TRUE(mr.Rep()->CannotEndSent(mr.Position()));
  EXPECT_EQ(mr.Rep()->FinePOSClass(mr.Position()), 1);
  ej::FinePOS_EX look = FirstReading(d, "look forward to");
  EXPECT_TRUE(look.Rep()->FinePOSFlagB(look.Position()));
  EXPECT_TRUE(look.Rep()->FinePOSHidden(look.Position()));
  EXPECT_TRUE(look.Rep()->CannotBeginSent(look.Position()));
  // In a lexicon this headword has to be quoted, since a bare '#' starts a comment.
  EXPECT_EQ(FirstReading(d, "#").Rep()->POSCode(FirstReading(d, "#").Position()), 53);

  auto* gram = d.GetGrammaticalFormWordsInterface();
  ASSERT_NE(gram, nullptr);
  // The parser takes such words from @gramform lines and from headwords that have a
  // grammatical-form record.
  for (const char* w : {"the", "in", "whether"}) EXPECT_TRUE(gram->IsGrammaticalFormWord(w)) << w;
  EXPECT_FALSE(gram->IsGrammaticalFormWord("apple"));
  ASSERT_NE(d.GetAlmightyIdiomInterface(), nullptr);
  // Index 2 belongs to '!' in the parser's string of marks.
  EXPECT_EQ(d.GetAlmightyIdiomInterface()->IdiomList(2).size(), 1u);
}

TEST(LexCompiler, OutputIsDeterministic) {
  std::string text = ReadText(SamplePath());
  EXPECT_EQ(testing::CompileOrFail(text), testing::CompileOrFail(text));
}

// Only the first error is compared, since one bad line may bring others after it. The message is
// matched in part, so the wording around it can change.
TEST(LexCompiler, DiagnosticsNameTheLineAndTheFault) {
  struct Case {
    const char* source;
    int line;
    const char* message;
  } cases[] = {
      {"  N\n", 1, "needs a headword"},
      {"w\n  NOSUCHSYMBOL\n", 2, "unknown grammar symbol"},
      {"w\n  N  t=aaaaaaaaaaaaaaaaaaaaaaaaa\n", 2, "longer than 24 bytes"},
      {"w\n  N  t=@nopreset\n", 2, "unknown form preset"},
      {"w\n  N  t=a/b/c/d\n", 2, "more than three"},
      {"w\n  N  p=1.5\n", 2, "not a probability"},
      {"w\n  N  p=40000\n", 2, "16-bit"},
      {"w\n  N  class=2\n", 2, "class must be"},
      {"w\n  N  bogus\n", 2, "unknown attribute"},
      {"w\n  N\n    = x :NOTAG\n", 3, "unknown form tag"},
      {"w\n  N\n    = x :600\n", 3, "outside 0..511"},
      {"w\n  N\n    = x rank=zz\n", 3, "rank must be"},
      {"w\n  N\n    = x variant=7\n", 3, "variant must be"},
      {"w\n  N\n    domain 59\n", 3, "outside 1..58"},
      {"w\n  N\n    domain music\n", 3, "unknown subject domain"},
      {"w\n  N\n    cf ws\n  V\n", 4, "unknown grammar symbol"},
      {"w\n  N\n   = x\n", 3, "indent must be"},
      {"w\n\t N\n", 2, "tabs"},
      {"\"open\n", 1, "unterminated"},
      {"@dict kind=0\n", 1, "kind must be"},
      {"@nosuch\n", 1, "unknown directive"},
      {"w\n  N\n    = \xff\n", 3, "code page 932 lacks"},
      {"w\n  N\n    = x  sem=\"nonsense words\"\n", 3, "sem:"},
      {"w\n  N\n    what\n", 3, "expected '='"},
  };
  EngineLexResolver resolver;
  for (const auto& c : cases) {
    ParseResult r = ParseLexicon(c.source, resolver);
    ASSERT_FALSE(r.errors.empty()) << c.source;
    EXPECT_EQ(r.errors[0].line, c.line) << c.source;
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos)
        << c.source << ": " << r.errors[0].message;
  }
}

// Builds the models by hand because the parser cannot yield some of them, for example a conjugated
// form of a conjugated form. A number in the expected message is the limit itself: 255 records are
// refused with a message naming 254.
TEST(LexCompiler, WriterRefusesWhatTheFormatCannotHold) {
  auto record = [](int code) {
    FinePosSource r;
    r.pos_code = code;
    return r;
  };
  struct Case {
    const char* what;
    std::function<void(LexiconSource&)> build;
    const char* message;
  } cases[] = {
      {"255 records", [&](LexiconSource& s) { s.entries[0].records.assign(255, record(1)); }, "254"},
      {"64 paraphrases", [&](LexiconSource& s) { s.entries[0].records[0].paraphrases.resize(64); }, "63"},
      {"POS code", [&](LexiconSource& s) { s.entries[0].records[0].pos_code = 40000; }, "POS code"},
      {"inflection",
       [&](LexiconSource& s) {
         s.entries[0].records[0].paraphrases.resize(1);
         s.entries[0].records[0].paraphrases[0].inflection_code = 512;
       },
       "inflection"},
      {"CF of nothing",
       [&](LexiconSource& s) {
         s.entries[0].records[0].base = FinePosRef{5, 0};
       },
       "does not exist"},
      {"CF of a CF",
       [&](LexiconSource& s) {
         // Record 1 as a form of record 0 is allowed; the fault is record 2, whose base is itself
         // a form.
         s.entries[0].records.push_back(record(1));
         s.entries[0].records.push_back(record(1));
         s.entries[0].records[1].base = FinePosRef{0, 0};
         s.entries[0].records[2].base = FinePosRef{0, 1};
       },
       "conjugated form of a conjugated form"},
      {"CF with paraphrases",
       [&](LexiconSource& s) {
         s.entries[0].records.push_back(record(1));
         s.entries[0].records[1].base = FinePosRef{0, 0};
         s.entries[0].records[1].paraphrases.resize(1);
       },
       "no paraphrases"},
      {"empty headword", [&](LexiconSource& s) { s.entries[0].headword.clear(); }, "empty headword"},
      {"256 code pairs", [&](LexiconSource& s) { s.entries[0].records[0].code_pairs.resize(256); }, "255"},
  };
  for (const auto& c : cases) {
    // Starts afresh with one word and one record, so the fault under test is the one that build
    // adds, and builders can index the first record.
    LexiconSource s;
    s.entries.push_back({"word", {record(1)}, 0});
    c.build(s);
    WriteResult r = WriteCompiledDictionary(s, &ej::HeadwordCompare);
    ASSERT_FALSE(r.errors.empty()) << c.what;
    // A refusal must give no bytes at all, not a partial dictionary.
    EXPECT_TRUE(r.bytes.empty()) << c.what;
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos)
        << c.what << ": " << r.errors[0].message;
  }
}

// Neither paraphrase has an id, so the values are derived. The first equals StableParaphraseValue
// of headword, POS code and text; the second has the same inputs and must still differ.
TEST(LexCompiler, DerivedParaphraseValuesAreStableAndDistinctWithinAnEntry) {
  ej::Dictionary_EX d = testing::OpenLexicon("w\n  N\n    = same :N\n    = same :N\n");
  auto p = FirstReading(d, "w").Paraphrases();
  std::int32_t a = p.Current().Rep()->ParaphraseValue(p.Current().Position());
  p.Advance();
  std::int32_t b = p.Current().Rep()->ParaphraseValue(p.Current().Position());
  EXPECT_NE(a, b);
  EXPECT_EQ(static_cast<std::uint32_t>(a), StableParaphraseValue("w", *ej::FindGrammarSymbol("N"), "same"));
}

// Returns the tool's exit code, or -1 if it did not exit normally; 127 means that execv failed.
// The child then leaves through _exit, so the exit handler that removes temporary files does not
// run there and delete files the parent still uses.
int RunTool(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string tool = QUOREL_DICTC_TOOL;
    argv.push_back(tool.data());
    // argv points into these strings, so they must live until execv, and the array must end in a
    // null pointer.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LexCompiler, ToolWritesAFileOnlyWhenTheSourceIsClean) {
  // Made for its unique name; the empty file is removed again so that the tool has to create it.
  std::string out = testing::WriteTempFile({}, ".VLZs");
  ::unlink(out.c_str());
  EXPECT_EQ(RunTool({"-o", out, SamplePath()}), 0);
  std::vector<std::uint8_t> bytes;
  {
    std::ifstream in(out, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The tool must write the same bytes as compiling in this process does.
  EXPECT_EQ(bytes, testing::CompileOrFail(ReadText(SamplePath())));
  std::string bad = testing::WriteTempFile({'w', '\n', ' ', ' ', 'Z', 'Z', 'Z', '\n'}, ".lex");
  // Nothing has created this path, so finding a file there would mean that the tool wrote one
  // despite the error.
  std::string out2 = out + ".bad";
  EXPECT_EQ(RunTool({"-o", out2, bad}), 1);
  EXPECT_NE(::access(out2.c_str(), F_OK), 0);
  EXPECT_EQ(RunTool({}), 2);
  ::unlink(out.c_str());
}

}  // namespace
}  // namespace dictc
