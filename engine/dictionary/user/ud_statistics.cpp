/*
 * Reads, sets and clears the two counters kept in the first unit of a user dictionary record. The
 * accessors turn a reading into a unit number through one shared check and then read or write a
 * single word of that unit, so no counter is cached here. Clearing goes over the units directly
 * instead of through entries. The switch function hands the on or off request to the user
 * dictionary that owns the facility.
 */
#include "engine/dictionary/user/ud_statistics.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/dictionary/base/file_lock.h"
#include "engine/dictionary/user/user_dictionary.h"
#include "engine/dictionary/user/user_entry.h"

namespace ej {

std::uint32_t UDStatisticsInterface::UserRecordOf(const FinePOS_EX& record) const {
  // A pointer cast gives null for an entry of another kind; the file comparison then rejects
  // entries of a different user dictionary.
  const auto* entry = dynamic_cast<const EntryRep_EJ_35UserDict*>(record.Rep());
  if (entry == nullptr || entry->File() != ud_) {
    throw std::bad_cast();
  }
  // A position of 0x00030001 selects index 1, the entry's second record; the high half, the table
  // row, plays no part.
  const std::uint32_t index = record.Position() & 0xFFFFu;
  if (index >= entry->Units().size()) {
    throw std::out_of_range("user dictionary reading without a record");
  }
  return entry->Units()[index];
}

std::uint32_t UDStatisticsInterface::GetFinePOSCount(FinePOS_EX record) {
  return ud_->ReadUnitWord8(UserRecordOf(record));
}

void UDStatisticsInterface::SetFinePOSCount(FinePOS_EX record, std::uint32_t value) {
  ud_->WriteUnitWord8(UserRecordOf(record), value);
}

std::uint32_t UDStatisticsInterface::GetFinePOSMark(FinePOS_EX record) {
  return ud_->ReadUnitWord12(UserRecordOf(record));
}

void UDStatisticsInterface::SetFinePOSMark(FinePOS_EX record, std::uint32_t value) {
  ud_->WriteUnitWord12(UserRecordOf(record), value);
}

void UDStatisticsInterface::ClearAll() {
  FileLockSet read(ud_);
  // Taken after the read lock and, as locals are destroyed in reverse order, given up before it.
  FileLockSet write(ud_, LockKind::kWrite);
  for (std::uint32_t unit = 1; unit < ud_->UnitCount(); ++unit) {
    // ReadUnitState raises status 202 for a state that is none of the three.
    if (ud_->ReadUnitState(unit) != ud_t::kFirstUnit) {
      continue;
    }
    // Only the two counters are written, so every other byte of the unit stays as it was.
    ud_->ReadUnit(unit);
    ud_->WriteUnitWord8(unit, 0);
    ud_->WriteUnitWord12(unit, 0);
  }
}

UDStatisticsInterface* SwitchUDStatistics(const Dictionary_EX& dictionary, bool on) {
  // A null rep fails the cast too and ends in the same std::bad_cast.
  auto* user = dynamic_cast<DictionaryRep_EJ_35UserDict*>(dictionary.GetRep());
  if (user == nullptr) {
    throw std::bad_cast();
  }
  return user->SwitchStatistics(on);
}

}  // namespace ej
