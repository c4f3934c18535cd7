/*
 * Turns a rule table into bytes and back. The writer walks the rules once, filling a buffer for
 * each kind of record and a pool of shared strings, then joins them behind the header and puts the
 * checksum in last. The reader works out where the sections lie from the header's counts, checks
 * size and checksum, and then tests a reference before following it, because its byte reader does
 * no bounds checks of its own. Both sides must agree on record sizes, section order and which
 * second arguments are strings.
 */
#include "engine/transfer/rules/rule_table_file.h"

#include <map>
#include <string>
#include <string_view>

#include "engine/core/little_endian_writer.h"
#include "engine/transfer/rules/rule_keys.h"

namespace ej {

namespace {

constexpr char kMagic[4] = {'Q', 'T', 'R', 'L'};
// Record sizes in bytes; each must equal the sum of the fields WriteRuleTable emits for it, since
// the reader steps by these. A rule is 4 + 2 + 1 + 1 bytes and ten 2-byte key codes, 28 together.
constexpr std::size_t kRuleBytes = 28;
constexpr std::size_t kOriginBytes = 4;
constexpr std::size_t kElementBytes = 6;
constexpr std::size_t kConditionBytes = 10;
constexpr std::size_t kTrieNodeBytes = 10;
constexpr std::uint8_t kKnownRuleFlags = 0x1F;
constexpr std::uint8_t kKnownConditionFlags =
    condition_flag::kAction | condition_flag::kInsertAfter | condition_flag::kInsertBefore;

// The second argument is a text for the two actions that replace one text by another.
bool SecondIsText(std::uint8_t flags, std::uint8_t opcode) {
  // The action flag has to be looked at too, because tests and actions share opcode numbers.
  // Writer and reader both ask here, so four bytes written as a string offset are not read back as
  // a number.
  return (flags & condition_flag::kAction) &&
         (opcode == rule_op::kReplaceEnding || opcode == rule_op::kReplacePrefix);
}

using Writer = LittleEndianWriter;

// Keeps one copy of each distinct string and hands out the offset of its length field. In an empty
// pool "ab" goes to offset 0 and takes 4 bytes, the next new string goes to 4, and adding "ab"
// again gives 0.
class StringPool {
 public:
  std::uint32_t Add(const std::string& s) {
    if (s.size() > 0xFFFF) throw std::length_error("rule table: a string is longer than 65,535 bytes");
    if (const auto it = offsets_.find(s); it != offsets_.end()) return it->second;
    if (pool_.Bytes().size() + 2 + s.size() > 0xFFFFFFFFu)
      throw std::length_error("rule table: the strings outgrow 32-bit offsets");
    const auto offset = static_cast<std::uint32_t>(pool_.Bytes().size());
    pool_.U16(static_cast<std::uint16_t>(s.size()));
    for (char c : s) pool_.U8(static_cast<std::uint8_t>(c));
    offsets_.emplace(s, offset);
    return offset;
  }
  const std::vector<std::uint8_t>& Bytes() { return pool_.Bytes(); }

