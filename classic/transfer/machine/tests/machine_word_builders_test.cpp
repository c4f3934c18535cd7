// English word forms, joins, number texts, full-width conversions and the shape tests.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"
#include "classic/transfer/machine/word_forms.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Full-width EUC-JP of an ASCII text; a blank becomes the full-width space, "'" the apostrophe.
std::string Fw(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    if (c == ' ') {
      out += "\xa1\xa1";
    } else if (c == '\'') {
      out += "\xa1\xc7";
    } else if (c == ',') {
      out += "\xa1\xa4";
    } else if (c == '-') {
      out += "\xa1\xdd";
    } else {
      // Adding 0x80 to the ASCII code gives the second byte: '1' (0x31) becomes A3 B1 and 'a'
      // (0x61) becomes A3 E1. This suits letters and digits; punctuation needs a branch of its own
      // above.
      out += static_cast<char>(0xA3);
      out += static_cast<char>(static_cast<unsigned char>(c) + 0x80);
    }
  }
  return out;
}

// Puts the quotes on without escaping anything inside, so the texts passed here hold no double
// quote.
std::string Q(const std::string& text) { return "\"" + text + "\""; }

// Start of a rule that works on a node. Both targets of the walk name the label own, so the goto
// between them is passed over on either outcome and the instruction under test comes right after
// the label.
constexpr char kOwnNode[] = " walk r0 0 0 @own @own\n goto first\nown:\n";

struct FormCase {
  // N, V or A; it is spliced into the rule text as it stands, and N also brings in the POS
  // operand.
  char wordClass;
  // Read together with wordClass: S is the third person with V (fly, flies) but the superlative
  // with A (fast, fastest).
  char form;
  // Plain ASCII here and in expected; the test widens both with Fw, so the table stays readable.
  const char* word;
  const char* type;       // "" for none
  // Word numbers count from 1: "1,3" on "box of match" inflects the first and third words and
  // gives "boxes of matches".
  const char* positions;  // "" for none, else comma-separated numbers
  const char* expected;
};

class WordForms : public ::testing::TestWithParam<FormCase> {};

// Each case builds a one-instruction rule and a one-node tree, runs them and reads OUT back from
// the root.
TEST_P(WordForms, FollowTheEndingRules) {
  const FormCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n") + kOwnNode + " word-form " + c.wordClass + " " + c.form +
                     " N r0 IN OUT TYPE" + (c.wordClass == 'N' ? " POS" : "") + " next\n goto first\n"));
  // The names are declared before ReadTree, because the tree text refers to them.
  a.Declare("IN", 'E');
  const std::uint16_t out = a.Declare("OUT", 'E');
  a.Declare("TYPE", 'E');
  a.Declare("POS", 'S');
  std::string tree = "[(IN," + Fw(c.word) + ")";
  // An empty type or position leaves the whole pair out of the tree, so the instruction meets a
  // name without a value and not an empty text.
  if (*c.type) tree += std::string("(TYPE,") + c.type + ")";
  if (*c.positions) tree += std::string("(POS,") + c.positions + ")";
  a.nodes.root = a.ReadTree(tree + "]");
  // 254 is the result when the rule leaves through first; the trace is printed if it does not.
  EXPECT_EQ(a.Run(), 254) << a.diagnostics.TraceText();
  // Comparing with a list of one also catches a second value stored by mistake.
  EXPECT_EQ(a.Values(a.nodes.root, out), std::vector<std::string>{Fw(c.expected)})
      << c.wordClass << c.form << " " << c.word;
}

