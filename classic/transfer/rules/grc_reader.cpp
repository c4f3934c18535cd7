/*
 * Turns the grammar settings text into engine state: property definitions go to the property
 * table, a tree figure to the node area. ReadGrcSections picks the section, ReadPropDef finds the
 * entries, ReadEntry takes one apart with ReadToken, and all of them consume the same stream, so
 * each must stop exactly where its caller goes on. Errors collect in the shared diagnostics, whose
 * stop flag is tested through Failed. Definitions are also recorded, so that ReplayLastReading can
 * make them again without the text.
 */
#include "classic/transfer/rules/grc_reader.h"

#include <algorithm>

namespace classic {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '/' || c == ':'; }

}  // namespace

GrcReader::GrcReader(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols, TreeReader& trees,
                     RuleDiagnostics& diagnostics)
    : nodes_(nodes), properties_(properties), symbols_(symbols), trees_(trees), diagnostics_(diagnostics) {}

// The character that ends a token is consumed and told only by the return value. Thus "a]" gives
// "a" with kBracket, while "a ]" gives "a" with kSeparator and then an empty token with kBracket.
// Characters beyond the capacity are still consumed, so the next token starts in the right place.
GrcReader::TokenEnd GrcReader::ReadToken(TreeCharStream& stream, std::string& token, std::size_t capacity) {
  token.clear();
  char c = stream.ReadTreeChar();
  while (IsSeparator(c)) c = stream.ReadTreeChar();
  for (;;) {
    if (c == kEndOfText) return TokenEnd::kEndOfText;
    if (c == ']') return TokenEnd::kBracket;
    if (IsSeparator(c)) return TokenEnd::kSeparator;
    if (token.size() < capacity) token += c;  // beyond its capacity a token is cut
    c = stream.ReadTreeChar();
  }
}

// A faulty entry still returns true: its error is noted and ReadPropDef skips ahead to the next
// "[". Only the end of the text returns false.
bool GrcReader::ReadEntry(TreeCharStream& stream) {
  std::string name, type, kind, value;
  TokenEnd end = ReadToken(stream, name, 127);
  if (end == TokenEnd::kEndOfText) return false;
  if (name.empty() || end == TokenEnd::kBracket) {
    diagnostics_.RuleError(10);
    return true;
  }
  const std::uint16_t symbol = symbols_.InternSymbol(name);
  end = ReadToken(stream, type, 15);
  if (end == TokenEnd::kEndOfText) return false;
  if (type.empty() || end == TokenEnd::kBracket) {
    diagnostics_.RuleError(10);
    return true;
  }
  // The bracket may follow the kind directly; such an entry has no values and the loop below does
  // not run.
  end = ReadToken(stream, kind, 11);
  if (end == TokenEnd::kEndOfText) return false;
  if (kind.empty()) {
    diagnostics_.RuleError(10);
    return true;
  }
  // This shared buffer is how a definition reaches DefineProperty, which is passed only the
  // symbol. It has to be filled completely before that call.
  PropertyValue& buffer = properties_.valueBuffer;
  buffer.count = 0;
  while (end != TokenEnd::kBracket) {
    end = ReadToken(stream, value, 99);
    if (end == TokenEnd::kEndOfText) return false;
    if (value.empty()) continue;
    // At most kValueElements - 1 values are accepted; one more drops the whole entry undefined.
    if (std::size_t(buffer.count) + 1 >= kValueElements) {
      diagnostics_.RuleError(23);
      return true;
    }
    buffer.elements[buffer.count++] = symbols_.InternSymbol(value);
    if (Failed()) return true;
  }
  // The long and short forms give the same letter: "type_E" and "E" both store 'E'.
  if (type == "type_E" || type == "type_S" || type.size() == 1) {
    buffer.type = type.size() == 1 ? type[0] : type.back();
    if (type.size() == 1 && type != "E" && type != "S") diagnostics_.RuleError(12);
  } else {
    diagnostics_.RuleError(12);
  }
  if (kind == "k_symbol" || kind == "symbol") {
    buffer.valueType = 'S';
  } else if (kind == "number") {
    // The kind words are matched exactly as spelled here, "boolian" included, so changing a
    // spelling would reject files that use it.
    buffer.valueType = 'N';
  } else if (kind == "boolian") {
    buffer.valueType = 'B';
  } else if (kind == "B" || kind == "N" || kind == "S") {
    buffer.valueType = kind[0];
  } else {
    diagnostics_.RuleError(12);
  }
  // The values are copied out because the next entry overwrites the buffer.
  definitions_.push_back(
      {symbol, buffer.type, buffer.valueType,
       std::vector<std::uint16_t>(buffer.elements.begin(), buffer.elements.begin() + buffer.count)});
  properties_.DefineProperty(symbol);
  return true;
}

