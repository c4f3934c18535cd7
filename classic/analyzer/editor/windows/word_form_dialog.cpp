/*
 * Gives the word registration dialogs their common frame: the fields' grid, an explanation box,
 * the OK and Cancel buttons, and the traffic between entry and widgets. A derived class fills
 * grid_ in its constructor through the Add helpers, then calls Finish and SetExplanations. When
 * the dialog opens, OnInitDialog calls its Fill and starts the timer that explains the control
 * under the mouse. OK calls its Read and hands the entry to the registrar, which decides whether
 * the dialog may close. Make picks the derived class from the entry's word class.
 */
#include "classic/analyzer/editor/windows/word_form_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "classic/analyzer/editor/word_list_help.h"
#include "platform/text/cp932.h"

namespace classic {

namespace ui = platform::ui;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Cuts a text to the bytes it may have in Shift-JIS.
void LimitBytes(QLineEdit* edit, int limit) {
  // textEdited comes from the user's input alone, so setText here does not call the handler again,
  // and text set by Fill is not cut. With a limit of 40, 21 kanji make 42 bytes and lose the last
  // one.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, limit](const QString& text) {
    QString t = text;
    while (!t.isEmpty() &&
           platform::text::Utf8ToCp932(t.toStdString()).size() > static_cast<std::size_t>(limit))
      t.chop(1);
    if (t != text) edit->setText(t);
  });
}

}  // namespace

WordFormDialog::WordFormDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                               QWidget* parent)
    : ui::Dialog(parent), form_(form), session_(session), registrar_(registrar), body_(new QWidget(this)) {
  // The outer layout is kept as the dialog's layout; Finish fetches it again to put the bottom row
  // under body_.
  auto* outer = new QVBoxLayout(this);
  grid_ = new QGridLayout(body_);
  grid_->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(body_);
  QFont f = font();
  f.setPointSize(9);
  setFont(f);
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (isActiveWindow()) ExplainControlUnderMouse();
  });
}

QLineEdit* WordFormDialog::AddEdit(QWidget* parent, int id, int limit, bool japanese) {
  auto* edit = new QLineEdit(parent);
  ui::SetControlId(edit, id);
  LimitBytes(edit, limit);
  // The input method is on for Japanese and off for English.
  edit->setAttribute(Qt::WA_InputMethodEnabled, japanese);
  return edit;
}

QGroupBox* WordFormDialog::AddGroup(int id, const char* title) {
  auto* group = new QGroupBox(U(title), body_);
  ui::SetControlId(group, id);
  return group;
}

// A button's control id is firstId + i, while its id in the group is i, the value Checked returns
// and entries store. Rows fill from the left: with two columns the fifth name (i = 4) lands in row
// 2, column 0. columns must not be 0.
QButtonGroup* WordFormDialog::AddRadios(QGroupBox* group, int firstId,
                                        std::initializer_list<const char*> names, int columns) {
  auto* buttons = new QButtonGroup(group);
  auto* layout = new QGridLayout(group);
  int i = 0;
  for (const char* name : names) {
    auto* b = new QRadioButton(U(name), group);
    ui::SetControlId(b, firstId + i);
    buttons->addButton(b, i);
    layout->addWidget(b, i / columns, i % columns);
    ++i;
  }
  return buttons;
}

// Moves the widgets into a new container owned by body_; the caller still has to place that
// container in the grid.
QWidget* WordFormDialog::Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(body_);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) {
    w->setParent(row);
    layout->addWidget(w);
  }
  return row;
}

// Creates explanation_, which Explain writes to, so it must run before the dialog opens.
void WordFormDialog::Finish() {
  explanationBox_ = new QGroupBox(U("説明"), this);
  ui::SetControlId(explanationBox_, 1599);
  auto* box = new QVBoxLayout(explanationBox_);
  explanation_ = new QLabel(explanationBox_);
  explanation_->setWordWrap(true);
  explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  explanation_->setMinimumHeight(4 * fontMetrics().height());
  explanation_->setAutoFillBackground(true);
  explanation_->setBackgroundRole(QPalette::Button);
  explanation_->setForegroundRole(QPalette::WindowText);
  box->addWidget(explanation_);
  auto* ok = new QPushButton(U("OK"), this);
  ui::SetControlId(ok, ui::IDOK);
  ok->setDefault(true);
  auto* cancel = new QPushButton(U("キャンセル"), this);
  ui::SetControlId(cancel, ui::IDCANCEL);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(explanationBox_, 1);
  bottom->addLayout(buttons);
  // The cast relies on the constructor having installed a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addLayout(bottom);
}

