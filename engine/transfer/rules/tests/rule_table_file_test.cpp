/*
 * Checks that a compiled rule table survives being written to bytes and read back, and that
 * damaged bytes are refused with a BadRuleTable whose message names the damage. The round trip
 * uses the data rules, while the damage cases start from the bytes of SmallTable. LayoutOf finds
 * the sections in those bytes, a case overwrites one spot, and Reseal renews the checksum where a
 * structural check is meant to see the change. The record sizes and field offsets are written out
 * by hand here, so a change of the format has to be repeated in these helpers.
 */
#include "engine/transfer/rules/rule_table_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/transfer/rules/rule_text.h"
#include "engine/transfer/rules/tests/data_rule_texts.h"

namespace ej {
namespace {

CompiledRules CompileDataRules() {
  const char* source = std::getenv("QUOREL_SOURCE_DIR");
  // Without the environment variable the rule texts are looked for relative to the current
  // directory, so the test then depends on where it is started.
  return CompileRuleTexts(DataRuleTexts(source ? source : "."));
}

// Compares the node arrays position by position, so two tries that accept the same words but store
// their nodes in another order count as different. The size check comes first because the loop
// indexes both arrays with one counter.
bool SameTrie(const std::vector<AffixTrieNode>& a, const std::vector<AffixTrieNode>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].letter != b[i].letter || a[i].bit != b[i].bit || a[i].endOfWordBit != b[i].endOfWordBit ||
        a[i].childCount != b[i].childCount || a[i].firstChild != b[i].firstChild)
      return false;
  return true;
}

TEST(RuleTableFileTest, TheDataRulesReadBackAsCompiled) {
  const CompiledRules compiled = CompileDataRules();
  // The streamed errors[0] is evaluated only when the assertion fails, so it is not touched while
  // the error list is empty.
  ASSERT_TRUE(compiled.errors.empty()) << compiled.errors[0].ToString();
  // An empty table would make the comparisons below pass without having compared a rule.
  ASSERT_FALSE(compiled.rules.empty());
  const RuleTable back = ReadRuleTable(WriteRuleTable(compiled.rules));
  EXPECT_EQ(DumpRuleTable(back), DumpRuleTable(compiled.rules));
  ASSERT_EQ(back.rules.size(), compiled.rules.size());
  for (std::size_t i = 0; i < back.rules.size(); ++i) {
    EXPECT_EQ(back.rules[i].keyCodes, compiled.rules[i].keyCodes) << i;
    EXPECT_EQ(back.rules[i].origin, compiled.rules[i].origin) << i;
  }
  EXPECT_TRUE(SameTrie(back.keyTries.prefix, compiled.rules.keyTries.prefix));
  EXPECT_TRUE(SameTrie(back.keyTries.suffix, compiled.rules.keyTries.suffix));
}

// A small table whose parts the cases below damage: two rules, strings, both tries.
std::vector<std::uint8_t> SmallTable() {
  const CompiledRules c = CompileRuleTexts({{"s.trl",
                                             "rule a [ sym N text \"*ru\" => ending \"ru\" \"ta\" ] [ sym "
                                             "Past ]\nrule b [ jp VV* => text \"x\" ]\n"}});
  EXPECT_TRUE(c.errors.empty());
  return WriteRuleTable(c.rules);
}

