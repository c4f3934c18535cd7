#include "classic/transfer/driver/output_walk.h"

#include <algorithm>

#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/transfer/driver/driver_texts.h"

namespace classic {

namespace {

// "〓" in Shift-JIS.
constexpr const char kUserWordMark[] = "\x81\xac";

// The pieces of an E_LEX value: split at blanks, unless the value holds two blanks in a row,
// which keeps it whole; leading blanks of a piece are skipped and an empty piece ends the list.
std::vector<std::string> Pieces(const std::string& value) {
  std::vector<std::string> pieces;
  const bool whole = value.find("  ") != std::string::npos;
  std::size_t at = 0;
  for (;;) {
    while (at < value.size() && value[at] == ' ') ++at;
    if (at == value.size()) break;
    if (whole) {
      pieces.push_back(value.substr(at));
      break;
    }
    const std::size_t blank = std::min(value.find(' ', at), value.size());
    pieces.push_back(value.substr(at, blank - at));
    at = blank;
  }
  return pieces;
}

}  // namespace

OutputWalk::OutputWalk(TreeNodes& nodes, PropertyTable& properties, SymbolTable& symbols,
                       std::function<void(const std::string&)> report)
    : nodes_(nodes), properties_(properties), symbols_(symbols), report_(std::move(report)) {}

std::uint16_t OutputWalk::Element(std::uint16_t n, const char* property, bool* declared) {
  const std::uint16_t s = symbols_.LookupSymbol(property);
  const std::uint16_t attribute = s == kNoSymbol ? kNoAttribute : properties_.LoadNodeProperty(n, s, 'N');
  if (declared) *declared = attribute != kNoAttribute;
  if (attribute == kNoAttribute || properties_.valueBuffer.count != 1) return kNoSymbol;
  return properties_.valueBuffer.elements[0];
}

std::uint16_t OutputWalk::Number(std::uint16_t n, const char* property) {
  const std::uint16_t e = Element(n, property);
  if (e == kNoSymbol) return kNoWordValue;
  const long v = ProfileNumber(NarrowEuc(symbols_.IdentStringXfer(e)));
  return v < 0 || v > 0xFFFF ? kNoWordValue : static_cast<std::uint16_t>(v);
}

void OutputWalk::ReportUndeclared(const char* property) {
  // Once per sentence: the grammar lacks the declaration for every word alike.
  if (std::find(reported_.begin(), reported_.end(), property) != reported_.end()) return;
  reported_.push_back(property);
  if (report_) report_(BoxText(std::string(property) + " が定義されていません。"));
}

std::size_t OutputWalk::OutputTranslation(std::uint16_t root, bool markUserWords, std::string& result,
                                          std::vector<OutputWord>& records) {
  reported_.clear();
  Spacing spacing;
  // Depth first, children before the next sibling; the stack holds the siblings still to walk.
  std::vector<std::uint16_t> pending;
  std::uint16_t n = root;
  // A tree the rules linked into a cycle must not keep the walk going for ever.
  std::size_t visits = 0;
  const std::size_t mostVisits = nodes_.NodeCapacity() + 1;
  for (;;) {
    if (result.size() > kResultLimit || (!result.empty() && result[0] == kOverLongWord)) break;
    if (n == kNoNode || n >= nodes_.NodeCapacity()) {
      if (pending.empty()) break;
      n = pending.back();
      pending.pop_back();
      continue;
    }
    if (++visits > mostVisits) break;
    const TreeNode& node = nodes_[n];
    if (node.firstChild != kNoNode) {
      pending.push_back(node.nextSibling);
      n = node.firstChild;
      continue;
    }
    const std::uint16_t next = node.nextSibling;
    const std::uint16_t english = Element(n, "E_LEX");
    if (english != kNoSymbol) {
      const std::string value = symbols_.IdentStringXfer(english);
      if (!value.empty()) {
        if (value.size() > kLongestValue) {
          result.assign(1, kOverLongWord);
          break;
        }
        OutputLeaf(n, markUserWords, spacing, result);
        RecordWord(n, result.size(), records);
      }
    }
    n = next;
  }
  return result.size();
}

bool OutputWalk::OutputLeaf(std::uint16_t n, bool markUserWords, Spacing& spacing, std::string& result) {
  // The grammar writes English in full-width letters, as its word builders expect.
  const std::string value = EucToSjis(NarrowEuc(symbols_.IdentStringXfer(Element(n, "E_LEX"))));
  bool marked = false;
  if (markUserWords) {
    const std::uint16_t dictionary = Element(n, "DICT_ID");
    marked = dictionary != kNoSymbol && NarrowEuc(symbols_.IdentStringXfer(dictionary)) == "3";
  }
  char rule = 0;
  const std::uint16_t del = Element(n, "DEL_SPACE");
  if (del != kNoSymbol) {
    const std::string d = NarrowEuc(symbols_.IdentStringXfer(del));
    if (!d.empty()) rule = d[0];
  }
  const std::vector<std::string> pieces = Pieces(value);
  bool opened = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    if (piece == "." && spacing.previousEndsWithDot) continue;
    spacing.previousEndsWithDot = piece.back() == '.';
    spacing.current = 0;
    if (rule == 'R' && i + 1 == pieces.size()) spacing.current = 'R';
    if (rule == 'F' && i == 0) spacing.current = 'F';
    if (!(spacing.current == 'F' || spacing.previous == 'R' || result.empty())) result += ' ';
    if (marked && !opened) {
      result += kUserWordMark;
      opened = true;
    }
    result += piece;
    spacing.previous = spacing.current;
  }
  if (opened) result += kUserWordMark;
  return result.size() <= kResultLimit;
}

void OutputWalk::RecordWord(std::uint16_t n, std::size_t outputLength, std::vector<OutputWord>& records) {
  // Pieces joined without a blank cost a byte each, so the 310-byte result alone does not bound
  // the table: past its size further words simply have no record.
  if (records.size() >= kWordRecords) return;
  OutputWord w;
  w.length = static_cast<int>(outputLength);
  w.searchPosition = Number(n, "SCHP");
  w.searchCount = Number(n, "SCHC");
  w.technical = Element(n, "OPT_OL");
  const std::uint16_t flag = Number(n, "B_FLAG");
  w.alternative = flag == kNoWordValue || flag > 4 ? 0 : static_cast<std::uint8_t>(flag);
  if (flag == kNoWordValue || flag <= 4) {
    bool declared = false;
    std::uint16_t text = Element(n, "B_LEX", &declared);
    if (!declared) ReportUndeclared("B_LEX");
    if (text == kNoSymbol || symbols_.IdentStringXfer(text).empty()) {
      text = Element(n, "J_LEX", &declared);
      if (!declared) ReportUndeclared("J_LEX");
    }
    const std::string t = text == kNoSymbol ? std::string() : symbols_.IdentStringXfer(text);
    if (t.size() > OutputWord::kLongestText) {
      w.alternative = 0;
    } else {
      w.text = t;
      std::uint16_t category = Element(n, "B_CAT", &declared);
      if (!declared) ReportUndeclared("B_CAT");
      if (category == kNoSymbol) {
        category = Element(n, "J_CAT", &declared);
        if (!declared) ReportUndeclared("J_CAT");
      }
      if (category == kNoSymbol) {
        w.alternative = 0;
      } else {
        w.category = category;
      }
    }
  }
  records.push_back(std::move(w));
}

}  // namespace classic
