// A readable text form of transfer trees, for tests, dumps and the rule compiler's checks.
//
//   tree  := node*                       the sibling list of the root level
//   node  := "(" symbol item* ")"
//   symbol:= a grammar symbol name | "%" decimal grammar code
//   item  := "\"" text "\""              the node's text (\" and \\ escaped)
//          | key "=" value | node        a field, or the next child
//   keys  : second="..." feat0="..." feat1="..." feat2="..." jp=N jpp=N f=N marks=N label=N span=B:E src=S:E
//   tgt=S:E
//
// Numbers are decimal or 0x hexadecimal. Texts are code page 932 bytes; a double-byte character
// is taken whole, so a trail byte that equals "\" is no escape.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/transfer/tree/parse_node.h"
#include "engine/transfer/tree/parse_node_pool.h"

namespace ej {

/// A text that is not a tree: what is wrong and the byte offset where it was found.
class TreeNotationError : public std::runtime_error {
 public:
  TreeNotationError(const std::string& message, std::size_t offset);
  std::size_t Offset() const { return offset_; }

 private:
  std::size_t offset_;
};

/// Nodes nested deeper than this are refused.
inline constexpr int kMaxNotationDepth = 1000;

/// Parses a tree into nodes of `pool`; null for an empty text. Raises TreeNotationError (the
/// nodes made so far go back to the pool).
ParseNode* ParseTreeNotation(std::string_view text, ParseNodePool& pool = ProcessParseNodePool());

/// The notation of the tree at `node` (its following siblings included), fields in a fixed
/// order and only those that differ from a new node's, on one line.
std::string PrintTreeNotation(const ParseNode* node);

/// The texts of the tree's nodes in document order, joined with "|"; empty texts left out.
std::string TreeTexts(const ParseNode* node);

}  // namespace ej
