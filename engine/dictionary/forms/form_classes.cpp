/*
 * Converts between form class numbers, their tags and target symbols. A single table gives the
 * numbering: the tag at index i belongs to class i + 1, which leaves 0 free to mean no class. The
 * order of the table must therefore agree with the constants in the header; "VCw", for example,
 * sits at index 60 and is class 61.
 */
#include "engine/dictionary/forms/form_classes.h"

#include <cstring>

namespace ej {

namespace {

// Tags without their colon, numbered from 1.
constexpr const char* kFormClassTags[kJapaneseFormClassCount] = {
    "ADJ",       "ADJTAteku", "ADJTAtesu", "ADJTAtecs", "ADJTAteck",  "ADJTAtevv", "ADJDAdecg", "ADJDAdecm",
    "ADJDAdecb", "ADJDAdecn", "ADJTAtecr", "ADJTAtect", "ADJTAtecik", "ADJTAtecw", "VCww",      "ADJTAku",
    "ADJTAsu",   "ADJTAcs",   "ADJTAck",   "ADJTAvv",   "ADJDAcg",    "ADJDAcm",   "ADJDAcb",   "ADJDAcn",
    "ADJTAcr",   "ADJTAct",   "ADJTAcik",  "ADJTAcw",   "VADJvv",     "VADJku",    "VADJcik",   "VADJcr",
    "VADJzu",    "VADJsu",    "VADJck",    "VADJcb",    "VADJcg",     "VADJcm",    "VADJcn",    "VADJcs",
    "VADJct",    "VADJcw",    "NAna",      "NAno",      "NAbeki",     "ADV",       "N",         "VV",
    "Vku",       "VCik",      "VCr",       "Vsu",       "Vzu",        "VCk",       "VCb",       "VCg",
    "VCm",       "VCn",       "VCs",       "VCt",       "VCw",        "DET",       "CONJ",
};

}  // namespace

const char* JapaneseFormClassTag(int number) {
  return number >= 1 && number <= kJapaneseFormClassCount ? kFormClassTags[number - 1] : "";
}

int JapaneseFormClassNumber(std::string_view tagWithColon) {
  if (tagWithColon.empty() || tagWithColon.front() != ':') return 0;
  // Only the one leading colon is removed, so ":VCw" gives 61, while "VCw" was already refused
  // above and ":" leaves an empty tag that matches nothing.
  const std::string_view tag = tagWithColon.substr(1);
  for (int i = 0; i < kJapaneseFormClassCount; ++i) {
    if (tag == kFormClassTags[i]) return i + 1;
  }
  return 0;
}

TargetSymbol FormClassTargetSymbol(int number) {
  const char* tag = JapaneseFormClassTag(number);
  const auto table = TargetSymbolTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // A number outside 1 to 63 has the empty tag, and the test on *tag keeps it from matching an
    // empty name in the table. It then falls through to the return of the number itself.
    if (std::strcmp(table[i], tag) == 0 && *tag != '\0') return static_cast<TargetSymbol>(i);
  }
  return static_cast<TargetSymbol>(number);
}

}  // namespace ej
