/*
 * Turns the packed bytes of one sense record into an OldSense and an OldSense into a tab-separated
 * text line. DecodeOldSense reads the Japanese stem and the English base form, adds a conjugation
 * ending to the stem, and builds the other English forms from suffix rules or from texts in the
 * record. It checks each position before reading and reports the first problem as text.
 * OldSenseLine then picks forms by their place in the list, so the order in which they are decoded
 * matters.
 */
#include "migrate/old_dict/old_user_dict_record.h"

#include <array>

#include "platform/text/cp932.h"

namespace olddict {
namespace {

struct SuffixRow {
  int drop;
  const char* text;  // a leading "$" repeats the last remaining letter
};

// The row number is the form code stored in records, so rows must keep their places. Row 3 drops
// one byte and adds "ied": "try" gives "tried". Row 4 doubles the last letter: "stop" gives
// "stopped".
constexpr std::array<SuffixRow, kSuffixRows> kSuffixes = {{
    {0, ""},    {0, "ed"},   {0, "d"},    {1, "ied"},   {0, "$ed"},   {0, "ked"},   {1, ""},      {2, "de"},
    {3, "ame"}, {2, "an"},   {2, "at"},   {3, "ate"},   {3, "ave"},   {2, "aw"},    {1, "d"},     {3, "eld"},
    {3, "ell"}, {2, "ew"},   {3, "ft"},   {1, "id"},    {3, "ode"},   {3, "oke"},   {3, "old"},   {3, "ook"},
    {3, "ore"}, {3, "ose"},  {2, "ot"},   {1, "ought"}, {2, "ought"}, {3, "ought"}, {4, "ought"}, {3, "ound"},
    {3, "ove"}, {4, "oze"},  {2, "pt"},   {3, "se"},    {0, "t"},     {1, "t"},     {2, "t"},     {2, "un"},
    {2, "was"}, {2, "went"}, {3, "were"}, {0, "ne"},    {0, "n"},     {0, "en"},    {0, "es"},    {0, "s"},
    {1, "ies"}, {0, "$es"},  {0, "ing"},  {1, "ing"},   {2, "ying"},  {0, "$ing"},  {0, "king"},  {0, "er"},
    {0, "r"},   {1, "ier"},  {0, "$er"},  {0, "est"},   {0, "st"},    {1, "iest"},  {0, "$est"},
}};

// The endings by class (UTF-8 here, code page 932 when used): none for 0, 20.
constexpr std::array<const char*, kConjugationClasses> kEndingsUtf8 = {
    "",     "る",   "く",   "ぐ", "す", "つ", "ぬ", "ぶ",   "む", "る", "う", "く", "る", "くる",
    "する", "する", "ずる", "い", "の", "な", "",   "たる", "た", "だ", "す", "ぬ", "き"};

// Reads a NUL-terminated text starting at `at`; false when no NUL comes before the end.
bool TextAt(std::span<const std::uint8_t> record, std::size_t at, std::string& text, std::size_t& end) {
  // A start at or past the end finds nothing and gives false. The start is taken by value, so a
  // caller may pass the same variable as `end` to step forward.
  for (std::size_t i = at; i < record.size(); ++i) {
    if (record[i] == 0) {
      text.assign(reinterpret_cast<const char*>(record.data() + at), i - at);
      end = i + 1;
      return true;
    }
  }
  return false;
}

// Looks only for the characters that would split a field or a line in what OldSenseLine writes.
bool Clean(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

// The base form less `drop` bytes, then `ending`; with a "$" the last remaining byte is doubled.
bool Inflected(const std::string& base, int drop, std::string_view ending, std::string& out) {
  // The drop can come from the record as a signed byte, so both a negative one and one longer than
  // the base form are refused.
  if (drop < 0 || static_cast<std::size_t>(drop) > base.size()) return false;
  out = base.substr(0, base.size() - static_cast<std::size_t>(drop));
  if (!ending.empty() && ending.front() == '$') {
    // Dropping the whole base form leaves no letter to double.
    if (out.empty()) return false;
    out += out.back();
    ending.remove_prefix(1);
  }
  out += ending;
  return true;
}

}  // namespace

const char* ConjugationEnding(int conjugationClass) {
  // Converted once, on the first call; the strings live until the program ends, so the returned
  // pointers stay valid.
  static const std::array<std::string, kConjugationClasses> endings = [] {
    std::array<std::string, kConjugationClasses> e;
    for (std::size_t i = 0; i < e.size(); ++i) e[i] = platform::text::Utf8ToCp932(kEndingsUtf8[i]);
    return e;
  }();
  if (conjugationClass < 0 || conjugationClass >= kConjugationClasses) return nullptr;
  return endings[static_cast<std::size_t>(conjugationClass)].c_str();
}

// Expects the whole record with its length bytes in front. On false, `error` says why and `sense`
// may be partly filled, so use it only on true.
bool DecodeOldSense(std::span<const std::uint8_t> record, OldSense& sense, std::string& error) {
  const auto fail = [&](const char* why) {
    error = why;
    return false;
  };
  if (record.size() < 8) return fail("record shorter than its head");
  const std::size_t items = record[3];
  const std::size_t toBase = record[4];
  const std::size_t baseLength = record[5];
  const int partOfSpeech = record[6];
  const char* ending = ConjugationEnding(record[7]);
  if (ending == nullptr) return fail("conjugation class outside the table");

  // The items take two bytes each and are skipped. With 1 item, toBase 5 and base length 4, the
  // stem starts at 10, the base form at 15 and the form count stands at 15 + 4 + 1 = 20.
  const std::size_t stemAt = 8 + 2 * items;
  std::string stem;
  std::size_t after = 0;
  if (!TextAt(record, stemAt, stem, after)) return fail("Japanese text runs past the record");
  std::string base;
  if (!TextAt(record, stemAt + toBase, base, after)) return fail("English base form runs past the record");
  std::size_t at = stemAt + toBase + baseLength + 1;
  if (at >= record.size()) return fail("form list past the record");
  const int count = static_cast<std::int8_t>(record[at++]);
  if (count < 0 || at + static_cast<std::size_t>(count) > record.size())
    return fail("form codes past the record");
  // All codes are read first, because the irregular texts stand together behind the code list, in
  // the order of their negative codes.
  std::vector<int> codes;
  for (int i = 0; i < count; ++i) codes.push_back(static_cast<std::int8_t>(record[at++]));

  // Values outside 1 to 5 become a noun instead of an error.
  sense.kind = partOfSpeech == 1                        ? OldSenseKind::Adjective
               : partOfSpeech == 2                      ? OldSenseKind::Adverb
               : partOfSpeech == 3 || partOfSpeech == 5 ? OldSenseKind::TransitiveVerb
               : partOfSpeech == 4                      ? OldSenseKind::IntransitiveVerb
                                                        : OldSenseKind::Noun;
  sense.japanese = stem + ending;
  // The base form is entry 0, so the form made from the first code is entry 1.
  sense.forms.assign(1, base);
  for (int code : codes) {
    std::string form;
    if (code >= 0) {
      if (code >= kSuffixRows) return fail("form code outside the suffix table");
      const SuffixRow& row = kSuffixes[static_cast<std::size_t>(code)];
      if (!Inflected(base, row.drop, row.text, form)) return fail("form drops more than the base form has");
    } else {
      // Any negative code means an irregular form: a signed drop count, then a NUL-terminated
      // text. `at` moves past both, ready for the next one.
      if (at >= record.size()) return fail("irregular form past the record");
      const int drop = static_cast<std::int8_t>(record[at++]);
      std::string text;
      if (!TextAt(record, at, text, at)) return fail("irregular form runs past the record");
      if (!Inflected(base, drop, text, form)) return fail("form drops more than the base form has");
    }
    sense.forms.push_back(std::move(form));
  }
  // Checked on the finished texts, so stem, endings and irregular parts are all covered at once.
  if (!Clean(sense.japanese)) return fail("control character in a text");
  for (const std::string& form : sense.forms) {
    if (!Clean(form)) return fail("control character in a text");
  }
  return true;
}

std::string OldSenseLine(const std::string& headword, const OldSense& sense) {
  // A missing form gives an empty field, so the number of columns for a kind does not depend on
  // how many forms the record had.
  const auto form = [&](std::size_t i) { return i < sense.forms.size() ? sense.forms[i] : std::string(); };
  std::string line = headword + "\t" + sense.japanese + "\t";
  switch (sense.kind) {
    case OldSenseKind::TransitiveVerb:
    case OldSenseKind::IntransitiveVerb:
      line += sense.kind == OldSenseKind::TransitiveVerb ? "VT" : "VI";
      // Entries 1, 3, 4, 2 in this order, not in list order; the base form, entry 0, is not
      // written.
      line += "\t" + form(1) + "\t" + form(3) + "\t" + form(4) + "\t" + form(2);
      break;
    case OldSenseKind::Adjective:
      line += "ADJ";
      break;
    case OldSenseKind::Adverb:
      line += "ADV";
      break;
    case OldSenseKind::Noun:
      line += "NOUN\t" + form(1);
      break;
  }
  return line + "\n";
}

}  // namespace olddict
