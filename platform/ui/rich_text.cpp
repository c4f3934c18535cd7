/*
 * Keeps a rich text as code page 932 bytes with one format id per byte and mirrors it into a
 * QTextDocument, which does the layout. Positions in the interface are byte offsets; blocks_ maps
 * them to document positions, counted in characters, and caches display line counts. Replace and
 * ReplaceSel ask the protection check, then Edit records undo, changes bytes and ids, patches the
 * blocks and rewrites the touched lines in the document. Format changes reach the document through
 * MirrorFormats. Text, ids, blocks and document must stay in step, since lookups go from one to
 * another by index.
 */
#include "platform/ui/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

#include "platform/text/cp932.h"

namespace platform::ui {

namespace text = platform::text;

namespace {

constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;

QTextCharFormat QtFormat(const CharFormat& f) {
  QTextCharFormat q;
  // Red is the low byte: 0x00FF8000 gives red 0, green 128 and blue 255. With CFE_AUTOCOLOR no
  // foreground is set, so the ordinary text colour shows.
  if (!(f.effects & CFE_AUTOCOLOR))
    q.setForeground(QColor(f.color & 0xFF, (f.color >> 8) & 0xFF, (f.color >> 16) & 0xFF));
  if (f.effects & CFE_BOLD) q.setFontWeight(QFont::Bold);
  if (f.effects & CFE_ITALIC) q.setFontItalic(true);
  if (f.effects & CFE_UNDERLINE) q.setFontUnderline(true);
  if (f.effects & CFE_STRIKEOUT) q.setFontStrikeOut(true);
  if (f.effects & CFE_PROTECTED) q.setProperty(kProtectedProperty, true);
  return q;
}

// Takes from f only what mask names and keeps the rest of old. A bold italic format merged with an
// empty one under CFM_BOLD stays italic. The masking relies on each CFM_ effect bit having the
// value of its CFE_ bit.
CharFormat Merge(CharFormat old, const CharFormat& f, uint32_t mask) {
  constexpr uint32_t kEffectMasks = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED;
  uint32_t effects = mask & kEffectMasks;
  old.effects = (old.effects & ~effects) | (f.effects & effects);
  if (mask & CFM_COLOR) {
    old.effects = (old.effects & ~CFE_AUTOCOLOR) | (f.effects & CFE_AUTOCOLOR);
    old.color = f.color;
  }
  return old;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

QString Decode(std::string_view bytes) {
  std::u16string u = text::Cp932ToUtf16(bytes);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

}  // namespace

RichText::RichText(QObject* parent) : QObject(parent), doc_(std::make_unique<QTextDocument>()) {
  doc_->setUndoRedoEnabled(false);
  doc_->setDocumentMargin(2);
  // Code page 932 holds no right-to-left script: said once here, the layout need not scan
  // every line for its direction each time it places the lines after an edit.
  QTextOption option = doc_->defaultTextOption();
  option.setTextDirection(Qt::LeftToRight);
  doc_->setDefaultTextOption(option);
  table_.push_back(default_);
}

RichText::~RichText() = default;

// An id is an index into table_. Entries are appended and not removed, so ids kept in formats_ and
// in undo steps go on meaning the same format.
uint16_t RichText::FormatId(const CharFormat& f) {
  for (size_t i = 0; i < table_.size(); ++i)
    if (table_[i] == f) return static_cast<uint16_t>(i);
  // Programs use a handful of formats; should one ever use more, the last id is reused.
  if (table_.size() >= 0xFFFF) return 0xFFFE;
  table_.push_back(f);
  return static_cast<uint16_t>(table_.size() - 1);
}

// ---- lines and positions ----

const std::vector<RichText::Block>& RichText::Blocks() const {
  if (blocksValid_) return blocks_;
  blocks_.clear();
  ScanBlocks(0, text_.size(), 0, true, blocks_);
  linesFrom_ = 0;
  blocksValid_ = true;
  return blocks_;
}

// Records for each line its byte range, its characters, the size of its line end and its document
// position. The bytes "AB", CR, LF, "C" give a block at byte 0 with 2 characters and document
// position 0, and one at byte 4 with 1 character and document position 3. from must be the start
// of a line and docStart its document position.
void RichText::ScanBlocks(size_t from, size_t to, int docStart, bool toEnd, std::vector<Block>& out) const {
  Block b;
  b.start = static_cast<int>(from);
  int docPos = docStart;
  for (size_t i = from; i <= to;) {
    if (i == to) {
      if (!toEnd) break;
      b.length = static_cast<int>(i) - b.start;
      b.docStart = docPos;
      out.push_back(b);
      break;
    }
    char c = text_[i];
    if (IsLineEnd(c)) {
      b.length = static_cast<int>(i) - b.start;
      b.endBytes = (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ? 2 : 1;
      b.docStart = docPos;
      // Qt puts one position between two blocks, whether the line end took one byte or two.
      docPos += b.chars + 1;
      out.push_back(b);
      i += static_cast<size_t>(b.endBytes);
      b = Block{};
      b.start = static_cast<int>(i);
      continue;
    }
    unsigned char u = static_cast<unsigned char>(c);
    // A lead byte without a valid trail byte counts as a character by itself. CharLength must
    // decide alike, and Decode must give one UTF-16 unit for each character counted, or document
    // positions drift from byte positions.
    bool pair = text::IsCp932LeadByte(u) && i + 1 < text_.size() &&
                text::IsCp932TrailByte(static_cast<unsigned char>(text_[i + 1]));
    i += pair ? 2 : 1;
    ++b.chars;
  }
}

// The last block starting at or before pos. With blocks at 0 and 4, positions 2 and 3 give 0, and
// 4 gives 1; a line end thus belongs to the line it closes. pos must not be negative.
int RichText::BlockOf(int pos) const {
  const auto& blocks = Blocks();
  auto it =
      std::upper_bound(blocks.begin(), blocks.end(), pos, [](int p, const Block& b) { return p < b.start; });
  return static_cast<int>(it - blocks.begin()) - 1;
}

int RichText::BytesOfChars(const Block& b, int chars) const {
  int i = b.start, end = b.start + b.length;
  for (int k = 0; k < chars && i < end; ++k) i += CharLength(i);
  return std::min(i, end) - b.start;
}

// The characters wholly inside the first `bytes` bytes of the line.
int RichText::CharsOfBytes(const Block& b, int bytes) const {
  int i = b.start, end = b.start + std::min(bytes, b.length), k = 0;
  while (i < end) {
    int len = CharLength(i);
    // A character cut by the limit is not counted: 3 bytes of two double-byte characters give 1.
    if (i + len > end) break;
    i += len;
    ++k;
  }
  return k;
}

// pos must be the start of a character, because a trail byte can have the value of a lead byte.
// Outside the text the answer is 0, and CR LF counts as one character of 2 bytes.
int RichText::CharLength(int pos) const {
  int n = Length();
  if (pos < 0 || pos >= n) return 0;
  unsigned char c = static_cast<unsigned char>(text_[static_cast<size_t>(pos)]);
  if (c == '\r') return pos + 1 < n && text_[static_cast<size_t>(pos) + 1] == '\n' ? 2 : 1;
  if (text::IsCp932LeadByte(c) && pos + 1 < n &&
      text::IsCp932TrailByte(static_cast<unsigned char>(text_[static_cast<size_t>(pos) + 1])))
    return 2;
  return 1;
}

int RichText::CharStart(int pos) const {
  pos = std::clamp(pos, 0, Length());
  const Block& b = Blocks()[static_cast<size_t>(BlockOf(pos))];
  // A line starts a character; walk from there (a trail byte alone cannot tell).
  int i = b.start, end = b.start + b.length;
  if (pos >= end) return pos;
  while (i < end) {
    int len = CharLength(i);
    if (pos < i + len) return i;
    i += len;
  }
  return pos;
}

int RichText::DocPosOf(int pos) const {
  pos = std::clamp(pos, 0, Length());
  const Block& b = Blocks()[static_cast<size_t>(BlockOf(pos))];
  return b.docStart + CharsOfBytes(b, pos - b.start);
}

int RichText::PosOfDoc(int docPos) const {
  const auto& blocks = Blocks();
  auto it = std::upper_bound(blocks.begin(), blocks.end(), docPos,
                             [](int p, const Block& b) { return p < b.docStart; });
  if (it == blocks.begin()) return 0;
  const Block& b = *(it - 1);
  return b.start + BytesOfChars(b, docPos - b.docStart);
}

// ---- text ----

std::string RichText::TextRange(int start, int end) const {
  int n = Length();
  // A negative end stands for the end of the text, as in SetSel, Replace and the format methods.
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, n);
  if (end <= start) return {};
  return text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void RichText::SetText(std::string_view bytes) {
  text_.assign(bytes);
  formats_.assign(text_.size(), FormatId(default_));
  blocksValid_ = false;
  undo_.clear();
  modified_ = false;
  // Cleared here because SetSelInternal returns early and keeps the pending format when the
  // selection is already at 0.
  pendingFormat_.reset();
  doc_->clear();
  MirrorRegion(0, text_.size(), 0, doc_->characterCount() - 1);
  SetSelInternal(0, 0);
  if (notify_) emit Changed();
}

// Writes the bytes [from, to) of the text, which start a line and end after a line end or at the
// end of the text, into the document in place of its positions [docFrom, docTo).
void RichText::MirrorRegion(size_t from, size_t to, int docFrom, int docTo) {
  QTextCursor c(doc_.get());
  c.beginEditBlock();
  c.setPosition(docFrom);
  c.setPosition(docTo, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  size_t i = from;
  while (i < to) {
    char ch = text_[i];
    if (IsLineEnd(ch)) {
      c.insertBlock(QTextBlockFormat(), QTextCharFormat());
      i += (ch == '\r' && i + 1 < to && text_[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    // One insertion per run of equal ids within a line. Both bytes of a character must carry the
    // same id, or a run would split it and Decode would see halves; the editing methods round
    // their ranges with CharStart, which keeps this true.
    size_t j = i;
    uint16_t id = formats_[i];
    while (j < to && !IsLineEnd(text_[j]) && formats_[j] == id) ++j;
    c.insertText(Decode(std::string_view(text_).substr(i, j - i)), QtFormat(table_[id]));
    i = j;
  }
  c.endEditBlock();
}

// Replaces [start, end) by `bytes` with `ids` as their formats, in the text and the document.
void RichText::Edit(int start, int end, std::string_view bytes, const std::vector<uint16_t>& ids,
                    bool canUndo) {
  // The lines the edit touches, whole, with one more in front when a lone CR there and an LF
  // that now follows it become one line end.
  const auto& blocks = Blocks();
  int k0 = BlockOf(start), k1 = BlockOf(end);
  // The byte that will follow start after the edit, 0 at the end of the text. Deleting B from A CR
  // B LF C puts LF behind CR, so the line of A has to be scanned again too.
  char next = !bytes.empty() ? bytes.front() : (end < Length() ? text_[static_cast<size_t>(end)] : 0);
  if (k0 > 0 && start == blocks[static_cast<size_t>(k0)].start && next == '\n' &&
      text_[static_cast<size_t>(start) - 1] == '\r')
    --k0;
  bool lastBlock = k1 + 1 == static_cast<int>(blocks.size());
  const Block& first = blocks[static_cast<size_t>(k0)];
  const Block& last = blocks[static_cast<size_t>(k1)];
  int byteFrom = first.start;
  int byteTo = last.start + last.length + last.endBytes;
  int docFrom = first.docStart;
  int docTo = lastBlock ? doc_->characterCount() - 1 : blocks[static_cast<size_t>(k1) + 1].docStart;

  // Has to precede the change: PushUndo copies the old bytes and ids out of text_ and formats_.
  if (canUndo) PushUndo(start, end, static_cast<int>(bytes.size()));
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), bytes);
  formats_.erase(formats_.begin() + start, formats_.begin() + end);
  formats_.insert(formats_.begin() + start, ids.begin(), ids.end());
  int growth = static_cast<int>(bytes.size()) - (end - start);
  // Only the lines the edit touched are scanned again; the ones after it move.
  std::vector<Block> fresh;
  ScanBlocks(static_cast<size_t>(byteFrom), static_cast<size_t>(byteTo + growth), docFrom, lastBlock, fresh);
  if (fresh.empty() && !lastBlock) {
    blocksValid_ = false;  // cannot happen (the region keeps its last line end); scan it all
  } else {
    // The region's new document end less its old one, by which later blocks move. In A CR B LF C
    // without B the joined line ends at 0 + 1 + 1 = 2, the old end was 4, and C moves by -2.
    // Behind the last block nothing moves.
    int docGrowth = lastBlock ? 0 : fresh.back().docStart + fresh.back().chars + 1 - docTo;
    blocks_.erase(blocks_.begin() + k0, blocks_.begin() + k1 + 1);
    blocks_.insert(blocks_.begin() + k0, fresh.begin(), fresh.end());
    for (size_t k = static_cast<size_t>(k0) + fresh.size(); k < blocks_.size(); ++k) {
      blocks_[k].start += growth;
      blocks_[k].docStart += docGrowth;
    }
    linesFrom_ = std::min(linesFrom_, k0);
  }
  // docFrom and docTo were read before the blocks changed and still fit the document, which holds
  // the old lines until now; the bytes and ids written are the new ones.
  MirrorRegion(static_cast<size_t>(byteFrom), static_cast<size_t>(byteTo + growth), docFrom, docTo);
  modified_ = true;
}

void RichText::PushUndo(int start, int end, int insertedLength) {
  UndoStep step;
  step.start = start;
  step.removed = text_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  step.removedFormats.assign(formats_.begin() + start, formats_.begin() + end);
  step.insertedLength = insertedLength;
  undo_.push_back(std::move(step));
  if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
}

bool RichText::Unchanged(int start, int end, std::string_view bytes, const std::vector<uint16_t>& ids) const {
  if (static_cast<int>(bytes.size()) != end - start) return false;
  if (std::string_view(text_).substr(static_cast<size_t>(start), bytes.size()) != bytes) return false;
  return std::equal(ids.begin(), ids.end(), formats_.begin() + start);
}

void RichText::MirrorFormats(int start, int end) {
  // Another weight or slant can wrap the lines differently.
  ForgetLines(BlockOf(start), BlockOf(end));
  QTextCursor c(doc_.get());
  c.beginEditBlock();
  for (int i = start; i < end;) {
    int j = i;
    while (j < end && formats_[static_cast<size_t>(j)] == formats_[static_cast<size_t>(i)]) ++j;
    c.setPosition(DocPosOf(i));
    c.setPosition(DocPosOf(j), QTextCursor::KeepAnchor);
    // Replaces the whole format instead of merging, so attributes switched off disappear from the
    // document as well.
    c.setCharFormat(QtFormat(table_[formats_[static_cast<size_t>(i)]]));
    i = j;
  }
  c.endEditBlock();
}

// ---- protection ----

bool RichText::IsProtected(int pos) const {
  return pos >= 0 && pos < Length() && (table_[formats_[static_cast<size_t>(pos)]].effects & CFE_PROTECTED);
}

bool RichText::Touches(int start, int end) const {
  if (start < end) {
    for (int i = start; i < end; ++i)
      if (IsProtected(i)) return true;
    return false;
  }
  // At a point, only the inside of a protected run counts. With bytes 3 to 5 protected, an
  // insertion at 4 touches them and one at 3 or 6 does not.
  return IsProtected(start - 1) && IsProtected(start);
}

bool RichText::Allowed(uint32_t message, int start, int end) {
  if (!Touches(start, end)) return true;
  ProtectedChange change{message, start, end};
  bool allowed = protected_ ? protected_(change) : false;
  if (!allowed) emit Refused(change);
  return allowed;
}

// ---- selection and editing ----

void RichText::SetSelInternal(int anchor, int caret) {
  anchor = CharStart(anchor);
  caret = CharStart(caret);
  // An unmoved selection sends no signal and keeps the pending format; a move drops it, as it
  // belongs to the caret's old place.
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  pendingFormat_.reset();
  emit SelectionChanged();
}

void RichText::SetSel(int start, int end) {
  int n = Length();
  if (start < 0) {
    int at = std::min(anchor_, caret_);
    SetSelInternal(at, at);
    return;
  }
  if (end < 0 || end > n) end = n;
  SetSelInternal(std::min(start, n), end);
}

void RichText::GetSel(int* start, int* end) const {
  if (start) *start = std::min(anchor_, caret_);
  if (end) *end = std::max(anchor_, caret_);
}

std::string RichText::SelText() const {
  int s, e;
  GetSel(&s, &e);
  return TextRange(s, e);
}

CharFormat RichText::InsertionFormatAt(int pos) const {
  CharFormat f = default_;
  if (pos > 0 && pos <= Length())
    f = table_[formats_[static_cast<size_t>(pos) - 1]];
  else if (Length() > 0)
    f = table_[formats_[0]];
  // Inserted text is new: it never inherits protection from its neighbours.
  f.effects &= ~CFE_PROTECTED;
  return f;
}

CharFormat RichText::InsertionFormat() const {
  if (pendingFormat_) return *pendingFormat_;
  return InsertionFormatAt(std::min(anchor_, caret_));
}

bool RichText::Replace(int start, int end, std::string_view bytes, bool canUndo, uint32_t message) {
  int n = Length();
  if (end < 0 || end > n) end = n;
  start = CharStart(std::clamp(start, 0, n));
  end = CharStart(std::max(start, end));
  if (start == end && bytes.empty()) return true;
  if (!Allowed(message, start, end)) return false;
  // Over characters, the first one's format, as the rich edit does; at a point, the insertion's.
  std::vector<uint16_t> ids(bytes.size(), FormatId(start < end ? FormatAt(start) : InsertionFormatAt(start)));
  int growth = static_cast<int>(bytes.size()) - (end - start);
  // Carries the selection over the edit. When bytes 2 to 4 give way to one byte, growth is -2:
  // position 7 becomes 5, 4 falls back to 2 and 1 stays. A caret at a plain insertion point moves
  // behind the new bytes.
  auto moved = [&](int p) { return p >= end ? p + growth : p > start ? start : p; };
  int anchor = moved(anchor_), caret = moved(caret_);
  Edit(start, end, bytes, ids, canUndo);
  anchor_ = anchor;
  caret_ = caret;
  if (notify_) emit Changed();
  return true;
}

bool RichText::ReplaceSel(std::string_view bytes, bool canUndo, uint32_t message) {
  int s, e;
  GetSel(&s, &e);
  if (s == e && bytes.empty()) return true;
  if (!Allowed(message, s, e)) return false;
  std::vector<uint16_t> ids(bytes.size(), FormatId(s < e ? FormatAt(s) : InsertionFormat()));
  // A selection replaced by the very same text and formats (the editor puts the engine's copy
  // of a sentence back over it) leaves the document as it is: no layout, no repaint.
  if (Unchanged(s, e, bytes, ids)) {
    if (canUndo) PushUndo(s, e, static_cast<int>(bytes.size()));
    modified_ = true;
  } else {
    Edit(s, e, bytes, ids, canUndo);
  }
  // CharStart gives no negative position, so -1 gets past the early return of SetSelInternal: the
  // pending format is dropped and SelectionChanged sent even when the caret ends where it was.
  anchor_ = caret_ = -1;
  SetSelInternal(s + static_cast<int>(bytes.size()), s + static_cast<int>(bytes.size()));
  if (notify_) emit Changed();
  return true;
}

bool RichText::UserReplaceSel(std::string_view bytes, uint32_t message) {
  // Read-only stops just this path; Replace and ReplaceSel do not look at it.
  if (readOnly_) return false;
  return ReplaceSel(bytes, true, message);
}

bool RichText::Undo() {
  if (undo_.empty()) return false;
  // Taken off the list first and replayed without recording, so undoing leaves no step of its own.
  // The protection check is not run.
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  if (step.formatsOnly) {
    std::copy(step.removedFormats.begin(), step.removedFormats.end(), formats_.begin() + step.start);
    MirrorFormats(step.start, step.start + static_cast<int>(step.removedFormats.size()));
  } else {
    // The inverse edit: after "abc" at 4 gave way to "xy", it replaces [4, 6) by "abc" with its
    // old ids.
    Edit(step.start, step.start + step.insertedLength, step.removed, step.removedFormats, false);
  }
  modified_ = true;
  anchor_ = caret_ = -1;
  SetSelInternal(step.start, step.start + static_cast<int>(step.formatsOnly ? step.removedFormats.size()
                                                                            : step.removed.size()));
  if (notify_) emit Changed();
  return true;
}

// ---- formats ----

void RichText::SetDefaultCharFormat(const CharFormat& format) { default_ = format; }

bool RichText::SetCharFormat(int start, int end, const CharFormat& format, uint32_t mask, uint32_t message) {
  int n = Length();
  if (end < 0 || end > n) end = n;
  start = CharStart(std::clamp(start, 0, n));
  end = CharStart(std::max(start, end));
  if (start == end) return true;
  // Only a change of protected characters needs leave (the range itself, not its borders).
  bool touches = false;
  for (int i = start; i < end && !touches; ++i) touches = IsProtected(i);
  if (touches) {
    ProtectedChange change{message, start, end};
    if (!(protected_ && protected_(change))) {
      emit Refused(change);
      return false;
    }
  }
  // Saved before the loop overwrites the ids. The text keeps its length, so the old ids alone undo
  // the change.
  UndoStep step;
  step.start = start;
  step.formatsOnly = true;
  step.removedFormats.assign(formats_.begin() + start, formats_.begin() + end);
  bool changed = false;
  for (int i = start; i < end; ++i) {
    uint16_t id = FormatId(Merge(table_[formats_[static_cast<size_t>(i)]], format, mask));
    changed = changed || id != formats_[static_cast<size_t>(i)];
    formats_[static_cast<size_t>(i)] = id;
  }
  if (!changed) return true;
  undo_.push_back(std::move(step));
  if (undo_.size() > kUndoLimit) undo_.erase(undo_.begin());
  MirrorFormats(start, end);
  modified_ = true;
  if (notify_) emit Changed();
  return true;
}

bool RichText::SetSelectionCharFormat(const CharFormat& format, uint32_t mask, uint32_t message) {
  int s, e;
  GetSel(&s, &e);
  if (s == e) {
    // Nothing to format yet: the choice waits for the next insertion, and successive calls add up
    // because InsertionFormat returns the pending format.
    pendingFormat_ = Merge(InsertionFormat(), format, mask);
    return true;
  }
  return SetCharFormat(s, e, format, mask, message);
}

// Answers which attributes are uniform over the range, comparing each byte with the first. A bold
// italic character followed by a bold one loses CFM_ITALIC from the mask and reads as bold only.
// An empty range answers CFM_ALL.
uint32_t RichText::GetCharFormat(int start, int end, CharFormat* format) const {
  int n = Length();
  if (end < 0 || end > n) end = n;
  start = std::clamp(start, 0, n);
  if (end <= start) {
    if (format) *format = start == std::min(anchor_, caret_) ? InsertionFormat() : FormatAt(start);
    return CFM_ALL;
  }
  CharFormat f = table_[formats_[static_cast<size_t>(start)]];
  uint32_t mask = CFM_ALL;
  for (int i = start + 1; i < end; ++i) {
    const CharFormat& g = table_[formats_[static_cast<size_t>(i)]];
    for (uint32_t bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED})
      if ((f.effects ^ g.effects) & bit) mask &= ~bit;
    // Colours are the same when both are automatic, whatever f.color holds; otherwise the flag and
    // the value must agree.
    if ((f.effects ^ g.effects) & CFE_AUTOCOLOR || (!(f.effects & CFE_AUTOCOLOR) && f.color != g.color))
      mask &= ~CFM_COLOR;
  }
  // An attribute that is not the same everywhere reads as off.
  for (uint32_t bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_PROTECTED})
    if (!(mask & bit)) f.effects &= ~bit;
  if (format) *format = f;
  return mask;
}

uint32_t RichText::GetSelectionCharFormat(CharFormat* format) const {
  int s, e;
  GetSel(&s, &e);
  return GetCharFormat(s, e, format);
}

CharFormat RichText::FormatAt(int pos) const {
  if (pos < 0 || pos >= Length()) return default_;
  return table_[formats_[static_cast<size_t>(pos)]];
}

// The line counts need no reset here: the font is part of the key CountLines compares.
void RichText::SetFont(const QFont& font) { doc_->setDefaultFont(font); }

void RichText::SetBackgroundColor(const QColor& color) {
  background_ = color;
  emit SelectionChanged();  // views repaint with it
}

void RichText::SetReadOnly(bool on) { readOnly_ = on; }

void RichText::HideSelection(bool hide) {
  hideSelection_ = hide;
  emit SelectionChanged();
}

// ---- display lines ----

void RichText::SetWrapWidth(int pixels) { wrapWidth_ = std::max(0, pixels); }

void RichText::Layout() const {
  // With viewLayout_ set the text width is left as it is; otherwise wrapWidth_ decides, with -1
  // for no wrapping. It is set only when it differs, as setting it can lay out everything again.
  if (!viewLayout_) {
    qreal width = wrapWidth_ > 0 ? wrapWidth_ : -1;
    if (doc_->textWidth() != width) doc_->setTextWidth(width);
  }
  doc_->documentLayout()->documentSize();  // lays out every block
}

namespace {

// At least 1, so every block owns a display line and first lines grow strictly, as the search in
// LineIndex needs.
int LinesOf(const QTextBlock& block) {
  QTextLayout* layout = block.layout();
  return layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

}  // namespace

void RichText::ForgetLines(int first, int last) const {
  if (!blocksValid_) return;  // a rebuild counts every block anyway
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(blocks_.size()) - 1);
  for (int k = first; k <= last; ++k) blocks_[static_cast<size_t>(k)].lines = -1;
  // Later blocks keep their counts, but their first lines depend on these and are added up again.
  linesFrom_ = std::min(linesFrom_, first);
}

// Each block keeps its display line count and its first line, so a line lookup is a search,
// not a walk over every block. An edit forgets the counts of the blocks it wrote; anything
// that lays out every block again (width, font, wrapping) forgets them all.
void RichText::CountLines() const {
  // Comes first, because a rebuild of the blocks sets linesFrom_ back to 0. The document must be
  // laid out already; the callers run Layout before.
  Blocks();
  LayoutKey key{doc_->textWidth(), doc_->documentMargin(),
                static_cast<int>(doc_->defaultTextOption().wrapMode()), doc_->defaultFont()};
  if (layoutKey_ != key) {
    layoutKey_ = std::move(key);
    for (Block& b : blocks_) b.lines = -1;
    linesFrom_ = 0;
  }
  const int n = static_cast<int>(blocks_.size());
  if (linesFrom_ >= n) return;
  int line = 0;
  if (linesFrom_ > 0) {
    const Block& before = blocks_[static_cast<size_t>(linesFrom_) - 1];
    line = before.firstLine + before.lines;
  }
  QTextBlock qb;
  int qbNumber = -1;
  for (int k = linesFrom_; k < n; ++k) {
    Block& b = blocks_[static_cast<size_t>(k)];
    if (b.lines < 0) {
      qb = qbNumber == k - 1 && qb.isValid() ? qb.next() : doc_->findBlockByNumber(k);
      qbNumber = k;
      b.lines = LinesOf(qb);
    }
    b.firstLine = line;
    line += b.lines;
  }
  linesFrom_ = n;
}

int RichText::LineCount() const {
  Layout();
  CountLines();
  const Block& last = blocks_.back();
  return last.firstLine + last.lines;
}

int RichText::LineFromChar(int pos) const {
  if (pos < 0) pos = caret_;
  pos = std::clamp(pos, 0, Length());
  Layout();
  CountLines();
  int k = BlockOf(pos);
  const Block& blk = blocks_[static_cast<size_t>(k)];
  int line = blk.firstLine;
  QTextBlock b = doc_->findBlockByNumber(k);
  if (!b.isValid() || !b.layout()) return line;
  int offset = CharsOfBytes(blk, pos - blk.start);
  QTextLayout* layout = b.layout();
  for (int i = layout->lineCount() - 1; i > 0; --i)
    if (offset >= layout->lineAt(i).textStart()) return line + i;
  return line;
}

int RichText::LineIndex(int line) const {
  if (line < 0) line = LineFromChar(-1);
  Layout();
  CountLines();
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), line,
                             [](int l, const Block& b) { return l < b.firstLine; });
  if (it == blocks_.begin()) return -1;
  const Block& blk = *(it - 1);
  int within = line - blk.firstLine;
  if (within >= blk.lines) return -1;  // past the last line
  QTextBlock b = doc_->findBlockByNumber(static_cast<int>(it - blocks_.begin()) - 1);
  int chars = within == 0 || !b.layout() ? 0 : b.layout()->lineAt(within).textStart();
  return blk.start + BytesOfChars(blk, chars);
}

std::string RichText::GetLine(int line) const {
  int start = LineIndex(line);
  if (start < 0) return {};
  // The line end is included when this is the last display line of its block. Without a next line
  // the range runs to the end of the text.
  int next = LineIndex(line + 1);
  return TextRange(start, next < 0 ? Length() : next);
}

int RichText::LineLength(int pos) const {
  std::string l = GetLine(LineFromChar(pos));
  while (!l.empty() && IsLineEnd(l.back())) l.pop_back();
  return static_cast<int>(l.size());
}

}  // namespace platform::ui
