// The base of every view of the translation editor: a rich-text view holding plain text, one
// sentence or one translation a paragraph, in code page 932 with byte positions.
//
// It keeps the view's four colours; marks a translated sentence and its translation (the
// current pair) as one protected block in the marked colour, and finds the pair again from a
// position inside it; nests the locks on painting, on the caret and on read-only mode; walks a
// stretch of text paragraph by paragraph for a translation run and replaces a source paragraph
// and its old translation by a freshly translated pair; shows only the source or only the
// target lines, read-only (extract mode); and answers the edit commands' availability.
//
// What a source line, a translation and a sentence end are is each build's: the line tests
// here answer no, and the builds' views override them (see BuildLineTests).
//
// The view is its own rich-edit control (RichEditControl), so ranges on the view address its
// text. Its first edit of protected text by the user (typing, deleting, pasting into a marked
// block) removes all marks; the program's own edits do so only while watchProtected_ is set.
#pragma once

#include <QPointer>
#include <string>
#include <string_view>

#include "editor/base/rich_edit_control.h"
#include "editor/base/text_range.h"
#include "platform/ui/command_table.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rich_text_view.h"

namespace editor {

class FindReplaceDialog;
struct FindState;

using platform::ui::COLORREF;

// A character format as the control takes it: the attributes named in `mask` are set to those
// in `effects` (CFE_* bits) and, with CFM_COLOR, to `color`.
struct TextFormat {
  uint32_t mask = 0;
  uint32_t effects = 0;
  COLORREF color = 0;
};

// A selection as the control reports it.
struct CharRange {
  int cpMin = 0;
  int cpMax = 0;
};

// The edit commands the view serves, by the ids the menus and tool bars use.
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_CLEAR_ALL = 57633;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_REPEAT = 57640;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;

// Extract kinds.
inline constexpr int kExtractSource = 1;
inline constexpr int kExtractTarget = 2;

class CSentEditorView : public platform::ui::RichTextView, public RichEditControl {
  Q_OBJECT

 public:
  explicit CSentEditorView(QWidget* parent = nullptr);
  ~CSentEditorView() override;

  platform::ui::RichText& Text() { return Model(); }
  const platform::ui::RichText& Text() const { return const_cast<CSentEditorView*>(this)->Model(); }
  // The view's commands (the edit commands); the frame chains its own behind them.
  platform::ui::CommandTable& Commands() { return commands_; }

  // ---- the control (positions are bytes) ----
  int GetTextLength() const override;
  void GetSel(int& start, int& end) const override;
  void SetSel(int start, int end) override;
  std::string GetSelText() const override;
  bool ReplaceSel(std::string_view text, bool canUndo) override;
  int GetLineCount() const override;
  int LineFromChar(int pos) const override;
  int LineIndex(int line) const override;
  std::string GetLine(int line) const override;
  // The whole text, and putting a new one in its place (no undo, default formats).
  std::string GetWindowText() const;
  void SetWindowText(std::string_view text);

  // ---- state and colours ----
  virtual bool HasMarks() const { return hasMarks_; }
  virtual bool IsExtractMode() const { return extractMode_; }
  virtual COLORREF GetBackColor() const { return backColor_; }
  virtual void SetBackColor(COLORREF c) { backColor_ = c; }
  virtual COLORREF GetTextColor() const { return textColor_; }
  virtual void SetTextColor(COLORREF c) { textColor_ = c; }
  virtual COLORREF GetMarkedColor() const { return markedColor_; }
  virtual void SetMarkedColor(COLORREF c) { markedColor_ = c; }
  virtual COLORREF GetWordColor() const { return wordColor_; }
  virtual void SetWordColor(COLORREF c) { wordColor_ = c; }
  // The control's background becomes the back colour, its default format the text colour.
  virtual void ApplyColors();

  // ---- the line tests (the builds' views answer them) ----
  virtual bool LacksSentenceEnd(std::string_view line) const;
  virtual bool IsSentenceLine(std::string_view line) const;
  virtual bool IsBlankLine(std::string_view line) const;
  virtual bool IsProtectedChar(int pos);
  // The start of the protected run that holds pos (-1: pos is not protected), never inside a
  // two-byte character; one past its end (-1: pos is not protected or at the end).
  virtual int ProtectedRunStart(int pos);
  virtual int ProtectedRunEnd(int pos);
  virtual bool IsPairLine(std::string_view line) const;
  virtual bool IsSourceLine(std::string_view line) const;
  virtual bool IsTargetLine(std::string_view line) const;
  virtual void StripSourcePrefix(std::string& line) const;
  virtual void StripTargetPrefix(std::string& line) const;

