/*
 * Checks how a text of class names, role keywords and quoted literals becomes a frame of three
 * slots, and how slots and frames are copied. Parse turns a class name into its vocabulary number,
 * negative after a minus sign, and puts it in the slot chosen by the last keyword, or in slot 0
 * before any keyword. A slot holds up to eight codes and two literals; a zero code or an empty
 * literal ends its list early, and bytes behind that mark may be stale. Codes and Literals stop at
 * the end mark, so one comparison covers both the values and their number.
 */
#include "engine/dictionary/model/semantic_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ej {
namespace {

std::vector<int> Codes(const SemanticSlot& slot) {
  std::vector<int> codes;
  for (int i = 0; i < slot.CodeCount(); ++i) {
    codes.push_back(slot.Code(i));
  }
  return codes;
}

// Copies the literals into strings of their own, so the result stays good after the slot is gone,
// as with slots of a temporary frame.
std::vector<std::string> Literals(const SemanticSlot& slot) {
  std::vector<std::string> literals;
  for (int i = 0; i < slot.LiteralCount(); ++i) {
    literals.emplace_back(slot.Literal(i));
  }
  return literals;
}

TEST(SemanticClassVocabulary, HasItsCountAndNamedPositions) {
  // Numbers run from 0 to 444; one outside that range gives an empty name and not a failure.
  EXPECT_EQ(SemanticClassName(0), "<<BAD>>");
  EXPECT_EQ(SemanticClassName(444), "idiom11");
  EXPECT_EQ(SemanticClassName(445), "");
  EXPECT_EQ(SemanticClassName(-1), "");
  const std::pair<int, const char*> named[] = {
      {1, "all"},           {9, "dospeak"}, {12, "human"},     {18, "place"},
      {19, "product"},      {53, "1"},      {54, "0"},         {74, "artifact"},
      {81, "organization"}, {222, "town"},  {225, "townname"}, {309, "personnameone"},
      {17, "personname"},   {441, "500"},
  };
  // Checked in both directions, so number and name must lead to each other for these entries.
  for (const auto& [number, name] : named) {
    EXPECT_EQ(SemanticClassName(number), name) << number;
    EXPECT_EQ(SemanticClassNumber(name), number) << name;
  }
  EXPECT_EQ(SemanticClassNumber("Human"), -1) << "names compare with case";
  // An unknown name gives -1 and not 0, since 0 is a position in the table.
  EXPECT_EQ(SemanticClassNumber("nosuchclass"), -1);
}

struct ParseCase {
  const char* text;
  // Expected marks of the slots: 1 after N, 2 after SUBJ, OBJ1 or OBJ2, and 0 when no keyword
  // named the slot.
  std::uint8_t flags[3];
  // One list for each slot: 0 belongs to N and SUBJ, 1 to OBJ1 and 2 to OBJ2.
  std::vector<int> codes[3];
};

TEST(SemanticFrameParse, CodesKeywordsAndClassNames) {
  // Traced for "SUBJ place +human": place gives 18 and human 12, the plus sign changes nothing,
  // and the subject rule puts 9 where 12 stood and adds 12 at the end, so 18, 9, 12. In the last
  // case OBJ1 first receives 180 for food; coming back to it restarts its count, so 190 for drink
  // overwrites that code.
  const ParseCase cases[] = {
      {"N human product organization all", {1, 0, 0}, {{12, 19, 81, 1}, {}, {}}},
      // A named human subject may speak: dospeak first, human moved to the end.
      {"SUBJ human OBJ1 -place", {2, 2, 0}, {{9, 12}, {-18}, {}}},
      {"SUBJ place +human", {2, 0, 0}, {{18, 9, 12}, {}, {}}},
      {"OBJ2 food OBJ1 drink", {0, 2, 2}, {{}, {190}, {180}}},
      // Without SUBJ the subject rule does not apply.
      {"human", {0, 0, 0}, {{12}, {}, {}}},
      {"  N\tartifact\n", {1, 0, 0}, {{74}, {}, {}}},
      // Unknown names leave no trace.
      {"N nosuch human", {1, 0, 0}, {{12}, {}, {}}},
      // Returning to a slot starts its counts again.
      {"OBJ1 food N human OBJ1 drink", {1, 2, 0}, {{12}, {190}, {}}},
  };
  for (const auto& c : cases) {
    const SemanticFrame frame = SemanticFrame::Parse(c.text);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(frame.slots[i].Marks(), c.flags[i]) << c.text << " slot " << i;
      EXPECT_EQ(Codes(frame.slots[i]), c.codes[i]) << c.text << " slot " << i;
    }
  }
}