// Keeps texts without a variant and those of the given one. A later text for the same control
// replaces an earlier one.
void WordFormDialog::SetExplanations(const std::vector<Explanation>& texts, const char* variant) {
  for (const Explanation& e : texts)
    if (!*e.variant || std::string_view(e.variant) == variant) explanations_[e.control] = U(e.text);
}

QString WordFormDialog::ExplanationOf(int control) const {
  const auto it = explanations_.find(control);
  return it == explanations_.end() ? QString() : it->second;
}

void WordFormDialog::Explain(int control) {
  // The timer asks ten times a second; the label is touched only when the control changes.
  if (control == lastControl_) return;
  lastControl_ = control;
  explanation_->setText(ExplanationOf(control));
}

void WordFormDialog::ExplainControlUnderMouse() {
  // A widget without an id is explained by its nearest ancestor that has one, such as its group.
  // Arriving at the dialog itself or at nothing gives 0.
  QWidget* w = QApplication::widgetAt(QCursor::pos());
  while (w && w != this && ui::ControlIdOf(w) == 0) w = w->parentWidget();
  Explain(w && w != this ? ui::ControlIdOf(w) : 0);
}

bool WordFormDialog::OnInitDialog() {
  // Called here and not in the constructor, where the derived part does not exist yet and a
  // virtual call could not reach its Fill.
  Fill();
  timer_.start();
  return true;
}

void WordFormDialog::OnOK() {
  // The entry must hold the typed values before the registrar sees it. If Accept refuses, the
  // dialog stays open with the input intact; without a registrar OK simply closes it.
  Read();
  if (!registrar_ || registrar_->Accept(form_, session_)) EndDialog(ui::IDOK);
}

void WordFormDialog::OnCancel() {
  // In mode 2 even a cancelled dialog hands its contents back to the entry; otherwise the entry
  // stays as it was.
  if (session_.state.mode == 2) Read();
  EndDialog(ui::IDCANCEL);
}

// checkedId() is -1 when nothing is checked, which becomes 0, the first choice.
int WordFormDialog::Checked(const QButtonGroup* group) { return std::max(0, group->checkedId()); }

void WordFormDialog::Check(QButtonGroup* group, int index) {
  // An index without a button leaves the group as it is.
  if (QAbstractButton* b = group->button(index)) b->setChecked(true);
}

std::string WordFormDialog::Sjis(const QLineEdit* edit) { return ToSjis(edit->text().toStdString()); }

void WordFormDialog::SetSjis(QLineEdit* edit, const std::string& sjis) {
  edit->setText(QString::fromStdString(FromSjis(sjis)));
}

void WordFormDialog::FollowFirstSound(QLineEdit* english, QButtonGroup* sound) {
  // Acts only when the first letter changes, so a sound chosen by hand for "hour" survives typing
  // on to "hourly". Clearing the field leaves the sound alone but forgets the letter, so the next
  // one typed decides afresh.
  connect(english, &QLineEdit::textChanged, this, [english, sound, last = QString()](const QString&) mutable {
    const QString t = english->text().trimmed();
    const QString first = t.left(1);
    if (first == last) return;
    last = first;
    if (!first.isEmpty()) Check(sound, FirstSoundIsVowel(t.toStdString()) ? 1 : 0);
  });
}

void WordFormDialog::FollowEnglishWords(QLineEdit* english, QListWidget* list) {
  connect(english, &QLineEdit::textChanged, this, [english, list] {
    std::vector<int> selected;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->isSelected()) selected.push_back(i);
    list->clear();
    for (const std::string& w : EnglishWords(english->text().toStdString()))
      list->addItem(QString::fromStdString(w));
    for (int i : selected)
      if (i < list->count()) list->item(i)->setSelected(true);
  });
}

WordFormDialog* WordFormDialog::Make(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                                     QWidget* parent) {
  switch (form.wordClass) {
    case kNoun:
    case kSahenNoun:
      return MakeNounDialog(form, session, registrar, parent);
    case kVerb:
    case kSahenVerb:
      return MakeVerbDialog(form, session, registrar, parent);
    default:
      return MakeOtherDialog(form, session, registrar, parent);
  }
}

int WordFormDialog::HelpTopic() const {
  return RegistrationTopic(form_.wordClass, false, session_.state.continuativeOf, session_.state.defaults);
}

}  // namespace classic
