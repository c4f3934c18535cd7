// The messages a text range sends to its rich-edit control. Positions are code page 932 byte
// offsets (a two-byte character is two positions, each byte of a line end one); lines are the
// control's display lines, so a paragraph wrapped at the window edge is several lines, of which
// only the last carries the line end.
#pragma once

#include <string>
#include <string_view>

namespace editor {

class RichEditControl {
 public:
  virtual ~RichEditControl() = default;

  virtual int GetTextLength() const = 0;
  virtual void GetSel(int& start, int& end) const = 0;
  // (0, -1) selects everything; an end of -1 means the end of the text.
  virtual void SetSel(int start, int end) = 0;
  virtual std::string GetSelText() const = 0;
  // Replaces the selection; false when the control refused the change (protected text).
  virtual bool ReplaceSel(std::string_view text, bool canUndo) = 0;

  virtual int GetLineCount() const = 0;
  virtual int LineFromChar(int pos) const = 0;
  virtual int LineIndex(int line) const = 0;
  // The line's characters with its line end, if it has one.
  virtual std::string GetLine(int line) const = 0;
};

}  // namespace editor