// The rows sit on the edges of the spelling rules. A lone y has no consonant before it and gives
// ys; hoe and dye keep their e while make drops it; be must not become bing. Form P takes the
// plural first and then the possessive, so lady goes through ladies to ladies', while fish with
// NO_PL gives fish's. An unlisted form letter (N X) returns the word unchanged. An empty type
// leaves go and good as they are for V E and A S, yet V S still turns go into goes.
INSTANTIATE_TEST_SUITE_P(
    Builders, WordForms,
    ::testing::Values(
        FormCase{'N', 'U', "baby", "REGULAR", "", "babies"}, FormCase{'N', 'U', "day", "REGULAR", "", "days"},
        FormCase{'N', 'U', "knife", "REGULAR", "", "knives"},
        FormCase{'N', 'U', "leaf", "REGULAR", "", "leaves"},
        FormCase{'N', 'U', "bus", "REGULAR", "", "buses"},
        FormCase{'N', 'U', "church", "REGULAR", "", "churches"},
        FormCase{'N', 'U', "box", "REGULAR", "", "boxes"}, FormCase{'N', 'U', "y", "REGULAR", "", "ys"},
        FormCase{'N', 'U', "boy", "APOS", "", "boy's"}, FormCase{'N', 'U', "sheep", "NO_PL", "", "sheep"},
        FormCase{'N', 'O', "boys", "", "", "boys'"}, FormCase{'N', 'O', "boy", "", "", "boy's"},
        FormCase{'N', 'P', "lady", "REGULAR", "", "ladies'"},
        FormCase{'N', 'P', "fish", "NO_PL", "", "fish's"},
        FormCase{'N', 'U', "attorney general", "REGULAR", "1", "attorneys general"},
        FormCase{'N', 'U', "box of match", "REGULAR", "1,3", "boxes of matches"},
        FormCase{'N', 'X', "box", "REGULAR", "", "box"}, FormCase{'V', 'E', "try", "REGULAR", "", "tried"},
        FormCase{'V', 'E', "bake", "REGULAR", "", "baked"},
        FormCase{'V', 'E', "walk", "REGULAR", "", "walked"},
        FormCase{'V', 'E', "stop", "DOUBLE", "", "stopped"}, FormCase{'V', 'E', "go", "", "", "go"},
        FormCase{'V', 'I', "die", "REGULAR", "", "dying"}, FormCase{'V', 'I', "be", "REGULAR", "", "being"},
        FormCase{'V', 'I', "make", "REGULAR", "", "making"},
        FormCase{'V', 'I', "see", "REGULAR", "", "seeing"},
        FormCase{'V', 'I', "hoe", "REGULAR", "", "hoeing"},
        FormCase{'V', 'I', "dye", "REGULAR", "", "dyeing"},
        FormCase{'V', 'I', "run", "DOUBLE", "", "running"}, FormCase{'V', 'S', "fly", "", "", "flies"},
        FormCase{'V', 'S', "go", "", "", "goes"}, FormCase{'V', 'S', "play", "", "", "plays"},
        FormCase{'V', 'S', "wash", "", "", "washes"}, FormCase{'V', 'S', "fix", "", "", "fixes"},
        FormCase{'V', 'S', "run", "", "", "runs"}, FormCase{'A', 'C', "happy", "ER", "", "happier"},
        FormCase{'A', 'C', "large", "ER", "", "larger"}, FormCase{'A', 'C', "big", "DE", "", "bigger"},
        FormCase{'A', 'S', "happy", "ER", "", "happiest"}, FormCase{'A', 'S', "fast", "ER", "", "fastest"},
        FormCase{'A', 'S', "hot", "DE", "", "hottest"}, FormCase{'A', 'S', "good", "", "", "good"}));

TEST(WordForms, AnInputOfTwoElementsIsRuleError199) {
  MachineAreas a;
  ASSERT_TRUE(
      a.Load(std::string("rule TOP\n") + kOwnNode + " word-form V S N r0 IN OUT TYPE next\n goto first\n"));
  // IN is declared with S here and not E, since the tree gives it two values.
  a.Declare("IN", 'S');
  a.Declare("OUT", 'E');
  a.Declare("TYPE", 'E');
  a.nodes.root = a.ReadTree("[(IN,a,b)]");
  // 255 is the other outcome of Run; the error number tells this refusal from a rule that simply
  // did not hold.
  EXPECT_EQ(a.Run(), 255);
  EXPECT_EQ(a.diagnostics.errors.back(), 199);
}

TEST(WordForms, AFormPastTheTextBufferIsRefused) {
  // 48 full-width letters and "es" would need 100 bytes.
  MachineAreas a;
  ASSERT_TRUE(
      a.Load(std::string("rule TOP\n") + kOwnNode + " word-form V S N r0 IN OUT TYPE next\n goto first\n"));
  a.Declare("IN", 'E');
  const std::uint16_t out = a.Declare("OUT", 'E');
  a.Declare("TYPE", 'E');
  // The closing s selects the ending es. The word alone takes 96 bytes, so it is the 4 bytes of
  // the ending that go over.
  a.nodes.root = a.ReadTree("[(IN," + Fw(std::string(47, 'a') + "s") + ")]");
  EXPECT_EQ(a.Run(), 255);
  EXPECT_EQ(a.diagnostics.stopFlag, kInternalLimit);
  // A refused form must leave OUT without any value, not with a shortened one.
  EXPECT_TRUE(a.Values(a.nodes.root, out).empty());
}

