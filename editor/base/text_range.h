// A stretch [start, end) of the text of a rich-edit control, and edits of the control through
// it. The range holds the control but does not own it; copying a range copies the pointer.
//
// Its text units are paragraphs: display lines up to one that ends in CR LF, LF or CR (a line
// wrapped at the window edge has no line end, so a wrapped paragraph is one unit). (-1, -1) is
// the empty range; a range whose start equals its end is a zero-length range at that place.
// Offsets of the operations ending in In or At count from the range's start.
//
// Every edit has its check; both answer kDone, kTooLong (the control's text would exceed the
// limit) or kBadOffset (an offset outside the range), and fill `growth` with the change of the
// text length the edit makes (or would make). A range follows edits made through itself, not
// edits made elsewhere in the control.
#pragma once

#include <string>
#include <string_view>

#include "editor/base/rich_edit_control.h"

namespace editor {

class CTextRange {
 public:
  static constexpr int kDone = 1;
  static constexpr int kTooLong = -1;
  static constexpr int kBadOffset = -2;
  // Also an answer of the edits: the control refused the change (it touched protected text
  // whose owner did not allow it).
  static constexpr int kRefused = 0;

  CTextRange() = default;
  explicit CTextRange(RichEditControl* ctrl) : ctrl_(ctrl) {}
  CTextRange(RichEditControl* ctrl, int start, int end) : ctrl_(ctrl), start_(start), end_(end) {}
  // The copy has no limit; an assigned range keeps its own.
  CTextRange(const CTextRange& other) : ctrl_(other.ctrl_), start_(other.start_), end_(other.end_) {}
  CTextRange& operator=(const CTextRange& other);
  virtual ~CTextRange() = default;

  virtual bool IsUnitEnd(std::string_view line) const;
  virtual bool IsBadSubrange(int from, int to) const;
  virtual bool IsBadOffset(int offset) const;
  // The first position of the unit that holds pos, and the position one past it (-1 stands for
  // the end of the text); -1 for a position outside the text.
  virtual int FindUnitStart(int pos) const;
  virtual int FindUnitEnd(int pos) const;
  // Replaces the control's [start, end) by text as an undoable edit; the control's selection
  // comes back at its old positions.
  virtual int ReplaceAt(std::string_view text, int start, int end, int& growth);
  virtual int CanReplaceAt(std::string_view text, int start, int end, int& growth) const;
  virtual bool SelectUnits();
  virtual bool SelectUnitAt(int pos);
  virtual bool SelectUnitsBetween(int from, int to);
  virtual void Offset(int delta);
  virtual CTextRange SubRange(int from, int to) const;
  virtual CTextRange NextUnit() const;
  virtual CTextRange PrevUnit() const;
  virtual std::string GetText() const;
  virtual int GetLength() const;
  virtual bool IsBlank() const;
  virtual bool IsEmpty() const;
  virtual void SetEmpty();
  virtual void SelectAll();
  virtual void Select(int from, int to);
  virtual int Replace(std::string_view text, int& growth);
  virtual int ReplaceIn(std::string_view text, int from, int to, int& growth);
  virtual int CanReplace(std::string_view text, int& growth) const;
  virtual int CanReplaceIn(std::string_view text, int from, int to, int& growth) const;
  virtual int InsertBefore(std::string_view text, int& growth);
  virtual int InsertAt(std::string_view text, int offset, int& growth);
  virtual int CanInsertBefore(std::string_view text, int& growth) const;
  virtual int CanInsertAt(std::string_view text, int offset, int& growth) const;
  virtual int Append(std::string_view text, int& growth);
  virtual int CanAppend(std::string_view text, int& growth) const;
  virtual int Delete(int& growth);
  virtual int DeleteIn(int from, int to, int& growth);
  virtual int CanDelete(int& growth) const;
  virtual int CanDeleteIn(int from, int to, int& growth) const;

  RichEditControl* GetCtrl() const { return ctrl_; }
  void SetCtrl(RichEditControl* ctrl) { ctrl_ = ctrl; }
  void GetRange(int& start, int& end) const {
    start = start_;
    end = end_;
  }
  void SetRange(int start, int end) {
    start_ = start;
    end_ = end;
  }
  int GetStart() const { return start_; }
  int GetEnd() const { return end_; }
  int GetLimit() const { return limit_; }
  // The largest text length edits through this range may produce; -1: no limit.
  void SetLimit(int limit) { limit_ = limit; }

  // [min(starts), max(ends)) on this range's control; Extend makes this range that union.
  CTextRange Union(const CTextRange& other) const;
  void Extend(const CTextRange& other);
  bool Contains(int pos) const { return start_ <= pos && pos < end_; }
  // Begins before pos, or at pos and is not zero-length.
  bool StartsBefore(int pos) const { return start_ < pos || Contains(pos); }

  // Compares the positions only.
  bool operator==(const CTextRange& other) const { return start_ == other.start_ && end_ == other.end_; }
  bool operator!=(const CTextRange& other) const { return !(*this == other); }

 private:
  int TextLength() const { return ctrl_ ? ctrl_->GetTextLength() : 0; }

  RichEditControl* ctrl_ = nullptr;
  int start_ = -1;
  int end_ = -1;
  int limit_ = -1;
};

}  // namespace editor
