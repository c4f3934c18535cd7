// The slot match: a query that differs from a stored sentence only in numbers, times, months or
// weekdays reuses the stored translation with those values replaced.
//
// Words and values are matched whole: a month or weekday name must be the whole word (trailing
// punctuation aside, and the same on both sides), and a number in a translation is replaced only
// as a whole number, never a part of a longer one.
#include <array>
#include <cstring>

#include "engine/dictionary/memory/sentence_matching.h"
#include "engine/dictionary/memory/sentence_text.h"

namespace ej::tm {
namespace {

// Shift-JIS pieces.
constexpr char kJi[] = "\x8E\x9E";           // 時
constexpr char kFun[] = "\x95\xAA";          // 分
constexpr char kGatsu[] = "\x8C\x8E";        // 月
constexpr char kFullColon[] = "\x81\x46";    // ：
constexpr char kFullPercent[] = "\x81\x93";  // ％
// Keys and replacements are cut to this many bytes, the limit stated for Substitution.
constexpr std::size_t kMaxSlotText = 255;

struct MonthRow {
  const char* name;
  int month;
};
// MonthNames copies the names row by row, so a row found by WholeNameRow is also an index here.
// The short forms include their full stop: "MAR" without one matches no row.
constexpr std::array<MonthRow, 24> kMonthTable = {{
    {"January", 1}, {"February", 2}, {"March", 3},     {"April", 4},    {"May", 5},       {"June", 6},
    {"July", 7},    {"August", 8},   {"September", 9}, {"October", 10}, {"November", 11}, {"December", 12},
    {"Jan.", 1},    {"Feb.", 2},     {"Mar.", 3},      {"Apr.", 4},     {"Jun.", 6},      {"Jul.", 7},
    {"Aug.", 8},    {"Sep.", 9},     {"Sept.", 9},     {"Oct.", 10},    {"Nov.", 11},     {"Dec.", 12},
}};

constexpr std::array<const char*, 7> kWeekdayJapanese = {
    "\x8C\x8E\x97\x6A\x93\xFA", "\x89\xCE\x97\x6A\x93\xFA", "\x90\x85\x97\x6A\x93\xFA",
    "\x96\xD8\x97\x6A\x93\xFA", "\x8B\xE0\x97\x6A\x93\xFA", "\x93\x79\x97\x6A\x93\xFA",
    "\x93\xFA\x97\x6A\x93\xFA"};
// Long and short names follow the same Monday-first order as kWeekdayJapanese, so the row modulo 7
// picks the Japanese name: "Wed." is row 9, and 9 % 7 = 2 is the third entry.
constexpr std::array<const char*, 14> kWeekdayNames = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
    "Mon.",   "Tues.",   "Wed.",      "Thur.",    "Fri.",   "Sat.",     "Sun."};

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsFullWidthDigitAt(std::string_view t, std::size_t i) {
  return i + 1 < t.size() && static_cast<unsigned char>(t[i]) == 0x82 &&
         static_cast<unsigned char>(t[i + 1]) >= 0x4F && static_cast<unsigned char>(t[i + 1]) <= 0x58;
}
bool IsDigitAt(std::string_view t, std::size_t i) {
  return IsFullWidthDigitAt(t, i) || (i < t.size() && IsDigit(static_cast<unsigned char>(t[i])));
}

// The ten full-width digits are consecutive codes from 0x82 0x4F, so "7" becomes 0x82 0x56.
std::string FullWidthDigit(char d) { return std::string{'\x82', static_cast<char>(0x4F + (d - '0'))}; }

std::string FullWidthNumber(int n) {
  std::string s;
  for (char c : std::to_string(n)) s += FullWidthDigit(c);
  return s;
}

std::string Cut(std::string s) {
  if (s.size() > kMaxSlotText) s.resize(kMaxSlotText);
  return s;
}

std::string_view SourceWordAt(std::string_view source, std::size_t p) {
  if (p >= source.size()) return {};
  const std::size_t end = source.find(' ', p);
  return source.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p);
}

bool AllOf(std::string_view w, std::string_view allowed) {
  for (char c : w)
    if (allowed.find(c) == std::string_view::npos) return false;
  return true;
}
bool HasDigit(std::string_view w) {
  for (char c : w)
    if (IsDigit(static_cast<unsigned char>(c))) return true;
  return false;
}