struct BuilderCase {
  // Also the name of the generated test, so it has to be unique and made of letters and digits.
  const char* name;
  std::string code;      // stores into P r0 OUT
  std::string expected;  // "" expects no value stored
  // In the table 0 goes with a run that passes, 1 with a text too long for its buffer and 2 with a
  // fatal operand.
  std::uint8_t stopFlag;
};

class Builders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builders, MakeTheirText) {
  const BuilderCase& c = GetParam();
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n") + kOwnNode + " " + c.code + "\n goto first\n"));
  // OUT takes several values because split stores one for each word.
  const std::uint16_t out = a.Declare("OUT", 'S');
  const std::uint16_t w = a.Declare("W", 'E');
  a.Declare("N", 'E');
  // A root with three children. The middle one has W set to NIL, so a join over all three has
  // something to skip: ab, NIL and cd make abcd.
  a.nodes.root = a.ReadTree("[(W,root)]<[(W,ab)(N,1)],[(W,NIL)(N,5)],[(W,cd)(N,20)]>");
  (void)w;
  // The result of Run is not compared, since passing and stopping cases share this body; the stop
  // flag and the stored values decide.
  a.Run();
  EXPECT_EQ(a.diagnostics.stopFlag, c.stopFlag) << a.diagnostics.TraceText();
  const auto values = a.Values(a.nodes.root, out);
  std::string got;
  // Several values are shown with a bar between them, so a split reads ab|cd|e. With no value
  // stored the text stays empty, which is what an expected "" asks for.
  for (std::size_t i = 0; i < values.size(); ++i) got += (i ? "|" : "") + values[i];
  EXPECT_EQ(got, c.expected);
}

// Both targets of each step name the same label, so the rule goes on to the next save whichever is
// taken. The join that follows reads the saved nodes as length 1.
std::string Saved() {
  // r1's length holds the three children, saved first to last.
  return "child r0 r1 R 1 @s1 @s1\ns1: save ( r1 ) next\n sibling r1 r1 R 1 @s2 @s2\ns2: save ( r1 ) next\n"
         " sibling r1 r1 R 1 @s3 @s3\ns3: save ( r1 ) next\n";
}

