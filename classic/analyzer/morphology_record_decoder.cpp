/*
 * Turns one text record, a comma-separated head followed by name,value pairs split by slashes,
 * into a word record in the area. Names become numbers through the dictionary's tables, while the
 * lexical text and property list go into the area. The word is gathered in a local record and
 * added last, so a refused text adds no word.
 */
#include "classic/analyzer/morphology_record_decoder.h"

#include <charconv>
#include <optional>

namespace classic {

namespace {

// Reads the leading number and ignores what follows it, so "12x" gives 12. Text without digits, or
// a value too large for long, gives nothing.
std::optional<long> Decimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end == text.data()) return std::nullopt;
  return value;
}

// "3,-5" gives {3, -5} and a trailing comma is harmless, but an empty item as in "3,,5" refuses
// the whole list. Zero is refused because it ends a stored sub-list.
std::optional<std::vector<std::int16_t>> NumberList(std::string_view text) {
  std::vector<std::int16_t> list;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const auto number = Decimal(text.substr(0, comma));
    if (!number || *number == 0 || *number < -32767 || *number > 32767) return std::nullopt;
    list.push_back(static_cast<std::int16_t>(*number));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return list;
}

}  // namespace

// Returns the new record's index, or 0 on refusal with the reason in `error` unless that is null.
// Type, form and property names and sub-lists added to the dictionary before a refusal stay there.
std::size_t DecodeMorphologyRecord(std::string_view text, MorphologyDictionary& dictionary, WordArea& area,
                                   RecordError* error) {
  RecordError sign = RecordError::kNone;
  const auto refuse = [&](RecordError why) -> std::size_t {
    if (error) *error = why;
    return 0;
  };
  // Tested first, so a full area refuses the record before the dictionary's tables are touched.
  if (!area.RoomForWord()) return refuse(RecordError::kNoRoom);

  WordRecord word;
  std::string_view rest = text;
  const auto comma1 = rest.find(',');
  if (comma1 == std::string_view::npos) return refuse(RecordError::kNoLexEnd);
  const std::string_view lex = rest.substr(0, comma1);
  rest.remove_prefix(comma1 + 1);

  const auto comma2 = rest.find(',');
  if (comma2 == std::string_view::npos) return refuse(RecordError::kNoCategoryEnd);
  const int category = dictionary.CategoryIndex(rest.substr(0, comma2));
  if (category < 0) return refuse(RecordError::kUnknownCategory);
  word.category = static_cast<std::int8_t>(category);
  rest.remove_prefix(comma2 + 1);

  // Blanks must go before the exact comparison with "*" below; Decimal would skip spaces and tabs,
  // but not the two-byte blank.
  for (;;) {
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
      rest.remove_prefix(1);
    } else if (rest.size() >= 2 && rest.substr(0, 2) == "\xa1\xa1") {
      rest.remove_prefix(2);
    } else {
      break;
    }
  }
  const auto comma3 = rest.find(',');
  if (comma3 == std::string_view::npos) return refuse(RecordError::kBadUsage);
  // A "*" leaves the uid at its default.
  if (rest.substr(0, comma3) != "*") {
    const auto uid = Decimal(rest.substr(0, comma3));
    if (!uid || *uid < -128 || *uid > 127) return refuse(RecordError::kBadUsage);
    word.uid = static_cast<std::int8_t>(*uid);
  }
  rest.remove_prefix(comma3 + 1);
  // The text up to this slash is passed over, not stored.
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return refuse(RecordError::kNoSurfaceEnd);
  rest.remove_prefix(slash + 1);

  bool hasLeft = false, hasRight = false, hasDictionary = false;
  std::string properties;
  // Each turn takes one pair; the slash after the last is optional. A repeated field overwrites
  // the earlier value, while repeated properties are all kept.
  while (!rest.empty() && sign == RecordError::kNone) {
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos) {
      sign = rest.find('/') == std::string_view::npos ? RecordError::kValueMissing : RecordError::kNoValue;
      break;
    }
    const std::string_view name = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    const auto end = rest.find('/');
    const std::string_view value = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (name == "J_PRE_NO") {
      const auto n = Decimal(value);
      // The bound keeps the number a valid column of the connection matrix.
      if (!n || *n < 0 || *n >= dictionary.Header().leftNumbers) {
        sign = RecordError::kBadLeftNumber;
      } else {
        word.left = static_cast<std::uint16_t>(*n);
        hasLeft = true;
      }
    } else if (name == "J_POST_NO") {
      const int right = dictionary.RightIndex(value);
      if (right < 0) {
        sign = RecordError::kUnknownRightName;
      } else {
        word.right = static_cast<std::uint16_t>(right);
        hasRight = true;
      }
    } else if (name == "J_INF_TYPE") {
      word.type = static_cast<std::int8_t>(dictionary.TypeIndex(value));
    } else if (name == "J_INF_NAME") {
      word.form = static_cast<std::int8_t>(dictionary.FormIndex(value));
    } else if (name == "DICT_ID") {
      const auto n = Decimal(value);
      if (!n || *n < 0 || *n > 127) {
        sign = RecordError::kBadDictionary;
      } else {
        word.dictionary = static_cast<std::int8_t>(*n);
        hasDictionary = true;
      }
    } else if (name == "J_SUB_PRE_NO" || name == "J_SUB_POST_NO") {
      const bool leftSide = name == "J_SUB_PRE_NO";
      const auto list = NumberList(value);
      // Index 0 means the sub-list room is used up, so it is refused like a malformed list.
      const std::uint16_t at = list ? dictionary.AddSubList(*list) : 0;
      if (!list || at == 0) {
        sign = leftSide ? RecordError::kBadLeftSubList : RecordError::kBadRightSubList;
      } else {
        (leftSide ? word.leftSub : word.rightSub) = at;
      }
    } else if (name == "J_YOMI") {
    } else if (name == "J_KEEP_PARA") {
      if (value == "T") word.keepPara = 'T';
    } else {
      // Any other name is a property, stored as index byte, value and zero byte: index 5 with "ab"
      // becomes 05 61 62 00. One that gets no index is dropped without refusing the record.
      const int index = dictionary.PropertyIndex(name);
      if (index > 0) {
        properties += static_cast<char>(index);
        properties += value;
        properties += '\0';
      }
    }
  }
  if (sign != RecordError::kNone) return refuse(sign);
  // A type of -1 (unknown and no room for it) counts as none.
  if (word.type < 0) word.type = 0;
  if (word.form < 0) word.form = 0;
  // A conjugation type can stand in for the right number, since each ending carries its own.
  if (!hasLeft || !hasDictionary || (!hasRight && word.type == 0)) return refuse(RecordError::kIncomplete);

  // The same J_LEX as the record before shares its text.
  const std::size_t before = area.Count() - 1;
  if (before > 0 && area.Lexical(area[before].lexical) == lex) {
    word.lexical = area[before].lexical;
  } else {
    word.lexical = area.AddLexical(lex);
    if (word.lexical == 0) return refuse(RecordError::kNoRoom);
  }
  if (!properties.empty()) {
    // VisitProperties stops at this byte; property indexes stay below 71, so none can be mistaken
    // for it.
    properties += '\xff';
    word.properties = area.AddProperties(properties);
    if (word.properties == 0) return refuse(RecordError::kNoRoom);
  }
  const std::size_t index = area.Add();
  area[index] = word;
  if (error) *error = RecordError::kNone;
  return index;
}

}  // namespace classic
