// EDICT lines split into senses, and WordNet read from its own line formats.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "lexicon/edict_entry.h"
#include "lexicon/english_inflection.h"
#include "lexicon/lex_emitter.h"
#include "wordnet_fixture.h"

namespace lexicon {
namespace {

using Strings = std::vector<std::string>;

// The closing (P) marks the whole entry as common and must not turn up among the glosses of the
// last sense. (uk) goes to misc, and the numbers (1) and (2) only separate senses.
TEST(EdictLine, SensesCarryTheirTags) {
  auto e = ParseEdictLine("〇 [ゼロ] /(n) (1) zero/nought/nil/(n) (2) (uk) nothing/zilch/(P)/");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->written, "〇");
  EXPECT_EQ(e->reading, "ゼロ");
  EXPECT_TRUE(e->common);
  ASSERT_EQ(e->senses.size(), 2u);
  EXPECT_EQ(e->senses[0].glosses, (Strings{"zero", "nought", "nil"}));
  EXPECT_EQ(e->senses[1].misc, (Strings{"uk"}));
  EXPECT_EQ(e->senses[1].glosses, (Strings{"nothing", "zilch"}));
}

// The EntL field comes after (P), so both have to be dropped from the end for the glosses to be
// just "word" and "term".
TEST(EdictLine, SequenceNumberOfEdict2LinesIsNoGloss) {
  auto e = ParseEdictLine("語 [ご] /(n) word/term/(P)/EntL1234567X/");
  ASSERT_TRUE(e);
  ASSERT_EQ(e->senses.size(), 1u);
  EXPECT_EQ(e->senses[0].glosses, (Strings{"word", "term"}));
  EXPECT_TRUE(e->common);
}

// The second sense names no part of speech and takes over both tags of the first. (comp) is a
// field, not a part of speech, and the bracketed remarks "(e.g. a door)" and "(a file)" are no
// part of the gloss.
TEST(EdictLine, PartOfSpeechCarriesOverAndFieldsAndQualifiersAreSeparated) {
  auto e = ParseEdictLine("開く [ひらく] /(v5k,vi) (1) to open (e.g. a door)/(2) (comp) to open (a file)/");
  ASSERT_TRUE(e);
  ASSERT_EQ(e->senses.size(), 2u);
  EXPECT_EQ(e->senses[1].pos, (Strings{"v5k", "vi"}));  // carried from sense 1
  EXPECT_EQ(e->senses[1].fields, (Strings{"comp"}));
  EXPECT_EQ(e->senses[0].glosses, (Strings{"to open"}));
  // No (P) field, so the entry is not common.
  EXPECT_FALSE(e->common);
  auto kana = ParseEdictLine("ヽ /(unc) repetition mark in katakana/");
  ASSERT_TRUE(kana);
  // An entry written in kana has no bracketed reading, and the reading stays empty instead of
  // repeating the headword.
  EXPECT_EQ(kana->reading, "");
  EXPECT_EQ(kana->senses[0].pos, (Strings{"unc"}));
}

// Each line breaks one rule: empty, no slash at all, an unclosed reading, no slash before the
// gloss, an unclosed parenthesis, nothing but the (P) mark, and no headword.
TEST(EdictLine, LinesThatAreNoEntryGiveNothing) {
  for (const char* line : {"", "no-gloss-fields", "語 [ご /(n) word/", "語 [ご] (n) word",
                           "語 [ご] /(n) word (open/", "語 [ご] /(P)/", " /(n) x/"})
    EXPECT_FALSE(ParseEdictLine(line)) << line;
  // The length is given because a view made from the bare literal would stop at the NUL: 3 bytes
  // of 語, the NUL and 17 more make 21.
  EXPECT_FALSE(ParseEdictLine(std::string_view("語\0 [ご] /(n) word/", 21)));
  // A control character inside the headword is refused as well, here a tab.
  EXPECT_FALSE(ParseEdictLine("語\t語 [ご] /(n) word/"));
}

// Lookups accept a space for the underscore and capitals for small letters. "pear" stands for the
// unknown word: it has no noun file and neither valency.
TEST(WordNetFixture, LemmasFormsValencyAndClasses) {
  WordNet wn = testing::FixtureWordNet();
  EXPECT_TRUE(wn.Has(WordNetPos::kNoun, "post office"));
  EXPECT_TRUE(wn.Has(WordNetPos::kNoun, "Apple"));
  EXPECT_FALSE(wn.Has(WordNetPos::kVerb, "apple"));
  // Forms come back in the order in which the exception lines list them.
  EXPECT_EQ(wn.Irregular(WordNetPos::kVerb, "eat"), (Strings{"ate", "eaten"}));
  EXPECT_EQ(wn.NounFile("apple"), 13);
  EXPECT_FALSE(wn.NounFile("pear"));
  struct Case {
    const char* verb;
    bool transitive, intransitive;
  } cases[] = {
      {"eat", true, true},     {"open", true, true}, {"go", false, true},
      {"depend", false, true}, {"lie", false, true},  // frame 8 belongs to the synset's second word only
      {"pear", false, false}};
  for (const Case& c : cases) {
    VerbValency v = wn.Valency(c.verb);
    EXPECT_EQ(v.transitive, c.transitive) << c.verb;
    EXPECT_EQ(v.intransitive, c.intransitive) << c.verb;
  }
}

// A small noun hierarchy in data.noun's format: violin up to musical_instrument, sister up to
// relative, with an instance pointer, a verb pointer that is no hypernym, and a cycle.
WordNet HierarchyWordNet() {
  // Filled through the Add methods with text, so no files are needed; the index and data lines can
  // be added in either order, as they meet only at lookup.
  WordNet wn;
  wn.AddIndex(WordNetPos::kNoun,
              "violin n 1 1 @ 1 0 00000010\n"
              "sister n 1 1 @ 1 0 00000040\n"
              "tennis n 1 1 @ 1 0 00000070\n"
              "loop n 1 1 @ 1 0 00000090\n");
  // Offsets are read as decimal despite their leading zeros, so 00000010 is synset 10. The second
  // field is the file number that NounIsA compares: 06 for the instruments, 18 for the relatives.
  wn.AddData(
      WordNetPos::kNoun,
      "00000010 06 n 02 violin 0 fiddle 0 002 @ 00000020 n 0000 + 01234567 v 0101 | a bowed instrument\n"
      "00000020 06 n 01 stringed_instrument 0 001 @ 00000030 n 0000 | strings\n"
      "00000030 06 n 01 musical_instrument 0 001 @ 00000100 n 0000 | any device that makes music\n"
      "00000040 18 n 02 sister 0 sis 0 001 @ 00000050 n 0000 | a female sibling\n"
      "00000050 18 n 01 sibling 0 001 @i 00000060 n 0000 | a brother or sister\n"
      "00000060 18 n 02 relative 0 relation 0 000 | a person related by blood or marriage\n"
      "00000070 04 n 01 tennis 0 001 @ 00000080 n 0000 | a game with rackets\n"
      "00000080 06 n 01 sport 0 000 | not the activity: another file\n"
      "00000090 06 n 01 loop 0 001 @ 00000095 n 0000 | a cycle\n"
      "00000095 06 n 01 ring 0 001 @ 00000090 n 0000 | back to loop\n"
      "00000100 06 n 01 device 0 000 | an instrumentality\n");
  // Gives the target of violin's "+" pointer a real synset in file 36. It lies in the verb table,
  // which NounIsA does not search, so the "play" case must fail.
  wn.AddIndex(WordNetPos::kVerb, "play v 1 0 1 0 01234567\n");
  wn.AddData(WordNetPos::kVerb, "01234567 36 v 01 play 0 000 01 + 08 00 | play music\n");
  return wn;
}

TEST(WordNetHierarchy, NounIsAFollowsHypernymsWithinTheAnchorsFile) {
  const WordNet wn = HierarchyWordNet();
  // The offset 00000010 as a number, and 0 for a noun the index lacks.
  EXPECT_EQ(wn.FirstNounSynset("violin"), 10u);
  EXPECT_EQ(wn.FirstNounSynset("cello"), 0u);
  struct Case {
    const char* noun;
    const char* anchor;
    int file;
    bool isA;
  } cases[] = {
      {"violin", "musical_instrument", 6, true},
      {"violin", "violin", 6, true},               // a synset is its own ancestor
      {"violin", "device", 6, true},               // several levels up
      {"violin", "musical_instrument", 4, false},  // the anchor's file must agree
      {"violin", "play", 36, false},               // a verb pointer is no hypernym
      {"sister", "relative", 18, true},            // through an instance hypernym
      {"sister", "musical_instrument", 6, false},
      {"tennis", "sport", 4, false},  // "sport" here is an artifact, not the activity
      {"tennis", "sport", 6, true},
      {"loop", "relative", 18, false},            // a cycle ends
      {"cello", "musical_instrument", 6, false},  // no such noun
  };
  // The walk starts at the noun's first synset. For "loop" it goes 90, 95 and back to 90, which
  // has been seen, so the list runs empty and the answer is false. "cello" starts at 0, where no
  // synset exists.
  for (const Case& c : cases)
    EXPECT_EQ(wn.NounIsA(wn.FirstNounSynset(c.noun), c.anchor, c.file), c.isA) << c.noun << " " << c.anchor;
}

TEST(WordNetHierarchy, NounParaphrasesCarryTheFinerClassesOfTheirSense) {
  const WordNet wn = HierarchyWordNet();
  // Builds a common noun candidate whose file and synset say which sense it renders; zeros mean
  // that the sense is unknown.
  auto noun = [](const char* text, int file, std::uint32_t synset) {
    Candidate c;
    c.japanese = {text, "N"};
    c.common = true;
    c.nounFile = file;
    c.nounSynset = synset;
    return c;
  };
  EnglishLexicon lexicon;
  // The sense a paraphrase renders decides; one of unknown sense takes the word's first.
  lexicon["violin"].readings[Family::kNoun].candidates = {noun("バイオリン", 6, 10), noun("提琴", 0, 0)};
  lexicon["sister"].readings[Family::kNoun].candidates = {noun("姉", 18, 40)};
  lexicon["tennis"].readings[Family::kNoun].candidates = {noun("テニス", 4, 70)};
  std::ostringstream out;
  // The empty CoreCoverage defines no words, so none of the three nouns is left out of the output.
  EmitLexicon(lexicon, wn, CoreCoverage{}, out);
  const std::string lex = out.str();
  // violin reaches musical_instrument in file 6 and sister reaches relative in file 18, which
  // gives the finer classes. tennis gets only "act", since the "sport" above it is in file 6 and
  // not 4. 提琴 has no synset of its own but is still an instrument, through violin's first sense.
  struct Case {
    const char* line;
  } cases[] = {
      {"= バイオリン :N sem=\"N artifact instrument\"\n"},
      {"= 提琴 :N rank=-617 sem=\"N artifact instrument\"\n"},
      {"= 姉 :N sem=\"N human kin\"\n"},
      {"= テニス :N sem=\"N act\"\n"},
  };
  for (const Case& c : cases) EXPECT_NE(lex.find(c.line), std::string::npos) << c.line << "\n" << lex;
}

TEST(EnglishInflection, RegularAndIrregularForms) {
  WordNet wn = testing::FixtureWordNet();
  // The regular endings -s, -es and -ies stand beside the irregular "children", and a phrase takes
  // the plural on its last word.
  struct NounCase {
    const char* noun;
    const char* plural;
  } nouns[] = {{"apple", "apples"},   {"box", "boxes"},      {"city", "cities"},
               {"day", "days"},       {"child", "children"}, {"post office", "post offices"},
               {"church", "churches"}};
  for (const auto& c : nouns) EXPECT_EQ(NounPlural(wn, c.noun), c.plural) << c.noun;
  // An empty participle means that it does not differ from the past, as in "stopped". In a phrase
  // like "look up" the first word inflects, and "singeing" keeps its e, which sets it apart from
  // "singing".
  struct VerbCase {
    const char* verb;
    const char *third, *past, *participle, *gerund;
  } verbs[] = {
      {"eat", "eats", "ate", "eaten", "eating"},
      {"go", "goes", "went", "gone", "going"},
      {"lie", "lies", "lay", "lain", "lying"},
      {"stop", "stops", "stopped", "", "stopping"},
      {"cry", "cries", "cried", "", "crying"},
      {"bake", "bakes", "baked", "", "baking"},
      {"sing", "sings", "sang", "sung", "singing"},
      {"singe", "singes", "singed", "", "singeing"},
      {"look up", "looks up", "looked up", "", "looking up"},
      {"begin", "begins", "began", "begun", "beginning"},
  };
  for (const auto& c : verbs) {
    VerbForms f = InflectVerb(wn, c.verb);
    EXPECT_EQ(f.third, c.third) << c.verb;
    EXPECT_EQ(f.past, c.past) << c.verb;
    EXPECT_EQ(f.participle, c.participle) << c.verb;
    EXPECT_EQ(f.gerund, c.gerund) << c.verb;
  }
  // Added here because the comparison of "good" needs irregular forms. The lines run from form to
  // base, and the comparative comes first for each adjective, matching the order in which
  // Irregular returns them.
  wn.AddExceptions(WordNetPos::kAdj, "better good\nbest good\nbigger big\nbiggest big\n");
  // The endings vary with the spelling: "nice" and "free" add only -r and -st, "heavy" turns its y
  // into i, "gray" keeps it, and "big" doubles its consonant.
  struct AdjectiveCase {
    const char* adjective;
    const char *comparative, *superlative;  // "" for more and most
  } adjectives[] = {
      {"tall", "taller", "tallest"},
      {"nice", "nicer", "nicest"},
      {"heavy", "heavier", "heaviest"},
      {"big", "bigger", "biggest"},
      {"good", "better", "best"},
      {"narrow", "narrower", "narrowest"},
      {"simple", "simpler", "simplest"},
      {"clever", "cleverer", "cleverest"},
      {"gray", "grayer", "grayest"},
      {"free", "freer", "freest"},
      {"beautiful", "", ""},
      {"famous", "", ""},
      {"whole", "", ""},
      {"post office", "", ""},
      {"Japanese", "", ""},
  };
  for (const auto& c : adjectives) {
    AdjectiveForms f = CompareAdjective(wn, c.adjective);
    EXPECT_EQ(f.comparative, c.comparative) << c.adjective;
    EXPECT_EQ(f.superlative, c.superlative) << c.adjective;
  }
}

}  // namespace
}  // namespace lexicon
