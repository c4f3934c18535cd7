// A plain rich-edit control for the range's tests: bytes, a selection, and display lines that
// break after each line end and every `wrap` bytes of a paragraph.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editor/base/rich_edit_control.h"

namespace editor {

class WrappingControl : public RichEditControl {
 public:
  // A wrap of 0 or less turns wrapping off, and lines then break at line ends alone.
  WrappingControl(std::string text, int wrap) : text_(std::move(text)), wrap_(wrap) {}

  int GetTextLength() const override { return static_cast<int>(text_.size()); }
  void GetSel(int& start, int& end) const override {
    start = start_;
    end = end_;
  }
  // A negative or too large end means the end of the text, so 0, -1 selects everything. The end is
  // settled first because a negative start takes its value: -1, -1 puts the caret at the end.
  // Reversed positions are swapped, which keeps start_ <= end_ for the substring calls.
  void SetSel(int start, int end) override {
    const int length = GetTextLength();
    if (end < 0 || end > length) end = length;
    start = std::clamp(start < 0 ? end : start, 0, length);
    start_ = std::min(start, end);
    end_ = std::max(start, end);
  }
  std::string GetSelText() const override { return text_.substr(start_, end_ - start_); }
  bool ReplaceSel(std::string_view text, bool) override {
    text_.replace(start_, end_ - start_, text);
    start_ = end_ = start_ + static_cast<int>(text.size());
    return true;
  }
  int GetLineCount() const override { return static_cast<int>(Lines().size()); }
  // A position at or past the end of the text falls on the last line.
  int LineFromChar(int pos) const override {
    const std::vector<int> lines = Lines();
    int line = 0;
    while (line + 1 < static_cast<int>(lines.size()) && lines[line + 1] <= pos) ++line;
    return line;
  }
  int LineIndex(int line) const override {
    const std::vector<int> lines = Lines();
    return line >= 0 && line < static_cast<int>(lines.size()) ? lines[line] : -1;
  }
  std::string GetLine(int line) const override {
    const std::vector<int> lines = Lines();
    if (line < 0 || line >= static_cast<int>(lines.size())) return {};
    const int end = line + 1 < static_cast<int>(lines.size()) ? lines[line + 1] : GetTextLength();
    return text_.substr(lines[line], end - lines[line]);
  }

 private:
  // The first position of every display line.
  std::vector<int> Lines() const {
    std::vector<int> starts{0};
    int column = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      // The CR of a CR LF is passed over so that the LF makes the break and the pair stays on one
      // line.
      if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
      if (c == '\r' || c == '\n') {
        starts.push_back(static_cast<int>(i) + 1);
        column = 0;
      } else if (wrap_ > 0 && ++column == wrap_ && i + 1 < text_.size() && text_[i + 1] != '\r' &&
                 text_[i + 1] != '\n') {
        // A full line breaks just before an ordinary character, not before a line end or the end
        // of the text, which would leave an extra line. With wrap 3, "abcdef\r\n" gives the starts
        // 0, 3 and 8.
        starts.push_back(static_cast<int>(i) + 1);
        column = 0;
      }
    }
    return starts;
  }

  std::string text_;
  int wrap_;
  int start_ = 0, end_ = 0;
};

}  // namespace editor
