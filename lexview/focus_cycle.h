// Which pane Tab and Shift+Tab move the focus to, and the panes the focus tracker knows.
#pragma once

namespace lexview {

enum Pane { kPaneNone = 0, kPaneWordBox = 1, kPaneDetail = 2, kPaneHitList = 3 };

// The pane after `from` (Tab; Shift+Tab when `backwards`). The word box takes part while
// `wordBoxInCycle` (the tool bar is shown); the detail pane exists only with `haveDetail`.
Pane NextPane(Pane from, bool backwards, bool haveDetail, bool wordBoxInCycle);

}  // namespace lexview
