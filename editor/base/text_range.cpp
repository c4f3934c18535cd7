/*
 * Keeps a pair of positions in a rich-edit control's text and edits the control there. An edit
 * first runs its check, which ends in CanReplaceAt, then ReplaceAt, which works by moving the
 * control's selection; only after kDone does the calling method adjust start_ and end_. Unit
 * searches walk the control's display lines and join wrapped ones. Positions are kept as plain
 * numbers, so an edit made by other means leaves them where they were.
 */
#include "editor/base/text_range.h"

#include <algorithm>

#include "editor/base/line_model.h"

namespace editor {

CTextRange& CTextRange::operator=(const CTextRange& other) {
  ctrl_ = other.ctrl_;
  start_ = other.start_;
  end_ = other.end_;
  return *this;
}

bool CTextRange::IsUnitEnd(std::string_view line) const {
  // CR LF, LF alone and CR alone all end with one of the two bytes.
  return !line.empty() && (line.back() == '\n' || line.back() == '\r');
}

bool CTextRange::IsBadSubrange(int from, int to) const {
  return from > to || IsBadOffset(from) || IsBadOffset(to);
}

// Valid offsets run from 0 to length - 1: in [10, 15) 4 passes and 5 does not. A zero-length range
// has no valid offset.
bool CTextRange::IsBadOffset(int offset) const { return offset < 0 || offset >= GetLength(); }

// Starts at the display line holding pos and steps back over each line without a line end. With
// "abc " at 0 and "def\r\n" at 4, pos 6 gives index 4; the line before has no end, so 4 - 4 = 0.
int CTextRange::FindUnitStart(int pos) const {
  if (!ctrl_) return -1;
  const int length = ctrl_->GetTextLength();
  if (pos == -1) pos = length;
  if (pos < 0 || pos > length) return -1;
  const int line = ctrl_->LineFromChar(pos);
  int index = ctrl_->LineIndex(line);
  for (int l = line - 1; l >= 0; --l) {
    const std::string text = ctrl_->GetLine(l);
    if (IsUnitEnd(text)) break;
    index -= static_cast<int>(text.size());
  }
  return index;
}

int CTextRange::FindUnitEnd(int pos) const {
  if (!ctrl_) return -1;
  const int length = ctrl_->GetTextLength();
  if (pos == -1) pos = length;
  if (pos < 0 || pos > length) return -1;
  const int line = ctrl_->LineFromChar(pos);
  int index = ctrl_->LineIndex(line);
  const int count = ctrl_->GetLineCount();
  for (int l = line; l < count; ++l) {
    const std::string text = ctrl_->GetLine(l);
    int copied = static_cast<int>(text.size());
    const int first = ctrl_->LineIndex(l);
    // Counts no bytes beyond the text's end: with length 10 and a last line starting at 6, a
    // 5-byte line text adds only 4.
    if (first + copied > length) copied = length - first;
    index += copied;
    if (IsUnitEnd(text)) break;
  }
  return index;
}

int CTextRange::CanReplaceAt(std::string_view text, int start, int end, int& growth) const {
  // Set before any return, so the caller gets it with kTooLong too. Three bytes over [10, 15) give
  // 3 + 10 - 15 = -2.
  growth = static_cast<int>(text.size()) + start - end;
  if (limit_ < 0) return kDone;
  // The limit applies to the resulting text length: at limit 100 and length 99, a growth of 1
  // passes and 2 is too long.
  return limit_ < TextLength() + growth ? kTooLong : kDone;
}

int CTextRange::ReplaceAt(std::string_view text, int start, int end, int& growth) {
  // Checked here again because ReplaceAt can be called directly, without the matching Can method.
  // growth stays filled when the control refuses, so callers may use it only after kDone.
  const int check = CanReplaceAt(text, start, end, growth);
  if (check != kDone) return check;
  if (!ctrl_) return kRefused;
  int savedStart = 0, savedEnd = 0;
  ctrl_->GetSel(savedStart, savedEnd);
  ctrl_->SetSel(start, end);
  const bool done = ctrl_->ReplaceSel(text, true);
  ctrl_->SetSel(savedStart, savedEnd);
  return done ? kDone : kRefused;
}

// On the empty range both positions are -1, which the searches read as the text's end, so this
// selects the last unit.
bool CTextRange::SelectUnits() { return SelectUnitsBetween(start_, end_); }

bool CTextRange::SelectUnitAt(int pos) { return SelectUnitsBetween(pos, pos); }

bool CTextRange::SelectUnitsBetween(int from, int to) {
  const int a = FindUnitStart(from);
  if (a == -1) return false;
  const int b = FindUnitEnd(to);
  if (b == -1 || a >= b) return false;
  // Written only once both searches have succeeded; a failure leaves the range as it was.
  start_ = a;
  end_ = b;
  return true;
}

// Moves both ends or neither. In a text of 10, [2, 5) can move by 5 to [7, 10), while -3 would put
// the start at -1 and is ignored.
void CTextRange::Offset(int delta) {
  if (start_ + delta >= 0 && TextLength() >= end_ + delta) {
    start_ += delta;
    end_ += delta;
  }
}

// The offsets are not checked, and the new range has no limit.
CTextRange CTextRange::SubRange(int from, int to) const {
  return CTextRange(ctrl_, start_ + from, start_ + to);
}

CTextRange CTextRange::NextUnit() const {
  CTextRange next(ctrl_);
  // end_ is the first position after this unit. When the last unit has no line end, the search
  // from there finds the same unit again, which the comparison turns into the empty range.
  if (!next.SelectUnitAt(end_) || next == *this) next.SetEmpty();
  return next;
}

CTextRange CTextRange::PrevUnit() const {
  CTextRange previous(ctrl_);
  // Before the first unit there is none (a search at -1 would find the text's last unit).
  if (start_ <= 0 || !previous.SelectUnitAt(start_ - 1) || previous == *this) previous.SetEmpty();
  return previous;
}

std::string CTextRange::GetText() const {
  if (!ctrl_) return {};
  int savedStart = 0, savedEnd = 0;
  // The control hands out text only through its selection here, so even this const method moves
  // the selection for a moment and then puts it back.
  ctrl_->GetSel(savedStart, savedEnd);
  ctrl_->SetSel(start_, end_);
  std::string text = ctrl_->GetSelText();
  ctrl_->SetSel(savedStart, savedEnd);
  return text;
}

// Zero for a reversed range as well, so callers never see a negative length.
int CTextRange::GetLength() const { return start_ < end_ ? end_ - start_ : 0; }

bool CTextRange::IsBlank() const { return TrimRight(GetText()).empty(); }

bool CTextRange::IsEmpty() const { return start_ == -1 && end_ == -1; }

void CTextRange::SetEmpty() { start_ = end_ = -1; }

void CTextRange::SelectAll() { Select(0, GetLength()); }

void CTextRange::Select(int from, int to) {
  if (ctrl_) ctrl_->SetSel(start_ + from, start_ + to);
}

int CTextRange::CanReplace(std::string_view text, int& growth) const {
  return CanReplaceAt(text, start_, end_, growth);
}

int CTextRange::Replace(std::string_view text, int& growth) {
  const int check = CanReplace(text, growth);
  if (check != kDone) return check;
  const int done = ReplaceAt(text, start_, end_, growth);
  // The range now covers the new text: [10, 15) replaced by 3 bytes becomes [10, 13).
  if (done == kDone) end_ += growth;
  return done;
}

int CTextRange::CanReplaceIn(std::string_view text, int from, int to, int& growth) const {
  if (IsBadSubrange(from, to)) return kBadOffset;
  return CanReplaceAt(text, start_ + from, start_ + to, growth);
}

int CTextRange::ReplaceIn(std::string_view text, int from, int to, int& growth) {
  const int check = CanReplaceIn(text, from, to, growth);
  if (check != kDone) return check;
  const int done = ReplaceAt(text, start_ + from, start_ + to, growth);
  if (done == kDone) end_ += growth;
  return done;
}

int CTextRange::CanInsertBefore(std::string_view text, int& growth) const {
  return CanReplaceAt(text, start_, start_, growth);
}

int CTextRange::InsertBefore(std::string_view text, int& growth) {
  const int check = CanInsertBefore(text, growth);
  if (check != kDone) return check;
  const int done = ReplaceAt(text, start_, start_, growth);
  if (done == kDone) {
    // Both ends move, so the range still covers its old text and the inserted text lies before it.
    start_ += growth;
    end_ += growth;
  }
  return done;
}

int CTextRange::CanInsertAt(std::string_view text, int offset, int& growth) const {
  if (IsBadOffset(offset)) return kBadOffset;
  return CanReplaceAt(text, start_ + offset, start_ + offset, growth);
}

int CTextRange::InsertAt(std::string_view text, int offset, int& growth) {
  const int check = CanInsertAt(text, offset, growth);
  if (check != kDone) return check;
  const int done = ReplaceAt(text, start_ + offset, start_ + offset, growth);
  // The inserted text becomes part of the range: 3 bytes at offset 2 of [10, 15) give [10, 18).
  if (done == kDone) end_ += growth;
  return done;
}

int CTextRange::CanAppend(std::string_view text, int& growth) const {
  return CanReplaceAt(text, end_, end_, growth);
}

int CTextRange::Append(std::string_view text, int& growth) {
  const int check = CanAppend(text, growth);
  if (check != kDone) return check;
  // The ends stay put even when this succeeds, so the appended text lies outside the range.
  return ReplaceAt(text, end_, end_, growth);
}

int CTextRange::CanDelete(int& growth) const { return CanReplaceAt({}, start_, end_, growth); }

int CTextRange::Delete(int& growth) {
  const int check = CanDelete(growth);
  if (check != kDone) return check;
  const int done = ReplaceAt({}, start_, end_, growth);
  if (done == kDone) end_ = start_;
  return done;
}

int CTextRange::CanDeleteIn(int from, int to, int& growth) const {
  if (IsBadSubrange(from, to)) return kBadOffset;
  return CanReplaceAt({}, start_ + from, start_ + to, growth);
}

int CTextRange::DeleteIn(int from, int to, int& growth) {
  const int check = CanDeleteIn(from, to, growth);
  if (check != kDone) return check;
  const int done = ReplaceAt({}, start_ + from, start_ + to, growth);
  // growth is negative here: deleting offsets 1 to 3 of [10, 15) gives -2 and leaves [10, 13).
  if (done == kDone) end_ += growth;
  return done;
}

CTextRange CTextRange::Union(const CTextRange& other) const {
  return CTextRange(ctrl_, std::min(start_, other.start_), std::max(end_, other.end_));
}

// Union's result carries no limit, but assignment does not touch limit_, so this range keeps its
// own.
void CTextRange::Extend(const CTextRange& other) { *this = Union(other); }

}  // namespace editor
