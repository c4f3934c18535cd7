// The conversation log: a rich-edit control that collects every translation and chosen phrase,
// newest first, coloured by direction. The user may edit it, copy from it, look the selection
// up in a dictionary browser, send a line back to the input, change its font, and save it.
#pragma once

#include <QPoint>
#include <string>

#include "editor/base/rich_edit_control.h"
#include "interp/interpreter/log_font.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rich_text_view.h"

class QMenu;

namespace interp {

// Log commands (its context menu; 20008 also from the dialog's Ctrl+F).
inline constexpr int kLogLookup = 20000;
inline constexpr int kLogLookupScrivel = 20001;
inline constexpr int kLogCut = 20002;
inline constexpr int kLogCopy = 20003;
inline constexpr int kLogPaste = 20004;
inline constexpr int kLogClear = 20005;
inline constexpr int kLogSelectAll = 20006;
inline constexpr int kLogToInput = 20007;
inline constexpr int kLogFont = 20008;

/// What the log asks of the dialog and the program around it.
class LogHost {
 public:
  virtual ~LogHost() = default;
  /// Puts the text (code page 932) into the input area and gives the input the focus.
  virtual void SetInputText(const std::string& text) = 0;
  /// Hands the text to a dictionary browser: 1 the translation dictionary, 0 Scrivel's.
  virtual void OpenDictionaryBrowser(int which, const std::string& text) = 0;
  /// The log took the focus (a lookup then takes the log's selection).
  virtual void LogFocused() = 0;
};

namespace detail {
// The text model, made before the view that shows it and gone after it.
struct LogModel {
  platform::ui::RichText model;
};
}  // namespace detail

class CLogView final : private detail::LogModel,
                       public platform::ui::RichTextView,
                       public editor::RichEditControl {
 public:
  CLogView(LogHost& host, QWidget* parent = nullptr);
  ~CLogView() override;

  platform::ui::RichText& Text() { return model; }
  const platform::ui::RichText& Text() const { return model; }

  void InitFont(int singleDictionary);
  void SetColor(platform::ui::CharFormat& format, platform::ui::COLORREF color);
  void SetAutoColor(platform::ui::CharFormat& format);
  void ClearCharFormat(platform::ui::CharFormat& format);
  void ApplyCharFormat(platform::ui::CharFormat& format, long start, long end);
  /// The context menu at `global` (screen coordinates).
  void ShowContextMenu(QPoint global);
  /// The menu as the right button shows it: 148 (one dictionary) or 306 (both), its items
  /// enabled by the log's state. Each action's data is its command id. The caller owns it.
  QMenu* MakeContextMenu();
  /// Writes the log's plain text (code page 932, CR LF line ends). 1 on success, 0 on any error.
  int SaveToFile(const std::string& path);
  void LookUpSelection(int browser);
  int IsBlank() const;
  void SelectionToInput();
  int HasTextAtCaret();
  /// The commands 20000–20008.
  void OnLogCommand(int id);
  int SingleDictionary() const { return singleDictionary_; }

  // The control as a text range sees it.
  int GetTextLength() const override;
  void GetSel(int& start, int& end) const override;
  void SetSel(int start, int end) override;
  std::string GetSelText() const override;
  bool ReplaceSel(std::string_view text, bool canUndo) override;
  int GetLineCount() const override;
  int LineFromChar(int pos) const override;
  int LineIndex(int line) const override;
  std::string GetLine(int line) const override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The line (a unit ending in CR LF, LF or CR) that holds the selection's start.
  std::string CaretLine();

  LogHost& host_;
  CFontManager fonts_;
  int singleDictionary_ = 1;
};

}  // namespace interp
