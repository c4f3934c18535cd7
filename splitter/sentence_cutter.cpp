/*
 * Copies text into the sentence character by character, folding blanks, until an enabled delimiter
 * is found. The abbreviations linked to that delimiter are then compared with the text around it:
 * a match carries the sentence on past the abbreviation, and no match ends it there. The trace of
 * bytes already taken lets a comparison look back without starting before the sentence or in the
 * middle of a double-byte character.
 */
#include "splitter/sentence_cutter.h"

#include "splitter/char_class.h"

namespace splitter {
namespace {

// Narrower than the range skipped after a sentence: other control bytes inside a sentence are
// copied as they are.
bool isFoldedBlank(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Whether the text character at t is accepted by class code `code`, and its byte count.
bool acceptsClass(unsigned char code, std::string_view text, size_t t, size_t& bytes) {
  const unsigned char b = byteAt(text, t);
  const unsigned char b2 = byteAt(text, t + 1);
  // Full-width digits follow each other from 82 4F, so a full-width 3 is 82 52.
  const bool wideDigit = b == 0x82 && b2 >= 0x4F && b2 <= 0x58;
  const bool wideLetter = b == 0x82 && ((b2 >= 0x60 && b2 <= 0x79) || (b2 >= 0x81 && b2 <= 0x9A));
  const bool digit = b >= '0' && b <= '9';
  switch (code) {
    case kDigit:
      bytes = 1;
      return digit;
    case kWideDigit:
      bytes = 2;
      return wideDigit;
    case kLetter:
      bytes = 1;
      return isAsciiAlnum(b) && !digit;
    case kWideLetter:
      bytes = 2;
      return wideLetter;
    case kLetterOrDigit:
      bytes = 1;
      return isAsciiAlnum(b);
    case kWideLetterOrDigit:
      bytes = 2;
      return wideDigit || wideLetter;
    default:
      return false;
  }
}

// Relies on the class codes being consecutive, with kDigit the lowest and kWideLetterOrDigit the
// highest.
bool isClassCode(unsigned char c) { return c >= kDigit && c <= kWideLetterOrDigit; }

}  // namespace

int SentenceCutter::delimiterAt(std::string_view text, size_t p, const DelimiterTable& delimiters) const {
  if (!startsDelimiter_[byteAt(text, p)]) return -1;
  // The lowest index wins, not the longest text: with "." added before ".)", the second is never
  // reported while the first is enabled.
  for (int d = 0; d < delimiters.count(); ++d) {
    const auto& e = delimiters.entry(d);
    // An empty entry cannot come from the table; skipping one keeps every cut moving forward.
    if (!e.enabled || e.text.empty() || e.text[0] != text[p]) continue;
    if (text.compare(p, e.text.size(), e.text) == 0) return d;
  }
  return -1;
}

bool SentenceCutter::abbrevMatches(const AbbrevEntry& a, int delimiter, std::string_view text,
                                   size_t p) const {
  if (!a.enabled || a.delimiter != delimiter) return false;
  const long traceLen = static_cast<long>(trace_.size());
  // The offset is the distance from the pattern's start to its delimiter. For "Mr." it is 2, so in
  // "I Mr." the trace holds 4 bytes and the start is 4 - 2 = 2.
  const long start = traceLen - a.offset;
  if (start < 0) return false;  // would begin before the traced bytes
  if (start < traceLen && trace_[static_cast<size_t>(start)] == '2') return false;  // on a trail byte
  size_t t = p - static_cast<size_t>(a.offset);
  // The trace has to say 'S' because a trail byte can have the value of an ASCII letter.
  if (a.wordCompare && !a.openStart && start > 0 && trace_[static_cast<size_t>(start - 1)] == 'S' &&
      isAsciiAlnum(byteAt(text, t - 1))) {
    return false;  // would begin inside a word
  }
  const std::string_view pat = a.pattern;
  for (size_t i = 0; i < pat.size();) {
    if (byteAt(text, t) == 0) return false;
    const auto c = static_cast<unsigned char>(pat[i]);
    if (isClassCode(c)) {
      size_t bytes = 0;
      if (!acceptsClass(c, text, t, bytes)) return false;
      t += bytes;
      ++i;
    } else if (isDoubleByteAt(text, t)) {
      // Both bytes are compared at once, so half a character never matches.
      if (pat.compare(i, 2, text.substr(t, 2)) != 0) return false;
      t += 2;
      i += 2;
    } else {
      if (byteAt(text, t) != c) return false;
      ++t;
      ++i;
    }
  }
  if (a.wordCompare && !a.openEnd && isAsciiAlnum(byteAt(text, t))) return false;  // ends inside a word
  return true;
}

size_t SentenceCutter::copyFolded(std::string_view text, size_t s, size_t n, std::string& sentence) {
  size_t copied = 0;
  // `n` counts source bytes, but a double-byte character beginning at the last of them is taken
  // whole. The result can thus be n + 1, and callers must advance by it.
  while (copied < n && byteAt(text, s + copied) != 0) {
    const size_t at = s + copied;
    const unsigned char b = byteAt(text, at);
    if (isDoubleByteAt(text, at)) {
      // No blank stays between two double-byte characters.
      if (!sentence.empty() && sentence.back() == ' ' && lastKind_ == Kind::Double) sentence.pop_back();
      sentence.append(text.substr(at, 2));
      lastKind_ = Kind::Double;
      copied += 2;
    } else if (isFoldedBlank(b)) {
      // Leading blanks are dropped and a run becomes one space. lastKind_ stays as it was, so that
      // a following double-byte character can tell whether this space stands between two of its
      // kind.
      if (!sentence.empty() && sentence.back() != ' ') sentence.push_back(' ');
      ++copied;
    } else {
      sentence.push_back(static_cast<char>(b));
      lastKind_ = Kind::Single;
      ++copied;
    }
  }
  return copied;
}

bool SentenceCutter::cut(std::string_view text, size_t& pos, const SplitterTables& tables,
                         std::string& sentence) {
  // A NUL byte ends the text: every step below stops at a byte of 0, so there is no need to
  // look for one first (which would cost a pass over the rest of the text for each sentence).
  size_t p = pos;
  if (byteAt(text, p) == 0) return false;
  sentence.clear();
  trace_.clear();
  lastKind_ = Kind::None;
  // Rebuilt for each cut, since the tables may change between calls.
  startsDelimiter_.fill(false);
  for (int d = 0; d < tables.delimiters.count(); ++d) {
    const auto& e = tables.delimiters.entry(d);
    if (e.enabled && !e.text.empty()) startsDelimiter_[static_cast<unsigned char>(e.text[0])] = true;
  }
  while (byteAt(text, p) != 0) {
    const int d = delimiterAt(text, p, tables.delimiters);
    if (d < 0) {
      if (isDoubleByteAt(text, p)) {
        trace_ += "12";
        p += copyFolded(text, p, 2, sentence);
      } else {
        trace_ += 'S';
        p += copyFolded(text, p, 1, sentence);
      }
      continue;
    }
    const AbbrevEntry* match = nullptr;
    for (int i = 0; i < tables.abbrevs.count() && !match; ++i) {
      if (abbrevMatches(tables.abbrevs.entry(i), d, text, p)) match = &tables.abbrevs.entry(i);
    }
    if (!match) {
      // The delimiter is appended unfolded, so a CR LF delimiter keeps both bytes; a folded blank
      // before it is dropped.
      if (!sentence.empty() && sentence.back() == ' ') sentence.pop_back();
      const std::string& delimiterText = tables.delimiters.entry(d).text;
      sentence += delimiterText;
      p += delimiterText.size();
      break;
    }
    // Later abbreviations cannot reach back into text taken before this point.
    trace_.clear();
    // Copies from the delimiter to the abbreviation's end, 3 - 2 = 1 byte for "Mr.", without
    // testing those bytes for delimiters.
    p += copyFolded(text, p, static_cast<size_t>(match->width - match->offset), sentence);
  }
  while (byteAt(text, p) >= 1 && byteAt(text, p) <= 32) ++p;
  pos = p;
  return true;
}

}  // namespace splitter
