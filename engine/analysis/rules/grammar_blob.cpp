/*
 * Turns a CompiledGrammar into one little-endian byte blob and back. WriteGrammarBlob encodes the
 * tables into separate buffers, then lays down a header, a directory of tags, offsets and sizes,
 * and the tables in tag order. ReadGrammarBlob checks header and directory, decodes the tables
 * through the bounds-checked reader In, and then tests numbers by which tables refer to one
 * another. A failed check throws BadGrammarBlob, so no partly read grammar is returned. Writer and
 * reader must change together, field by field.
 */
#include "engine/analysis/rules/grammar_blob.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "engine/core/little_endian_writer.h"

namespace ej {
namespace {

// Table numbers as stored in the directory, from 1 without gaps. ReadGrammarBlob insists on this
// order and on exactly 17 entries, so a new table goes at the end, with kTagCount moved to it, and
// blobs with the old count are refused.
enum Tag : std::uint32_t {
  kRules = 1,
  kLabels,
  kIndex,
  kPairs,
  kProbabilities,
  kPool,
  kCommaList,
  kFeatures,
  kSlotTypes,
  kExtraFree,
  kClasses,
  kAncestors,
  kLevels,
  kLines,
  kElements,
  kTemplateNodes,
  kConversions,
  kTagCount = kConversions
};

// Bytes of one rule as WriteRule lays it down: 2 for two single bytes, 12 for three 32-bit codes,
// 18 for nine constraint numbers, 6 for three 16-bit fields and 4 for the balance.
constexpr std::size_t kRuleSize = 42;
constexpr std::size_t kFeatureSize = 6 + 2 * FeatureDefinition::kMaxLetters;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kDirectoryEntrySize = 12;

// Pool words that each of the flags 0x100 and 0x200 adds to a constraint, by slot type.
// CheckConstraint handles type 15 apart.
constexpr std::uint16_t kSlotWords[16] = {0, 3, 2, 1, 4, 4, 3, 2, 3, 2, 1, 1, 0, 0, 0, 1};

using Out = LittleEndianWriter;

// Forward-only reader over borrowed bytes. Reads go through Need before they touch the span, so
// pos_ cannot pass the end and the subtraction in Need cannot wrap. The bytes and the table name,
// kept as a bare pointer for error texts, must outlive the reader.
class In {
 public:
  In(std::span<const std::uint8_t> b, const char* table) : bytes_(b), table_(table) {}
  std::uint8_t U8() {
    Need(1);
    return bytes_[pos_++];
  }
  std::uint16_t U16() {
    Need(2);
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::uint32_t U32() {
    // The low half is read in its own statement because the language does not fix the order of two
    // U16 calls inside one expression.
    const std::uint32_t lo = U16();
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
  }
  bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  void Need(std::size_t n) {
    if (bytes_.size() - pos_ < n) {
      throw BadGrammarBlob(std::string(table_) + ": truncated record");
    }
  }
  std::span<const std::uint8_t> bytes_;
  const char* table_;
  std::size_t pos_ = 0;
};

[[noreturn]] void Bad(const std::string& what) { throw BadGrammarBlob(what); }

// Puts records back to back without a count; the reader derives their number from the table's size
// in the directory.
template <class T, class WriteOne>
std::vector<std::uint8_t> Table(const std::vector<T>& items, WriteOne write) {
  Out out;
  for (const T& item : items) {
    write(out, item);
  }
  return std::move(out.Bytes());
}

// Reads records until the bytes run out. recordSize must be exactly what one call of read
// consumes; the remainder test refuses a table cut inside a record before decoding starts, for
// instance 45 bytes of 42-byte rules. An empty table gives an empty vector.
template <class T, class ReadOne>
std::vector<T> ReadTable(std::span<const std::uint8_t> bytes, std::size_t recordSize, const char* name,
                         ReadOne read) {
  if (bytes.size() % recordSize != 0) {
    Bad(std::string(name) + ": size " + std::to_string(bytes.size()) + " is no multiple of " +
        std::to_string(recordSize));
  }
  In in(bytes, name);
  std::vector<T> items;
  items.reserve(bytes.size() / recordSize);
  while (!in.AtEnd()) {
    items.push_back(read(in));
  }
  return items;
}

// The order and widths here define the stored rule: ReadRule must mirror them, and their sum must
// stay kRuleSize.
void WriteRule(Out& o, const GrammarRuleRow& r) {
  o.U8(r.flags);
  o.U8(r.earliestStart);
  o.U32(r.result);
  o.U32(r.firstChild);
  o.U32(r.secondChild);
  for (auto* c : {&r.resultConstraints, &r.firstConstraints, &r.secondConstraints}) {
    for (std::uint16_t n : *c) {
      o.U16(n);
    }
  }
  o.U16(r.probabilityRow);
  o.U16(r.opWordCount);
  o.U16(r.opNumber);
  o.U32(std::bit_cast<std::uint32_t>(r.balance));
}

GrammarRuleRow ReadRule(In& in) {
  GrammarRuleRow r;
  r.flags = in.U8();
  r.earliestStart = in.U8();
  r.result = in.U32();
  r.firstChild = in.U32();
  r.secondChild = in.U32();
  for (auto* c : {&r.resultConstraints, &r.firstConstraints, &r.secondConstraints}) {
    for (std::uint16_t& n : *c) {
      n = in.U16();
    }
  }
  r.probabilityRow = in.U16();
  r.opWordCount = in.U16();
  r.opNumber = in.U16();
  r.balance = std::bit_cast<float>(in.U32());
  return r;
}

// A constraint number must address a whole constraint inside the pool.
void CheckConstraint(const std::vector<std::uint16_t>& pool, std::uint16_t n, std::size_t rule) {
  // 0 stands for no constraint; any other number n starts at word 4n, so words 0 to 3 are never
  // addressed.
  if (n == 0) {
    return;
  }
  const std::size_t at = 4u * n;
  if (at >= pool.size()) {
    Bad("rules: row " + std::to_string(rule) + " names constraint " + std::to_string(n) + " beyond the pool");
  }
  const std::uint16_t flags = pool[at];
  const std::uint16_t type = flags & 0xFF;
  if (type >= 16) {
    Bad("pool: constraint " + std::to_string(n) + " has slot type " + std::to_string(type));
  }
  // Type 4 with both flags takes 1 + 4 + 4 = 9 words, so constraint 10, which starts at word 40,
  // needs a pool of at least 49 words. Type 15 takes 2 words whatever its flags.
  std::size_t words = 1;
  if (type == 15) {
    words = 2;
  } else {
    words += ((flags & 0x100) ? kSlotWords[type] : 0) + ((flags & 0x200) ? kSlotWords[type] : 0);
  }
  if (at + words > pool.size()) {
    Bad("pool: constraint " + std::to_string(n) + " runs past the pool");
  }
}

}  // namespace

// A type outside the table gives 0 instead of a read past its end. Types 0, 12, 13 and 14 give 0
// as well, so the result does not reveal an unknown type.
std::uint16_t SlotTypeWords(std::uint16_t type) { return type < 16 ? kSlotWords[type] : 0; }

std::vector<std::uint8_t> WriteGrammarBlob(const CompiledGrammar& g) {
  std::vector<std::vector<std::uint8_t>> tables(kTagCount + 1);
  tables[kRules] = Table(g.rules, WriteRule);
  tables[kLabels] = Table(g.ruleLabels, [](Out& o, std::uint16_t v) { o.U16(v); });
  tables[kIndex] = Table(g.ruleIndex, [](Out& o, const RuleIndexRecord& r) {
    for (std::uint16_t v :
         {r.base, r.unaryEven, r.pairEven, r.unaryOdd, r.pairOdd, r.pairsEven, r.pairsOdd}) {
      o.U16(v);
    }
  });
  tables[kPairs] = Table(g.pairs, [](Out& o, const RulePair& p) {
    o.U16(p.key);
    o.U16(p.count);
  });
  tables[kProbabilities] = Table(g.probabilities, [](Out& o, const ProbabilityRow& row) {
    for (std::int16_t w : row) {
      o.U16(static_cast<std::uint16_t>(w));
    }
  });
  tables[kPool] = Table(g.pool, [](Out& o, std::uint16_t v) { o.U16(v); });
  tables[kCommaList] = Table(g.commaList, [](Out& o, std::uint8_t v) { o.U8(v); });
  tables[kFeatures] = Table(g.features, [](Out& o, const FeatureDefinition& f) {
    o.U16(f.width);
    o.U16(f.position);
    o.U16(static_cast<std::uint16_t>(f.letters.size()));
    // Unused places are filled with zeros to keep the record at kFeatureSize; the count written
    // before them tells the reader which pairs are real.
    for (std::size_t i = 0; i < FeatureDefinition::kMaxLetters; ++i) {
      o.U8(i < f.letters.size() ? static_cast<std::uint8_t>(f.letters[i].first) : 0);
      o.U8(i < f.letters.size() ? f.letters[i].second : 0);
    }
  });
  tables[kSlotTypes] = Table(g.slotTypes, [](Out& o, const std::array<std::uint16_t, 3>& t) {
    for (std::uint16_t v : t) {
      o.U16(v);
    }
  });
  tables[kExtraFree] = Table(g.extraFreeFeatures, [](Out& o, const std::string& name) {
    for (char c : name) {
      o.U8(static_cast<std::uint8_t>(c));
    }
    // Names vary in length, so a zero byte ends each one. A name containing a zero byte would be
    // read back as two.
    o.U8(0);
  });
  tables[kClasses] = Table(g.classes, [](Out& o, const SemanticClassRecord& c) {
    o.U16(c.levelIndex);
    o.U16(c.firstAncestor);
    o.U16(c.ancestorCount);
    // Widened to 16 bits, which makes the record 8 bytes; the reader keeps the low byte.
    o.U16(c.flags);
  });
  tables[kAncestors] = Table(g.ancestors, [](Out& o, const SemanticAncestor& a) {
    o.U16(a.classNumber);
    o.U16(a.exclusion);
    o.U32(std::bit_cast<std::uint32_t>(a.weight));
  });
  tables[kLevels] = Table(g.levelValues, [](Out& o, std::uint16_t v) { o.U16(v); });
  tables[kLines] = Table(g.lines, [](Out& o, const GrammarLine& l) {
    for (std::uint16_t v :
         {l.printedLine, l.elementCount, l.firstElement, l.conversionCount, l.firstConversion}) {
      o.U16(v);
    }
  });
  tables[kElements] = Table(g.elements, [](Out& o, const GrammarLineElement& e) {
    o.U16(e.rhsItem);
    o.U8(e.code);
    o.U8(e.insertCount);
    o.U16(e.firstTemplateNode);
  });
  tables[kTemplateNodes] = Table(g.templateNodes, [](Out& o, const GrammarTemplateNode& t) {
    o.U32(t.code);
    o.U8(t.kind);
    o.U8(t.childCount);
  });
  tables[kConversions] = Table(g.conversions, [](Out& o, const ConversionEntry& c) {
    o.U16(c.code);
    o.U16(c.target);
  });

  Out out;
  for (char c : std::string_view("QGRM")) {
    out.U8(static_cast<std::uint8_t>(c));
  }
  out.U32(kGrammarBlobVersion);
  out.U32(kTagCount);
  // Offsets count from the start of the blob. The first table begins at 12 + 12 * 17 = 216; with
  // two rules, 84 bytes, the labels begin at 300.
  std::uint32_t offset = static_cast<std::uint32_t>(kHeaderSize + kDirectoryEntrySize * kTagCount);
  for (std::uint32_t tag = 1; tag <= kTagCount; ++tag) {
    out.U32(tag);
    out.U32(offset);
    out.U32(static_cast<std::uint32_t>(tables[tag].size()));
    offset += static_cast<std::uint32_t>(tables[tag].size());
  }
  // Must follow the same tag order as the directory loop, or the offsets just written would point
  // at the wrong tables.
  for (std::uint32_t tag = 1; tag <= kTagCount; ++tag) {
    out.Bytes().insert(out.Bytes().end(), tables[tag].begin(), tables[tag].end());
  }
  return std::move(out.Bytes());
}

CompiledGrammar ReadGrammarBlob(std::span<const std::uint8_t> bytes) {
  // The size is tested first because memcmp and the header span below need these 12 bytes to
  // exist.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), "QGRM", 4) != 0) {
    Bad("not a compiled grammar (no QGRM header)");
  }
  In header(bytes.subspan(4, 8), "header");
  const std::uint32_t version = header.U32();
  const std::uint32_t count = header.U32();
  if (version != kGrammarBlobVersion) {
    Bad("grammar format version " + std::to_string(version) + ", expected " +
        std::to_string(kGrammarBlobVersion));
  }
  // The count must equal kTagCount before it enters the size sum, which then guarantees that the
  // directory span fits.
  if (count != kTagCount || bytes.size() < kHeaderSize + kDirectoryEntrySize * count) {
    Bad("header: table directory of " + std::to_string(count) + " entries does not fit");
  }
  std::vector<std::span<const std::uint8_t>> tables(kTagCount + 1);
  In directory(bytes.subspan(kHeaderSize, kDirectoryEntrySize * count), "directory");
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t tag = directory.U32();
    const std::uint64_t offset = directory.U32();
    const std::uint64_t size = directory.U32();
    // Demanding tags 1 to 17 in order fills each slot of tables once, with no table doubled or
    // left out.
    if (tag != i + 1) {
      Bad("directory: entry " + std::to_string(i) + " has tag " + std::to_string(tag));
    }
    // Testing the offset first keeps the subtraction from wrapping.
    if (offset > bytes.size() || size > bytes.size() - offset) {
      Bad("directory: table " + std::to_string(tag) + " lies outside the blob");
    }
    tables[tag] = bytes.subspan(offset, size);
  }

