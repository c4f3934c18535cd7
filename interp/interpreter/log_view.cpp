/*
 * Joins the log's text model to its menu, its commands and the dialog behind LogHost. A right
 * click builds a menu from the current selection and text, and the chosen id goes to OnLogCommand,
 * which edits the model, changes the font or calls the host. The short forwarding methods at the
 * end let a text range work on the same model, which is how the line at the caret is found. Saving
 * takes the plain text only, without fonts or colours.
 */
#include "interp/interpreter/log_view.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <cerrno>

#include "editor/base/text_range.h"
#include "interp/interpreter/conversation_text.h"

namespace interp {

namespace ui = platform::ui;

namespace {

QAction* AddItem(QMenu* menu, int id, const char* text) {
  QAction* action = menu->addAction(QString::fromUtf8(text));
  action->setData(id);
  return action;
}

// Plain text with every line end as CR LF, as the log is saved.
std::string WithCrLf(std::string_view text) {
  std::string out;
  // Room for one added CR per 16 bytes: 1600 bytes reserve 1700. Text with shorter lines only
  // makes the string grow again.
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out.append("\r\n");
      // Steps over the LF of a CR LF pair, which would otherwise give a second line end:
      // "a\r\nb\rc" becomes "a\r\nb\r\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out.append("\r\n");
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

CLogView::CLogView(LogHost& host, QWidget* parent) : RichTextView(model, parent), host_(host) {
  SetWordWrap(true);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

CLogView::~CLogView() { fonts_.FMTerminate(); }

void CLogView::InitFont(int singleDictionary) {
  Text().SetFont(fonts_.FMInitialize());
  singleDictionary_ = singleDictionary;
}

// The automatic colour flag overrides an explicit colour, so it has to be cleared for `color` to
// show.
void CLogView::SetColor(ui::CharFormat& format, ui::COLORREF color) {
  format.effects &= ~ui::CFE_AUTOCOLOR;
  format.color = color;
}

void CLogView::SetAutoColor(ui::CharFormat& format) { format.effects |= ui::CFE_AUTOCOLOR; }

void CLogView::ClearCharFormat(ui::CharFormat& format) { format = ui::CharFormat{0, 0}; }

// The CFM_COLOR mask limits the change to the colour; font and size in the range stay as they are.
void CLogView::ApplyCharFormat(ui::CharFormat& format, long start, long end) {
  Text().SetCharFormat(static_cast<int>(start), static_cast<int>(end), format, ui::CFM_COLOR);
}

QMenu* CLogView::MakeContextMenu() {
  auto* menu = new QMenu(this);
  if (singleDictionary_) {
    AddItem(menu, kLogLookup, "辞書引き(&D)...\tCtrl+D");
  } else {
    QMenu* lookup = menu->addMenu(QString::fromUtf8("辞書引き(&D)"));
    AddItem(lookup, kLogLookup, "翻訳辞書(&L)...\tCtrl+L");
    AddItem(lookup, kLogLookupScrivel, "Scrivel辞書(&G)...\tCtrl+G");
  }
  menu->addSeparator();
  AddItem(menu, kLogCut, "切り取り(&X)\tCtrl+X");
  AddItem(menu, kLogCopy, "コピー(&C)\tCtrl+C");
  AddItem(menu, kLogPaste, "貼り付け(&V)\tCtrl+V");
  AddItem(menu, kLogClear, "削除(&D)\tDel");
  menu->addSeparator();
  AddItem(menu, kLogSelectAll, "すべて選択(&A)\tCtrl+A");
  menu->addSeparator();
  AddItem(menu, kLogToInput, "選択文を入力エリアへ(&B)");
  AddItem(menu, kLogFont, "フォントの変更(&F)...\tCtrl+F");

  int start = 0, end = 0;
  GetSel(start, end);
  const bool selection = start != end;
  const bool empty = GetTextLength() == 0;
  const bool caretText = HasTextAtCaret() != 0;
  const bool paste = canPaste();
  // Submenu items are appended to the list while it is walked. The loop goes by index and reads
  // size() each time, because append may move the storage and would invalidate iterators.
  QList<QAction*> actions = menu->actions();
  for (qsizetype i = 0; i < actions.size(); ++i)
    if (QMenu* sub = actions[i]->menu()) actions.append(sub->actions());
  for (QAction* a : actions) {
    // Separators and the submenu's own entry carry no data and read as 0, so they reach the
    // default case. The lookup and font items also stay enabled, whatever the log holds.
    switch (a->data().toInt()) {
      case kLogCut:
      case kLogCopy:
      case kLogClear:
        a->setEnabled(selection);
        break;
      case kLogPaste:
        a->setEnabled(paste);
        break;
      case kLogSelectAll:
        a->setEnabled(!empty);
        break;
      case kLogToInput:
        a->setEnabled(caretText);
        break;
      default:
        break;
    }
  }
  return menu;
}

void CLogView::ShowContextMenu(QPoint global) {
  setFocus(Qt::PopupFocusReason);
  QMenu* menu = MakeContextMenu();
  QAction* chosen = menu->exec(global);
  // The id is copied before the delete because the chosen action belongs to the menu. 0 means the
  // menu was dismissed.
  const int id = chosen ? chosen->data().toInt() : 0;
  delete menu;
  if (id) OnLogCommand(id);
}

void CLogView::contextMenuEvent(QContextMenuEvent* event) { ShowContextMenu(event->globalPos()); }

void CLogView::focusInEvent(QFocusEvent* event) {
  host_.LogFocused();
  RichTextView::focusInEvent(event);
}

void CLogView::OnLogCommand(int id) {
  switch (id) {
    case kLogLookup:
      LookUpSelection(1);
      break;
    case kLogLookupScrivel:
      LookUpSelection(0);
      break;
    case kLogCut:
      cut();
      break;
    case kLogCopy:
      copy();
      break;
    case kLogPaste:
      paste();
      break;
    case kLogClear:
      // Replacing the selection with nothing deletes it; `true` keeps the deletion undoable.
      Text().ReplaceSel("", true);
      break;
    case kLogSelectAll:
      SetSel(0, GetTextLength());
      break;
    case kLogToInput:
      SelectionToInput();
      break;
    case kLogFont: {
      QFont font;
      if (!fonts_.FMChooseFont(this, Text().Document()->defaultFont(), &font)) break;
      // The selection is noted before the new font is set and put back after it, so the user keeps
      // their place.
      int start = 0, end = 0;
      GetSel(start, end);
      Text().SetFont(font);
      SetSel(start, end);
      break;
    }
    default:
      break;
  }
}

int CLogView::SaveToFile(const std::string& path) {
  // Others may read the file while it is written, not write it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return 0;
  }
  const std::string text = WithCrLf(Text().Text());
  bool ok = true;
  // Written in blocks of the archive's size.
  for (size_t at = 0; ok && at < text.size();) {
    // A write may take fewer bytes than asked, so `at` moves by what was really written. 10000
    // bytes go out as 4096, 4096 and 1808 when each write is complete; an interrupted one is tried
    // again from the same place.
    const size_t block = std::min<size_t>(4096, text.size() - at);
    const ssize_t n = ::write(fd, text.data() + at, block);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) at += static_cast<size_t>(n);
  }
  // close() comes first so that the file is closed after a failed write too. Its own error counts,
  // as some file systems report a failed write only here.
  ok = ::close(fd) == 0 && ok;
  return ok ? 1 : 0;
}

void CLogView::LookUpSelection(int browser) { host_.OpenDictionaryBrowser(browser, GetSelText()); }

int CLogView::IsBlank() const { return IsBlankText(Text().Text()); }

// Only the selection's start counts: a selection over three lines gives the first of them. The
// result is empty when no unit is found there.
std::string CLogView::CaretLine() {
  editor::CTextRange range(this);
  int start = 0, end = 0;
  GetSel(start, end);
  if (!range.SelectUnitAt(start)) return {};
  return range.GetText();
}

// The whole line goes to the input, even when just a part of it is selected.
void CLogView::SelectionToInput() { host_.SetInputText(LineToInput(CaretLine())); }

int CLogView::HasTextAtCaret() { return LineHasText(CaretLine()) ? 1 : 0; }

int CLogView::GetTextLength() const { return Text().Length(); }
void CLogView::GetSel(int& start, int& end) const { Text().GetSel(&start, &end); }
void CLogView::SetSel(int start, int end) { Text().SetSel(start, end); }
std::string CLogView::GetSelText() const { return Text().SelText(); }
bool CLogView::ReplaceSel(std::string_view text, bool canUndo) { return Text().ReplaceSel(text, canUndo); }
int CLogView::GetLineCount() const { return Text().LineCount(); }
int CLogView::LineFromChar(int pos) const { return Text().LineFromChar(pos); }
int CLogView::LineIndex(int line) const { return Text().LineIndex(line); }
std::string CLogView::GetLine(int line) const { return Text().GetLine(line); }

}  // namespace interp
