/*
 * Sorts a file's units into whole records and orphans in two passes over states read once at the
 * start. The first pass follows each first unit's chain and marks the units of whole records as
 * reached. The second relies on those marks to find continuation units left over, so it must run
 * after.
 */
#include "engine/dictionary/units/unit_survey.h"

namespace ej {

UnitSurvey SurveyUnits(std::uint32_t unitCount, const std::function<std::uint32_t(std::uint32_t)>& stateOf,
                       const std::function<bool(std::uint32_t, std::vector<std::uint32_t>&)>& readRecord) {
  UnitSurvey survey;
  std::vector<std::uint32_t> states(unitCount, 0);
  std::vector<bool> reached(unitCount, false);
  for (std::uint32_t unit = 1; unit < unitCount; ++unit) states[unit] = stateOf(unit);
  for (std::uint32_t unit = 1; unit < unitCount; ++unit) {
    if (states[unit] != kFirstUnitState) continue;
    std::vector<std::uint32_t> chain;
    bool whole = readRecord(unit, chain);
    for (std::uint32_t u : chain) {
      // The range test guards the lookup in reached. On a shared unit the lower-numbered record
      // wins, since it was marked first.
      if (u >= unitCount || reached[u]) whole = false;
    }
    if (!whole) {
      survey.orphans.push_back(unit);
      continue;
    }
    // Marking waits until the whole chain has passed, so a torn record claims no units and its
    // continuations become orphans in the second pass.
    for (std::uint32_t u : chain) reached[u] = true;
    survey.records.push_back(unit);
  }
  for (std::uint32_t unit = 1; unit < unitCount; ++unit) {
    const std::uint32_t state = states[unit];
    const bool broken =
        state != kFreeUnitState && state != kFirstUnitState && state != kContinuationUnitState;
    if (broken || (state == kContinuationUnitState && !reached[unit])) survey.orphans.push_back(unit);
  }
  return survey;
}

}  // namespace ej