// Offsets into SmallTable's layout.
struct Layout {
  // Byte offsets at which each section starts, in the order in which the sections follow each
  // other.
  std::size_t rules, origins, elements, conditions, prefix, suffix, pool;
  std::uint32_t ruleCount, elementCount, conditionCount, prefixCount, suffixCount, poolSize;
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The bytes are stored lowest first. The top byte is widened to unsigned before the shift,
  // because a value of 0x80 or more moved up by 24 would reach the sign bit of int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Reads the six counts from the header and adds up the section sizes from there. The records take
// 28 bytes for a rule, 4 for an origin, 6 for an element and 10 for a condition or a trie node.
// With two rules the origins start 56 bytes after the header and the elements 64 bytes after it.
Layout LayoutOf(const std::vector<std::uint8_t>& b) {
  Layout l{};
  l.ruleCount = U32(b, 12);
  l.elementCount = U32(b, 16);
  l.conditionCount = U32(b, 20);
  l.prefixCount = U32(b, 24);
  l.suffixCount = U32(b, 28);
  l.poolSize = U32(b, 32);
  l.rules = kRuleTableHeaderSize;
  l.origins = l.rules + 28 * l.ruleCount;
  l.elements = l.origins + 4 * l.ruleCount;
  l.conditions = l.elements + 6 * l.elementCount;
  l.prefix = l.conditions + 10 * l.conditionCount;
  l.suffix = l.prefix + 10 * l.prefixCount;
  l.pool = l.suffix + 10 * l.suffixCount;
  return l;
}

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Writes the low half first, matching U32: Put32(b, 4, 7) stores 7, 0, 0, 0 from offset 4 on.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, static_cast<std::uint16_t>(v));
  Put16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
// The checksum covers the bytes after the header, so a change to those bytes needs this call
// before the reader gets as far as the structural checks. Changes to the magic, the version or the
// counts do not alter it.
void Reseal(std::vector<std::uint8_t>& b) {
  Put32(b, kRuleTableChecksumOffset,
        RuleTableChecksum(std::span<const std::uint8_t>(b).subspan(kRuleTableHeaderSize)));
}

