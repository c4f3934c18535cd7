// Copies of readings into an entry of a temporary dictionary.
#pragma once

#include "engine/dictionary/model/entry.h"

namespace vzlexicon {

// Adds to `target` (an entry of a temporary dictionary) a reading with every field of `source`
// and a copy of each of its paraphrases, in order; returns the new reading.
ej::FinePOS_EX CopyReadingInto(const ej::Entry_EX& target, const ej::FinePOS_EX& source);

}  // namespace vzlexicon
