// Reads the analysis tree file into the node area: nodes "[" properties "]", their children
// between "<" and ">", siblings separated by ",". Properties are "(" name "," value ... ")";
// a property the grammar does not declare is skipped silently.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "classic/transfer/rules/property_table.h"
#include "classic/transfer/rules/tree_char_stream.h"

namespace classic {

class TreeReader {
 public:
  static constexpr std::size_t kNodeBuffer = 1200;
  // Deeper nesting than any sentence gives is refused as a broken file, so a hostile file
  // cannot exhaust the stack.
  static constexpr int kDeepestNesting = 1000;

  TreeReader(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols, RuleDiagnostics& diagnostics);

  // Rewrites the first value of an OPT_OL property before it is stored (the technical
  // alternatives); unset, the value is kept.
  std::function<std::string(std::string_view)> expandTechnicalAlternatives;

  // The root of the tree the stream holds, or kNoNode (no node, or a fatal error).
  std::uint16_t ReadTree(TreeCharStream& stream);

 private:
  std::uint16_t ReadTreeChildren(TreeCharStream& stream, std::uint16_t parent, int depth);
  std::uint16_t ReadTreeNode(TreeCharStream& stream);
  // Stores the first `count` of values_ as n's values of the property.
  void StoreProperty(std::uint16_t n, std::string_view name, std::uint32_t nameHash, std::size_t count);
  // The id of a name (interned when asked and new): what the symbol table gives, from a memory
  // of the last id each hash gave, checked against the table's own name and generation. Every
  // tree repeats its property names and most of its values (categories, marks, common words).
  std::uint16_t Symbol(std::string_view text, std::uint32_t hash, bool intern);
  bool Failed() const { return diagnostics_.stopFlag == kAborted; }

  TreeNodes& nodes_;
  PropertyTable& properties_;
  SymbolTable& symbols_;
  RuleDiagnostics& diagnostics_;
  // The node buffer, and the values of the property being read (pieces of the buffer).
  std::array<char, kNodeBuffer> buffer_{};
  std::array<std::string_view, kValueElements> values_{};
  std::array<std::uint32_t, kValueElements> hashes_{};
  struct RecentName {
    std::uint32_t hash = 0;
    std::uint32_t generation = 0;
    std::uint16_t id = kNoSymbol;
  };
  static constexpr std::size_t kRecentNames = 1024;
  std::array<RecentName, kRecentNames> recent_{};
};

}  // namespace classic