constexpr std::string_view kNumberChars = "0123456789$%',-./";
constexpr std::string_view kTimeChars = "0123456789:";

// Full-width form of a number word: digits and "%" widened, "$" dropped, a final "," or "."
// dropped, other characters kept.
std::string NumberForm(std::string_view w, bool widen) {
  // "$1,200." gives "1,200" when not widened and "１,２００" when widened: the inner comma stays
  // narrow in both. A comma or full stop is dropped only as the last character, where it is
  // sentence punctuation.
  std::string out;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    if (c == '$') continue;
    if ((c == ',' || c == '.') && i + 1 == w.size()) continue;
    if (widen && IsDigit(static_cast<unsigned char>(c))) {
      out += FullWidthDigit(c);
    } else if (widen && c == '%') {
      out += kFullPercent;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// A time word in one of its forms: digits full-width or not, ":" as 時 or as the full-width
// colon, with or without the 時/分 suffix.
std::string TimeForm(std::string_view w, bool widen, bool colonAsJi, bool suffix) {
  // With colonAsJi and suffix, a widened "10:30" becomes "１０時３０分" and "10" becomes "１０時": the
  // suffix depends on whether a colon was seen. With neither, the colon is full-width and nothing
  // follows.
  std::string out;
  bool colon = false;
  for (char c : w) {
    if (c == ':') {
      colon = true;
      out += colonAsJi ? kJi : kFullColon;
    } else {
      out += widen ? FullWidthDigit(c) : std::string(1, c);
    }
  }
  if (suffix) out += colon ? kFun : kJi;
  return out;
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// The index of the first name of `names` that the word is, with only punctuation after it; the
// text after the name goes to rest. -1 when none.
template <std::size_t N>
int WholeNameRow(std::string_view word, const std::array<const char*, N>& names, std::string_view& rest) {
  // Names are upper-cased here because the words compared are already upper-case. "MAY," matches
  // "May" and leaves "," in rest, while "MAYBE" fails on the "B". The three characters tested by
  // hand are outside the ranges of IsPunctuation but can also end a word.
  for (std::size_t r = 0; r < N; ++r) {
    const std::string u = Upper(names[r]);
    if (word.substr(0, u.size()) != u) continue;
    const std::string_view after = word.substr(u.size());
    bool onlyPunctuation = true;
    for (char c : after)
      if (!IsPunctuation(static_cast<unsigned char>(c)) && c != '!' && c != ':' && c != ';')
        onlyPunctuation = false;
    if (!onlyPunctuation) continue;
    rest = after;
    return static_cast<int>(r);
  }
  return -1;
}

std::array<const char*, 24> MonthNames() {
  std::array<const char*, 24> names{};
  for (std::size_t i = 0; i < kMonthTable.size(); ++i) names[i] = kMonthTable[i].name;
  return names;
}

}  // namespace

bool MatchNumberSlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs) {
  // Both words must consist of number characters and hold a digit, so a lone "-" is no number.
  // Query "5" against source "3" then replaces both "３" and "3" by "５": the translation may hold
  // either width, but the new value is written full-width.
  if (word.empty() || !AllOf(word, kNumberChars) || !HasDigit(word)) return false;
  const std::string queryFull = Cut(NumberForm(word, true));
  const std::string_view sw = SourceWordAt(source, p);
  if (sw.empty() || !AllOf(sw, kNumberChars) || !HasDigit(sw)) return false;
  subs.push_back({Cut(NumberForm(sw, true)), queryFull});
  subs.push_back({Cut(NumberForm(sw, false)), queryFull});
  return true;
}

bool MatchTimeSlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs) {
  if (word.empty() || !AllOf(word, kTimeChars) || !HasDigit(word)) return false;
  const std::string_view sw = SourceWordAt(source, p);
  if (sw.empty() || !AllOf(sw, kTimeChars) || !HasDigit(sw)) return false;
  const std::string qJapanese = Cut(TimeForm(word, true, true, true));
  const std::string qColon = Cut(TimeForm(word, true, false, false));
  // SubstituteAt takes the first key that applies, so the forms with 時 must come before the plain
  // ones. For source "10" and query "10:30", "１０時" becomes "１０時３０分"; if "１０" were tried first, it
  // would become "１０：３０" and leave the 時 behind.
  subs.push_back({Cut(TimeForm(sw, true, true, true)), qJapanese});
  subs.push_back({Cut(TimeForm(sw, false, true, true)), qJapanese});
  subs.push_back({Cut(TimeForm(sw, true, false, false)), qColon});
  subs.push_back({Cut(std::string(sw)), qColon});
  return true;
}

