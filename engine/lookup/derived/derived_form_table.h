// The derived-form table: the constant readings (grammar code, form strings, paraphrase
// inflection code, paraphrase suffix and p value) that readings made outside any dictionary, and
// the readings of the user dictionary, take by reading name.
//
// Rows are searched by name in table order; the first equal name wins. The table is constant and
// process-wide; nothing here allocates.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/dictionary/model/entry_values.h"

namespace ej {

/// One row of the derived-form table.
struct DerivedFormRow {
  const char* name;              // reading name, at most 31 bytes
  std::uint32_t posCode;         // grammar symbol code of the reading
  std::uint8_t primed;           // FinePOSFlagA of the reading
  const char* formStrings[3];    // at most 24 bytes each; a first text "#" stands for the word
  std::uint32_t inflectionCode;  // the paraphrase's inflection code
  const char* suffix;            // added to the paraphrase text after a space ("su- ", "ni ")
  std::int16_t pValue;           // PValue 0 of the reading (PValue 1 is 0)
};

/// Every row, in table order (82 rows).
std::span<const DerivedFormRow> DerivedFormTable();

/// The first row named `name`, or null when no row is.
const DerivedFormRow* FindDerivedFormRow(std::string_view name);

/// Looks the reading name up. When found, fills every output that is given: the POS code, the
/// three form strings (each in a 25-byte field: at most 24 bytes and NUL padding), the
/// inflection code and the p value. Returns false, leaving the outputs untouched, when no row has
/// the name.
bool FindDerivedForm(std::string_view name, std::uint32_t* posCode = nullptr,
                     FormStringSet* formStrings = nullptr, std::uint32_t* inflectionCode = nullptr,
                     std::int16_t* pValue = nullptr);

}  // namespace ej
