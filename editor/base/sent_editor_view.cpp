/*
 * A rich-text view that marks a source sentence and its translation as one protected, coloured
 * block and walks a stretch of text paragraph by paragraph for a run. SetRunRange starts the walk,
 * NextSentenceText moves the cursor range to the next fitting paragraph, and ReplaceCurrentPair
 * writes the pair there and moves the cursor past it. The ranges of the latest pair are kept as a
 * shortcut and dropped when the text changes, while the protected format in the text lets
 * FindPairAt find a pair again. Extract mode swaps the window's text for a filtered copy and puts
 * the saved text back on leaving. Locks for drawing, caret and read-only state are counted, so
 * calls to them can nest.
 */
#include "editor/base/sent_editor_view.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "editor/base/find_replace.h"
#include "editor/base/line_model.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

namespace editor {

namespace ui = platform::ui;

namespace {

constexpr uint32_t kWmCopy = 0x0301;
// The control messages the program sends (EM_SETCHARFORMAT and the other WM_USER-based ones):
// a change of protected text they cause is the program's own.
constexpr uint32_t kProgramMessagesFirst = 0x0400;
constexpr uint32_t kProgramMessagesLast = 0x7FFFF;

// The lowest byte is red, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ToQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CSentEditorView::CSentEditorView(QWidget* parent)
    : RichTextView(*new ui::RichText, parent),
      rangeCursor_(this),
      rangeSource_(this),
      rangeTarget_(this),
      find_(std::make_unique<FindState>()) {
  // The view owns its text; as a child it outlives the widget's own parts.
  Model().setParent(this);
  Model().SetProtectedHandler([this](const ui::ProtectedChange& change) { return OnProtected(change); });
  connect(&Model(), &ui::RichText::Changed, this, [this] { OnTextChanged(); });
  caretWidth_ = cursorWidth();
  // The view takes no drag and drop of its own: text comes by typing and pasting, and files
  // dropped on it go on to the window that holds it.
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  ApplyColors();
  WireCommands();
  ui::SetCommandsOf(this, &commands_);
}

CSentEditorView::~CSentEditorView() {
  CloseAnyFindDialog();
  // The text is a child object and is deleted only after this class's members are gone, so the
  // handler, which captures the view, must be taken off here.
  Model().SetProtectedHandler(nullptr);
  ui::SetCommandsOf(this, nullptr);
}

// ---- the control ----

int CSentEditorView::GetTextLength() const { return Text().Length(); }

void CSentEditorView::GetSel(int& start, int& end) const { Text().GetSel(&start, &end); }

void CSentEditorView::SetSel(int start, int end) { Text().SetSel(start, end); }

std::string CSentEditorView::GetSelText() const { return Text().SelText(); }

bool CSentEditorView::ReplaceSel(std::string_view text, bool canUndo) {
  return Text().ReplaceSel(text, canUndo, ui::EM_REPLACESEL);
}

int CSentEditorView::GetLineCount() const { return Text().LineCount(); }

int CSentEditorView::LineFromChar(int pos) const { return Text().LineFromChar(pos); }

int CSentEditorView::LineIndex(int line) const { return Text().LineIndex(line); }

std::string CSentEditorView::GetLine(int line) const { return Text().GetLine(line); }

std::string CSentEditorView::GetWindowText() const { return Text().Text(); }

void CSentEditorView::SetWindowText(std::string_view text) { Text().SetText(text); }

// ---- colours and formats ----

void CSentEditorView::ApplyColors() {
  Text().SetBackgroundColor(ToQColor(backColor_));
  TextFormat format;
  ClearFormat(format);
  SetFormatColor(format, textColor_);
  SetDefaultFormat(format);
}

ui::CharFormat CSentEditorView::ToCharFormat(const TextFormat& format) const {
  return ui::CharFormat{format.effects, format.color};
}

void CSentEditorView::FormatRange(TextFormat& format, const CTextRange& range) {
  FormatSpan(format, range.GetStart(), range.GetEnd());
}

// While inFormat_ is set, OnTextChanged ignores the control's change signal. Without it, marking a
// pair could make the view forget the ranges it is marking.
void CSentEditorView::FormatSpan(TextFormat& format, int start, int end) {
  // Straight to the characters: going through the selection would scroll the view to them.
  inFormat_ = true;
  Text().SetCharFormat(start, end, ToCharFormat(format), format.mask, ui::EM_SETCHARFORMAT);
  inFormat_ = false;
}

void CSentEditorView::SetSelectionFormat(const TextFormat& format) {
  inFormat_ = true;
  Text().SetSelectionCharFormat(ToCharFormat(format), format.mask, ui::EM_SETCHARFORMAT);
  inFormat_ = false;
}

// Merges the format into the control's default one: only attributes named in the mask change, the
// others keep their value.
void CSentEditorView::SetDefaultFormat(const TextFormat& format) {
  inFormat_ = true;
  ui::CharFormat merged = Text().DefaultCharFormat();
  for (uint32_t bit :
       {ui::CFM_BOLD, ui::CFM_ITALIC, ui::CFM_UNDERLINE, ui::CFM_STRIKEOUT, ui::CFM_PROTECTED}) {
    // One bit serves as both mask and effect here. With merged effects 0b011, bit 0b001 in the
    // mask and no effect set, the result is 0b010: that attribute goes off and its neighbour
    // stays.
    if (format.mask & bit) merged.effects = (merged.effects & ~bit) | (format.effects & bit);
  }
  if (format.mask & ui::CFM_COLOR) {
    // The automatic-colour flag travels with the colour, since with it set the control would not
    // use the given colour.
    merged.effects = (merged.effects & ~ui::CFE_AUTOCOLOR) | (format.effects & ui::CFE_AUTOCOLOR);
    merged.color = format.color;
  }
  Text().SetDefaultCharFormat(merged);
  inFormat_ = false;
}

void CSentEditorView::ClearFormat(TextFormat& format) const { format = TextFormat{}; }

// The mask says which attributes a format touches, the effects what they become. Both add up, so
// several calls can build one format.
void CSentEditorView::SetEffects(TextFormat& format, uint32_t mask, uint32_t effects) const {
  format.mask |= mask;
  format.effects |= effects;
}

void CSentEditorView::ClearEffects(TextFormat& format, uint32_t mask, uint32_t effects) const {
  // The mask bit is set here too: an attribute absent from the mask is left as it is, not switched
  // off.
  format.mask |= mask;
  format.effects &= ~effects;
}

void CSentEditorView::ProtectedOn(TextFormat& f) const {
  SetEffects(f, ui::CFM_PROTECTED, ui::CFE_PROTECTED);
}
void CSentEditorView::ProtectedOff(TextFormat& f) const {
  ClearEffects(f, ui::CFM_PROTECTED, ui::CFE_PROTECTED);
}
void CSentEditorView::BoldOn(TextFormat& f) const { SetEffects(f, ui::CFM_BOLD, ui::CFE_BOLD); }
void CSentEditorView::BoldOff(TextFormat& f) const { ClearEffects(f, ui::CFM_BOLD, ui::CFE_BOLD); }
void CSentEditorView::ItalicOn(TextFormat& f) const { SetEffects(f, ui::CFM_ITALIC, ui::CFE_ITALIC); }
void CSentEditorView::ItalicOff(TextFormat& f) const { ClearEffects(f, ui::CFM_ITALIC, ui::CFE_ITALIC); }
void CSentEditorView::UnderlineOn(TextFormat& f) const {
  SetEffects(f, ui::CFM_UNDERLINE, ui::CFE_UNDERLINE);
}
void CSentEditorView::UnderlineOff(TextFormat& f) const {
  ClearEffects(f, ui::CFM_UNDERLINE, ui::CFE_UNDERLINE);
}
void CSentEditorView::StrikeOutOn(TextFormat& f) const {
  SetEffects(f, ui::CFM_STRIKEOUT, ui::CFE_STRIKEOUT);
}
void CSentEditorView::StrikeOutOff(TextFormat& f) const {
  ClearEffects(f, ui::CFM_STRIKEOUT, ui::CFE_STRIKEOUT);
}

void CSentEditorView::SetFormatColor(TextFormat& format, COLORREF color) const {
  format.mask |= ui::CFM_COLOR;
  format.effects &= ~ui::CFE_AUTOCOLOR;
  format.color = color;
}

void CSentEditorView::UseMarkedColor(TextFormat& f) const { SetFormatColor(f, markedColor_); }
void CSentEditorView::UseTextColor(TextFormat& f) const { SetFormatColor(f, textColor_); }
void CSentEditorView::UseWordColor(TextFormat& f) const { SetFormatColor(f, wordColor_); }

// ---- the line tests: no build, no lines of any kind ----

bool CSentEditorView::LacksSentenceEnd(std::string_view) const { return false; }

// LacksSentenceEnd answers false in this class, so here each line that is not blank counts as a
// sentence.
bool CSentEditorView::IsSentenceLine(std::string_view line) const {
  return !IsBlankLine(line) && !LacksSentenceEnd(line);
}

bool CSentEditorView::IsBlankLine(std::string_view line) const { return LineModel::IsBlankLine(line); }

bool CSentEditorView::IsPairLine(std::string_view) const { return false; }
bool CSentEditorView::IsSourceLine(std::string_view) const { return false; }
bool CSentEditorView::IsTargetLine(std::string_view) const { return false; }
void CSentEditorView::StripSourcePrefix(std::string&) const {}
void CSentEditorView::StripTargetPrefix(std::string&) const {}

// ---- protected runs ----

bool CSentEditorView::IsProtectedChar(int pos) {
  ui::CharFormat format;
  const uint32_t uniform = Text().GetCharFormat(pos, pos + 1, &format);
  return (uniform & ui::CFM_PROTECTED) && (format.effects & ui::CFE_PROTECTED);
}

// Gives the first position of the unbroken protected run around pos, or -1 when pos is outside the
// text or not protected. Neighbouring marked pairs with nothing unprotected between them count as
// one run.
int CSentEditorView::ProtectedRunStart(int pos) {
  if (pos < 0 || pos >= GetTextLength()) return -1;
  // Character by character, so that the start never falls inside a two-byte character.
  int start = Text().CharStart(pos);
  if (!IsProtectedChar(start)) return -1;
  while (start > 0) {
    // Steps back a whole character: from 6, with a two-byte character at 4 and 5, CharStart(5)
    // gives 4.
    const int previous = Text().CharStart(start - 1);
    if (!IsProtectedChar(previous)) break;
    start = previous;
  }
  return start;
}

// Gives the position just after the run, so that start and end make a half-open span; -1 under the
// same conditions as ProtectedRunStart.
int CSentEditorView::ProtectedRunEnd(int pos) {
  const int length = GetTextLength();
  if (pos < 0 || pos >= length || !IsProtectedChar(pos)) return -1;
  // Each step is at least 1, so a character length of 0 cannot keep the loop in place.
  int end = Text().CharStart(pos);
  while (end < length && IsProtectedChar(end)) end += std::max(1, Text().CharLength(end));
  return end;
}

// start and end are written only on success; a caller's values survive a false result. Without
// marks the character walk is skipped.
bool CSentEditorView::MarkedBlockBounds(int pos, int& start, int& end) {
  if (!hasMarks_) return false;
  const int s = ProtectedRunStart(pos);
  if (s < 0) return false;
  const int e = ProtectedRunEnd(pos);
  if (e < 0) return false;
  start = s;
  end = e;
  return true;
}

bool CSentEditorView::MarkedBlockAt(int pos, CTextRange& range) {
  int start = 0, end = 0;
  if (!MarkedBlockBounds(pos, start, end)) return false;
  range = CTextRange(this, start, end);
  return true;
}

// Splits the marked block at pos into its first paragraph, the source, and the rest, the target.
// While a pair is remembered only that one is considered: a position outside it gives false
// without a look at the text.
bool CSentEditorView::FindPairAt(int pos, CTextRange& source, CTextRange& target) {
  if (!rangeSource_.IsEmpty() && !rangeTarget_.IsEmpty()) {
    if (!rangeSource_.Contains(pos) && !rangeTarget_.Contains(pos)) return false;
    source = rangeSource_;
    target = rangeTarget_;
    return true;
  }
  CTextRange block(this);
  if (!MarkedBlockAt(pos, block)) return false;
  CTextRange first(this);
  if (!first.SelectUnitAt(block.GetStart())) return false;
  const CTextRange rest(this, first.GetEnd(), block.GetEnd());
  // The two parts must cover the block exactly. For a block 10 to 50, a first unit of 10 to 30
  // leaves 30 to 50 and passes; a unit of 5 to 30 starts before the block and is refused.
  if (first.Union(rest) != block) return false;
  // Remembered for later calls until ForgetPair empties both ranges.
  rangeSource_ = first;
  rangeTarget_ = rest;
  source = rangeSource_;
  target = rangeTarget_;
  return true;
}

// ---- selection, clipboard, availability ----

bool CSentEditorView::HasSelection() const {
  int start = 0, end = 0;
  GetSel(start, end);
  return start != end;
}

bool CSentEditorView::ClipboardHasText() const {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data && !data->formats().isEmpty() && data->hasText();
}

bool CSentEditorView::HasText() const { return GetTextLength() != 0; }

bool CSentEditorView::CanFindNext() const { return HasText() && !find_->what.empty(); }

bool CSentEditorView::IsCaretInMarkedBlock() {
  // In extract mode the window shows the filtered lines, so its positions are not those of the
  // saved text.
  if (extractMode_) return false;
  int start = 0, end = 0;
  GetSel(start, end);
  return IsProtectedAt(start);
}

// Undo, cut, paste and replace would change the text and are off in extract mode; copying,
// selecting and finding stay available there.
bool CSentEditorView::CanEditUndo() const { return !extractMode_ && Text().CanUndo(); }
bool CSentEditorView::CanEditSelectAll() const { return HasText(); }
bool CSentEditorView::CanEditCut() const { return !extractMode_ && HasSelection(); }
bool CSentEditorView::CanEditCopy() const { return HasSelection(); }
bool CSentEditorView::CanEditPaste() const { return !extractMode_ && ClipboardHasText(); }
bool CSentEditorView::CanEditFind() const { return HasText(); }
bool CSentEditorView::CanEditRepeat() const { return CanFindNext(); }
bool CSentEditorView::CanEditReplace() const { return !extractMode_ && HasText(); }

// ---- the run's ranges ----

void CSentEditorView::SelectCursor() { rangeCursor_.SelectAll(); }
void CSentEditorView::SelectSource() { rangeSource_.SelectAll(); }
void CSentEditorView::SelectTarget() { rangeTarget_.SelectAll(); }

void CSentEditorView::MarkCurrentPair() { MarkPair(rangeSource_, rangeTarget_); }

// How far the cursor's end has come through the run: with a run from 100 to 300 and a cursor
// ending at 150, 50 / 200 gives 25. The last paragraph may reach past the run's end, hence the
// limit of 100. An empty run gives 0.
int CSentEditorView::RunProgressPercent() const {
  const int d = runEnd_ - runStart_;
  if (d <= 0) return 0;
  const double percent = static_cast<double>(rangeCursor_.GetEnd() - runStart_) / d * 100.0;
  return std::clamp(static_cast<int>(percent), 0, 100);
}

// ---- nested locks ----

void CSentEditorView::LockUpdate() {
  // Only the outermost pair acts: lock, lock, unlock, unlock counts 1, 2, 1, 0, with drawing
  // switched off at the first call and on again at the last.
  if (updateLock_++ == 0) setUpdatesEnabled(false);
}

void CSentEditorView::UnlockUpdate() {
  // A surplus unlock is ignored; a negative count would make the next lock miss the switch at 0.
  if (updateLock_ <= 0) return;
  if (updateLock_ == 1) setUpdatesEnabled(true);
  --updateLock_;
}

void CSentEditorView::HideCaretNested() {
  if (caretHide_++ == 0) {
    // The width is read only at the outermost call. A nested one would read the 0 set below, and
    // the caret would stay invisible after the last show.
    caretWidth_ = cursorWidth();
    setCursorWidth(0);
    Text().HideSelection(true);
  }
}

void CSentEditorView::ShowCaretNested() {
  if (caretHide_ <= 0) return;
  if (caretHide_ == 1) {
    Text().HideSelection(false);
    setCursorWidth(caretWidth_);
  }
  --caretHide_;
}

void CSentEditorView::ReadOnlyOn() {
  if (readOnly_++ == 0) Text().SetReadOnly(true);
}

void CSentEditorView::ReadOnlyOff() {
  // EnterExtractMode relies on this: it calls ReadOnlyOff also when nothing has switched read-only
  // on.
  if (readOnly_ <= 0) return;
  if (readOnly_ == 1) Text().SetReadOnly(false);
  --readOnly_;
}

// ---- selection ----

int CSentEditorView::GetSelClamped(int& start, int& end) const {
  const int length = GetTextLength();
  GetSel(start, end);
  // Only end is limited to the text's length; start is passed on as the control gave it.
  end = std::min(end, length);
  return length;
}

void CSentEditorView::SaveSelection(CharRange& range) const {
  GetSel(range.cpMin, range.cpMax);
  range.cpMin = std::min(range.cpMin, GetTextLength());
}

// A negative end is turned into the text's length at the time of the call.
void CSentEditorView::SetSelection(int start, int end) { SetSel(start, end < 0 ? GetTextLength() : end); }

void CSentEditorView::RestoreSelection(const CharRange& range) { SetSelection(range.cpMin, range.cpMax); }

CTextRange CSentEditorView::SelectionRange() {
  int start = 0, end = 0;
  GetSel(start, end);
  return CTextRange(this, start, end);
}

// ---- marks ----

void CSentEditorView::MarkPair(const CTextRange& source, const CTextRange& target) {
  // The two ranges must touch, because FindPairAt later expects one unbroken block that it can
  // split again. A gap or an overlap leaves the text unmarked.
  if (source.GetEnd() != target.GetStart()) return;
  TextFormat format;
  ClearFormat(format);
  ProtectedOn(format);
  UseMarkedColor(format);
  FormatRange(format, source.Union(target));
  // Emptied so that Undo cannot take back the marking behind hasMarks_.
  Text().EmptyUndoBuffer();
  hasMarks_ = true;
}

// Takes protection and colour off the whole text, not just off the remembered pair: several pairs
// may have been marked, and only the latest has its ranges kept.
void CSentEditorView::ClearMarks() {
  if (!hasMarks_) return;
  TextFormat format;
  ClearFormat(format);
  ProtectedOff(format);
  UseTextColor(format);
  FormatSpan(format, 0, -1);
  Text().EmptyUndoBuffer();
  hasMarks_ = false;
  ForgetPair();
}

// Asks the cheapest source first: the marks flag, then the remembered pair, then the control. The
// control's answer for the last position is kept, so repeated questions about one caret position
// cost one query.
bool CSentEditorView::IsProtectedAt(int pos) {
  if (!hasMarks_) return false;
  if (!rangeSource_.IsEmpty() && !rangeTarget_.IsEmpty() &&
      (rangeSource_.Contains(pos) || rangeTarget_.Contains(pos)))
    return true;
  if (cachePos_ != pos) {
    cacheProtected_ = IsProtectedChar(pos);
    cachePos_ = pos;
  }
  return cacheProtected_;
}

void CSentEditorView::ForgetPair() {
  rangeSource_.SetEmpty();
  rangeTarget_.SetEmpty();
  // -1 stands for no position kept. hasMarks_ stays as it is, since the protected format may still
  // be in the text and FindPairAt can rebuild the pair from it.
  cachePos_ = -1;
}

void CSentEditorView::HighlightWords(const CTextRange& a, const CTextRange& b) {
  if (!hasMarks_) return;
  TextFormat format;
  ClearFormat(format);
  // Only the colour enters the mask, so the words stay protected and the block remains in one
  // piece.
  UseWordColor(format);
  FormatRange(format, a);
  FormatRange(format, b);
  Text().EmptyUndoBuffer();
}

void CSentEditorView::UnhighlightSpan(int start, int end) {
  if (!hasMarks_) return;
  TextFormat format;
  ClearFormat(format);
  // Back to the marked colour, not the plain text colour, as the words still belong to a marked
  // pair.
  UseMarkedColor(format);
  FormatSpan(format, start, end);
  Text().EmptyUndoBuffer();
}

void CSentEditorView::UnhighlightRange(const CTextRange& range) {
  UnhighlightSpan(range.GetStart(), range.GetEnd());
}

// ---- the paragraph cursor ----

void CSentEditorView::SetRunRange(int start, int end) {
  runStart_ = start;
  runEnd_ = end;
  // Makes the next NextParagraphText select the paragraph at runStart_; the cursor is empty now
  // and has no paragraph to go on from.
  runFresh_ = true;
  rangeCursor_.SetEmpty();
  rangeSource_.SetEmpty();
  rangeTarget_.SetEmpty();
}

// Moves the cursor range to the next paragraph with text and returns that text trimmed, while the
// range keeps the whole paragraph. Blank paragraphs are passed over; an empty result means the run
// is over.
std::string CSentEditorView::NextParagraphText() {
  // The first paragraph is the one at the stretch's start, also when the stretch is only a
  // caret; a later one belongs to the stretch only when it begins before its end, so that a
  // selection of whole lines does not take in the paragraph after them.
  bool first = runFresh_;
  if (runFresh_) {
    rangeCursor_.SelectUnitAt(runStart_);
    runFresh_ = false;
  } else {
    rangeCursor_ = rangeCursor_.NextUnit();
  }
  // For a run from 10 to 40, a later paragraph starting at 40 fails the second test and ends the
  // walk, while one starting at 39 is still taken.
  while (!rangeCursor_.IsEmpty() &&
         (first ? rangeCursor_.StartsBefore(runEnd_) : rangeCursor_.GetStart() < runEnd_)) {
    const std::string text = rangeCursor_.GetText();
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty()) return std::string(trimmed);
    rangeCursor_ = rangeCursor_.NextUnit();
    // Once a blank first paragraph has been skipped, the stricter test for later ones applies.
    first = false;
  }
  return {};
}

// Walks on to a paragraph without a sentence end when wantSource is true, or to one with it when
// false, skipping pair lines. The cursor stays on the paragraph found, which is where
// ReplaceCurrentPair then works. As LacksSentenceEnd is false in this class, asking for a source
// here runs through to the end and returns nothing.
std::string CSentEditorView::NextSentenceText(bool wantSource) {
  LockUpdate();
  std::string s = NextParagraphText();
  while (!s.empty()) {
    if (!IsPairLine(s)) {
      const bool lacks = LacksSentenceEnd(s);
      if (wantSource == lacks) break;
    }
    s = NextParagraphText();
  }
  UnlockUpdate();
  return s;
}

// Writes the source over the cursor's paragraph, unless it is empty, and the target over the old
// translation after it. Any result but kDone is handed back at once; if the target fails, the new
// source is already in the text and the remembered pair is not updated.
int CSentEditorView::ReplaceCurrentPair(std::string_view sourceText, std::string_view targetText) {
  int growth = 0;
  if (!sourceText.empty()) {
    const int done = rangeCursor_.Replace(sourceText, growth);
    if (done != CTextRange::kDone) return done;
    // The run's end moves with the text: an end of 200 becomes 206 when the paragraph grows by 6
    // bytes. Otherwise the walk would stop too early or run too far.
    runEnd_ += growth;
  }
  // The old translation: the blank and sentence-final lines after the source.
  CTextRange target(this, rangeCursor_.GetEnd(), rangeCursor_.GetEnd());
  LockUpdate();
  for (CTextRange next = target.NextUnit(); !next.IsEmpty(); next = next.NextUnit()) {
    const std::string text = next.GetText();
    // A pair line or the next source ends the old translation. If that is the very first
    // paragraph, the target stays empty and its text is inserted right after the source.
    if (IsPairLine(text) || LacksSentenceEnd(text)) break;
    target.Extend(next);
  }
  UnlockUpdate();
  const int done = target.Replace(targetText, growth);
  if (done != CTextRange::kDone) return done;
  runEnd_ += growth;
  rangeSource_ = rangeCursor_;
  rangeTarget_ = target;
  // The cursor now stands on the translation, so the next step of the walk starts after it and
  // does not read the new text as a paragraph of its own.
  rangeCursor_ = target;
  return CTextRange::kDone;
}

std::string CSentEditorView::UnitTextAt(int pos) {
  CTextRange unit(this);
  if (!unit.SelectUnitAt(pos)) return {};
  return RangeText(unit);
}

// Trims the left side only, so a line end at the range's end stays in the text.
std::string CSentEditorView::RangeText(const CTextRange& range) {
  LockUpdate();
  const std::string text = range.GetText();
  UnlockUpdate();
  return std::string(TrimLeft(text));
}

// ---- extract mode ----

void CSentEditorView::EnterExtractMode(int kind) {
  // When extract mode is already on, this undoes its ReadOnlyOn, so that the count does not rise
  // and the single ReadOnlyOff on leaving is enough.
  ReadOnlyOff();
  CloseFindDialog(false);
  // Saved only on the first entry. Changing from one kind to another filters the original again;
  // saving here would replace it with lines already filtered.
  if (!extractMode_) saved_ = GetWindowText();
  std::string lines;
  ExtractLines(saved_, lines, kind, true);
  SetWindowText(lines);
  ReadOnlyOn();
  // With the history emptied, Undo cannot bring back text from the other side of the switch.
  Text().EmptyUndoBuffer();
  extractMode_ = true;
}

void CSentEditorView::LeaveExtractMode() {
  if (!extractMode_) return;
  SetWindowText(saved_);
  saved_.clear();
  ReadOnlyOff();
  Text().EmptyUndoBuffer();
  extractMode_ = false;
}

// Copies the lines that fit kind, in their order. For any other kind than source or target no line
// is dropped, and each loses its prefix whatever strip says.
void CSentEditorView::ExtractLines(std::string_view text, std::string& out, int kind, bool strip) const {
  out.clear();
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    // The line keeps its end: "a\r\nb" is cut into "a\r\n" and "b".
    const size_t length = lf == std::string_view::npos ? text.size() : lf + 1;
    std::string line(text.substr(0, length));
    text.remove_prefix(length);
    if (kind == kExtractSource) {
      // Explicit source lines stay and explicit target lines go; for the lines that are neither,
      // the missing sentence end decides. Blank lines stay, which keeps the spacing.
      if (!IsBlankLine(line) && !IsSourceLine(line) && (IsTargetLine(line) || !LacksSentenceEnd(line)))
        continue;
      if (strip) StripSourcePrefix(line);
    } else if (kind == kExtractTarget) {
      // The mirror of the source test: a line that is neither kind stays when it is a complete
      // sentence.
      if (!IsBlankLine(line) && !IsTargetLine(line) && (IsSourceLine(line) || !IsSentenceLine(line)))
        continue;
      if (strip) StripTargetPrefix(line);
    } else if (IsSourceLine(line)) {
      StripSourcePrefix(line);
    } else {
      StripTargetPrefix(line);
    }
    out += line;
  }
}

