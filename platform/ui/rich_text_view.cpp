#include "platform/ui/rich_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace platform::ui {

namespace {

// Plain text from elsewhere: LF and lone CR become CR LF, as the programs' texts have them.
std::string ProgramText(const QString& text) {
  std::string bytes = ToCp932(text), out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += "\r\n";
      ++i;
    } else if (c == '\r' || c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

RichTextView::RichTextView(RichText& model, QWidget* parent) : QTextEdit(parent), model_(model) {
  model_.viewLayout_ = true;
  setDocument(model_.Document());
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
  setTabChangesFocus(false);
  // The widget never edits the document itself (every edit is the model's), so to Qt it is
  // read-only: caret, selection, copy and input methods stay; a drag never moves text.
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setAcceptDrops(false);
  connect(&model_, &RichText::SelectionChanged, this, &RichTextView::FromModel);
  connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextView::ToModel);
  connect(this, &QTextEdit::selectionChanged, this, &RichTextView::ToModel);
  ShowState();
  FromModel();
}

RichTextView::~RichTextView() { model_.viewLayout_ = false; }

void RichTextView::SetWordWrap(bool toWindow) { setLineWrapMode(toWindow ? WidgetWidth : NoWrap); }

void RichTextView::ShowState() {
  QPalette p = palette();
  QPalette base = QApplication::palette(this);
  if (model_.BackgroundColor().isValid())
    p.setColor(QPalette::Base, model_.BackgroundColor());
  else
    p.setColor(QPalette::Base, base.color(QPalette::Base));
  // A hidden selection is drawn as plain text.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight,
               model_.SelectionHidden() ? p.color(QPalette::Base) : base.color(group, QPalette::Highlight));
    p.setColor(
        group, QPalette::HighlightedText,
        model_.SelectionHidden() ? p.color(QPalette::Text) : base.color(group, QPalette::HighlightedText));
  }
  setPalette(p);
}

void RichTextView::FromModel() {
  if (syncing_) return;
  syncing_ = true;
  ShowState();
  int s = 0, e = 0;
  model_.GetSel(&s, &e);
  // The caret is at the end the model moved last.
  QTextCursor c(document());
  c.setPosition(model_.DocPosOf(model_.anchor_));
  c.setPosition(model_.DocPosOf(model_.caret_), QTextCursor::KeepAnchor);
  setTextCursor(c);
  syncing_ = false;
}

void RichTextView::ToModel() {
  if (syncing_) return;
  syncing_ = true;
  QTextCursor c = textCursor();
  model_.SetSelInternal(model_.PosOfDoc(c.anchor()), model_.PosOfDoc(c.position()));
  syncing_ = false;
}

void RichTextView::Erase(bool forward) {
  int s, e;
  model_.GetSel(&s, &e);
  if (s == e) {
    // One character: a two-byte character, or a whole CR LF, goes at once.
    if (forward) {
      if (e >= model_.Length()) return;
      e += model_.CharLength(e);
    } else {
      if (s == 0) return;
      int prev = model_.CharStart(s - 1);
      if (prev > 0 && model_.TextRange(prev - 1, s) == "\r\n") prev -= 1;
      s = prev;
    }
    int anchor = model_.anchor_, caret = model_.caret_;
    model_.SetSelInternal(s, e);
    if (!model_.UserReplaceSel("", WM_KEYDOWN)) model_.SetSelInternal(anchor, caret);
    return;
  }
  model_.UserReplaceSel("", WM_KEYDOWN);
}

void RichTextView::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Undo) {
    if (!model_.ReadOnly()) model_.Undo();
    return;
  }
  if (event == QKeySequence::Cut) {
    if (model_.ReadOnly() || !textCursor().hasSelection()) return;
    std::string text = model_.SelText();
    if (model_.UserReplaceSel("", WM_CUT)) QApplication::clipboard()->setText(FromCp932(text));
    return;
  }
  if (event == QKeySequence::Paste) {
    if (const QMimeData* data = QApplication::clipboard()->mimeData()) insertFromMimeData(data);
    return;
  }
  if (event == QKeySequence::Copy || event == QKeySequence::SelectAll) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
      Erase(false);
      return;
    case Qt::Key_Delete:
      Erase(true);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      model_.UserReplaceSel("\r\n", WM_CHAR);
      return;
    case Qt::Key_Tab:
      model_.UserReplaceSel("\t", WM_CHAR);
      return;
    default:
      break;
  }
  QString text = event->text();
  bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                   !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (printable) {
    model_.UserReplaceSel(ToCp932(text), WM_CHAR);
    return;
  }
  // Moving and selecting: the widget's own.
  QTextEdit::keyPressEvent(event);
}

void RichTextView::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) {
    model_.UserReplaceSel(ToCp932(event->commitString()), WM_CHAR);
  }
  // The composition itself is shown by the widget without changing the document.
  QInputMethodEvent preedit(event->preeditString(), event->attributes());
  QTextEdit::inputMethodEvent(&preedit);
  // The composition is laid out inside the caret's line and may wrap it.
  const int block = textCursor().blockNumber();
  model_.ForgetLines(block, block);
}

bool RichTextView::canInsertFromMimeData(const QMimeData* source) const {
  return source && source->hasText();
}

void RichTextView::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  model_.UserReplaceSel(ProgramText(source->text()), WM_PASTE);
}

QMimeData* RichTextView::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  QString text = FromCp932(model_.SelText());
  data->setText(text);
  return data;
}

}  // namespace platform::ui
