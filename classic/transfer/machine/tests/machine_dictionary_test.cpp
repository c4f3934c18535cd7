// The dictionary lookup instruction over phase dictionaries made by the dictionary writer: the
// three-part key, the block and key index scans, record chains and the property copy.
#include <gtest/gtest.h>

#include "classic/transfer/machine/tests/machine_fixture.h"
#include "classic/transfer/rules/phase_dictionaries.h"
#include "tools/classic-dict-build/dictionary_writer.h"

namespace classic {
namespace {

using testing::MachineAreas;

// Runs one fixed rule over a one-node tree: the walk leaves the node in r0, then dict looks it up
// in phase 2 by its KEY, SEC and NUM, and the rule returns 254 for a hit and 255 for a miss. The
// usual order is Build, then Look, then Of to read what the lookup left on the node. The machine
// is given a pointer to dictionaries_ once, so a later Build needs no new call to
// SetPhaseDictionaries.
class Dictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        a_.Load("rule TOP\n walk r0 0 0 @own @own\n goto first\nown: dict r0 KEY 2 SEC NUM @f @n\n"
                "f: goto first\nn: goto second\n"));
    // The declarations follow Load because Load fills the symbol table that these ids come from.
    key_ = a_.Declare("KEY", 'E');
    sec_ = a_.Declare("SEC", 'E');
    num_ = a_.Declare("NUM", 'E');
    e_ = a_.Declare("E_LEX", 'E');
    cat_ = a_.Declare("CAT", 'S');
    noun_ = a_.Sym("noun");
    verb_ = a_.Sym("verb");
    a_.machine.SetPhaseDictionaries(&dictionaries_);
  }
  // Fills slot 2, the phase named by the dict instruction in SetUp; a second call replaces what
  // the slot held. A failed ASSERT leaves this helper but not the calling test, which then goes on
  // to its lookups.
  void Build(std::vector<PhaseRecord> records, std::size_t blockSize = 16) {
    std::string why;
    auto files = MakePhaseDictionary(std::move(records), why, blockSize);
    ASSERT_TRUE(files) << why;
    ASSERT_TRUE(dictionaries_.Set(2, files->blockIndex, files->keyIndex, files->keys, files->records, why))
        << why;
  }
  // Looks up a node with these properties; the result of the rule.
  std::uint8_t Look(const std::string& properties) {
    a_.nodes.root = a_.ReadTree("[" + properties + "]");
    return a_.Run();
  }
  std::vector<std::string> Of(std::uint16_t p) { return a_.Values(a_.nodes.root, p); }
  using V = std::vector<std::string>;
  using P = std::vector<std::pair<std::string, std::vector<std::string>>>;
  MachineAreas a_;
  PhaseDictionaries dictionaries_;
  std::uint16_t key_ = 0, sec_ = 0, num_ = 0, e_ = 0, cat_ = 0, noun_ = 0, verb_ = 0;
};

TEST_F(Dictionary, AMatchCopiesTheRecordsProperties) {
  // UNDECLARED has no Declare call in the fixture, so the 254 also shows that such a property in a
  // record does not turn a hit into a miss.
  Build({{"word", noun_, 255, P{{"E_LEX", {"word-en"}}, {"CAT", {"x", "y"}}, {"UNDECLARED", {"z"}}}}});
  EXPECT_EQ(Look("(KEY,word)(SEC,noun)(NUM,3)"), 254) << a_.diagnostics.TraceText();
  EXPECT_EQ(Of(e_), V{"word-en"});
  EXPECT_EQ(Of(cat_), (V{"x", "y"}));
}

struct KeyCase {
  const char* name;
  const char* node;
  bool found;
  const char* english;  // the E_LEX of the match
};

class Keys : public Dictionary, public ::testing::WithParamInterface<KeyCase> {};

