// The rich-edit text model of the editors: the text as code page 932 bytes, with every position
// a byte offset (a two-byte character is two positions; a line end is CR LF, LF or CR as the
// program wrote it, each byte a position), per-character formats (colour, bold, italic,
// underline, strike-out and a protected bit), the selection, undo, the modified flag and
// read-only state. A QTextDocument mirrors it for display and layout: one block per line end,
// formats as char formats, so RichTextView shows it and the display-line queries (wrapped at the
// wrap width) come from its layout.
//
// Every change of the text or of formats goes through the model:
// - A change that touches protected text (deletes or reformats a protected character, or
//   inserts between two protected characters) is offered to the protected handler with the
//   message that caused it (WM_CHAR for typing, EM_REPLACESEL for the program's replacement,
//   ...): it goes ahead only when the handler allows it; without a handler it is refused.
//   Every refusal is also reported through the Refused signal.
// - After every change Changed (EN_CHANGE) is emitted unless change notification is off;
//   SelectionChanged follows every move of the selection.
// Positions inside a two-byte character mean the position before it.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QTextDocument>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

using COLORREF = uint32_t;  // 0x00BBGGRR
constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}

inline constexpr uint32_t CFE_BOLD = 0x1;
inline constexpr uint32_t CFE_ITALIC = 0x2;
inline constexpr uint32_t CFE_UNDERLINE = 0x4;
inline constexpr uint32_t CFE_STRIKEOUT = 0x8;
inline constexpr uint32_t CFE_PROTECTED = 0x10;
inline constexpr uint32_t CFE_AUTOCOLOR = 0x40000000;
inline constexpr uint32_t CFM_BOLD = 0x1;
inline constexpr uint32_t CFM_ITALIC = 0x2;
inline constexpr uint32_t CFM_UNDERLINE = 0x4;
inline constexpr uint32_t CFM_STRIKEOUT = 0x8;
inline constexpr uint32_t CFM_PROTECTED = 0x10;
inline constexpr uint32_t CFM_COLOR = 0x40000000;
inline constexpr uint32_t CFM_ALL =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_COLOR;

// The messages that name a change's cause for the protected handler.
inline constexpr uint32_t WM_SETTEXT = 0x000C;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_CUT = 0x0300;
inline constexpr uint32_t WM_PASTE = 0x0302;
inline constexpr uint32_t WM_CLEAR = 0x0303;
inline constexpr uint32_t WM_UNDO = 0x0304;
inline constexpr uint32_t EM_REPLACESEL = 0x00C2;
inline constexpr uint32_t EM_UNDO = 0x00C7;
inline constexpr uint32_t EM_SETCHARFORMAT = 0x0444;

struct CharFormat {
  uint32_t effects = CFE_AUTOCOLOR;  // CFE_* bits
  COLORREF color = 0;                // when CFE_AUTOCOLOR is clear
  bool operator==(const CharFormat&) const = default;
};

struct ProtectedChange {
  uint32_t message;
  int start, end;  // the byte range the change touches
};

class RichText : public QObject {
  Q_OBJECT

 public:
  explicit RichText(QObject* parent = nullptr);
  ~RichText() override;

  QTextDocument* Document() { return doc_.get(); }

  // ---- text (code page 932 bytes) ----
  int Length() const { return static_cast<int>(text_.size()); }
  const std::string& Text() const { return text_; }
  // [start, end) clipped to the text; end -1 is the end.
  std::string TextRange(int start, int end) const;
  // Replaces everything (no protection check, no undo), formats all default; selection at 0.
  void SetText(std::string_view bytes);

  // ---- selection ----
  // As EM_SETSEL: (0, -1) selects all; start -1 leaves only a caret at the selection's start;
  // an end before the start selects backwards (the caret at `end`).
  void SetSel(int start, int end);
  void GetSel(int* start, int* end) const;
  std::string SelText() const;
  // Replaces the selection with `text` (the caret after it); false when protection refused it.
  // `message` names the cause for the protected handler.
  bool ReplaceSel(std::string_view text, bool canUndo = true, uint32_t message = EM_REPLACESEL);
  // Replaces [start, end) without touching the selection (it moves with the text).
  bool Replace(int start, int end, std::string_view text, bool canUndo = true,
               uint32_t message = EM_REPLACESEL);

  // ---- formats ----
  void SetDefaultCharFormat(const CharFormat& format);
  CharFormat DefaultCharFormat() const { return default_; }
  // Sets the attributes named by `mask` over the selection (an empty selection: the format of
  // the next typed text). False when protection refused it.
  bool SetSelectionCharFormat(const CharFormat& format, uint32_t mask, uint32_t message = EM_SETCHARFORMAT);
  bool SetCharFormat(int start, int end, const CharFormat& format, uint32_t mask,
                     uint32_t message = EM_SETCHARFORMAT);
  // The selection's format: the answer is the mask of attributes that are the same over the
  // whole selection (for an empty one, the format text typed there would get).
  uint32_t GetSelectionCharFormat(CharFormat* format) const;
  uint32_t GetCharFormat(int start, int end, CharFormat* format) const;
  CharFormat FormatAt(int pos) const;
  // The font of all the text, and the background (invalid: the system's).
  void SetFont(const QFont& font);
  void SetBackgroundColor(const QColor& color);
  QColor BackgroundColor() const { return background_; }

