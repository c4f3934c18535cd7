/*
 * Maps the focused pane to its neighbour in the ring word box, detail pane, hit list, or in the
 * reverse ring, stepping over panes that do not take part.
 */
#include "lexview/focus_cycle.h"

namespace lexview {

Pane NextPane(Pane from, bool backwards, bool haveDetail, bool wordBoxInCycle) {
  if (!backwards) {
    switch (from) {
      case kPaneWordBox:
        return haveDetail ? kPaneDetail : kPaneHitList;
      case kPaneDetail:
        return kPaneHitList;
      case kPaneHitList:
        // With neither other pane available the hit list hands the focus to itself.
        return wordBoxInCycle ? kPaneWordBox : haveDetail ? kPaneDetail : kPaneHitList;
      default:
        return kPaneNone;
    }
  }
  switch (from) {
    case kPaneWordBox:
      return kPaneHitList;
    case kPaneDetail:
      return wordBoxInCycle ? kPaneWordBox : kPaneHitList;
    case kPaneHitList:
      return haveDetail ? kPaneDetail : wordBoxInCycle ? kPaneWordBox : kPaneHitList;
    default:
      return kPaneNone;
  }
}

}  // namespace lexview
