// The compiled English grammar: rule rows, the rule index and pair lists, probability rows, the
// constraint and operation pool, the feature definitions and slot types, the semantic class
// hierarchy, and the grammar lines with their Japanese templates and conversion entries.
//
// The grammar is written as text under data/grammar and compiled by tools/grammar-compile into
// one little-endian blob (see grammar_blob.h); the engine reads the blob into this structure at
// start-up and installs it. Tests install small grammars of their own built by the same tool.
// Once installed a grammar is constant and shared by all threads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/grammar/grammar_symbols.h"

namespace ej {

/// One rule row (42 bytes in the blob).
struct GrammarRuleRow {
  /// Bits of `flags`.
  static constexpr std::uint8_t kKeyBit = 0x01;          // key bit of the result
  static constexpr std::uint8_t kFirstMatchBit = 0x08;   // must equal the first child's bit 3
  static constexpr std::uint8_t kSecondMatchBit = 0x10;  // must equal the second child's bit 3
  static constexpr std::uint8_t kCapSeqOnly = 0x20;      // only in cells with flag 0x10
  static constexpr std::uint8_t kDomainProbabilities = 0x80;

  std::uint8_t flags = 0;
  std::uint8_t earliestStart = 0;
  std::uint32_t result = 0;       // low 16 bits: the grammar code
  std::uint32_t firstChild = 0;   // for dumps only
  std::uint32_t secondChild = 0;  // 0 for a unary rule
  std::array<std::uint16_t, 3> resultConstraints{};
  std::array<std::uint16_t, 3> firstConstraints{};
  std::array<std::uint16_t, 3> secondConstraints{};
  std::uint16_t probabilityRow = 0;
  std::uint16_t opWordCount = 0;
  std::uint16_t opNumber = 0;  // first op word is pool word 4n
  float balance = 1.0f;

  GrammarCode ResultCode() const { return static_cast<GrammarCode>(result & 0xFFFF); }
  bool IsUnary() const { return secondChild == 0; }
};

/// The rules whose first child has one grammar code (14 bytes in the blob).
struct RuleIndexRecord {
  std::uint16_t base = 0;
  std::uint16_t unaryEven = 0;
  std::uint16_t pairEven = 0;
  std::uint16_t unaryOdd = 0;
  std::uint16_t pairOdd = 0;
  std::uint16_t pairsEven = 0;  // start of the pair list for key bit 0
  std::uint16_t pairsOdd = 0;
};

/// One pair-list entry: a second-child key and how many of the two-child rules pair with it.
struct RulePair {
  static constexpr std::uint16_t kEnd = 0xFFFF;
  std::uint16_t key = kEnd;
  std::uint16_t count = 0;
};

/// One probability row: ten 16-bit words; word 1 a domain key, word 2 the log-probability in
/// units of 2^-11.
using ProbabilityRow = std::array<std::int16_t, 10>;

/// One feature definition: width and position in its slot, and the letters with their values.
struct FeatureDefinition {
  static constexpr std::size_t kMaxLetters = 50;
  std::uint16_t width = 0;
  std::uint16_t position = 0;
  std::vector<std::pair<char, std::uint8_t>> letters;
};

/// One class of the semantic hierarchy: its level and its ancestor run (itself included).
struct SemanticClassRecord {
  std::uint16_t levelIndex = 0;
  std::uint16_t firstAncestor = 0;
  std::uint16_t ancestorCount = 0;
  std::uint8_t flags = 0;  // bit 0: not special
};
struct SemanticAncestor {
  std::uint16_t classNumber = 0;
  std::uint16_t exclusion = 0;
  float weight = 0.0f;
};

/// One grammar line: what its Japanese side inserts and how it reorders the children.
struct GrammarLine {
  std::uint16_t printedLine = 0;  // the line number diagnostics print
  std::uint16_t elementCount = 0;
  std::uint16_t firstElement = 0;
  std::uint16_t conversionCount = 0;
  std::uint16_t firstConversion = 0;
};

/// One element of a line's output template: n-1 stand for the right-hand side, the last carries
/// the inserts after the last child.
struct GrammarLineElement {
  /// Element codes.
  static constexpr std::uint8_t kChild = 21;
  static constexpr std::uint8_t kFirstTrace = 24;  // 24 <e> .. 29 <de>
  static constexpr std::uint8_t kLastTrace = 29;