  // ---- protection, notification, undo, state ----
  void SetProtectedHandler(std::function<bool(const ProtectedChange&)> handler) {
    protected_ = std::move(handler);
  }
  void SetChangeNotify(bool on) { notify_ = on; }
  bool ChangeNotify() const { return notify_; }
  bool CanUndo() const { return !undo_.empty(); }
  // Undoes the last undoable change (its text and formats come back selected).
  bool Undo();
  void EmptyUndoBuffer() { undo_.clear(); }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // Read-only refuses the user's edits (UserEdit); the program's own still work.
  void SetReadOnly(bool on);
  bool ReadOnly() const { return readOnly_; }
  // A hidden selection is kept but not shown.
  void HideSelection(bool hide);
  bool SelectionHidden() const { return hideSelection_; }

  // A user's edit from the view: like ReplaceSel, refused while read-only.
  bool UserReplaceSel(std::string_view text, uint32_t message);

  // ---- display lines (of the layout at the wrap width; 0: lines break only at line ends) ----
  void SetWrapWidth(int pixels);
  int WrapWidth() const { return wrapWidth_; }
  int LineCount() const;
  // The line that holds `pos` (-1: the caret's).
  int LineFromChar(int pos) const;
  // The first position of `line` (-1: the caret's line); -1 for a line past the end.
  int LineIndex(int line) const;
  // The length of the line that holds `pos` without its line end.
  int LineLength(int pos) const;
  // The line's bytes as the program copies them: its line end included, none for a line the
  // layout wrapped.
  std::string GetLine(int line) const;

  // ---- positions ----
  // The document position of a byte position, and back (the start of the character).
  int DocPosOf(int pos) const;
  int PosOfDoc(int docPos) const;
  // `pos` moved back to the start of its character and clipped to the text.
  int CharStart(int pos) const;
  // The length in bytes of the character at `pos` (a line end CR LF is 2).
  int CharLength(int pos) const;

 signals:
  void Changed();
  void SelectionChanged();
  void Refused(const platform::ui::ProtectedChange& change);

 private:
  // One line of the text as the program wrote it: [start, start + length) and its line end.
  struct Block {
    int start = 0;
    int length = 0;    // bytes before the line end
    int endBytes = 0;  // 0 (the last line), 1 (CR or LF) or 2 (CR LF)
    int chars = 0;     // characters before the line end
    int docStart = 0;
    int lines = -1;     // display lines in the layout; -1: to be read from it again
    int firstLine = 0;  // the display line it starts, valid before linesFrom_
  };
  // What the layout's line breaks depend on besides the text: when it changes, every block's
  // lines are counted again.
  struct LayoutKey {
    qreal width = -1, margin = 0;
    int wrapMode = 0;
    QFont font;
    bool operator==(const LayoutKey&) const = default;
  };
  struct UndoStep {
    int start = 0;
    bool formatsOnly = false;
    std::string removed;
    std::vector<uint16_t> removedFormats;
    int insertedLength = 0;
  };
  static constexpr size_t kUndoLimit = 100;
  bool Allowed(uint32_t message, int start, int end);
  bool IsProtected(int pos) const;
  bool Touches(int start, int end) const;
  void Edit(int start, int end, std::string_view bytes, const std::vector<uint16_t>& ids, bool canUndo);
  void PushUndo(int start, int end, int insertedLength);
  // Whether putting `bytes` with `ids` over [start, end) would change nothing.
  bool Unchanged(int start, int end, std::string_view bytes, const std::vector<uint16_t>& ids) const;
  void MirrorRegion(size_t from, size_t to, int docFrom, int docTo);
  void MirrorFormats(int start, int end);
  uint16_t FormatId(const CharFormat& f);
  CharFormat InsertionFormat() const;
  CharFormat InsertionFormatAt(int pos) const;
  const std::vector<Block>& Blocks() const;
  // The lines of text_[from, to), which starts a line; a last block without line end only when
  // `toEnd`.
  void ScanBlocks(size_t from, size_t to, int docStart, bool toEnd, std::vector<Block>& out) const;
  // Brings every block's display lines and first line up to date (after Layout()).
  void CountLines() const;
  // The display lines of blocks [first, last] are to be read from the layout again.
  void ForgetLines(int first, int last) const;
  int BlockOf(int pos) const;
  int BytesOfChars(const Block& b, int chars) const;
  int CharsOfBytes(const Block& b, int bytes) const;
  void Layout() const;
  void SetSelInternal(int anchor, int caret);
  friend class RichTextView;

  std::unique_ptr<QTextDocument> doc_;
  std::string text_;
  std::vector<uint16_t> formats_;  // per byte, into table_
  std::vector<CharFormat> table_;
  CharFormat default_;
  std::optional<CharFormat> pendingFormat_;  // set on an empty selection, for the next typing
  int anchor_ = 0, caret_ = 0;
  std::vector<UndoStep> undo_;
  bool modified_ = false, readOnly_ = false, hideSelection_ = false, notify_ = true;
  int wrapWidth_ = 0;
  QColor background_;
  std::function<bool(const ProtectedChange&)> protected_;
  mutable std::vector<Block> blocks_;  // the text's lines, rebuilt after edits
  mutable bool blocksValid_ = false;
  // Blocks from this one on need their first line summed again.
  mutable int linesFrom_ = 0;
  mutable std::optional<LayoutKey> layoutKey_;
  bool viewLayout_ = false;  // a view sets the layout width
};

}  // namespace platform::ui