// Buffer cases reach 100 bytes or more: 60 + 40 letters joined, 50 widened digits, 48 widened
// digits plus th, and 40 digits with 13 commas (106). The greatest number is compared by its
// leading digits but stored whole, so 12x beats 7. Ordinals 11 and 112 take th although they end
// in 1 and 2. prefix and prom share only pr, which leaves efix. A sign is not counted as a digit,
// so -123 gets no comma and -1234 gets one.
INSTANTIATE_TEST_SUITE_P(
    Builders, Builders,
    ::testing::Values(
        BuilderCase{"JoinSkipsNil", "join P r0 OUT ( E x E NIL S ( ) E y ) next", "xy", 0},
        BuilderCase{"JoinTakesALengthOldestFirst", Saved() + " join P r0 OUT ( E < L 1 W E > ) next",
                    "<abcd>", 0},
        BuilderCase{"JoinPastTheBufferStops",
                    "join P r0 OUT ( E " + std::string(60, 'x') + " E " + std::string(40, 'y') + " ) next",
                    "", 1},
        BuilderCase{"GreatestNumber", "greatest P r0 OUT ( E 3 E 12x E 7 ) next", "12x", 0},
        BuilderCase{"GreatestOfNoneAboveZeroIsTheLast", "greatest P r0 OUT ( E a E 0 E b ) next", "b", 0},
        BuilderCase{"EndsSameFirst", "ends P r0 OUT E " + Q(Fw("ab")) + " E " + Q(Fw("ac")) + " next", "1",
                    0},
        BuilderCase{"EndsSameLast", "ends P r0 OUT E " + Q(Fw("ab")) + " E " + Q(Fw("cb")) + " next", "2", 0},
        BuilderCase{"EndsNeither", "ends P r0 OUT E " + Q(Fw("ab")) + " E " + Q(Fw("cd")) + " next", "0", 0},
        BuilderCase{"DecimalOfIntegerAndFraction", "decimal P r0 OUT ( E 12 ) ( E 5 ) next", "12.5", 0},
        BuilderCase{"DecimalWithoutFraction", "decimal P r0 OUT ( E 12 ) ( ) next", "12", 0},
        BuilderCase{"DecimalOfNothingIsFatal", "decimal P r0 OUT ( ) ( ) next", "", 2},
        BuilderCase{"Wide", "wide P r0 OUT E 1.5-2 next", "\xa3\xb1\xa1\xa5\xa3\xb5\xa1\xdd\xa3\xb2", 0},
        BuilderCase{"WideDash", "wide-dash P r0 OUT E 1-2 next", "\xa3\xb1\xa1\xbd\xa3\xb2", 0},
        BuilderCase{"WidePastTheBufferIsRefused", "wide P r0 OUT E " + std::string(50, '7') + " next", "", 1},
        BuilderCase{"Ordinal11", "ordinal P r0 OUT E 11 next", Fw("11th"), 0},
        BuilderCase{"Ordinal21", "ordinal P r0 OUT E 21 next", Fw("21st"), 0},
        BuilderCase{"Ordinal112", "ordinal P r0 OUT E 112 next", Fw("112th"), 0},
        BuilderCase{"Ordinal3", "ordinal P r0 OUT E 3 next", Fw("3rd"), 0},
        BuilderCase{"Ordinal22", "ordinal P r0 OUT E 22 next", Fw("22nd"), 0},
        BuilderCase{"OrdinalWithoutADigit", "ordinal P r0 OUT E 2x next", Fw("2x"), 0},
        BuilderCase{"OrdinalPastTheBufferIsRefused", "ordinal P r0 OUT E " + std::string(48, '4') + " next",
                    "", 1},
        BuilderCase{"Capital", "capital P r0 OUT E " + Q(Fw("word")) + " next", Fw("Word"), 0},
        BuilderCase{"RemoveTheEnd",
                    "remove-part P r0 OUT E " + Q(Fw("walked")) + " E " + Q(Fw("ed")) + " B next", Fw("walk"),
                    0},
        BuilderCase{"RemoveTheEndThatIsNotThere",
                    "remove-part P r0 OUT E " + Q(Fw("walk")) + " E " + Q(Fw("ed")) + " B next", Fw("walk"),
                    0},
        BuilderCase{"RemoveTheCommonStart",
                    "remove-part P r0 OUT E " + Q(Fw("prefix")) + " E " + Q(Fw("prom")) + " F next",
                    Fw("efix"), 0},
        BuilderCase{"RemoveWithAnotherLetterIsFatal", "remove-part P r0 OUT E a E b X next", "", 2},
        BuilderCase{"Katakana", "katakana P r0 OUT E \"\xa5\xab\xa1\xbc\xa5\xc9\" next", "T", 0},
        BuilderCase{"NotKatakana", "katakana P r0 OUT E \"\xa5\xab\xa4\xa2\" next", "NIL", 0},
        BuilderCase{"Letters", "letters P r0 OUT E \"" + Fw("Ab") + "\xa6\xc1\" next", "T", 0},
        BuilderCase{"NotLetters", "letters P r0 OUT E " + Q(Fw("a1")) + " next", "NIL", 0},
        BuilderCase{"Commas", "commas P r0 OUT E " + Q(Fw("1234567")) + " next", Fw("1,234,567"), 0},
        BuilderCase{"CommasSix", "commas P r0 OUT E " + Q(Fw("123456")) + " next", Fw("123,456"), 0},
        BuilderCase{"CommasWithASign", "commas P r0 OUT E " + Q(Fw("-123")) + " next", Fw("-123"), 0},
        BuilderCase{"CommasWithASignBeforeMore", "commas P r0 OUT E " + Q(Fw("-1234")) + " next",
                    Fw("-1,234"), 0},
        BuilderCase{"CommasPastTheBufferAreRefused",
                    "commas P r0 OUT E " + Q(Fw(std::string(40, '9'))) + " next", "", 1},
        BuilderCase{"OneCharacter", "one-char P r0 OUT E " + Q(Fw("a")) + " next", "T", 0},
        BuilderCase{"NotOneCharacter", "one-char P r0 OUT E abc next", "F", 0},
        BuilderCase{"Spaces", "spaces P r0 OUT E 2 next", "\xa1\xa1\xa1\xa1", 0},
        BuilderCase{"FiftySpacesAreFatal", "spaces P r0 OUT E 50 next", "", 2},
        BuilderCase{"Split", "split P r0 OUT E " + Q(Fw("ab cd e")) + " next",
                    Fw("ab") + "|" + Fw("cd") + "|" + Fw("e"), 0},
        BuilderCase{"SplitOfNothingIsNil", "split P r0 OUT S ( ) next", "NIL", 0},
        BuilderCase{"FirstElement", "first P r0 OUT S ( q r ) next", "q", 0},
        BuilderCase{"FirstOfNothingIsNil", "first P r0 OUT S ( ) next", "NIL", 0},
        BuilderCase{"Tail", "tail P r0 OUT E 2 E " + Q(Fw("abcd")) + " next", Fw("cd"), 0},
        BuilderCase{"TailOfAShortText", "tail P r0 OUT E 9 E " + Q(Fw("ab")) + " next", Fw("ab"), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompareCase {
  // The first letter gives the direction, G or L, and the second says whether equality is enough:
  // 3 against 3 passes with G E and fails with G X. X X sends 1 against 3 to the second target.
  const char* letters;
  // Only the leading number of a text counts, so 7kg equals 7 under L E.
  const char* a;
  const char* b;
  bool first;
};

class Compares : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Compares, TheNumbersOfTwoTexts) {
  const CompareCase& c = GetParam();
  MachineAreas a;
  // No walk is needed in front, because both operands are literals and no node is touched.
  ASSERT_TRUE(
      a.Load(std::string("rule TOP\n compare ") + c.letters + " E " + c.a + " E " + c.b + " first second\n"));
  // The rule has nothing but its two exits, so the result of Run shows directly which target was
  // taken: 254 for first, 255 for second.
  EXPECT_EQ(a.Run(), c.first ? 254 : 255) << c.letters << " " << c.a << " " << c.b;
}

INSTANTIATE_TEST_SUITE_P(
    Builders, Compares,
    ::testing::Values(CompareCase{"G X", "5", "3", true}, CompareCase{"G X", "3", "3", false},
                      CompareCase{"G E", "3", "3", true}, CompareCase{"L X", "2", "3", true},
                      CompareCase{"L X", "-1", "3", false}, CompareCase{"X X", "1", "3", false},
                      CompareCase{"L E", "7kg", "7", true}));

struct ExpressionCase {
  std::string text;
  bool wellFormed;
};

class NumberExpressions : public ::testing::TestWithParam<ExpressionCase> {};

// Calls the function directly, without a rule or a tree.
TEST_P(NumberExpressions, FollowTheCommaAndUnitRules) {
  EXPECT_EQ(IsNumberExpression(GetParam().text), GetParam().wellFormed);
}

// By groups: 1,234 is 1 and 3 digits and passes, 12,34 fails on a second group of 2, and 123,4567
// fails because a first group of 3 fixes the size at 3. 1234,5678 passes with groups of 4. The
// same unit twice in succession fails, and so do five units in a run, while a comma group may
// follow a unit.
INSTANTIATE_TEST_SUITE_P(
    Builders, NumberExpressions,
    ::testing::Values(ExpressionCase{Fw("1,234"), true}, ExpressionCase{Fw("12,345"), true},
                      ExpressionCase{Fw("12,34"), false}, ExpressionCase{Fw("1,2,345"), false},
                      ExpressionCase{Fw("1234,5678"), true}, ExpressionCase{Fw("123,4567"), false},
                      ExpressionCase{Fw(",123"), false}, ExpressionCase{"", true},
                      ExpressionCase{"\xbb\xb0\xc9\xb4\xcb\xfc", true},           // 三百万
                      ExpressionCase{"\xbb\xb0\xcb\xfc\xb8\xde\xcb\xfc", false},  // 三万五万
                      ExpressionCase{Fw("3") + "\xcb\xfc" + Fw("5,000"), true},   // ３万５，０００
                      ExpressionCase{"\xbd\xbd\xc9\xb4\xc0\xe9\xcb\xfc\xb2\xaf",
                                     false},  // five units in a run
                      ExpressionCase{Fw("1a"), false}, ExpressionCase{"\xa4\xa2", false}));

// Goes through the engine: 12,34 is malformed, so W must hold NIL, the comparison with NIL
// succeeds and the rule leaves through first.
TEST(NumberExpressions, TheInstructionAnswersTOrNil) {
  MachineAreas a;
  ASSERT_TRUE(a.Load(std::string("rule TOP\n number-form W E ") + Q(Fw("12,34")) +
                     " next\n set-equal W E NIL first second\n"));
  EXPECT_EQ(a.Run(), 254);
}

}  // namespace
}  // namespace classic