// ---- the view's own events ----

void CSentEditorView::OnInitialUpdate() { pageMarginTwips_ = 720; }

// Called for a change that touches protected text. A user's edit removes the marks first, so the
// text is ordinary again when it is changed; copying and the program's own messages leave them.
// Message 0x0300 clears them, 0x0444 does not. The change itself is allowed in each case.
bool CSentEditorView::OnProtected(const ui::ProtectedChange& change) {
  const bool programs = change.message >= kProgramMessagesFirst && change.message <= kProgramMessagesLast;
  if (change.message != kWmCopy && !programs && watchProtected_) ClearMarks();
  return true;
}

void CSentEditorView::OnTextChanged() {
  // Formatting moves no characters, so the kept ranges still fit; after other changes their
  // positions may be wrong.
  if (!inFormat_) ForgetPair();
}

void CSentEditorView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // A click collapses a selection to its start first, without moving the text in the window.
    const int firstLine = verticalScrollBar()->value();
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end) SetSel(start, start);
    // Setting the selection can scroll the window; the old position is restored before the base
    // class handles the click, so that it lands on the text under the mouse.
    verticalScrollBar()->setValue(firstLine);
  }
  RichTextView::mousePressEvent(event);
}

// ---- the edit commands ----

void CSentEditorView::WireCommands() {
  // Pairs each command with the test that enables it. The print commands below have no such test
  // and are wired separately.
  const struct {
    int id;
    bool (CSentEditorView::*available)() const;
  } commands[] = {
      {ID_EDIT_UNDO, &CSentEditorView::CanEditUndo},
      {ID_EDIT_SELECT_ALL, &CSentEditorView::CanEditSelectAll},
      {ID_EDIT_CUT, &CSentEditorView::CanEditCut},
      {ID_EDIT_COPY, &CSentEditorView::CanEditCopy},
      {ID_EDIT_PASTE, &CSentEditorView::CanEditPaste},
      {ID_EDIT_FIND, &CSentEditorView::CanEditFind},
      {ID_EDIT_REPEAT, &CSentEditorView::CanEditRepeat},
      {ID_EDIT_REPLACE, &CSentEditorView::CanEditReplace},
  };
  for (const auto& c : commands) {
    const auto available = c.available;
    // The member pointer and the id are captured by value, because the table is gone when the
    // handlers run.
    commands_.OnUpdate(c.id, [this, available](ui::CommandUi& ui) { ui.Enable((this->*available)()); });
    commands_.OnCommand(c.id, [this, id = c.id] { OnEditCommand(id); });
  }
  commands_.OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(false); });
  commands_.OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(true); });
  commands_.OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

void CSentEditorView::OnEditCommand(int id) {
  switch (id) {
    case ID_EDIT_UNDO:
      Text().Undo();
      break;
    case ID_EDIT_SELECT_ALL:
      SetSel(0, -1);
      break;
    case ID_EDIT_CUT: {
      // Read before the cut, which removes the selection. The clipboard is written only if the
      // control accepted the removal, so a refused cut leaves its content alone.
      const std::string text = GetSelText();
      if (Text().UserReplaceSel("", ui::WM_CUT)) QApplication::clipboard()->setText(ui::FromCp932(text));
      break;
    }
    case ID_EDIT_COPY:
      QApplication::clipboard()->setText(ui::FromCp932(GetSelText()));
      break;
    case ID_EDIT_PASTE:
      if (const QMimeData* data = QApplication::clipboard()->mimeData()) insertFromMimeData(data);
      break;
    case ID_EDIT_FIND:
      OnEditFindReplace(true);
      break;
    case ID_EDIT_REPLACE:
      OnEditFindReplace(false);
      break;
    case ID_EDIT_REPEAT:
      OnEditRepeat();
      break;
    default:
      break;
  }
}

}  // namespace editor
