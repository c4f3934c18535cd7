/*
 * Gives free-feature words small numbers and turns the numbers back into words, through one
 * process-wide registry built on first use. FreeFeatureIndex looks a name up and adds it when it
 * is new; the other two functions only read. Numbers follow the order of arrival and are not taken
 * back, so the order of first calls matters: InstallGrammar expects its grammar's extra names to
 * get 91 onward, which fails if some other new name came first.
 */
#include "engine/analysis/rules/free_feature_names.h"

#include <map>
#include <vector>

namespace ej {
namespace {

// Holds the same names in two views that Add keeps in step: the vector leads from number to name,
// the map from name to number.
struct Registry {
  // The position in this list is the number: the bad-value entry gets 0, "about" 1 and "worth" 90.
  // Inserting or reordering names would shift the later numbers, and grammars compiled with the
  // old ones would test the wrong words.
  Registry() {
    for (const char* name : {"<<FreeFeaturesBadValue>>",
                             "about",
                             "above",
                             "according_to",
                             "after",
                             "ahead_of",
                             "all",
                             "among",
                             "among_others",
                             "among_them",
                             "as",
                             "as_clause",
                             "as_to",
                             "at",
                             "at_ones_disposal",
                             "before",
                             "beginning_on",
                             "behind",
                             "below",
                             "below_zero",
                             "best",
                             "better",
                             "between",
                             "but",
                             "but_to",
                             "by",
                             "by_year",
                             "closely",
                             "cum",
                             "during",
                             "during_year",
                             "except",
                             "for",
                             "for_sake",
                             "from",
                             "from_into",
                             "from_through",
                             "from_till",
                             "from_to",
                             "in",
                             "in_age",
                             "in_behalf",
                             "in_cash",
                             "in_month",
                             "in_month_year",
                             "in_notes",
                             "in_year",
                             "including",
                             "instead_of",
                             "into",
                             "less_than",
                             "like",
                             "like_that",
                             "minus",
                             "more_than",
                             "near",
                             "no_fewer_than",
                             "no_longer_than",
                             "no_shorter_than",
                             "of",
                             "of_year",
                             "off",
                             "on",
                             "on_behalf",
                             "on_day_mo_year",
                             "on_day_month_year",
                             "out_of",
                             "over",
                             "per",
                             "plus",
                             "prior_to",
                             "re",
                             "regarding",
                             "since",
                             "such_as",
                             "through",
                             "through_month_year",
                             "through_year",
                             "till",
                             "time_mo_year",
                             "to",
                             "toward",
                             "turned",
                             "two_and_two",
                             "under",
                             "up_to",
                             "upon",
                             "wherever",
                             "with",
                             "without",
                             "worth"}) {
      Add(name);
    }
  }
  // Takes the size before the append as the new number, so names[number] is the new name. The name
  // must not be present yet: for a repeat the map would keep the old number while the vector still
  // grew.
  std::uint16_t Add(std::string_view name) {
    const auto number = static_cast<std::uint16_t>(names.size());
    names.emplace_back(name);
    numbers.emplace(names.back(), number);
    return number;
  }
  std::vector<std::string> names;
  // The transparent std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::uint16_t, std::less<>> numbers;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

std::uint16_t FreeFeatureIndex(std::string_view name) {
  Registry& r = TheRegistry();
  if (auto it = r.numbers.find(name); it != r.numbers.end()) {
    return it->second;
  }
  return r.Add(name);
}

// The reference points into the registry's vector, so copy the text if it must outlast a later
// FreeFeatureIndex call, which may add a name and move the strings.
const std::string& FreeFeatureName(std::uint16_t number) {
  static const std::string kNone;
  const Registry& r = TheRegistry();
  return number < r.names.size() ? r.names[number] : kNone;
}

// Counts entry 0 too, so it is 91 while only the built-in names are present.
std::uint16_t FreeFeatureCount() { return static_cast<std::uint16_t>(TheRegistry().names.size()); }

}  // namespace ej
