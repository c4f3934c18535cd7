// The survey a key-index rebuild makes of a unit file's units. Every record is a chain from a
// first unit through continuation units. A writer that dies part-way leaves a first unit whose
// chain does not read whole, or continuation units that no record reaches; a reader leaves them
// out, and the next writer frees them, so that no record ever written whole is lost and no unit
// stays taken for good.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ej {

// The states a unit's first word carries in its low four bits.
enum UnitState : std::uint32_t { kFreeUnitState = 1, kFirstUnitState = 2, kContinuationUnitState = 3 };

struct UnitSurvey {
  // First units of records that read whole, in unit order.
  std::vector<std::uint32_t> records;
  // Units in use that belong to no whole record: first units of torn records, continuation
  // units nothing reaches, and units whose state is none of the three.
  std::vector<std::uint32_t> orphans;
};

// stateOf gives a unit's state. readRecord reads the record that starts at a first unit, puts the
// units of its chain (the first one included) in chain, and says whether it read whole. A record
// that shares a unit with one read before it is torn too. The caller indexes the records the
// survey lists, not every one readRecord read.
UnitSurvey SurveyUnits(std::uint32_t unitCount, const std::function<std::uint32_t(std::uint32_t)>& stateOf,
                       const std::function<bool(std::uint32_t, std::vector<std::uint32_t>&)>& readRecord);

}  // namespace ej
