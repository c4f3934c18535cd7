/*
 * Parses the bracketed tree text by recursive descent and builds the nodes as it goes. One node's
 * text at a time lies in a shared buffer, and its names and values are views into it, so each
 * property is turned into symbol ids and stored before the next node is read. Hashes are built
 * during the scan, which spares the symbol lookup a second pass. Errors go to the diagnostics, and
 * the callers unwind once the stop flag reads kAborted.
 */
#include "classic/transfer/rules/tree_reader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace classic {

namespace {

enum class Mark : std::uint8_t { kText, kQuote, kOpen, kComma, kClose };

// Value-initialised entries are kText because that enumerator is zero, so it has to stay first in
// Mark.
constexpr std::array<Mark, 256> MarkTable() {
  std::array<Mark, 256> marks{};
  marks['"'] = Mark::kQuote;
  marks['('] = Mark::kOpen;
  marks[','] = Mark::kComma;
  marks[')'] = Mark::kClose;
  return marks;
}
constexpr std::array<Mark, 256> kMarks = MarkTable();

char SkipBlanks(TreeCharStream& stream) {
  char c = stream.ReadTreeChar();
  while (c == ' ' || c == '\t') c = stream.ReadTreeChar();
  return c;
}

}  // namespace

TreeReader::TreeReader(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols,
                       RuleDiagnostics& diagnostics)
    : nodes_(nodes), properties_(properties), symbols_(symbols), diagnostics_(diagnostics) {}

std::uint16_t TreeReader::ReadTree(TreeCharStream& stream) {
  for (;;) {
    const char c = stream.ReadTreeChar();
    if (c == kEndOfText || c == '#') return kNoNode;
    if (c == '[') break;
  }
  // ReadTreeNode wants to read the '[' itself, so the one consumed here must come round again.
  stream.RewindLine();
  const std::uint16_t root = ReadTreeChildren(stream, kNoNode, 0);
  return Failed() ? kNoNode : root;
}

std::uint16_t TreeReader::ReadTreeChildren(TreeCharStream& stream, std::uint16_t parent, int depth) {
  // The root chain is depth 0, so depth 1000 is still read and 1001 is refused.
  if (depth > kDeepestNesting) {
    diagnostics_.RuleError(2);
    return kNoNode;
  }
  // Siblings are read in a loop, each linked to the one before; children recurse.
  std::uint16_t first = kNoNode, previous = kNoNode;
  // For [A]<[B],[C]>, A is read and '<' recurses with A as parent; there B is linked to C, '>'
  // ends the chain at C, and B is returned to become A's firstChild.
  for (;;) {
    const std::uint16_t node = ReadTreeNode(stream);
    if (node == kNoNode) return first;
    if (previous == kNoNode) {
      first = node;
    } else {
      nodes_.LinkSibling(previous, node, parent);
    }
    previous = node;
    char c = SkipBlanks(stream);
    if (c == '<') {
      // The right side is evaluated first (C++17), so nodes_[node] is looked up after the
      // recursion, which may have grown the area and moved the nodes.
      nodes_[node].firstChild = ReadTreeChildren(stream, node, depth + 1);
      if (Failed()) return first;
      c = SkipBlanks(stream);
      if (c == ',') continue;
      if (c == '>') {
        nodes_.LinkSibling(node, kNoNode, parent);
        return first;
      }
      if (c == kEndOfText || c == '#') return first;
      diagnostics_.RuleError(2);
      return first;
    }
    if (c == ',') continue;
    if (c == '>') {
      nodes_.LinkSibling(node, kNoNode, parent);
      return first;
    }
    if (c == kEndOfText || c == '#') return first;
    diagnostics_.RuleError(2);
    return first;
  }
}

