// The unit survey over a small table of units: whole records, the torn ones a dead writer left,
// continuations nothing reaches, broken states and chains that share a unit.
#include "engine/dictionary/units/unit_survey.h"

#include <gtest/gtest.h>

#include <map>

namespace ej {
namespace {

struct FakeUnit {
  std::uint32_t state;
  std::uint32_t next;
};

UnitSurvey Survey(const std::vector<FakeUnit>& units) {
  const auto count = static_cast<std::uint32_t>(units.size());
  return SurveyUnits(
      count, [&](std::uint32_t u) { return units[u].state; },
      [&](std::uint32_t first, std::vector<std::uint32_t>& chain) {
        for (std::uint32_t u = first; u != 0; u = units[u].next) {
          if (u >= count || chain.size() > count) return false;
          if (u != first && units[u].state != kContinuationUnitState) return false;
          chain.push_back(u);
        }
        return true;
      });
}

TEST(UnitSurvey, FindsWholeRecordsAndWhatDeadWritersLeft) {
  const std::vector<FakeUnit> units = {
      {0, 0},          // the unit count
      {2, 2},          // a record of two units
      {3, 0}, {2, 4},  // torn: its continuation was never written and is still free
      {1, 0}, {3, 0},  // a continuation nothing reaches (its record's first unit was freed)
      {2, 0},          // a one-unit record
      {9, 0},          // a broken state
      {2, 2},          // shares unit 2 with the first record
  };
  const UnitSurvey survey = Survey(units);
  EXPECT_EQ(survey.records, (std::vector<std::uint32_t>{1, 6}));
  EXPECT_EQ(survey.orphans, (std::vector<std::uint32_t>{3, 8, 5, 7}));
}

TEST(UnitSurvey, AFileOfWholeRecordsHasNoOrphans) {
  const UnitSurvey survey = Survey({{0, 0}, {2, 0}, {1, 0}, {2, 4}, {3, 5}, {3, 0}});
  EXPECT_EQ(survey.records, (std::vector<std::uint32_t>{1, 3}));
  EXPECT_TRUE(survey.orphans.empty());
}

}  // namespace
}  // namespace ej
