// The English sentence built from the leaves of a finished tree: pieces, blanks, joined words,
// marks, and the bounds of the result and of the word records.
#include "classic/transfer/driver/output_walk.h"

#include <gtest/gtest.h>

#include "classic/transfer/rules/tests/rule_areas_fixture.h"
#include "platform/text/testing/sjis_literal.h"

namespace classic {
namespace {

// One leaf of a tree under test: its English value, its DEL_SPACE rule and its DICT_ID. The
// defaults are empty strings, so a table row such as {"cat", "", "3"} sets only what its case is
// about.
struct Leaf {
  Leaf(const char* e, const char* d = "", const char* dict = "")
      : english(e), delSpace(d), dictionary(dict) {}
  // Takes values built by length, such as the 101 bytes of the over-long case; the rows with
  // literals go through the other constructor, which matches a const char* without a conversion.
  explicit Leaf(std::string e) : english(std::move(e)) {}
  std::string english;
  std::string delSpace;
  std::string dictionary;
};

class Walk : public ::testing::Test {
 protected:
  // Every property a leaf may carry is declared before a tree is built, because Tree looks the
  // names up as symbols and the walk reports the record properties it can't find. The table test
  // relies on this when it expects no reports at all.
  void SetUp() override {
    for (const char* p : {"E_LEX", "DEL_SPACE", "DICT_ID", "J_LEX", "B_LEX", "J_CAT", "B_CAT", "B_FLAG",
                          "OPT_OL", "SCHP", "SCHC"})
      a_.Declare(p, 'E');
  }
  // A root with the leaves as its children, their values stored as they are (blanks and all).
  std::uint16_t Tree(const std::vector<Leaf>& leaves) {
    const std::uint16_t root = a_.nodes.NewTreeNode();
    std::uint16_t previous = kNoNode;
    for (const Leaf& leaf : leaves) {
      const std::uint16_t n = a_.nodes.NewTreeNode();
      // The first leaf is tied to the root by hand, in both directions; the later ones are chained
      // to the leaf before them, so their order in the vector is their order in the sentence.
      if (previous == kNoNode) {
        a_.nodes[root].firstChild = n;
        a_.nodes[n].parent = root;
      } else {
        a_.nodes.LinkSibling(previous, n, root);
      }
      previous = n;
      a_.Store(n, a_.symbols.LookupSymbol("E_LEX"), {leaf.english.c_str()});
      // An empty rule or dictionary is left out of the node altogether, while E_LEX is stored even
      // when it is empty: the case of the passed-over empty value needs the property to be there.
      if (!leaf.delSpace.empty()) a_.Store(n, a_.symbols.LookupSymbol("DEL_SPACE"), {leaf.delSpace.c_str()});
      if (!leaf.dictionary.empty())
        a_.Store(n, a_.symbols.LookupSymbol("DICT_ID"), {leaf.dictionary.c_str()});
      // A source word on each leaf gives the records a text that can be checked, whatever the
      // English is.
      a_.Store(n, a_.symbols.LookupSymbol("J_LEX"), {"j"});
      a_.Store(n, a_.symbols.LookupSymbol("J_CAT"), {"N"});
    }
    return root;
  }
  // Runs a fresh walk over a new tree. The result and the records of the call before are cleared,
  // but reports_ goes on collecting, so one check at the end of a test covers all its calls.
  std::string Output(const std::vector<Leaf>& leaves, bool mark = false) {
    result_.clear();
    records_.clear();
    OutputWalk walk(a_.nodes, a_.properties, a_.symbols,
                    [this](const std::string& t) { reports_.push_back(t); });
    walk.OutputTranslation(Tree(leaves), mark, result_, records_);
    return result_;
  }