bool MatchMonthSlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs) {
  static const std::array<const char*, 24> names = MonthNames();
  std::string_view qRest, sRest;
  const int q = WholeNameRow(word, names, qRest);
  if (q < 0) return false;
  const int s = WholeNameRow(SourceWordAt(source, p), names, sRest);
  // Punctuation after the name must agree, so "MARCH," does not match "JUNE". An empty source word
  // finds no row and fails here too.
  if (s < 0 || qRest != sRest) return false;
  const MonthRow& qm = kMonthTable[q];
  const MonthRow& sm = kMonthTable[s];
  const std::string qFull = FullWidthNumber(qm.month) + kGatsu;
  // Covers three ways the translation may give the month: full-width number, one-byte number and
  // English name. For March against May these are "３月" and "3月", both becoming "５月", and "March"
  // becoming "May". The names come from the table in mixed case, not from the upper-cased query.
  subs.push_back({FullWidthNumber(sm.month) + kGatsu, qFull});
  subs.push_back({std::to_string(sm.month) + kGatsu, qFull});
  subs.push_back({sm.name, qm.name});
  return true;
}

bool MatchWeekdaySlot(std::string_view word, std::string_view source, std::size_t p, SubstitutionList& subs) {
  std::string_view qRest, sRest;
  const int q = WholeNameRow(word, kWeekdayNames, qRest);
  if (q < 0) return false;
  const int s = WholeNameRow(SourceWordAt(source, p), kWeekdayNames, sRest);
  if (s < 0 || qRest != sRest) return false;
  subs.push_back({kWeekdayJapanese[s % 7], kWeekdayJapanese[q % 7]});
  subs.push_back({kWeekdayNames[s], kWeekdayNames[q]});
  return true;
}

bool MatchTranslationMemorySentence(std::string_view query, std::string_view source, SubstitutionList& subs,
                                    QMVMatchCollector& collector) {
  std::vector<MatchSpan> spans;
  std::size_t p = 0;
  std::size_t start = 0;
  bool slotUsed = false;
  std::size_t q = 0;
  while (q < query.size() && p < source.size()) {
    std::size_t wend = query.find(' ', q);
    if (wend == std::string_view::npos) wend = query.size();
    const std::string_view w = query.substr(q, wend - q);
    const std::size_t n = w.size();
    // The source word must end where the query word does, or "CAT" would count as equal to the
    // start of "CATS".
    const bool sameWord = source.substr(p, n) == w && (p + n == source.size() || source[p + n] == ' ');
    // Slots are tried before plain equality, so a number that is the same on both sides still
    // counts as a slot and adds its substitutions. The first slot that fits wins: "10" against
    // "10" is a number, while "10:30" against "9:15" reaches the time slot because ":" is no
    // number character. A slot that fails adds nothing.
    if (MatchNumberSlot(w, source, p, subs) || MatchTimeSlot(w, source, p, subs) ||
        MatchMonthSlot(w, source, p, subs) || MatchWeekdaySlot(w, source, p, subs)) {
      slotUsed = true;
      if (sameWord) spans.push_back(MakeSpan(start, start + n));
      // The source word may differ in length from the query word, so its own next space decides
      // where the source goes on.
      const std::size_t sp = source.find(' ', p);
      p = sp == std::string_view::npos ? source.size() : sp + 1;
    } else if (sameWord) {
      spans.push_back(MakeSpan(start, start + n));
      p = std::min(p + n + 1, source.size());
    } else {
      return false;
    }
    start += n + 1;
    q = wend == query.size() ? wend : wend + 1;
  }
  // Words left over on either side mean different sentences. Substitutions from the words that did
  // match stay in subs on failure, so the caller must not use them then.
  if (!slotUsed || q < query.size() || p < source.size()) return false;
  collector.Offer(spans, 100);
  return true;
}