  CompiledGrammar g;
  g.rules = ReadTable<GrammarRuleRow>(tables[kRules], kRuleSize, "rules", ReadRule);
  g.ruleLabels = ReadTable<std::uint16_t>(tables[kLabels], 2, "labels", [](In& in) { return in.U16(); });
  g.ruleIndex = ReadTable<RuleIndexRecord>(tables[kIndex], 14, "rule index", [](In& in) {
    RuleIndexRecord r;
    for (std::uint16_t* v :
         {&r.base, &r.unaryEven, &r.pairEven, &r.unaryOdd, &r.pairOdd, &r.pairsEven, &r.pairsOdd}) {
      *v = in.U16();
    }
    return r;
  });
  g.pairs = ReadTable<RulePair>(tables[kPairs], 4, "pairs", [](In& in) {
    RulePair p;
    p.key = in.U16();
    p.count = in.U16();
    return p;
  });
  g.probabilities = ReadTable<ProbabilityRow>(tables[kProbabilities], 20, "probabilities", [](In& in) {
    ProbabilityRow row;
    for (std::int16_t& w : row) {
      w = static_cast<std::int16_t>(in.U16());
    }
    return row;
  });
  g.pool = ReadTable<std::uint16_t>(tables[kPool], 2, "pool", [](In& in) { return in.U16(); });
  g.commaList = ReadTable<std::uint8_t>(tables[kCommaList], 1, "comma list", [](In& in) { return in.U8(); });
  g.features = ReadTable<FeatureDefinition>(tables[kFeatures], kFeatureSize, "features", [](In& in) {
    FeatureDefinition f;
    f.width = in.U16();
    f.position = in.U16();
    const std::uint16_t letters = in.U16();
    if (letters > FeatureDefinition::kMaxLetters) {
      Bad("features: " + std::to_string(letters) + " letters");
    }
    // Steps through all 50 places even when fewer are used, since the next record starts only
    // after them.
    for (std::size_t i = 0; i < FeatureDefinition::kMaxLetters; ++i) {
      const char letter = static_cast<char>(in.U8());
      const std::uint8_t value = in.U8();
      if (i < letters) {
        f.letters.emplace_back(letter, value);
      }
    }
    return f;
  });
  g.slotTypes = ReadTable<std::array<std::uint16_t, 3>>(tables[kSlotTypes], 6, "slot types", [](In& in) {
    std::array<std::uint16_t, 3> t{};
    for (std::uint16_t& v : t) {
      v = in.U16();
      if (v >= 16) {
        Bad("slot types: type " + std::to_string(v));
      }
    }
    return t;
  });
  {
    // Names have no fixed record size, so ReadTable does not fit. Bytes gather until a zero ends
    // the name; text left over at the end means the last terminator is missing.
    std::string name;
    for (std::uint8_t b : tables[kExtraFree]) {
      if (b == 0) {
        g.extraFreeFeatures.push_back(name);
        name.clear();
      } else {
        name.push_back(static_cast<char>(b));
      }
    }
    if (!name.empty()) {
      Bad("extra free features: last name has no NUL");
    }
  }
  g.classes = ReadTable<SemanticClassRecord>(tables[kClasses], 8, "classes", [](In& in) {
    SemanticClassRecord c;
    c.levelIndex = in.U16();
    c.firstAncestor = in.U16();
    c.ancestorCount = in.U16();
    c.flags = static_cast<std::uint8_t>(in.U16());
    return c;
  });
  g.ancestors = ReadTable<SemanticAncestor>(tables[kAncestors], 8, "ancestors", [](In& in) {
    SemanticAncestor a;
    a.classNumber = in.U16();
    a.exclusion = in.U16();
    a.weight = std::bit_cast<float>(in.U32());
    return a;
  });
  g.levelValues = ReadTable<std::uint16_t>(tables[kLevels], 2, "levels", [](In& in) { return in.U16(); });
  g.lines = ReadTable<GrammarLine>(tables[kLines], 10, "lines", [](In& in) {
    GrammarLine l;
    for (std::uint16_t* v :
         {&l.printedLine, &l.elementCount, &l.firstElement, &l.conversionCount, &l.firstConversion}) {
      *v = in.U16();
    }
    return l;
  });
  g.elements = ReadTable<GrammarLineElement>(tables[kElements], 6, "elements", [](In& in) {
    GrammarLineElement e;
    e.rhsItem = in.U16();
    e.code = in.U8();
    e.insertCount = in.U8();
    e.firstTemplateNode = in.U16();
    return e;
  });
  g.templateNodes = ReadTable<GrammarTemplateNode>(tables[kTemplateNodes], 6, "template nodes", [](In& in) {
    GrammarTemplateNode t;
    t.code = in.U32();
    t.kind = in.U8();
    t.childCount = in.U8();
    return t;
  });
  g.conversions = ReadTable<ConversionEntry>(tables[kConversions], 4, "conversions", [](In& in) {
    ConversionEntry c;
    c.code = in.U16();
    c.target = in.U16();
    return c;
  });