 private:
  Writer pool_;
  std::map<std::string, std::uint32_t> offsets_;
};

// Narrows a count to its 32-bit field, throwing instead of letting it wrap.
std::uint32_t Count(std::size_t n, const char* what) {
  if (n > 0xFFFFFFFFu) throw std::length_error(std::string("rule table: too many ") + what);
  return static_cast<std::uint32_t>(n);
}

// Little-endian reads at a byte position, without bounds checks: the caller must know that the
// whole field lies inside the bytes.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t U8(std::size_t at) const { return bytes_[at]; }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(U16(at)) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

[[noreturn]] void Bad(const std::string& message) { throw BadRuleTable("rule table: " + message); }

}  // namespace

std::uint32_t RuleTableChecksum(std::span<const std::uint8_t> bytes) {
  // Eight bytes a step: a table is read at every start.
  std::uint64_t h = 14695981039346656037ull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::size_t i = 0;
  // Whole words first, then the tail: 20 bytes take two words and four single bytes.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    // Put together from the last byte down, so the first byte ends up lowest whatever the
    // machine's byte order.
    for (int k = 7; k >= 0; --k) word = (word << 8) | bytes[i + static_cast<std::size_t>(k)];
    h = (h ^ word) * kPrime;
  }
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::vector<std::uint8_t> WriteRuleTable(const RuleTable& table) {
  StringPool strings;
  Writer rules, origins, elements, conditions, tries;
  // Elements and conditions written so far, which are also the indexes at which the next rule's
  // elements and the next element's conditions begin. After a first rule of 2 elements the second
  // rule stores 2 as its first element.
  std::size_t elementCount = 0, conditionCount = 0;
  for (const TreeRule& rule : table.rules) {
    if (rule.elements.empty() || rule.elements.size() > kMaxRuleElements)
      throw std::length_error("rule table: a rule needs 1 to 15 elements");
    rules.U32(Count(elementCount, "elements"));
    // ReadRuleTable takes the numbers in strictly ascending order, so the table must hold its
    // rules that way.
    rules.U16(rule.number);
    rules.U8(static_cast<std::uint8_t>(rule.elements.size()));
    rules.U8(rule.flags);
    for (std::uint16_t key : rule.keyCodes) rules.U16(key);
    origins.U32(strings.Add(rule.origin));
    for (const RuleElement& element : rule.elements) {
      if (element.conditions.size() > 0xFF)
        throw std::length_error("rule table: an element has more than 255 conditions");
      elements.U32(Count(conditionCount, "conditions"));
      elements.U8(static_cast<std::uint8_t>(element.conditions.size()));
      elements.U8(element.flags);
      for (const RuleCondition& c : element.conditions) {
        conditions.U32(strings.Add(c.first));
        conditions.U32(SecondIsText(c.flags, c.opcode) ? strings.Add(c.secondText) : c.secondNumber);
        conditions.U8(c.flags);
        conditions.U8(c.opcode);
      }
      conditionCount += element.conditions.size();
    }
    elementCount += rule.elements.size();
  }
  for (const std::vector<AffixTrieNode>* trie : {&table.keyTries.prefix, &table.keyTries.suffix}) {
    for (const AffixTrieNode& n : *trie) {
      tries.U16(n.letter);
      tries.U16(n.endOfWordBit);
      tries.U16(n.bit);
      tries.U16(n.childCount);
      tries.U16(n.firstChild);
    }
  }
  Writer out;
  for (char c : kMagic) out.U8(static_cast<std::uint8_t>(c));
  out.U32(kRuleTableFileVersion);
  out.U32(0);  // the checksum, filled in below
  out.U32(Count(table.rules.size(), "rules"));
  out.U32(Count(elementCount, "elements"));
  out.U32(Count(conditionCount, "conditions"));
  out.U32(Count(table.keyTries.prefix.size(), "trie nodes"));
  out.U32(Count(table.keyTries.suffix.size(), "trie nodes"));
  out.U32(Count(strings.Bytes().size(), "string bytes"));
  std::vector<std::uint8_t>& bytes = out.Bytes();
  // This order is the one from which ReadRuleTable computes its section positions; the strings
  // come last.
  for (Writer* part : {&rules, &origins, &elements, &conditions, &tries})
    bytes.insert(bytes.end(), part->Bytes().begin(), part->Bytes().end());
  bytes.insert(bytes.end(), strings.Bytes().begin(), strings.Bytes().end());
  // Taken once every section is in place. It leaves out the header, so the counts are covered by
  // the reader's size check and not by the sum.
  const std::uint32_t sum =
      RuleTableChecksum(std::span<const std::uint8_t>(bytes).subspan(kRuleTableHeaderSize));
  for (int i = 0; i < 4; ++i) bytes[kRuleTableChecksumOffset + i] = static_cast<std::uint8_t>(sum >> (8 * i));
  return bytes;
}

RuleTable ReadRuleTable(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kRuleTableHeaderSize)
    Bad("too short for its header (" + std::to_string(bytes.size()) + " bytes)");
  const Reader r(bytes);
  for (std::size_t i = 0; i < 4; ++i)
    if (bytes[i] != static_cast<std::uint8_t>(kMagic[i])) Bad("not a rule table (no \"QTRL\" at its start)");
  if (r.U32(4) != kRuleTableFileVersion)
    Bad("version " + std::to_string(r.U32(4)) + ", this engine reads version " +
        std::to_string(kRuleTableFileVersion));
  // Widened to 64 bits so that a count near 2^32 times a record size cannot wrap and make a wrong
  // total look right.
  const std::uint64_t ruleCount = r.U32(12), elementCount = r.U32(16), conditionCount = r.U32(20);
  const std::uint64_t prefixCount = r.U32(24), suffixCount = r.U32(28), poolSize = r.U32(32);
  const std::uint64_t rulesAt = kRuleTableHeaderSize;
  const std::uint64_t originsAt = rulesAt + ruleCount * kRuleBytes;
  const std::uint64_t elementsAt = originsAt + ruleCount * kOriginBytes;
  const std::uint64_t conditionsAt = elementsAt + elementCount * kElementBytes;
  const std::uint64_t prefixAt = conditionsAt + conditionCount * kConditionBytes;
  const std::uint64_t suffixAt = prefixAt + prefixCount * kTrieNodeBytes;
  const std::uint64_t poolAt = suffixAt + suffixCount * kTrieNodeBytes;
  const std::uint64_t end = poolAt + poolSize;
  // Extra bytes are refused as well as missing ones. Once this holds, a record whose index is
  // below its count lies wholly inside the bytes, which the unchecked reads below depend on.
  if (end != bytes.size())
    Bad("the header's counts give " + std::to_string(end) + " bytes, the table has " +
        std::to_string(bytes.size()) + (end > bytes.size() ? " (truncated)" : ""));
  if (RuleTableChecksum(bytes.subspan(kRuleTableHeaderSize)) != r.U32(kRuleTableChecksumOffset))
    Bad("checksum mismatch: the table is damaged");