// The two apple nouns share headword and second key and differ in number, so their order in the
// chain decides: NUM 3 stops at the record numbered 3, while NUM 4 passes it and takes the one
// with 255, which stands for any number.
TEST_P(Keys, MatchHeadwordSecondKeyAndNumber) {
  Build({{"apple", noun_, 3, P{{"E_LEX", {"three"}}}},
         {"apple", noun_, 255, P{{"E_LEX", {"any"}}}},
         {"apple", verb_, 255, P{{"E_LEX", {"verb"}}}},
         {"banana", noun_, 7, P{{"E_LEX", {"seven"}}}},
         {"cherry", noun_, 255, P{}}});
  EXPECT_EQ(Look(GetParam().node), GetParam().found ? 254 : 255) << a_.diagnostics.TraceText();
  // A miss is an ordinary answer of the instruction and must not stop the machine.
  EXPECT_EQ(a_.diagnostics.stopFlag, kRunning);
  // An empty english means that E_LEX must have no values, which holds both for a miss and for
  // cherry, a hit whose record has no properties.
  if (*GetParam().english) {
    EXPECT_EQ(Of(e_), V{GetParam().english});
  } else {
    EXPECT_EQ(Of(e_), V{});
  }
}

// An empty NUM is matched by 255 alone: banana, stored with 7, is missed, while apple skips its
// record numbered 3 and gives "any". A node without KEY or SEC is a miss, not an error.
INSTANTIATE_TEST_SUITE_P(
    Lookup, Keys,
    ::testing::Values(KeyCase{"NumberTakesTheFirstInChainOrder", "(KEY,apple)(SEC,noun)(NUM,3)", true,
                              "three"},
                      KeyCase{"AnyNumberMatches255", "(KEY,apple)(SEC,noun)(NUM,4)", true, "any"},
                      KeyCase{"NoNumberMatchesOnly255", "(KEY,banana)(SEC,noun)(NUM)", false, ""},
                      KeyCase{"NoNumberFinds255", "(KEY,apple)(SEC,noun)(NUM)", true, "any"},
                      KeyCase{"SecondKeyChoosesTheRecord", "(KEY,apple)(SEC,verb)(NUM,1)", true, "verb"},
                      KeyCase{"WrongNumber", "(KEY,banana)(SEC,noun)(NUM,8)", false, ""},
                      KeyCase{"EmptyPropertyListIsFound", "(KEY,cherry)(SEC,noun)(NUM,1)", true, ""},
                      KeyCase{"BeforeEveryBlock", "(KEY,aardvark)(SEC,noun)(NUM,1)", false, ""},
                      KeyCase{"BetweenKeys", "(KEY,avocado)(SEC,noun)(NUM,1)", false, ""},
                      KeyCase{"AfterEveryKey", "(KEY,zucchini)(SEC,noun)(NUM,1)", false, ""},
                      KeyCase{"NoHeadword", "(SEC,noun)(NUM,1)", false, ""},
                      KeyCase{"NoSecondKey", "(KEY,apple)(NUM,1)", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dictionary, EveryHeadwordIsFoundAcrossManyBlocks) {
  std::vector<PhaseRecord> records;
  // The last headword has bytes above 0x7F, so it sorts after the ASCII words only if bytes are
  // compared as unsigned.
  const char* words[] = {"ant", "bee", "cat", "dog", "eel", "fox", "gnu", "hen", "\xb8\xa4"};
  for (const char* w : words) records.push_back({w, noun_, 255, P{{"E_LEX", {std::string(w) + "!"}}}});
  // A block size of 2 instead of the default 16 makes the nine headwords exercise the scan from
  // block to block.
  Build(records, 2);
  for (const char* w : words) {
    EXPECT_EQ(Look(std::string("(KEY,") + w + ")(SEC,noun)(NUM)"), 254) << w;
    EXPECT_EQ(Of(e_), V{std::string(w) + "!"});
  }
}

TEST_F(Dictionary, ARecordPropertyWithoutValuesClearsIt) {
  Build({{"word", noun_, 255, P{{"CAT", {}}}}});
  // The node brings its own CAT value, so an empty result shows that the copy replaces the
  // property and does not skip an empty list.
  EXPECT_EQ(Look("(KEY,word)(SEC,noun)(NUM)(CAT,old)"), 254);
  EXPECT_EQ(Of(cat_), V{});
}

// Lookups remember where each headword's chain starts and reuse the last record's room: a
// dictionary put in place anew is searched anew, and a shorter record brings none of the
// longer one's properties.
TEST_F(Dictionary, ALookupSeesTheDictionaryInPlaceAndOnlyItsRecord) {
  Build({{"gone", noun_, 255, P{{"E_LEX", {"old"}}}},
         {"word", noun_, 255, P{{"E_LEX", {"first"}}, {"CAT", {"x", "y"}}}}});
  EXPECT_EQ(Look("(KEY,gone)(SEC,noun)(NUM)"), 254);
  EXPECT_EQ(Look("(KEY,word)(SEC,noun)(NUM)"), 254);
  EXPECT_EQ(Of(cat_), (V{"x", "y"}));
  Build({{"word", noun_, 255, P{{"E_LEX", {"second"}}}}});
  // This headword was a hit in the earlier dictionary, so a chain start remembered from there
  // would show up here as 254.
  EXPECT_EQ(Look("(KEY,gone)(SEC,noun)(NUM)"), 255);
  EXPECT_EQ(Look("(KEY,word)(SEC,noun)(NUM)"), 254);
  EXPECT_EQ(Of(e_), V{"second"});
  // Look reads a new tree, so x and y could not come from the earlier node; they would have to be
  // left over from the longer record.
  EXPECT_EQ(Of(cat_), V{});
}

TEST_F(Dictionary, AnOtherPhaseOrNoDictionaryFindsNothing) {
  Build({{"word", noun_, 255, P{}}});
  // The record stays in dictionaries_, but a machine with no dictionaries attached must take the
  // miss exit.
  a_.machine.SetPhaseDictionaries(nullptr);
  EXPECT_EQ(Look("(KEY,word)(SEC,noun)(NUM)"), 255);
}

struct DamageCase {
  const char* name;
  // Picks the entry of the target array in the test below; the keys file has no number and is left
  // undamaged.
  std::size_t file;  // 0 block index, 1 key index, 2 records
  std::size_t at;
  std::uint8_t byte;
  // When this is set, `at`, `byte` and `length` are ignored.
  std::size_t keep = 0;    // when not 0, the file is cut to this many bytes instead
  std::size_t length = 1;  // bytes from `at` set to `byte`
};

class Damage : public Dictionary, public ::testing::WithParamInterface<DamageCase> {};

// Damage is found when the files are put in place, with its reason, so that the engine can refuse
// to start rather than fail each sentence; the dictionary then finds nothing.
TEST_P(Damage, IsRefusedWhenTheFilesArePutInPlace) {
  std::string why;
  auto files = MakePhaseDictionary({{"word", noun_, 255, P{{"E_LEX", {"w"}}}}}, why);
  ASSERT_TRUE(files);
  std::vector<std::uint8_t>* target[] = {&files->blockIndex, &files->keyIndex, &files->records};
  std::vector<std::uint8_t>& bytes = *target[GetParam().file];
  if (GetParam().keep) {
    bytes.resize(GetParam().keep);
  } else {
    for (std::size_t i = 0; i < GetParam().length; ++i) bytes[GetParam().at + i] = GetParam().byte;
  }
  // Set checks the files itself and gives the reason in `why`. EXPECT rather than ASSERT lets the
  // test go on to the lookup after a wrong answer.
  EXPECT_FALSE(dictionaries_.Set(2, files->blockIndex, files->keyIndex, files->keys, files->records, why))
      << GetParam().name;
  // Phases are numbered from 1 here, so slot 2 is reported by the letter T, the second of A, T, G,
  // M.
  EXPECT_NE(why.find("phase dictionary T: "), std::string::npos) << why;
  // The undamaged dictionary would have answered 254 for this node, so 255 shows that nothing of
  // the refused files is used.
  EXPECT_EQ(Look("(KEY,word)(SEC,noun)(NUM)"), 255);
  EXPECT_EQ(a_.diagnostics.stopFlag, kRunning) << GetParam().name;
}

// Most cases overwrite one byte. RecordCutShort shortens the records to 10 bytes, and
// ChainComesBack sets bytes 5, 6 and 7 of the records to 0, since its length is 3.
INSTANTIATE_TEST_SUITE_P(
    Lookup, Damage,
    ::testing::Values(DamageCase{"BlockKeyOutside", 0, 1, 0x7F}, DamageCase{"BlockEntryOutside", 0, 4, 9},
                      DamageCase{"KeyOutside", 1, 2, 0x10}, DamageCase{"RecordOutside", 1, 6, 0x10},
                      DamageCase{"RecordCutShort", 2, 0, 0, 10}, DamageCase{"ChainComesBack", 2, 5, 0, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace classic