bool GrcReader::ReadPropDef(TreeCharStream& stream) {
  stream.DropLine();
  for (;;) {
    const char c = stream.ReadTreeChar();
    if (c == kEndOfText) {
      diagnostics_.RuleError(3);
      return false;
    }
    // Since this line is swallowed, a section header cannot double as the end mark:
    // ReadGrcSections would never see it.
    if (c == '#') {
      // The "#" that ends the section goes with the rest of its line.
      stream.DropLine();
      return true;
    }
    if (c != '[') continue;
    if (!ReadEntry(stream)) {
      diagnostics_.RuleError(3);
      return false;
    }
    if (Failed()) return false;
  }
}

bool GrcReader::ReplayLastReading() {
  if (!replayable_ || symbolGeneration_ != symbols_.Generation()) return false;
  // These resets mirror the ones that open ReadGrcSections; a change to either belongs in both.
  nodes_.Reset();
  properties_.Reset();
  diagnostics_.lineCounter = 0;
  PropertyValue& buffer = properties_.valueBuffer;
  for (const Definition& d : definitions_) {
    buffer.type = d.type;
    buffer.valueType = d.valueType;
    buffer.count = static_cast<std::uint8_t>(d.values.size());
    std::copy(d.values.begin(), d.values.end(), buffer.elements.begin());
    properties_.DefineProperty(d.symbol);
  }
  return true;
}

int GrcReader::ReadGrcSections(TreeCharStream& stream) {
  nodes_.Reset();
  properties_.Reset();
  diagnostics_.lineCounter = 0;
  definitions_.clear();
  // Cleared before anything is read, so that every early return of 0 leaves nothing to replay.
  replayable_ = false;
  // The list may already hold errors from before; only those added by this reading forbid a
  // replay.
  const std::size_t errors = diagnostics_.errors.size();
  bool treeFigure = false;
  for (;;) {
    const char c = stream.ReadTreeChar();
    if (c == kEndOfText) {
      replayable_ = !treeFigure && diagnostics_.errors.size() == errors && diagnostics_.stopFlag != kAborted;
      symbolGeneration_ = symbols_.Generation();
      return 1;
    }
    if (c != '#') {
      stream.DropLine();
      continue;
    }
    const std::string_view line = stream.Line();
    // Nine characters are compared, so whatever follows the section name on its line is ignored.
    if (line.compare(0, 9, "#prop_def") == 0) {
      if (!ReadPropDef(stream)) return 0;
    } else if (line.compare(0, 9, "#tree_fig") == 0) {
      // A tree figure is read into the node area, which a replay would not restore.
      treeFigure = true;
      // With several figures the last one stays; the earlier tree is released before its root is
      // overwritten.
      if (nodes_.root != kNoNode) nodes_.DeleteSubtree(nodes_.root);
      stream.DropLine();
      nodes_.root = trees_.ReadTree(stream);
      if (Failed()) return 0;
    } else {
      // An unknown section ends the whole reading, unlike a faulty entry, which is merely skipped.
      diagnostics_.RuleError(13);
      return 0;
    }
  }
}

}  // namespace classic
