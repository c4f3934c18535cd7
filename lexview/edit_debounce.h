// The automatic lookup of the word box: one lookup a second after the last edit. Edits mark a
// lookup as due and note the time; the idle check posts it once a second has passed without a
// further edit. Times are milliseconds of a monotonic clock that the caller reads.
#pragma once

#include <cstdint>

namespace lexview {

inline constexpr uint64_t kLookupDelayMs = 1000;

class EditDebounce {
 public:
  // An edit change or a choice from the drop-down list.
  void OnEdit(uint64_t nowMs);
  struct Check {
    bool post = false;     // the lookup is due now (post command 32800)
    bool pending = false;  // a lookup is still due: idle processing goes on
  };
  Check IdleCheck(uint64_t nowMs);

  bool EditPending() const { return editPending_; }

 private:
  bool editPending_ = false;
  uint64_t lastEditTick_ = 0;  // 0: not set
};

}  // namespace lexview