  // ---- marked blocks and the current pair ----
  virtual bool FindPairAt(int pos, CTextRange& source, CTextRange& target);
  virtual bool MarkedBlockAt(int pos, CTextRange& range);
  virtual bool MarkedBlockBounds(int pos, int& start, int& end);

  // ---- selection, clipboard, find state ----
  virtual bool HasSelection() const;
  virtual bool ClipboardHasText() const;
  virtual bool HasText() const;
  virtual bool CanFindNext() const;
  virtual bool IsCaretInMarkedBlock();

  // ---- availability of the edit commands ----
  virtual bool CanEditUndo() const;
  virtual bool CanEditSelectAll() const;
  virtual bool CanEditCut() const;
  virtual bool CanEditCopy() const;
  virtual bool CanEditPaste() const;
  virtual bool CanEditFind() const;
  virtual bool CanEditRepeat() const;
  virtual bool CanEditReplace() const;

  // ---- formats ----
  virtual void FormatRange(TextFormat& format, const CTextRange& range);
  // [start, end); end -1 is the end of the text.
  virtual void FormatSpan(TextFormat& format, int start, int end);
  virtual void SetSelectionFormat(const TextFormat& format);
  virtual void SetDefaultFormat(const TextFormat& format);
  virtual void ClearFormat(TextFormat& format) const;
  virtual void SetEffects(TextFormat& format, uint32_t mask, uint32_t effects) const;
  virtual void ClearEffects(TextFormat& format, uint32_t mask, uint32_t effects) const;
  virtual void ProtectedOn(TextFormat& f) const;
  virtual void ProtectedOff(TextFormat& f) const;
  virtual void BoldOn(TextFormat& f) const;
  virtual void BoldOff(TextFormat& f) const;
  virtual void ItalicOn(TextFormat& f) const;
  virtual void ItalicOff(TextFormat& f) const;
  virtual void UnderlineOn(TextFormat& f) const;
  virtual void UnderlineOff(TextFormat& f) const;
  virtual void StrikeOutOn(TextFormat& f) const;
  virtual void StrikeOutOff(TextFormat& f) const;
  virtual void SetFormatColor(TextFormat& format, COLORREF color) const;
  virtual void UseMarkedColor(TextFormat& f) const;
  virtual void UseTextColor(TextFormat& f) const;
  virtual void UseWordColor(TextFormat& f) const;

  // ---- the run's ranges ----
  virtual void SelectCursor();
  virtual void SelectSource();
  virtual void SelectTarget();
  virtual void MarkCurrentPair();
  // How far the cursor has come through the run's stretch, 0 to 100.
  virtual int RunProgressPercent() const;

  // ---- nested locks: the outermost call locks, the outermost unlock undoes it ----
  virtual void LockUpdate();
  virtual void UnlockUpdate();
  virtual void HideCaretNested();
  virtual void ShowCaretNested();
  virtual void ReadOnlyOn();
  virtual void ReadOnlyOff();

  // ---- selection ----
  // The selection with its end limited to the text; answers the text length.
  virtual int GetSelClamped(int& start, int& end) const;
  virtual void SaveSelection(CharRange& range) const;
  // end -1 is the end of the text.
  virtual void SetSelection(int start, int end);
  virtual void RestoreSelection(const CharRange& range);
  virtual CTextRange SelectionRange();

  // ---- marks ----
  // Marks source and target (which must touch) as one protected block in the marked colour.
  virtual void MarkPair(const CTextRange& source, const CTextRange& target);
  // Removes protection and colour from the whole text and forgets the pair.
  virtual void ClearMarks();
  virtual bool IsProtectedAt(int pos);
  virtual void ForgetPair();
  virtual void HighlightWords(const CTextRange& a, const CTextRange& b);
  virtual void UnhighlightSpan(int start, int end);
  virtual void UnhighlightRange(const CTextRange& range);

