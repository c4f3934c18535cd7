/*
 * Stores word records, texts and property lists in three growing pools and hands out indexes and
 * offsets, which stay valid when a pool moves. Reset fills place 0 of each pool with a blank, so 0
 * can stand for "nothing" and for a failed add. A returned view lasts only until its pool next
 * changes.
 */
#include "classic/analyzer/word_record.h"

namespace classic {

void WordArea::Reset() {
  records_.assign(1, WordRecord{});
  lexical_.assign(1, '\0');
  properties_.assign(1, '\xff');
}

std::size_t WordArea::Add() {
  records_.emplace_back();
  return records_.size() - 1;
}

std::uint32_t WordArea::AddLexical(std::string_view text) {
  if (lexical_.size() + text.size() + 1 > kLexicalRoom) return 0;
  const auto offset = static_cast<std::uint32_t>(lexical_.size());
  lexical_.append(text);
  lexical_.push_back('\0');
  return offset;
}

std::string_view WordArea::Lexical(std::uint32_t offset) const {
  if (offset >= lexical_.size()) return {};
  std::string_view rest(lexical_);
  rest.remove_prefix(offset);
  return rest.substr(0, rest.find('\0'));
}

std::int32_t WordArea::AddProperties(std::string_view list) {
  if (properties_.size() + list.size() + 1 > kPropertyRoom) return 0;
  const auto offset = static_cast<std::int32_t>(properties_.size());
  properties_.append(list);
  // The end mark is added only when the list lacks one.
  if (list.empty() || static_cast<unsigned char>(list.back()) != 0xFF) properties_.push_back('\xff');
  return offset;
}

std::string_view WordArea::Properties(std::int32_t offset) const {
  if (offset <= 0 || static_cast<std::size_t>(offset) >= properties_.size()) return {};
  std::string_view rest(properties_);
  rest.remove_prefix(static_cast<std::size_t>(offset));
  // The list ends with 0xFF standing where an index byte would.
  std::size_t i = 0;
  // 0xFF ends the list only in an index byte's place, so one inside a value is passed over. The
  // bytes 02 'a' 00 FF give the first three.
  while (i < rest.size() && static_cast<unsigned char>(rest[i]) != 0xFF) {
    const std::size_t end = rest.find('\0', i + 1);
    // An entry without its NUL is dropped, and the complete ones before it are returned.
    if (end == std::string_view::npos) return rest.substr(0, i);
    i = end + 1;
  }
  return rest.substr(0, i);
}

}  // namespace classic