  testing::RuleAreas a_;
  std::string result_;
  std::vector<OutputWord> records_;
  std::vector<std::string> reports_;
};

// The blanks inside a value decide how it is read: single ones part it into pieces, a doubled one
// keeps it whole. DEL_SPACE then acts on one end only: "a b" with R followed by "c" gives "a bc",
// the blank between the two pieces staying.
TEST_F(Walk, PiecesAreJoinedByOneBlankUnlessTheLeafSaysOtherwise) {
  const struct {
    const char* name;
    std::vector<Leaf> leaves;
    bool mark;
    const char* expected;  // UTF-8
  } cases[] = {
      {"words and pieces", {{"I"}, {"read"}, {"a book"}}, false, "I read a book"},
      {"two blanks keep a value whole", {{"in"}, {"New  York"}}, false, "in New  York"},
      {"leading and doubled blanks", {{"  go"}, {"a  "}}, false, "go a  "},
      {"a lone dot after a dot is dropped", {{"Mr."}, {"."}, {"Smith"}}, false, "Mr. Smith"},
      {"a lone dot elsewhere stays", {{"end"}, {"."}}, false, "end ."},
      {"F joins the first piece to what precedes", {{"book"}, {"'s", "F"}, {"cover"}}, false, "book's cover"},
      {"F only on the first piece", {{"yes"}, {", said he", "FRONT"}}, false, "yes, said he"},
      {"R joins the last piece to what follows", {{"re", "R"}, {"do"}}, false, "redo"},
      {"R only on the last piece", {{"a b", "R"}, {"c"}}, false, "a bc"},
      {"other rules change nothing", {{"a", "X"}, {"b"}}, false, "a b"},
      {"user words marked", {{"the"}, {"cat", "", "3"}, {"sat"}}, true, "the 〓cat〓 sat"},
      {"marks around all pieces", {{"ice cream", "", "3"}}, true, "〓ice cream〓"},
      {"marks only when asked", {{"the"}, {"cat", "", "3"}}, false, "the cat"},
      {"other dictionaries unmarked", {{"the"}, {"cat", "", "1"}}, true, "the cat"},
      {"a blank value writes nothing", {{"a"}, {"   "}, {"b"}}, false, "a b"},
      {"the empty value is passed over", {{"a"}, {""}, {"b"}}, false, "a b"},
      // The grammar's own values: full-width EUC-JP, words apart by ideographic blanks.
      {"full-width values are narrowed",
       {{"\xa3\xc9"},
        {"\xa3\xf2\xa3\xe5\xa3\xe1\xa3\xe4"},
        {"\xa3\xe1\xa1\xa1\xa3\xe2\xa3\xef\xa3\xef\xa3\xeb"},
        {"\xa1\xa5", "\xa3\xc6"}},
       false,
       "I read a book."},
      {"kanji stay two-byte", {{"\xcb\xdc"}, {"\xa3\xb2"}}, false, "本 2"},
  };
  // The rows are written in UTF-8, the walk writes Shift-JIS, so the expected text is converted
  // before the comparison.
  for (const auto& c : cases) EXPECT_EQ(Output(c.leaves, c.mark), Sjis(c.expected)) << c.name;
  EXPECT_TRUE(reports_.empty());
}

// A record's length is the end of the output so far, not the size of its word: "I" ends at 1, the
// blank value adds nothing and ends at 1 too, and a blank plus "a book" brings 7 more bytes, so 8.
TEST_F(Walk, EachWrittenLeafRecordsItsEndInTheOutput) {
  Output({{"I"}, {"   "}, {""}, {"a book"}});
  ASSERT_EQ(records_.size(), 3u);  // the empty value is passed over, the blank one is recorded
  EXPECT_EQ(records_[0].length, 1);
  EXPECT_EQ(records_[1].length, 1);
  EXPECT_EQ(records_[2].length, 8);
  EXPECT_EQ(records_[2].text, "j");
}

TEST_F(Walk, TheWalkStopsPastTheResultLimitAndOnAnOverLongValue) {
  // After n leaves of nine letters the result has 10n - 1 bytes. The 32 records mean that the walk
  // wrote 319 bytes, found itself past the limit and left the other eight leaves alone.
  std::vector<Leaf> leaves(40, Leaf{"abcdefghi"});
  Output(leaves);
  EXPECT_GT(result_.size(), OutputWalk::kResultLimit);
  EXPECT_LE(result_.size(), OutputWalk::kResultLimit + 10);
  EXPECT_EQ(records_.size(), 32u);

  // A value of 101 bytes replaces the whole result by the one mark character: the "a" written
  // before it is gone and "b" is not added.
  Output({{"a"}, Leaf(std::string(101, 'x')), {"b"}});
  EXPECT_EQ(result_, std::string(1, OutputWalk::kOverLongWord));
  EXPECT_EQ(records_.size(), 1u);
}

TEST_F(Walk, TheRecordTableNeverGrowsPastItsSize) {
  // Joined one-byte words and blank values cost the result little or nothing.
  for (const Leaf& leaf : {Leaf{"a", "R"}, Leaf{" "}}) {
    // Three hundred joined "a" make at most 300 bytes, which the result limit still allows, and
    // blank values make none. So the size of the record table is what has to end the walk here.
    Output(std::vector<Leaf>(300, leaf));
    EXPECT_EQ(records_.size(), OutputWalk::kWordRecords) << leaf.english;
    EXPECT_LE(result_.size(), OutputWalk::kResultLimit + 1) << leaf.english;
  }
}

TEST_F(Walk, UndeclaredRecordPropertiesAreReportedOncePerSentence) {
  testing::RuleAreas bare;
  bare.Declare("E_LEX", 'E');
  // The root has an E_LEX of its own, yet the result is "a b": a node with children adds nothing
  // to the sentence.
  const std::uint16_t root = bare.ReadTree("[(E_LEX,x)]<[(E_LEX,a)],[(E_LEX,b)]>");
  std::string result;
  std::vector<OutputWord> records;
  std::vector<std::string> reports;
  OutputWalk walk(bare.nodes, bare.properties, bare.symbols,
                  [&](const std::string& t) { reports.push_back(t); });
  walk.OutputTranslation(root, false, result, records);
  EXPECT_EQ(result, "a b");
  // Two leaves lack the same properties and there are four reports in all, so the second leaf adds
  // none of its own.
  ASSERT_EQ(reports.size(), 4u);
  // The blank after the name is compared too, so that a longer name with the same beginning would
  // not pass.
  EXPECT_EQ(reports[0].substr(0, 6), "B_LEX ");
  EXPECT_EQ(reports[1].substr(0, 6), "J_LEX ");
}

}  // namespace
}  // namespace classic
