// Turns a morphology record text, the form in which the pick-up hands a user or technical word to
// the analysis (J_LEX "," J_CAT "," J_UID "," SURFACE "/" then NAME "," VALUE "/" ...), into a word
// record of the sentence's work areas.
#pragma once

#include <string_view>

#include "classic/analyzer/morphology_dictionary.h"
#include "classic/analyzer/word_record.h"

namespace classic {

/// The reasons a record is refused (the numbers the analyzer's trace gives them).
enum class RecordError {
  kNone = 0,
  kNoCategoryEnd = -2,
  kUnknownCategory = -10,
  kBadUsage = -3,
  kNoSurfaceEnd = -4,
  kNoValue = -5,
  kBadLeftNumber = -20,
  kUnknownRightName = -21,
  kBadDictionary = -22,
  kBadLeftSubList = -23,
  kBadRightSubList = -24,
  kValueMissing = -50,
  kNoLexEnd = -1,
  kIncomplete = -100,  // neither a right number nor a conjugation type with its dictionary
  kNoRoom = -101,      // a work area is full
};

/// Decodes `text` into a new record of `area`; its index, or 0 with `error` set when the record
/// is refused (a refused record leaves no record behind).
std::size_t DecodeMorphologyRecord(std::string_view text, MorphologyDictionary& dictionary, WordArea& area,
                                   RecordError* error = nullptr);

}  // namespace classic
