// The contents of the two conjugation tables, built from the rules that describe them: the verb
// table entry by entry, the adjectival table by families, types and their parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ej {

/// One entry: the romaji that ends the stem in the form, the form's ending, and its flags.
struct ConjugationRule {
  std::string stemChange;
  std::string ending;
  std::uint16_t flags = 1;

  friend bool operator==(const ConjugationRule&, const ConjugationRule&) = default;
};

/// A table as rules: forms in column order, class codes by index, and for each class and form the
/// entry of the main and the variant block (none when the slot is empty).
struct ConjugationTableRules {
  std::vector<std::string> forms;
  std::vector<std::uint32_t> classCodes;
  std::vector<std::vector<std::optional<ConjugationRule>>> main;
  std::vector<std::vector<std::optional<ConjugationRule>>> variant;
};

ConjugationTableRules VerbTableRules();
ConjugationTableRules AdjectivalTableRules();

/// Entry flags.
namespace conjugation_flag {
inline constexpr std::uint16_t kPrefix = 0x0001;     // the ending may be followed by more text
inline constexpr std::uint16_t kIrregular = 0x0002;  // preferred when its stem change is found
inline constexpr std::uint16_t kFeatureMask = 0xFC00;
}  // namespace conjugation_flag

}  // namespace ej
