/*
 * Holds a lookup back until editing pauses, through two fields that OnEdit sets and IdleCheck
 * clears.
 */
#include "lexview/edit_debounce.h"

namespace lexview {

void EditDebounce::OnEdit(uint64_t nowMs) {
  editPending_ = true;
  lastEditTick_ = nowMs;
}

EditDebounce::Check EditDebounce::IdleCheck(uint64_t nowMs) {
  Check check;
  if (editPending_ && lastEditTick_ == 0) lastEditTick_ = nowMs;
  // An edit at 5000 posts at 6000, not at 5999.
  if (editPending_ && nowMs - lastEditTick_ >= kLookupDelayMs) {
    check.post = true;
    editPending_ = false;
    lastEditTick_ = 0;
  }
  check.pending = editPending_;
  return check;
}

}  // namespace lexview