TEST(SemanticFrameParse, SubjectRuleWhenAllEightCodesAreUsed) {
  // The eight names fill the slot as 1, 2, 18, 12, 5, 180, 190, 226. The rule turns the fourth
  // code into 9, and 12 has nowhere to go.
  const SemanticFrame frame = SemanticFrame::Parse("SUBJ all any place human book food drink nation");
  EXPECT_EQ(Codes(frame.slots[0]), (std::vector<int>{1, 2, 18, 9, 5, 180, 190, 226}))
      << "no free place: human is replaced and not added";
}

TEST(SemanticFrameParse, NinthCodeAndThirdLiteralAreIgnored) {
  // The first eight names fill the slot, so town is dropped, as is the third literal. After N the
  // subject rule stays out of it and human keeps its 12.
  const SemanticFrame frame =
      SemanticFrame::Parse("N all any book human place food drink nation town \"one\" \"two\" \"three\"");
  EXPECT_EQ(Codes(frame.slots[0]), (std::vector<int>{1, 2, 5, 12, 18, 180, 190, 226}));
  EXPECT_EQ(Literals(frame.slots[0]), (std::vector<std::string>{"one", "two"}));
}

TEST(SemanticFrameParse, LiteralsAreCutToTenBytesOrElevenAfterBang) {
  // The first literal loses two of its twelve bytes; the second starts with a bang and loses one,
  // the bang itself counting among its eleven.
  const SemanticFrame frame = SemanticFrame::Parse("\"abcdefghijkl\" \"!bcdefghijkl\"");
  EXPECT_EQ(Literals(frame.slots[0]), (std::vector<std::string>{"abcdefghij", "!bcdefghijk"}));
  EXPECT_EQ(frame.slots[0].literals[1][11], '\0') << "an 11-byte literal keeps its NUL";
  EXPECT_FALSE(frame.IsEmpty());
}

TEST(SemanticFrameParse, EmptyAndUnknownTextsGiveEmptyFrames) {
  // The cast gives all elements of the list one type; a bare nullptr beside string literals would
  // not compile here.
  for (const char* text : {static_cast<const char*>(nullptr), "", "   ", "nosuch alsonot -nope"}) {
    EXPECT_TRUE(SemanticFrame::Parse(text).IsEmpty()) << (text ? text : "(null)");
  }
  EXPECT_FALSE(SemanticFrame::Parse("OBJ2").IsEmpty()) << "a role keyword alone marks its slot";
}

TEST(SemanticFrameCopy, NounFrameClearsTheTargetsObjectSlots) {
  SemanticFrame target = SemanticFrame::Parse("SUBJ place OBJ1 food OBJ2 drink");
  target.CopyFrom(SemanticFrame::Parse("N human"));
  EXPECT_EQ(target.slots[0].Marks(), SemanticSlot::kNounFlag);
  EXPECT_EQ(Codes(target.slots[0]), (std::vector<int>{12}));
  EXPECT_TRUE(target.slots[1].IsEmpty());
  EXPECT_TRUE(target.slots[2].IsEmpty());

  // A noun source with object slots of its own still leaves the target's object slots empty.
  SemanticFrame source = SemanticFrame::Parse("N human");
  // Without a keyword, food lands in slot 0 of its own frame; copying that slot into slot 1 gives
  // the noun frame an object slot.
  source.slots[1] = SemanticFrame::Parse("food").slots[0];
  SemanticFrame other = SemanticFrame::Parse("OBJ1 drink");
  other.CopyFrom(source);
  EXPECT_TRUE(other.slots[1].IsEmpty());
}

TEST(SemanticFrameCopy, VerbFrameCopiesAllThreeSlots) {
  SemanticFrame target = SemanticFrame::Parse("N human");
  target.CopyFrom(SemanticFrame::Parse("SUBJ place OBJ1 food OBJ2 drink"));
  EXPECT_EQ(Codes(target.slots[0]), (std::vector<int>{18}));
  // The role mark replaces the target's noun mark instead of joining it.
  EXPECT_EQ(target.slots[0].Marks(), SemanticSlot::kRoleFlag);
  EXPECT_EQ(Codes(target.slots[1]), (std::vector<int>{180}));
  EXPECT_EQ(Codes(target.slots[2]), (std::vector<int>{190}));
}

