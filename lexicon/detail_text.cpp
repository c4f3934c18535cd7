/*
 * Builds the detail text of a dictionary entry in code page 932. BuildFinePOSDetails filters the
 * entry's readings, turns each one kept into a Record with a header, a sub-heading and a category,
 * sorts the records, and prints them without repeating a heading shared with the record before.
 * HeaderLine makes the header from the forms of the base reading, ordered by what FormKind reads
 * from their codes. FramedDetailText prepares the result for output, and CutAtCharacter shortens a
 * text without splitting a character.
 */
#include "lexicon/detail_text.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/analysis/grammar/fine_pos_paraphrase_text.h"
#include "engine/analysis/grammar/grammar_symbols.h"
#include "platform/text/ascii.h"
#include "platform/text/cp932.h"

namespace vzlexicon {

namespace {

// The labels, in code page 932 as every text of the service.
const std::array<std::string, 14>& Labels() {
  // Converted once, on the first call. Entries 0 to 7 are indexed directly by the result of
  // SymbolCategory, so their order must follow its numbers.
  static const std::array<std::string, 14> table = [] {
    const char* utf8[14] = {"【名詞】",   "【動詞】",   "【形容詞】",         "【副詞】",
                            "【前置詞】", "【特殊】",   "【前置詞句】",       "【接続詞】",
                            "《他動詞》", "《自動詞》", "【形容詞的前置詞】", "【副詞的前置詞】",
                            " **最優先",  " **品詞優先"};
    std::array<std::string, 14> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = platform::text::Utf8ToCp932(utf8[i]);
    return t;
  }();
  return table;
}

constexpr int kTransitiveLabel = 8;
constexpr int kIntransitiveLabel = 9;
constexpr int kTopPriorityLabel = 12;
constexpr int kPosPriorityLabel = 13;
// These two are values of FinePOSClass, not label indices: ParaphraseLines maps 2 to label 13 and
// 5 to label 12.
constexpr int kPosPriority = 2;
constexpr int kTopPriority = 5;

constexpr const char* kParticles[] = {"about",  "across",   "after", "against", "ahead",  "along",  "apart",
                                      "around", "aside",    "away",  "back",    "before", "behind", "by",
                                      "down",   "in",       "off",   "on",      "out",    "over",   "through",
                                      "to",     "together", "under", "up"};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The NUL returned past the end lets callers test fixed positions of a short code without checking
// its length first.
char CharAt(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

std::string SymbolNameOf(const ej::FinePOS_EX& r) {
  return ej::GrammarSymbolName(static_cast<ej::GrammarCode>(r.Rep()->POSCode(r.Position())));
}

std::array<std::string, 3> FormStringsOf(const ej::FinePOS_EX& r) {
  ej::FormStringSet set{};
  r.Rep()->FormStrings(set, r.Position());
  std::array<std::string, 3> out;
  for (size_t i = 0; i < 3; ++i) {
    const auto& f = set.field[i];
    // Stops at the first NUL or at the end of the field, so a field filled to its last byte is
    // still read within its bounds.
    out[i].assign(f.data(), std::find(f.begin(), f.end(), '\0'));
  }
  return out;
}

// A reading counts only if its symbol is none of these three, it is not hidden, and at least one
// paraphrase yields text. Otherwise a heading could appear with nothing under it.
bool IsDetailReading(const ej::FinePOS_EX& r) {
  const std::string name = SymbolNameOf(r);
  if (name == "VT31" || name == "VI16" || name == "VI19") return false;
  if (r.Rep()->FinePOSHidden(r.Position())) return false;
  for (auto it = r.Paraphrases(); !it.AtEnd(); it.Advance())
    if (!ej::FinePOSParaphraseText(it.Current(), nullptr).empty()) return true;
  return false;
}

struct Form {
  std::string text;
  FormKindAndNumber kind;
  bool own;
};

// Collects the visible forms of the base reading and joins them into one line, with the label
// after the first. Returns an empty string when all forms are hidden.
std::string HeaderLine(const ej::FinePOS_EX& rb, int labelCategory) {
  const std::string symbol = SymbolNameOf(rb);
  const ej::FinePOS_EX base = rb.BaseFinePOS();
  std::vector<Form> forms;
  for (auto it = base.CFs(); !it.AtEnd(); it.Advance()) {
    const ej::FinePOS_EX f = it.Current();
    if (f.Rep()->FinePOSHidden(f.Position())) continue;
    // Each form's kind and number come from its own form code.
    forms.push_back(
        {StripParticle(f.Entry().Headword(), symbol), FormKind(symbol, FormStringsOf(f)[0]), f == rb});
  }
  // The reading's own form leads whatever its kind; the rest go by kind and number, and ties keep
  // the dictionary's order.
  std::stable_sort(forms.begin(), forms.end(), [](const Form& a, const Form& b) {
    if (a.own != b.own) return a.own;
    if (a.kind.kind != b.kind.kind) return a.kind.kind < b.kind.kind;
    return a.kind.number < b.kind.number;
  });
  if (forms.empty()) return {};
  std::string line = forms[0].text + " " + Labels()[labelCategory];
  bool open = false;
  // Brackets enclose only forms that share the first one's kind. Kinds 5, 5, 6 give "A label [=B];
  // C", while 5, 6, 6, 8 give "A label B, C; D".
  for (size_t i = 1; i < forms.size(); ++i) {
    if (forms[i].kind.kind == forms[i - 1].kind.kind) {
      line += i == 1 ? " [=" : ", ";
      if (i == 1) open = true;
    } else {
      if (open) line += "]";
      open = false;
      line += i == 1 ? " " : "; ";
    }
    line += forms[i].text;
  }
  if (open) line += "]";
  return line;
}

// `flag` tells whether `subHeading` is printed right under a new header. When it is false,
// `subHeading` holds the plain base headword, which still takes part in sorting.
struct Record {
  int category;
  ej::FinePOS_EX reading;
  std::string header, subHeading;
  bool flag;
};

int SubHeadingRank(const std::string& s) {
  if (s.empty()) return 0;
  if (s == Labels()[kIntransitiveLabel]) return 1;
  if (s == Labels()[kTransitiveLabel]) return 2;
  return 3;
}

// Equal records must compare false both ways, as sorting requires a strict order. Only rank 3
// needs a text comparison, since each lower rank stands for a single string.
bool DetailOrder(const Record& a, const Record& b) {
  if (a.category != b.category) return a.category < b.category;
  if (a.header != b.header) return a.header < b.header;
  if (a.subHeading == b.subHeading) return false;
  const int ra = SubHeadingRank(a.subHeading), rb = SubHeadingRank(b.subHeading);
  if (ra != rb) return ra < rb;
  return ra == 3 && a.subHeading < b.subHeading;
}

// `printed` is shared by the records of one group, so an equivalent appears once in it. The
// priority mark is added before the check, so the same word with and without a mark counts as two
// lines.
std::string ParaphraseLines(const Record& r, std::set<std::string>* printed) {
  std::string out;
  const int priority = r.reading.Rep()->FinePOSClass(r.reading.Position());
  for (auto it = r.reading.Paraphrases(); !it.AtEnd(); it.Advance()) {
    std::string t = r.reading.Rep()->ParaphraseTranslationText(it.Current().Position());
    if (t.empty()) continue;
    if (priority == kPosPriority) t += " " + Labels()[kPosPriorityLabel];
    if (priority == kTopPriority) t += " " + Labels()[kTopPriorityLabel];
    if (printed->insert(t).second) out += "\n    " + t;
  }
  return out;
}

}  // namespace

// The tests run in order and anything unmatched is 5. "VI01" is a verb, but "VT" without a digit
// is 5, as is "ADJUNCT", which the adjective test has to exclude.
int SymbolCategory(std::string_view name) {
  if (name == "N") return 0;
  if (name.size() == 2 && name[0] == 'N') return 0;
  if (CharAt(name, 0) == 'V' && (CharAt(name, 1) == 'I' || CharAt(name, 1) == 'T') &&
      CharAt(name, 2) >= '0' && CharAt(name, 2) <= '9')
    return 1;
  if (StartsWith(name, "ADJ") && !StartsWith(name, "ADJUNCT")) return 2;
  if (StartsWith(name, "ADV")) return 3;
  if (StartsWith(name, "PREP")) return 4;
  if (StartsWith(name, "CONJ")) return 7;
  if (StartsWith(name, "PP")) return 6;
  return 5;
}

// Looks only at the word after the last blank, so a headword of one word stays whole even if it is
// itself a particle. BuildFinePOSDetails also uses an unchanged result as the sign that no
// particle was there.
std::string StripParticle(const std::string& headword, std::string_view symbolName) {
  if (symbolName != "VI01") return headword;
  const size_t blank = headword.rfind(' ');
  if (blank == std::string::npos) return headword;
  const std::string_view last = std::string_view(headword).substr(blank + 1);
  for (const char* p : kParticles)
    if (platform::text::SameAsciiNoCase(last, p)) {
      size_t end = blank;
      while (end > 0 && headword[end - 1] == ' ') --end;
      return headword.substr(0, end);
    }
  return headword;
}

FormKindAndNumber FormKind(std::string_view symbolName, std::string_view code) {
  int kind = 0;
  switch (SymbolCategory(symbolName)) {
    case 0:
      kind = CharAt(code, 0) == 'P' ? 4 : 3;
      break;
    case 1:
      // The first character decides before the later positions are looked at, so the order of
      // these tests matters.
      if (CharAt(code, 0) == 'P')
        kind = 5;
      else if (CharAt(code, 0) == 'S')
        kind = 7;
      else if (CharAt(code, 2) == 'G')
        kind = 8;
      else if (CharAt(code, 1) == '2' || CharAt(code, 3) == 'D')
        kind = 6;
      else
        kind = 5;
      break;
    case 2:
      kind = 1;
      break;
    case 3:
      kind = 2;
      break;
    default:
      kind = 0;
  }
  int number = 0;
  // Splits kind 6 for sorting: '2' in second place without 'D' in fourth is 1, both together are
  // 2, and 'D' alone is 3.
  if (kind == 6) number = CharAt(code, 1) == '2' ? (CharAt(code, 3) == 'D' ? 2 : 1) : 3;
  return {kind, number};
}

std::string BuildFinePOSDetails(const ej::Entry_EX& entry) {
  std::vector<Record> records;
  for (auto it = entry.FinePOSes(); !it.AtEnd(); it.Advance()) {
    const ej::FinePOS_EX r = it.Current();
    if (!IsDetailReading(r)) continue;
    const ej::FinePOS_EX rb = r.BaseFinePOS();
    const std::string symbol = SymbolNameOf(rb);
    Record rec{SymbolCategory(symbol), r, {}, rb.Entry().Headword(), false};
    const auto forms = FormStringsOf(rb);
    // Field 0 is the form code, so only fields 1 and 2 can add words, and only if they begin with
    // a small ASCII letter. "give" with "up_to" becomes "give up to".
    for (size_t i = 1; i < 3; ++i) {
      if (forms[i].empty() || forms[i][0] < 'a' || forms[i][0] > 'z') continue;
      std::string f = forms[i];
      std::replace(f.begin(), f.end(), '_', ' ');
      rec.subHeading += " " + f;
      rec.flag = true;
    }
    const std::string headword = rb.Entry().Headword();
    // The transitive or intransitive label replaces whatever sub-heading was built above. A VI01
    // headword that ends in a particle keeps its words instead.
    if (symbol == "VT01") {
      rec.subHeading = Labels()[kTransitiveLabel];
      rec.flag = true;
    } else if (symbol == "VI01" && StripParticle(headword, symbol) == headword) {
      rec.subHeading = Labels()[kIntransitiveLabel];
      rec.flag = true;
    }
    // The label follows the reading's own symbol, whereas the category used for sorting follows
    // the base reading's.
    rec.header = HeaderLine(rb, SymbolCategory(SymbolNameOf(r)));
    records.push_back(std::move(rec));
  }
  std::stable_sort(records.begin(), records.end(), DetailOrder);
  std::string out;
  std::set<std::string> printed;
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    std::string piece;
    if (i == 0) {
      piece = r.header;
      if (r.flag) piece += "\n  " + r.subHeading;
    } else {
      const Record& p = records[i - 1];
      bool newGroup = false;
      if (r.header != p.header) {
        piece += "\n" + r.header;
        if (r.flag) piece += "\n  " + r.subHeading;
        newGroup = true;
      } else if (!r.subHeading.empty() && r.subHeading != p.subHeading) {
        piece += "\n  " + r.subHeading;
        newGroup = true;
      }
      // A new heading starts a new group, so an equivalent already printed under the previous one
      // may appear again.
      if (newGroup) printed.clear();
    }
    piece += ParaphraseLines(r, &printed);
    out += piece;
  }
  return out;
}

std::string FramedDetailText(const ej::Entry_EX& entry) {
  const std::string text = BuildFinePOSDetails(entry) + "\n\n";
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // No character of code page 932 has a line feed as its second byte, so this byte test cannot
    // split one. An empty detail text still gives two CR LF pairs.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Walks from the start, because a second byte can have the value of a lead byte and a boundary
// cannot be told by looking back. Two double-byte characters with `maxBytes` 3 give 2 bytes. The
// result points into the caller's text.
std::string_view CutAtCharacter(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t n = platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + n > maxBytes) break;
    i += n;
    end = i;
  }
  return text.substr(0, end);
}

}  // namespace vzlexicon
