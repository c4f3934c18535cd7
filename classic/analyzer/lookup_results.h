// The answer to a word lookup: the readings that cover the whole word, written into the engine
// profile under DIC_DISP (system words), DIC_DISP\UDIC (user words) and DIC_DISP\SDIC1/SDIC2
// (technical terms), where the program that asked reads them. The sections are emptied and the
// ready flags cleared first, so that no reader takes an earlier lookup's values for this one's.
#pragma once

#include "classic/analyzer/analysis_state.h"
#include "classic/analyzer/morphology_dictionary.h"

namespace classic {

class EngineProfile;
class TechnicalDictionary;

class LookupResults {
 public:
  /// Empties the result sections.
  LookupResults(const MorphologyDictionary& dictionary, AnalysisState& state, const EngineProfile& profile);

  /// DIC_DISP MOA and F; DIC_DISP\UDIC "T%d". The number of user values written.
  int WriteSystemAndUserReadings();
  /// NAME and "T%d" of DIC_DISP\SDIC1 and SDIC2; `written` receives the numbers of values.
  void WriteTechnicalReadings(TechnicalDictionary* const technical[2], int written[2]);
  /// F = "R" in the three subsections, last.
  void Finish();

 private:
  std::vector<std::size_t> Qualifying() const;
  std::string English(std::size_t word);

  const MorphologyDictionary& dictionary_;
  AnalysisState& state_;
  const EngineProfile& profile_;
};

}  // namespace classic
