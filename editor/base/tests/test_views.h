// The views the editor's tests work on: the base view, and the base view with the line tests
// of each build, shown offscreen at a fixed size so that long paragraphs wrap.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "editor/base/build_line_tests.h"
#include "editor/base/sent_editor_view.h"

namespace editor {

using EJView = BuildLineTests<CSentEditorView, Direction::kEToJ>;
using JEView = BuildLineTests<CSentEditorView, Direction::kJToE>;

template <class View = CSentEditorView>
std::unique_ptr<View> ShownView(std::string_view text = {}) {
  auto view = std::make_unique<View>();
  view->resize(320, 240);
  view->show();
  view->SetWindowText(text);
  return view;
}

// Puts a paragraph of words followed by `after` into the view, as many words as make the
// paragraph three display lines; answers the paragraph's length with its CR LF.
inline int WrapOverThreeLines(CSentEditorView& view, std::string_view after) {
  std::string paragraph = "word";
  for (;;) {
    view.SetWindowText(paragraph + "\r\n" + std::string(after));
    const int lines = view.LineFromChar(static_cast<int>(paragraph.size())) + 1;
    if (lines == 3) return static_cast<int>(paragraph.size()) + 2;
    if (lines > 3 || paragraph.size() > 4000) return -1;
    paragraph += " word";
  }
}

}  // namespace editor