  // Places are named only when something is wrong: naming each one would cost more than reading.
  auto string = [&](std::uint32_t ref, const auto& where) {
    // The length field must fit before it is read, and then the text it announces. In a pool of 6
    // bytes a string at 2 with length 3 would end at 7 and is refused.
    if (static_cast<std::uint64_t>(ref) + 2 > poolSize) Bad(where() + " refers to a string outside the pool");
    const std::uint64_t at = poolAt + ref;
    const std::uint16_t length = r.U16(static_cast<std::size_t>(at));
    if (static_cast<std::uint64_t>(ref) + 2 + length > poolSize)
      Bad(where() + " has a string running past the pool");
    return std::string(reinterpret_cast<const char*>(bytes.data() + at + 2), length);
  };

  RuleTable table;
  table.rules.reserve(static_cast<std::size_t>(ruleCount));
  for (std::uint64_t i = 0; i < ruleCount; ++i) {
    const auto where = [i] { return "rule " + std::to_string(i); };
    const auto at = static_cast<std::size_t>(rulesAt + i * kRuleBytes);
    TreeRule rule;
    const std::uint32_t first = r.U32(at);
    rule.number = r.U16(at + 4);
    const std::uint8_t count = r.U8(at + 6);
    rule.flags = r.U8(at + 7);
    if (count < 1 || count > kMaxRuleElements)
      Bad(where() + " has " + std::to_string(count) + " elements (1 to 15)");
    // Added in 64 bits; once it passes, first + count in the element loop cannot wrap either.
    if (static_cast<std::uint64_t>(first) + count > elementCount)
      Bad(where() + " refers to elements outside the table");
    if (rule.flags & ~kKnownRuleFlags) Bad(where() + " has unknown flags");
    // Equal numbers are refused, gaps are allowed: 127, 130 passes and 130, 130 does not.
    if (!table.rules.empty() && rule.number <= table.rules.back().number)
      Bad(where() + " (number " + std::to_string(rule.number) + ") is out of ascending order");
    // Set at the first 0. Codes 5, 9, 0, 0 pass; 5, 0, 9 are refused.
    bool ended = false;
    for (std::size_t k = 0; k < kMaxRuleKeyCodes; ++k) {
      const std::uint16_t key = r.U16(at + 8 + 2 * k);
      if (key > kMaxKeyCode) Bad(where() + " has key code " + std::to_string(key) + " (1 to 16383)");
      if (ended && key != 0) Bad(where() + " has a key code after the 0 that ends its list");
      ended = ended || key == 0;
      rule.keyCodes[k] = key;
    }
    rule.origin = string(r.U32(static_cast<std::size_t>(originsAt + i * kOriginBytes)),
                         [&] { return where() + "'s origin"; });
    rule.elements.reserve(count);
    for (std::uint32_t e = first; e < first + count; ++e) {
      const auto elementWhere = [&where, e, first] {
        return where() + " element " + std::to_string(e - first);
      };
      const auto eat = static_cast<std::size_t>(elementsAt + static_cast<std::uint64_t>(e) * kElementBytes);
      RuleElement element;
      const std::uint32_t firstCondition = r.U32(eat);
      const std::uint8_t conditions = r.U8(eat + 4);
      element.flags = r.U8(eat + 5);
      // The kind and mode fields can hold more values than are known, so the high bits being clear
      // is not enough.
      if ((element.flags & ~0x0F) || element.Kind() > kElementRepeatable || element.SameNodeMode() > 2)
        Bad(elementWhere() + " has unknown flags");
      if (static_cast<std::uint64_t>(firstCondition) + conditions > conditionCount)
        Bad(elementWhere() + " refers to conditions outside the table");
      element.conditions.reserve(conditions);
      for (std::uint32_t c = firstCondition; c < firstCondition + conditions; ++c) {
        const auto conditionWhere = [&elementWhere, c, firstCondition] {
          return elementWhere() + " condition " + std::to_string(c - firstCondition);
        };
        const auto cat =
            static_cast<std::size_t>(conditionsAt + static_cast<std::uint64_t>(c) * kConditionBytes);
        RuleCondition condition;
        // Flags and opcode are read ahead of the arguments, though they stand after them, because
        // they decide whether the second argument is a string or a number.
        condition.flags = r.U8(cat + 8);
        condition.opcode = r.U8(cat + 9);
        if (condition.flags & ~kKnownConditionFlags) Bad(conditionWhere() + " has unknown flags");
        if (!(condition.flags & condition_flag::kAction) &&
            (condition.flags & (condition_flag::kInsertAfter | condition_flag::kInsertBefore)))
          Bad(conditionWhere() + " is a test that inserts a node");
        condition.first = string(r.U32(cat), conditionWhere);
        if (SecondIsText(condition.flags, condition.opcode)) {
          condition.secondText = string(r.U32(cat + 4), conditionWhere);
          condition.secondIsText = true;
        } else {
          condition.secondNumber = r.U32(cat + 4);
        }
        element.conditions.push_back(std::move(condition));
      }
      rule.elements.push_back(std::move(element));
    }
    table.rules.push_back(std::move(rule));
  }