TEST(SemanticFrameFixed, ArtifactAndNamedThingFrames) {
  EXPECT_EQ(Codes(ArtifactNounFrame().slots[0]), (std::vector<int>{74}));
  EXPECT_EQ(ArtifactNounFrame().slots[0].Marks(), SemanticSlot::kNounFlag);
  // The order is part of the result: townname, personname, product.
  EXPECT_EQ(Codes(NamedThingNounFrame().slots[0]), (std::vector<int>{225, 17, 19}));
  EXPECT_EQ(&ArtifactNounFrame(), &ArtifactNounFrame()) << "parsed once and kept";
}

TEST(SemanticSlot, AssignCopiesUpToTheEndMarksAndKeepsTheRest) {
  SemanticSlot target{};
  target.flags = 0xF8 | 0x05;  // high bits are not part of the value
  for (int i = 0; i < 8; ++i) {
    target.SetCode(i, static_cast<std::int16_t>(100 + i));
  }
  // Eleven letters without a terminator; the byte behind them is still the NUL from value
  // initialisation.
  std::memcpy(target.literals[0], "oldliteral1", 11);
  std::memcpy(target.literals[1], "oldliteral2", 11);

  SemanticSlot source{};
  // Only the lowest three bits are carried over: of 0x42 the 0x02 arrives and the 0x40 does not,
  // while the target's 0xF8 stays, which makes 0xFA.
  source.flags = 0x02 | 0x40;
  source.SetCode(0, 12);
  source.SetCode(1, -18);
  source.SetCode(2, 0);
  source.SetCode(3, 77);  // after the end mark: not copied
  std::memcpy(source.literals[0], "abc", 4);

  target.Assign(source);
  EXPECT_EQ(target.flags, 0xF8 | 0x02) << "three flag bits from the source, the rest kept";
  EXPECT_EQ(Codes(target), (std::vector<int>{12, -18}));
  // Assign wrote 12, -18 and the closing 0 at index 2 and then stopped, so index 3 has the
  // target's old 103 and not the source's 77.
  EXPECT_EQ(target.Code(3), 103) << "codes after the end mark stay";
  EXPECT_EQ(target.Literal(0), "abc");
  EXPECT_EQ(target.literals[1][0], '\0') << "the empty literal's mark is copied";
  EXPECT_EQ(std::memcmp(target.literals[1] + 1, "ldliteral2", 10), 0);

  SemanticSlot full{};
  for (int i = 0; i < 8; ++i) {
    full.SetCode(i, static_cast<std::int16_t>(i + 1));
  }
  // Fills the literal's field to its last byte, so reading and copying must stop at the field size
  // and not run on into the second literal.
  std::memcpy(full.literals[0], "twelve_bytes", 12);  // no terminator
  std::memcpy(full.literals[1], "second", 7);
  SemanticSlot copy{};
  copy.Assign(full);
  // With all eight places used there is no zero to end the list, so the count has to stop at
  // eight.
  EXPECT_EQ(copy.CodeCount(), 8);
  EXPECT_EQ(copy.Literal(0), "twelve_bytes");
  EXPECT_EQ(copy.Literal(1), "second");

  copy.Clear();
  EXPECT_TRUE(copy.IsEmpty());
  // Old codes remain behind the new end mark, so a reader must go by CodeCount before asking for a
  // code.
  EXPECT_EQ(copy.Code(1), 2) << "Clear touches only the first code";
}

TEST(SemanticSlot, CodesAreLittleEndianSignedSixteenBit) {
  SemanticSlot slot{};
  // -18 is 0xFFEE in sixteen bits, so the low byte 0xEE comes first and 0xFF second, whatever the
  // byte order of the machine.
  slot.SetCode(0, -18);
  EXPECT_EQ(slot.codeBytes[0], 0xEE);
  EXPECT_EQ(slot.codeBytes[1], 0xFF);
  EXPECT_EQ(slot.Code(0), -18);
  EXPECT_TRUE(ClearedSemanticSlots()[0].IsEmpty());
  EXPECT_TRUE(ClearedSemanticSlots()[2].IsEmpty());
}

}  // namespace
}  // namespace ej