std::uint16_t TreeReader::ReadTreeNode(TreeCharStream& stream) {
  if (SkipBlanks(stream) != '[') {
    diagnostics_.RuleError(4);
    return kNoNode;
  }
  // The node's text without its blanks, as the node buffer holds it.
  const std::ptrdiff_t read = stream.ReadUpToClose(buffer_.data(), buffer_.size());
  if (read < 0) {
    diagnostics_.RuleError(read == TreeCharStream::kTextEnded ? 3 : 5);
    return kNoNode;
  }
  const auto size = static_cast<std::size_t>(read);
  const std::uint16_t n = nodes_.NewTreeNode();
  if (n == kNoNode) return kNoNode;
  // Names and values are pieces of the buffer: "(" NAME "," VALUE "," ... ")", with "," and
  // the brackets taken as text between double quotes (which stay in the text). Each piece is
  // hashed as it is scanned, for the symbol index.
  bool quoting = false, inProperty = false, inValues = false;
  std::string_view name;
  std::uint32_t nameHash = 0, hash = SymbolTable::kNameHashStart;
  std::size_t start = 0, count = 0;
  const auto piece = [&](std::size_t end) { return std::string_view(buffer_.data() + start, end - start); };
  // The text (CAT,N,"a,b") gives the name CAT and the values N and "a,b": the comma between the
  // quotes is hashed as text, and ')' stores the property with count 2.
  for (std::size_t i = 0; i < size; ++i) {
    const char c = buffer_[i];
    // The cast keeps bytes above 0x7F from becoming negative indices where char is signed.
    const Mark mark = kMarks[static_cast<unsigned char>(c)];
    if (mark == Mark::kText || (quoting && mark != Mark::kQuote)) [[likely]] {
      hash = SymbolTable::NameHashStep(hash, static_cast<unsigned char>(c));
      continue;
    }
    if (mark == Mark::kQuote) {
      quoting = !quoting;
      hash = SymbolTable::NameHashStep(hash, static_cast<unsigned char>(c));
      continue;
    }
    if (mark == Mark::kOpen) {
      inProperty = true;
      inValues = false;
      name = {};
      count = 0;
      start = i + 1;
      hash = SymbolTable::kNameHashStart;
    } else if (inProperty) {
      if (!inValues) {
        name = piece(i);
        nameHash = hash;
        // A name closed straight by ')' has no values: (X) is stored with count 0.
        inValues = mark == Mark::kComma;
      } else if (count < values_.size()) {
        hashes_[count] = hash;
        values_[count++] = piece(i);
      } else {
        ++count;  // beyond what a property holds; not stored
      }
      start = i + 1;
      hash = SymbolTable::kNameHashStart;
      if (mark == Mark::kClose) {
        StoreProperty(n, name, nameHash, std::min(count, values_.size()));
        if (Failed()) return n;
        inProperty = inValues = false;
      }
    } else {
      hash = SymbolTable::NameHashStep(hash, static_cast<unsigned char>(c));
    }
  }
  return n;
}

std::uint16_t TreeReader::Symbol(std::string_view text, std::uint32_t hash, bool intern) {
  // One entry per remainder: hashes 5 and 1029 both use entry 5, and the later name replaces the
  // earlier.
  RecentName& recent = recent_[hash % kRecentNames];
  const std::uint32_t generation = symbols_.Generation();
  if (recent.id != kNoSymbol && recent.hash == hash && recent.generation == generation &&
      symbols_.NameView(recent.id) == text)
    return recent.id;
  const std::uint16_t id = intern ? symbols_.InternSymbol(text, hash) : symbols_.LookupSymbol(text, hash);
  // A failed lookup is not remembered, as the name may be interned later.
  if (id != kNoSymbol) recent = {hash, generation, id};
  return id;
}

void TreeReader::StoreProperty(std::uint16_t n, std::string_view name, std::uint32_t nameHash,
                               std::size_t count) {
  // Looked up without interning, so an undeclared property name adds nothing to the symbol table.
  const std::uint16_t s = Symbol(name, nameHash, false);
  if (s == kNoSymbol || !properties_.LoadPropertyTypes(s)) return;
  PropertyValue& buffer = properties_.valueBuffer;
  buffer.count = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view value = values_[i];
    // The scanned hash belongs to the unexpanded text, so the rewritten value is interned without
    // it.
    const std::uint16_t id = i == 0 && expandTechnicalAlternatives && name == "OPT_OL"
                                 ? symbols_.InternSymbol(expandTechnicalAlternatives(value))
                                 : Symbol(value, hashes_[i], true);
    if (Failed()) return;
    buffer.elements[buffer.count++] = id;
  }
  properties_.StoreNodeProperty(n, s);
}

}  // namespace classic