  // Cross-references.
  if (g.rules.empty() || g.rules.size() > kMaxRuleRows) {
    Bad("rules: " + std::to_string(g.rules.size()) + " rows (1 to 16,384 expected)");
  }
  // Both tables are indexed by rule number, so they must be as long as the rules.
  if (g.ruleLabels.size() != g.rules.size() || g.commaList.size() != g.rules.size()) {
    Bad("labels and comma list must have one entry per rule");
  }
  if (g.features.size() != kFeatureDefinitionCount) {
    Bad("features: " + std::to_string(g.features.size()) + " definitions, expected 176");
  }
  // A feature must end at or before 64: width 4 at position 60 passes, width 5 there is refused.
  for (const FeatureDefinition& f : g.features) {
    if (f.width > 5 || f.position + f.width > 64) {
      Bad("features: width " + std::to_string(f.width) + " at " + std::to_string(f.position));
    }
  }
  // References of value 0 land on these first entries. The pool needs four words because number 0
  // covers words 0 to 3.
  if (g.probabilities.empty() || g.pool.size() < 4 || g.pairs.empty() || g.lines.empty()) {
    Bad("probabilities, pool, pairs and lines each need their reserved first entry");
  }
  // Follows a pair list from start to its kEnd key and adds up the counts. Counts of 2 and 3
  // against 4 two-child rules give 5 and are refused; a smaller sum passes. Without a kEnd, a walk
  // along the list would run off the table.
  const auto checkPairList = [&](std::uint16_t start, std::uint32_t ruleCount, std::size_t code) {
    std::uint32_t total = 0;
    for (std::size_t i = start;; ++i) {
      if (i >= g.pairs.size()) {
        Bad("rule index: the pair list of code " + std::to_string(code) + " has no end");
      }
      if (g.pairs[i].key == RulePair::kEnd) {
        break;
      }
      total += g.pairs[i].count;
    }
    if (total > ruleCount) {
      Bad("rule index: the pair list of code " + std::to_string(code) + " pairs more rules than it has");
    }
  };
  for (std::size_t code = 0; code < g.ruleIndex.size(); ++code) {
    const RuleIndexRecord& r = g.ruleIndex[code];
    // The counts run on from base: base 100 with counts 2, 5, 1 and 3 ends at 111, so at least 111
    // rules must exist. The sum is kept in 32 bits since it can pass 65,535.
    const std::uint32_t end = std::uint32_t{r.base} + r.unaryEven + r.pairEven + r.unaryOdd + r.pairOdd;
    if (end > g.rules.size()) {
      Bad("rule index: code " + std::to_string(code) + " runs past the rules");
    }
    checkPairList(r.pairsEven, r.pairEven, code);
    checkPairList(r.pairsOdd, r.pairOdd, code);
  }
  for (std::size_t i = 0; i < g.rules.size(); ++i) {
    const GrammarRuleRow& r = g.rules[i];
    if (r.probabilityRow >= g.probabilities.size()) {
      Bad("rules: row " + std::to_string(i) + " names probability row " + std::to_string(r.probabilityRow));
    }
    // Operations share the pool with the constraints and also start at word 4n: number 5 with 7
    // words covers words 20 to 26, so the pool needs 27.
    if (4u * r.opNumber + r.opWordCount > g.pool.size()) {
      Bad("rules: row " + std::to_string(i) + " has operations past the pool");
    }
    for (auto* c : {&r.resultConstraints, &r.firstConstraints, &r.secondConstraints}) {
      for (std::uint16_t n : *c) {
        CheckConstraint(g.pool, n, i);
      }
    }
    // 0xFFFF marks an inner row and is exempt. Label 0 passes too, as lines is known not to be
    // empty here, and LineOfRule turns it into null.
    const std::uint16_t label = g.ruleLabels[i];
    if (label != kInternalRuleLabel && label >= g.lines.size()) {
      Bad("labels: rule " + std::to_string(i) + " names line " + std::to_string(label));
    }
  }
  for (std::size_t i = 0; i < g.lines.size(); ++i) {
    const GrammarLine& l = g.lines[i];
    if (std::size_t{l.firstElement} + l.elementCount > g.elements.size() ||
        std::size_t{l.firstConversion} + l.conversionCount > g.conversions.size()) {
      Bad("lines: line " + std::to_string(i) + " runs past its elements or conversions");
    }
  }
  for (const GrammarLineElement& e : g.elements) {
    if (std::size_t{e.firstTemplateNode} + e.insertCount > g.templateNodes.size()) {
      Bad("elements: template nodes run past their table");
    }
  }
  for (std::size_t i = 0; i < g.classes.size(); ++i) {
    const SemanticClassRecord& c = g.classes[i];
    // The level index is tested only for a class with ancestors; a class without them may carry
    // any value there.
    if (std::size_t{c.firstAncestor} + c.ancestorCount > g.ancestors.size() ||
        (c.ancestorCount != 0 && c.levelIndex >= g.levelValues.size())) {
      Bad("classes: class " + std::to_string(i) + " runs past the ancestors or levels");
    }
  }
  // Reading installs nothing. InstallGrammar takes a pointer, so the caller must keep the returned
  // grammar alive while it is installed.
  return g;
}

}  // namespace ej