  std::uint16_t rhsItem = 0;  // the daughter's grammar code
  std::uint8_t code = 0;
  std::uint8_t insertCount = 0;
  std::uint16_t firstTemplateNode = 0;
};

/// One template node, in pre-order per element.
struct GrammarTemplateNode {
  static constexpr std::uint8_t kPlain = 21;
  static constexpr std::uint8_t kEdgeFlag = 22;  // the new node gets flag 0x01
  std::uint32_t code = 0;
  std::uint8_t kind = kPlain;
  std::uint8_t childCount = 0;
};

/// One conversion entry: a code and a target (0 the node itself, else a grammar code below it).
/// Code 0xFFFF separates the entries of mode 0 from those of mode 1.
struct ConversionEntry {
  static constexpr std::uint16_t kSeparator = 0xFFFF;
  std::uint16_t code = 0;
  std::uint16_t target = 0;
};

/// Label of a rule row that no grammar line owns (an inner row of a binarised line).
inline constexpr std::uint16_t kInternalRuleLabel = 0xFFFF;
/// Number of feature definitions and of slot types.
inline constexpr std::size_t kFeatureDefinitionCount = 176;
inline constexpr std::size_t kSlotTypeCount = 16;
/// Constraint number the comma-list check of the ranking uses.
inline constexpr std::uint16_t kCommaListConstraint = 54162;
/// Rule numbers must fit the 14 bits an edge keeps.
inline constexpr std::size_t kMaxRuleRows = 16384;

struct CompiledGrammar {
  std::vector<GrammarRuleRow> rules;                    // row 0 all zero
  std::vector<std::uint16_t> ruleLabels;                // per rule: grammar line index from 1, or 0xFFFF
  std::vector<RuleIndexRecord> ruleIndex;               // per grammar code from 0
  std::vector<RulePair> pairs;                          // entry 0 is a shared empty list
  std::vector<ProbabilityRow> probabilities;            // row 0 all zero
  std::vector<std::uint16_t> pool;                      // constraints and operations, words 0-3 reserved
  std::vector<std::uint8_t> commaList;                  // per rule: 0 or 1
  std::vector<FeatureDefinition> features;              // 176
  std::vector<std::array<std::uint16_t, 3>> slotTypes;  // per grammar symbol
  std::vector<std::string> extraFreeFeatures;           // free-feature names beyond the built-in 90
  std::vector<SemanticClassRecord> classes;             // per class number 0..444
  std::vector<SemanticAncestor> ancestors;
  std::vector<std::uint16_t> levelValues;
  std::vector<GrammarLine> lines;  // index 0 unused (labels count from 1)
  std::vector<GrammarLineElement> elements;
  std::vector<GrammarTemplateNode> templateNodes;
  std::vector<ConversionEntry> conversions;

  /// The rule index record of a code; an empty record for a code beyond the index.
  const RuleIndexRecord& IndexOf(GrammarCode code) const;
  /// The slot types of a grammar code; 0, 0, 0 beyond the table.
  std::array<std::uint16_t, 3> SlotTypesOf(GrammarCode code) const;
  /// The grammar line of a rule, or null for an internal row or a rule without a line.
  const GrammarLine* LineOfRule(std::uint16_t rule) const;
};

/// The installed grammar; an empty grammar (no rules) until one is installed.
const CompiledGrammar& CurrentGrammar();
/// Installs a grammar for the whole process (the caller keeps it alive while installed); null
/// goes back to the empty grammar. Registers its extra free-feature names, which must get the
/// numbers the compiler gave them (91 on, in order); otherwise throws std::runtime_error and
/// installs nothing.
void InstallGrammar(const CompiledGrammar* grammar);

}  // namespace ej
