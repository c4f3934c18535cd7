// The writer of the user dictionary text (the form ud_importer.h describes): the header ";;"
// and one line per entry group, in the dictionary's group order.
//
// Every line has all nineteen fields: headword, Japanese, part-of-speech keyword, the four
// inflections (form slots 1, 3, 4, 2; empty where the kind has no such slot), particle (verbs),
// priority letter, Japanese past or base verb (adjectives, verbs, prepositional phrases), the
// five use counters as unsigned decimals, and four empty fields. A field whose value cannot be
// written (a kind or priority outside its values) stays empty, so the fields after it keep their
// places.
#pragma once

#include <ostream>

#include "engine/dictionary/model/dictionary.h"
#include "engine/dictionary/user/user_groups.h"

namespace wordbook {

/// Writes the whole dictionary. A dictionary without the group facility raises
/// ej::NotSupportedOnDictionary<ej::Dictionary_EX>. True when every byte reached the stream (the
/// stream is flushed after each line); false as soon as the stream fails.
bool ExportUserDictionary(const ej::Dictionary_EX& dictionary, std::ostream& out);

/// Writes the line of one group, with its LF, and flushes the stream.
void WriteEntryLine(const ej::UDEntryGroupInfo_EX& group, std::ostream& out);

}  // namespace wordbook