  // ---- the paragraph cursor of a run ----
  virtual void SetRunRange(int start, int end);
  // The next paragraph of the stretch that is a source sentence (wantSource) or a translation,
  // skipping labelled lines; empty when the stretch is done. The cursor stands on it.
  virtual std::string NextSentenceText(bool wantSource);
  virtual std::string NextSourceSentence() { return NextSentenceText(true); }
  virtual std::string NextTargetSentence() { return NextSentenceText(false); }
  // The next paragraph of the stretch with text, trimmed; empty when the stretch is done.
  virtual std::string NextParagraphText();
  // Replaces the cursor's paragraph by sourceText (unless empty) and the blank and translated
  // lines after it by targetText; they become the current pair. 1, or the range's refusal.
  virtual int ReplaceCurrentPair(std::string_view sourceText, std::string_view targetText);
  virtual std::string UnitTextAt(int pos);
  virtual std::string RangeText(const CTextRange& range);

  // ---- extract mode ----
  virtual void EnterExtractMode(int kind);
  virtual void LeaveExtractMode();

  // ---- the find-and-replace dialog ----
  virtual void EnableFindDialog(bool enable);
  virtual void CloseFindDialog(bool findOnly);
  virtual void CloseAnyFindDialog();
  // The lines of text of one kind (kExtractSource, kExtractTarget; another kind keeps all and
  // removes the labels); strip removes the kind's label.
  virtual void ExtractLines(std::string_view text, std::string& out, int kind, bool strip) const;

  // Called once the view is in its frame: the printed page's margins (720 twips a side).
  virtual void OnInitialUpdate();
  int PageMarginTwips() const { return pageMarginTwips_; }

  // The find-and-replace dialog while it is open (null otherwise), and its settings.
  FindReplaceDialog* FindDialog() const;
  FindState& Find() { return *find_; }
  // The find-and-replace commands: a find-only or a replace dialog; the next match.
  virtual void OnEditFindReplace(bool findOnly);
  virtual void OnEditRepeat();
  // No match: a beep, as the editors answer a search that finds nothing.
  virtual void OnTextNotFound(const std::string& what);

  // Printing the text with the page margins: through the print dialog, straight to the default
  // printer (direct), or in a preview. The number of pages printed.
  virtual int OnFilePrint(bool direct);
  virtual void OnFilePrintPreview();

  bool WatchProtected() const { return watchProtected_; }
  void SetWatchProtected(bool on) { watchProtected_ = on; }
  int UpdateLockCount() const { return updateLock_; }
  int CaretHideCount() const { return caretHide_; }
  int ReadOnlyCount() const { return readOnly_; }
  const CTextRange& CursorRange() const { return rangeCursor_; }
  const CTextRange& SourceRange() const { return rangeSource_; }
  const CTextRange& TargetRange() const { return rangeTarget_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

  // Answers the control's question about an edit of protected text: always yes, and a change
  // the user makes (not the program's own control messages, not copying) removes the marks.
  virtual bool OnProtected(const platform::ui::ProtectedChange& change);
  virtual void OnTextChanged();

  // Runs `id` of the edit commands.
  void OnEditCommand(int id);

  int updateLock_ = 0;
  int caretHide_ = 0;
  int readOnly_ = 0;
  CTextRange rangeCursor_;
  int runStart_ = 0;
  int runEnd_ = 0;
  bool runFresh_ = false;
  bool hasMarks_ = false;
  bool watchProtected_ = true;
  bool inFormat_ = false;
  CTextRange rangeSource_;
  CTextRange rangeTarget_;
  int cachePos_ = -1;
  bool cacheProtected_ = false;
  COLORREF backColor_ = 0xFFFFFF;
  COLORREF textColor_ = 0x000000;
  COLORREF markedColor_ = 0xFF0000;  // blue: rich-edit colours have red in the low byte
  COLORREF wordColor_ = 0x0000FF;    // red
  bool extractMode_ = false;
  std::string saved_;

 private:
  void WireCommands();
  platform::ui::CharFormat ToCharFormat(const TextFormat& format) const;

  platform::ui::CommandTable commands_;
  int caretWidth_ = 1;
  int pageMarginTwips_ = 0;
  std::unique_ptr<FindState> find_;
  QPointer<FindReplaceDialog> findDialog_;
};

}  // namespace editor
