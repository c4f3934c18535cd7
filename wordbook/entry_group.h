// Helpers over one entry group of a user dictionary (`ej::UDEntryGroupInfo_EX`), shared by the
// text reader and writer and the entry cache.
#pragma once

#include <string>
#include <string_view>

#include "engine/dictionary/user/user_groups.h"

namespace wordbook {

/// The headword of a group as the list and the writer show it: the first non-empty of its five
/// forms, empty when all are empty.
const std::string& HeadwordOf(const ej::UDEntryGroupInfo_EX& group);

/// True when two groups hold the same word in every field the dictionary stores: kind, verb and
/// preposition kind, all five forms, the Japanese, its past or base verb, the particle and the
/// priority. The learned counters are left out: the translation engine raises them meanwhile.
/// No two groups of one dictionary are equal so compared (the dictionary refuses a duplicate).
bool SameStoredGroup(const ej::UDEntryGroupInfo_EX& a, const ej::UDEntryGroupInfo_EX& b);

/// The group as the dictionary takes it. An intransitive verb takes no particle: the dictionary
/// refuses one, yet reads every verb back with the default particle, so the particle of an
/// intransitive verb is dropped here before it is stored. The forms have their blanks collapsed
/// as the dictionary stores them, so that its test for an equal group sees the stored forms.
ej::UDEntryGroupInfo_EX ForStoring(const ej::UDEntryGroupInfo_EX& group);

/// The longest start of a code page 932 text of at most `maxBytes` bytes that does not end
/// inside a two-byte character.
std::string_view Cp932Prefix(std::string_view text, std::size_t maxBytes);

/// A code page 932 copy of a UTF-8 text written in the sources (the editor's fixed texts).
std::string Sjis(std::string_view utf8);

}  // namespace wordbook
