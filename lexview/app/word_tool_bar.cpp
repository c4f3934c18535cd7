/*
 * Keeps an editable word box at the front of the tool bar and feeds the automatic lookup. User
 * edits in the box reach the debounce with the current clock time, while focus changes, Tab keys
 * and menu requests leave through postCommand. When the base tool bar reports a changed row, the
 * box is put back in front, and when the history changes, the list is rebuilt around the text
 * being typed.
 */
#include "lexview/app/word_tool_bar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidgetAction>

#include "lexview/app/command_ids.h"
#include "lexview/app/cp932_qt.h"
#include "lexview/lookup_text.h"

namespace lexview {

namespace {

constexpr int kWordBoxWidth = 150;

uint64_t Uptime() {
  // The timer starts at the first call, so times count from there and the earliest result is 1.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  // Never 0: the debounce reads 0 as "no time noted".
  return static_cast<uint64_t>(timer.elapsed()) + 1;
}

}  // namespace

CWordComboBox::CWordComboBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("wordBox"));
  setEditable(true);
  // Enter must not add items, as the list mirrors the history and is filled by ShowHistory.
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(15);
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  lineEdit()->setMaxLength(static_cast<int>(kLookupLimit));
  lineEdit()->installEventFilter(this);
  lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);  // the frame shows menu 135
  // textEdited reports the user's typing but not setText, so SetText starts no automatic lookup.
  // The same holds for activated below, which fires for the user's choice and not for
  // setCurrentIndex.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (onEdit) onEdit();
  });
  connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
    if (onEdit) onEdit();
  });
}

std::string CWordComboBox::Text() const { return FromQt(currentText()); }

void CWordComboBox::SetText(const std::string& cp932) {
  lineEdit()->setText(ToQt(cp932));
  lineEdit()->selectAll();
}

std::string CWordComboBox::SelectedText() const { return FromQt(lineEdit()->selectedText()); }

bool CWordComboBox::HasSelection() const { return lineEdit()->hasSelectedText(); }

bool CWordComboBox::event(QEvent* event) {
  // The combo box holds the focus for its edit field (the field's focus proxy).
  switch (event->type()) {
    case QEvent::FocusIn:
      if (postCommand) postCommand(ID_WORD_BOX_FOCUS);
      break;
    case QEvent::FocusOut:
      // A menu that opens keeps the pane focused for the commands it offers.
      if (postCommand && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        postCommand(ID_WORD_BOX_BLUR);
      break;
    case QEvent::ShortcutOverride: {
      // Cut, copy, paste and select all are the frame's commands, which mark what they copy.
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
          key->matches(QKeySequence::Paste) || key->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Returning true here keeps QWidget's own Tab handling from moving the focus as well.
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !key->isAutoRepeat()) {
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        if (postCommand) postCommand(back ? ID_FOCUS_PREVIOUS : ID_FOCUS_NEXT);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QComboBox::event(event);
}

bool CWordComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::ContextMenu) {
    if (postCommand) postCommand(0);  // the frame opens the word box menu
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}

CWordToolBar::CWordToolBar(platform::ui::CommandTable& commands, QWidget* parent)
    : platform::ui::ToolBar(QStringLiteral("ツールバー"), commands, parent),
      wordBox_(new CWordComboBox(this)),
      wordAction_(new QWidgetAction(this)) {
  setObjectName(QStringLiteral("MainToolBar"));
  setWindowTitle(QStringLiteral("ツールバー"));
  clock = &Uptime;
  wordBox_->setFixedWidth(kWordBoxWidth);
  wordAction_->setDefaultWidget(wordBox_);
  // The clock is read at each edit, so one set after construction takes effect.
  wordBox_->onEdit = [this] { debounce_.OnEdit(clock()); };
  connect(this, &platform::ui::ToolBar::RowChanged, this, [this] { PlaceWordBox(); });
}

// Turns a row of A, B into box, separator, A, B. The box is taken out first so that the list holds
// the other actions alone, and its front still names A after the box is inserted.
void CWordToolBar::PlaceWordBox() {
  removeAction(wordAction_);
  const QList<QAction*> all = actions();
  if (all.isEmpty()) {
    addAction(wordAction_);
    addSeparator();
  } else {
    insertAction(all.front(), wordAction_);
    insertSeparator(all.front());
  }
  // Taking the action out of the bar hides its widget, so it has to be shown again.
  wordBox_->show();
}

void CWordToolBar::ResetButtons() { Reset(); }  // RowChanged puts the word box back

void CWordToolBar::AddToHistory(const std::string& word) {
  history_.Add(word);
  ShowHistory();
}

// Clearing and refilling the combo box overwrites its edit field, so text, selection and caret are
// saved first. With "word" typed and "or" selected, start is 1 and length 2, and both are back at
// the end. A start of -1 means no selection, and then the caret alone is restored.
void CWordToolBar::ShowHistory() {
  const QString text = wordBox_->lineEdit()->text();
  const int start = wordBox_->lineEdit()->selectionStart();
  const int length = wordBox_->lineEdit()->selectedText().size();
  const int cursor = wordBox_->lineEdit()->cursorPosition();
  wordBox_->blockSignals(true);
  wordBox_->clear();
  for (const std::string& w : history_.Words()) wordBox_->addItem(ToQt(w));
  // Adding to an empty combo box selects the first item, and this undoes that. It also empties the
  // field, so the text must be put back after it.
  wordBox_->setCurrentIndex(-1);
  wordBox_->lineEdit()->setText(text);
  if (start >= 0) {
    wordBox_->lineEdit()->setSelection(start, length);
  } else {
    wordBox_->lineEdit()->setCursorPosition(cursor);
  }
  wordBox_->blockSignals(false);
}

}  // namespace lexview