TEST(RuleTableFileTest, DamageIsReportedNotRead) {
  struct Case {
    const char* what;
    // Gets the layout of the undamaged table, so the offsets stay usable whatever the case does to
    // the bytes.
    std::function<void(std::vector<std::uint8_t>&, const Layout&)> damage;
    bool reseal;  // give the damaged bytes a right checksum, so the structural checks see them
    const char* message;
  };
  // Within a rule record the first element's index is at 0, the number at 4, the element count at
  // 6, the flags at 7 and ten 16-bit key codes from 8 on, so 8 + 18 is the last key. Rule 1 starts
  // at +28, and its element index 3 is just outside because the two rules have three elements
  // together. The cut and lengthened tables keep their old checksum yet must be reported by
  // length, which fixes the order of those two checks.
  const Case cases[] = {
      {"empty", [](auto& b, auto&) { b.clear(); }, false, "too short"},
      {"cut in the header", [](auto& b, auto&) { b.resize(20); }, false, "too short"},
      {"cut in the strings", [](auto& b, auto&) { b.pop_back(); }, false, "truncated"},
      {"bytes appended", [](auto& b, auto&) { b.push_back(0); }, false, "the table has"},
      {"magic", [](auto& b, auto&) { b[0] = 'X'; }, false, "not a rule table"},
      {"version", [](auto& b, auto&) { Put32(b, 4, 7); }, false, "version 7"},
      {"one bit flipped", [](auto& b, const Layout& l) { b[l.pool + 3] ^= 0x10; }, false, "checksum"},
      {"a huge rule count", [](auto& b, auto&) { Put32(b, 12, 0xFFFFFFFF); }, false, "truncated"},
      {"no elements", [](auto& b, const Layout& l) { b[l.rules + 6] = 0; }, true, "has 0 elements"},
      {"16 elements", [](auto& b, const Layout& l) { b[l.rules + 6] = 16; }, true, "has 16 elements"},
      {"elements beyond the table", [](auto& b, const Layout& l) { Put32(b, l.rules + 28, 3); }, true,
       "rule 1 refers to elements outside"},
      {"unknown rule flags", [](auto& b, const Layout& l) { b[l.rules + 7] = 0x40; }, true, "unknown flags"},
      {"numbers out of order", [](auto& b, const Layout& l) { Put16(b, l.rules + 28 + 4, 127); }, true,
       "ascending order"},
      {"key code too large", [](auto& b, const Layout& l) { Put16(b, l.rules + 8, 16384); }, true,
       "key code 16384"},
      {"key after the end", [](auto& b, const Layout& l) { Put16(b, l.rules + 8 + 18, 5); }, true,
       "after the 0"},
      {"origin outside the pool", [](auto& b, const Layout& l) { Put32(b, l.origins, l.poolSize); }, true,
       "origin refers to a string outside"},
      {"element kind 3", [](auto& b, const Layout& l) { b[l.elements + 5] = 3; }, true,
       "element 0 has unknown flags"},
      {"same-node mode 3", [](auto& b, const Layout& l) { b[l.elements + 5] = 0x0C; }, true, "unknown flags"},
      {"conditions beyond the table", [](auto& b, const Layout& l) { b[l.elements + 4] = 200; }, true,
       "refers to conditions outside"},
      {"a test that inserts", [](auto& b, const Layout& l) { b[l.conditions + 8] = 0x02; }, true,
       "a test that inserts"},
      {"unknown condition flags", [](auto& b, const Layout& l) { b[l.conditions + 8] = 0x09; }, true,
       "condition 0 has unknown flags"},
      {"argument outside the pool", [](auto& b, const Layout& l) { Put32(b, l.conditions, 0xFFFFFFF0); },
       true, "outside the pool"},
      {"string running past the pool",
       [](auto& b, const Layout& l) { Put16(b, l.pool + U32(b, l.conditions), 0xFFFF); }, true,
       "running past the pool"},
      {"trie child outside",
       [](auto& b, const Layout& l) { Put16(b, l.prefix + 8, static_cast<std::uint16_t>(l.prefixCount)); },
       true, "prefix trie node 0 refers to children outside"},
      {"trie children out of order",
       [](auto& b, const Layout& l) {
         // The root's first two children change places.
         const std::size_t first = l.prefix + 10 * (b[l.prefix + 8] | b[l.prefix + 9] << 8);
         // Siblings lie next to each other, 10 bytes apart, so exchanging the two letter bytes is
         // enough to break their order while the rest of both nodes stays valid.
         const std::uint8_t letter = b[first];
         b[first] = b[first + 10];
         b[first + 10] = letter;
       },
       true, "prefix trie node 0 has its children out of order"},
      {"trie bit 0", [](auto& b, const Layout& l) { Put16(b, l.suffix + 10 + 4, 0); }, true, "has bit 0"},
      {"trie letter beyond a byte", [](auto& b, const Layout& l) { Put16(b, l.suffix + 10, 0x100); }, true,
       "letter beyond a byte"},
  };
  const std::vector<std::uint8_t> good = SmallTable();
  const Layout layout = LayoutOf(good);
  ASSERT_EQ(layout.ruleCount, 2u);
  // The trie cases write to the node after the root and to the root's children, so both tries need
  // more than a root.
  ASSERT_GT(layout.prefixCount, 1u);
  ASSERT_GT(layout.suffixCount, 1u);
  // If the undamaged table were refused too, the cases below would prove nothing about their
  // damage.
  EXPECT_NO_THROW(ReadRuleTable(good));
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so one change cannot hide behind an earlier one.
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes, layout);
    if (c.reseal) Reseal(bytes);
    try {
      ReadRuleTable(bytes);
      ADD_FAILURE() << c.what << ": read without complaint";
    } catch (const BadRuleTable& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(RuleTableFileTest, EveryCutOfATableIsRefused) {
  const std::vector<std::uint8_t> good = SmallTable();
  // The loop stops one byte short of the full table, so it covers the empty input, cuts within the
  // header and cuts in each later section. The span shortens the view without copying the bytes.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_THROW(ReadRuleTable(std::span<const std::uint8_t>(good.data(), size)), BadRuleTable) << size;
}

}  // namespace
}  // namespace ej