namespace {

bool StartsWithGateName(std::string_view t) {
  for (const char* n : kWeekdayJapanese)
    if (t.substr(0, std::strlen(n)) == n) return true;
  for (const char* n : kWeekdayNames)
    if (t.substr(0, std::strlen(n)) == n) return true;
  for (const MonthRow& m : kMonthTable)
    if (t.substr(0, std::strlen(m.name)) == m.name) return true;
  return false;
}

// Whether a number continues at i: a digit, or "," or "." before a digit.
bool NumberContinuesAt(std::string_view t, std::size_t i) {
  // In "1,200" the number goes on after the "1", but in "1, 2" it ends there, because the comma is
  // followed by a space.
  if (IsDigitAt(t, i)) return true;
  return i < t.size() && (t[i] == ',' || t[i] == '.') && IsDigitAt(t, i + 1);
}

}  // namespace

std::size_t SubstituteAt(std::string_view text, std::size_t pos, std::string& out,
                         const SubstitutionList& subs) {
  const bool atStart = pos == 0;
  const std::size_t prev = atStart ? 0 : PreviousCharStart(text, pos);
  const bool prevIsDigit = !atStart && IsDigitAt(text, prev);
  const bool prevIsLetter =
      !atStart && pos - prev == 1 && IsAsciiLetter(static_cast<unsigned char>(text[prev]));
  for (const Substitution& s : subs) {
    // An empty key would match everywhere and consume nothing, and the loop in ApplySlots would
    // stand still.
    if (s.key.empty() || text.substr(pos, s.key.size()) != s.key) continue;
    const std::size_t after = pos + s.key.size();
    const bool keyStartsWithDigit = IsDigitAt(s.key, 0);
    // A full-width digit takes two bytes, so the key's last character has to be found by its start
    // and not by its last byte.
    const bool keyEndsWithDigit = IsDigitAt(s.key, PreviousCharStart(s.key, s.key.size()));
    // Whole numbers only: never inside or at the front of a longer number.
    if (keyStartsWithDigit && prevIsDigit) continue;
    if (keyEndsWithDigit && NumberContinuesAt(text, after)) continue;
    // Whole names only.
    const bool keyIsName = IsAsciiLetter(static_cast<unsigned char>(s.key.front()));
    if (keyIsName && prevIsLetter) continue;
    // Keeps "May" from being replaced inside "Mayor". A short form such as "Mar." ends in a full
    // stop and is not held to this.
    if (IsAsciiLetter(static_cast<unsigned char>(s.key.back())) && after < text.size() &&
        IsAsciiLetter(static_cast<unsigned char>(text[after])))
      continue;
    out += s.replacement;
    return s.key.size();
  }
  const std::size_t n = CharLength(text, pos);
  out.append(text.substr(pos, n));
  return n;
}

void ApplySlots(QMVMatchRecord& record, const SubstitutionList& subs, int kind) {
  // A copy is needed because the translations are cleared before the adapted text is written back.
  const std::string chosen = record.TranslationFor(kind);
  std::string out;
  std::size_t i = 0;
  while (i < chosen.size()) {
    const std::string_view rest = std::string_view(chosen).substr(i);
    // Substitution is tried only where a digit or a known name starts; the rest is copied by whole
    // characters, so no match begins at a trail byte. Replaced text goes to out and is not scanned
    // again: with 3 to 5 and 5 to 3 in one list, "3と5" becomes "５と３" and nothing is turned back.
    if (IsFullWidthDigitAt(chosen, i) || IsDigit(static_cast<unsigned char>(chosen[i])) ||
        StartsWithGateName(rest)) {
      i += SubstituteAt(chosen, i, out, subs);
    } else {
      const std::size_t n = CharLength(chosen, i);
      out.append(chosen, i, n);
      i += n;
    }
  }
  record.forwardNode = 0;
  record.backwardNode = 0;
  for (std::string& t : record.translation) t.clear();
  record.TranslationFor(kind) = out;
}

bool SlotMatch(std::string_view query, QMVMatchRecord& record, int kind, QMVMatchCollector& collector) {
  // Matching works on a normalised copy, so the record keeps its source as stored, and a failed
  // match leaves the record unchanged.
  const std::string source = Normalised(record.source, true);
  SubstitutionList subs;
  if (!MatchTranslationMemorySentence(query, source, subs, collector)) return false;
  ApplySlots(record, subs, kind);
  return !record.TranslationFor(kind).empty();
}

}  // namespace ej::tm
