#include "classic/transfer/rules/tree_reader.h"

#include <vector>

namespace classic {

namespace {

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
  stream.RewindLine();
  const std::uint16_t root = ReadTreeChildren(stream, kNoNode, 0);
  return Failed() ? kNoNode : root;
}

std::uint16_t TreeReader::ReadTreeChildren(TreeCharStream& stream, std::uint16_t parent, int depth) {
  if (depth > kDeepestNesting) {
    diagnostics_.RuleError(2);
    return kNoNode;
  }
  // Siblings are read in a loop, each linked to the one before; children recurse.
  std::uint16_t first = kNoNode, previous = kNoNode;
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
  std::string buffer;
  for (;;) {
    const char c = stream.ReadTreeChar();
    if (c == ']') break;
    if (c == kEndOfText) {
      diagnostics_.RuleError(3);
      return kNoNode;
    }
    if (c == ' ' || c == '\t') continue;
    if (buffer.size() == kNodeBuffer) {
      diagnostics_.RuleError(5);
      return kNoNode;
    }
    buffer += c;
  }
  const std::uint16_t n = nodes_.NewTreeNode();
  if (n == kNoNode) return kNoNode;
  bool quoting = false, inProperty = false, inValues = false;
  std::string name, text;
  std::vector<std::string> values;
  for (char c : buffer) {
    if (c == '"') {
      quoting = !quoting;
      text += c;
      continue;
    }
    if (!quoting && c == '(') {
      inProperty = true;
      inValues = false;
      name.clear();
      text.clear();
      values.clear();
      continue;
    }
    if (!quoting && inProperty && c == ',') {
      if (inValues) {
        values.push_back(text);
      } else {
        name = text;
        inValues = true;
      }
      text.clear();
      continue;
    }
    if (!quoting && inProperty && c == ')') {
      if (inValues) {
        values.push_back(text);
      } else {
        name = text;
      }
      StoreProperty(n, name, values);
      if (Failed()) return n;
      inProperty = inValues = false;
      text.clear();
      continue;
    }
    text += c;
  }
  return n;
}

void TreeReader::StoreProperty(std::uint16_t n, const std::string& name,
                               const std::vector<std::string>& values) {
  const std::uint16_t s = symbols_.LookupSymbol(name);
  if (s == kNoSymbol || !properties_.LoadPropertyDefinition(name)) return;
  PropertyValue& buffer = properties_.valueBuffer;
  buffer.count = 0;
  for (std::size_t i = 0; i < values.size() && i < kValueElements; ++i) {
    std::string value = values[i];
    if (i == 0 && name == "OPT_OL" && expandTechnicalAlternatives) value = expandTechnicalAlternatives(value);
    const std::uint16_t id = symbols_.InternSymbol(value);
    if (Failed()) return;
    buffer.elements[buffer.count++] = id;
  }
  properties_.StoreNodeProperty(n, s);
}

}  // namespace classic