  auto trie = [&](std::uint64_t at, std::uint64_t count, const char* name) {
    // Child indexes are 16 bits wide, so a larger trie could not be addressed.
    if (count > 0xFFFF) Bad(std::string("the ") + name + " trie has more than 65,535 nodes");
    std::vector<AffixTrieNode> nodes(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
      const auto nat = static_cast<std::size_t>(at + i * kTrieNodeBytes);
      AffixTrieNode& n = nodes[static_cast<std::size_t>(i)];
      n.letter = r.U16(nat);
      n.endOfWordBit = r.U16(nat + 2);
      n.bit = r.U16(nat + 4);
      n.childCount = r.U16(nat + 6);
      n.firstChild = r.U16(nat + 8);
      const auto where = [name, i] { return std::string(name) + " trie node " + std::to_string(i); };
      if (n.letter > 0xFF) Bad(where() + " has a letter beyond a byte");
      for (std::uint16_t bit : {n.endOfWordBit, n.bit})
        if (bit != AffixTrieNode::kNoBit && (bit == 0 || bit > kMaxKeyCode))
          Bad(where() + " has bit " + std::to_string(bit));
      // The root, node 0, cannot be a child. The range test also keeps the order check below
      // inside the vector. A leaf's first child is not looked at.
      if (n.childCount &&
          (n.firstChild == 0 || static_cast<std::uint64_t>(n.firstChild) + n.childCount > count))
        Bad(where() + " refers to children outside the trie");
    }
    // The walk finds a child by halving: each node's children must come in descending letters.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // This is a second pass because a node's children may stand after it and must have been
      // read.
      const AffixTrieNode& n = nodes[i];
      if (n.childCount == 0) continue;
      // Equal letters fail too, so a letter leads to at most one child of a node.
      for (std::size_t k = n.firstChild + 1u; k < n.firstChild + n.childCount; ++k)
        if (nodes[k].letter >= nodes[k - 1].letter)
          Bad(std::string(name) + " trie node " + std::to_string(i) + " has its children out of order");
    }
    return nodes;
  };
  table.keyTries.prefix = trie(prefixAt, prefixCount, "prefix");
  table.keyTries.suffix = trie(suffixAt, suffixCount, "suffix");
  // The index is not in the file; it is made here from the table just read.
  table.index = IndexRules(table);
  return table;
}

}  // namespace ej
