/*
 * Builds the widgets for editing one dictionary entry and keeps them in step with an
 * EntryDialogModel, which holds the state. Text edits, kind choices and the inflect button change
 * the model, and Show then writes the model back into the widgets; past, particle and priority
 * choices are only recorded. Widget texts are Unicode and the model's are code page 932, so they
 * are converted on the way in and out. While Show runs, showing_ is set so that its own changes
 * are not taken for the user's. OnOK lets the model accept the entry or name the control that
 * needs attention.
 */
#include "wordbook/app/entry_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"
#include "wordbook/app/app_texts.h"

namespace wordbook {

namespace ui = platform::ui;
namespace ec = entry_control;

// Only creates and connects the widgets. They get the model's contents from the first Show, in
// OnInitDialog.
CUDEditorDialog::CUDEditorDialog(EntryDialogModel model, EntryDialogModel::Inflector inflect, QWidget* parent)
    : ui::Dialog(parent), model_(std::move(model)), inflect_(std::move(inflect)) {
  setWindowTitle(QString::fromUtf8("Velza！ユーザ辞書の編集"));
  Build();
}

// The signals are connected last, after the kind and particle lists are filled. Adding the first
// item to an empty combo box moves its index from -1 to 0, which would otherwise reach the model
// as a choice by the user.
void CUDEditorDialog::Build() {
  auto* english = new QGroupBox(QString::fromUtf8("英語"), this);
  ui::SetControlId(english, 1000);
  auto* eg = new QGridLayout(english);
  auto* headwordLabel = new QLabel(QString::fromUtf8("原形"), english);
  ui::SetControlId(headwordLabel, 1001);
  headword_ = new QLineEdit(english);
  // QLineEdit counts UTF-16 units, not bytes: 79 full-width characters would take 158 bytes in
  // code page 932.
  headword_->setMaxLength(79);
  ui::SetControlId(headword_, ec::kHeadword);
  kind_ = new QComboBox(english);
  kind_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // SelectKind and KindPosition exchange the row number in this list, so the rows must keep the
  // order of KindListTexts.
  for (const std::string& t : KindListTexts()) kind_->addItem(Q(t));
  ui::SetControlId(kind_, ec::kKind);
  subKind_ = new QComboBox(english);
  ui::SetControlId(subKind_, ec::kSubKind);
  inflectButton_ = new QPushButton(QString::fromUtf8("語尾変化(&I)"), english);
  ui::SetControlId(inflectButton_, ec::kInflect);
  eg->addWidget(headwordLabel, 0, 0);
  eg->addWidget(headword_, 0, 1);
  eg->addWidget(new QLabel(QString::fromUtf8("品詞"), english), 0, 2);
  eg->addWidget(kind_, 0, 3);
  eg->addWidget(subKind_, 1, 3);
  eg->addWidget(inflectButton_, 2, 3);
  const int labelIds[] = {ec::kFormLabel1, ec::kFormLabel2, ec::kFormLabel3, ec::kFormLabel4};
  const int editIds[] = {ec::kForm1, ec::kForm2, ec::kForm3, ec::kForm4};
  // The model numbers the forms from 1 and the arrays from 0: slot 3 is forms_[2] and stands in
  // grid row 3, below the headword in row 0.
  for (size_t i = 0; i < 4; ++i) {
    formLabels_[i] = new QLabel(english);
    ui::SetControlId(formLabels_[i], labelIds[i]);
    forms_[i] = new QLineEdit(english);
    forms_[i]->setMaxLength(79);
    ui::SetControlId(forms_[i], editIds[i]);
    eg->addWidget(formLabels_[i], static_cast<int>(i) + 1, 0);
    eg->addWidget(forms_[i], static_cast<int>(i) + 1, 1);
  }
  eg->setColumnStretch(1, 1);

  auto* japanese = new QGroupBox(QString::fromUtf8("日本語"), this);
  ui::SetControlId(japanese, 1014);
  auto* jg = new QGridLayout(japanese);
  auto* japaneseLabel = new QLabel(QString::fromUtf8("訳語"), japanese);
  ui::SetControlId(japaneseLabel, 1015);
  japanese_ = new QLineEdit(japanese);
  japanese_->setMaxLength(1023);
  ui::SetControlId(japanese_, ec::kJapanese);
  // This label's text and the items of the combo box below depend on the entry, so Show supplies
  // them.
  pastLabel_ = new QLabel(japanese);
  ui::SetControlId(pastLabel_, ec::kPastLabel);
  past_ = new QComboBox(japanese);
  past_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ui::SetControlId(past_, ec::kPast);
  particleLabel_ = new QLabel(QString::fromUtf8("助詞"), japanese);
  ui::SetControlId(particleLabel_, ec::kParticleLabel);
  particle_ = new QComboBox(japanese);
  particle_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (const std::string& t : ParticleTexts()) particle_->addItem(Q(t));
  ui::SetControlId(particle_, ec::kParticle);
  jg->addWidget(japaneseLabel, 0, 0);
  jg->addWidget(japanese_, 0, 1, 1, 3);
  jg->addWidget(pastLabel_, 1, 0);
  jg->addWidget(past_, 1, 1);
  jg->addWidget(particleLabel_, 1, 2);
  jg->addWidget(particle_, 1, 3);
  jg->setColumnStretch(1, 1);

  auto* priority = new QGroupBox(QString::fromUtf8("優先度"), this);
  auto* pl = new QHBoxLayout(priority);
  // The position in this list is the priority number given to the model: 0 normal, 1 by part of
  // speech, 2 first of all. Show uses the same number as an index.
  const char* priorityTexts[] = {"通常(&N)", "品詞優先(&P)", "最優先(&A)"};
  const int priorityIds[] = {ec::kPriorityNormal, ec::kPriorityKind, ec::kPriorityFirst};
  for (size_t i = 0; i < 3; ++i) {
    priority_[i] = new QRadioButton(QString::fromUtf8(priorityTexts[i]), priority);
    ui::SetControlId(priority_[i], priorityIds[i]);
    pl->addWidget(priority_[i]);
  }

  auto* ok = new QPushButton(QString::fromUtf8("登録(&T)"), this);
  ui::SetControlId(ok, ui::IDOK);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
  ui::SetControlId(cancel, ui::IDCANCEL);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(english);
  layout->addWidget(japanese);
  layout->addWidget(priority);
  layout->addLayout(buttons);

  // Every change goes to the model, which answers with what the fields show next.
  auto edited = [this](auto apply) {
    // Wraps a model setter as a slot for typed text. Everything is shown again afterwards, because
    // a change in one field may alter what the others display.
    return [this, apply](const QString& text) {
      if (showing_) return;
      apply(ui::ToCp932(text));
      Show();
    };
  };
  connect(headword_, &QLineEdit::textEdited, this,
          edited([this](const std::string& t) { model_.SetHeadword(t); }));
  for (int slot = 1; slot <= 4; ++slot)
    connect(forms_[static_cast<size_t>(slot - 1)], &QLineEdit::textEdited, this,
            edited([this, slot](const std::string& t) { model_.SetForm(slot, t); }));
  connect(japanese_, &QLineEdit::textEdited, this,
          edited([this](const std::string& t) { model_.SetJapanese(t); }));
  // currentIndexChanged also fires when the program sets the index. Without the showing_ test,
  // Show would call SelectKind and then itself again.
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    model_.SelectKind(i);
    Show();
  });
  connect(subKind_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (showing_) return;
    model_.SelectSubKind(i);
    Show();
  });
  // No Show follows here or for the particle: the box already displays the choice.
  connect(past_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_) model_.SelectPast(i);
  });
  connect(particle_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!showing_) model_.SelectParticle(i);
  });
  for (int p = 0; p < 3; ++p)
    connect(priority_[static_cast<size_t>(p)], &QRadioButton::toggled, this, [this, p](bool on) {
      // A change of priority toggles two buttons, one off and one on. Only the one switched on
      // carries the new value.
      if (on && !showing_) model_.SetPriority(p);
    });
  connect(inflectButton_, &QPushButton::clicked, this, [this] {
    model_.Inflect(inflect_);
    Show();
  });
  // The input method: closed on the English fields, open on the Japanese one.
  headword_->installEventFilter(this);
  for (QLineEdit* f : forms_) f->installEventFilter(this);
  japanese_->installEventFilter(this);
}

// Acts as a field gains focus and then passes the event on, so the field still handles it
// normally.
bool CUDEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit) {
      const bool japanese = edit == japanese_;
      edit->setAttribute(Qt::WA_InputMethodEnabled, japanese);
      edit->setInputMethodHints(japanese ? Qt::ImhNone : (Qt::ImhLatinOnly | Qt::ImhPreferLatin));
      // Drops a composition still in progress, so unfinished Japanese input is not carried into an
      // English field.
      if (!japanese) QGuiApplication::inputMethod()->reset();
    }
  }
  return ui::Dialog::eventFilter(watched, event);
}

// An index past the end selects nothing: with two items, 1 selects the second and 2 becomes -1. An
// empty list always ends at -1. The box emits index changes meanwhile, so this is called with
// showing_ set.
void CUDEditorDialog::FillCombo(QComboBox* box, const std::vector<std::string>& items, int selected) {
  box->clear();
  for (const std::string& t : items) box->addItem(Q(t));
  box->setCurrentIndex(selected < static_cast<int>(items.size()) ? selected : -1);
}

// The flag is a plain bool, so it has to stay set until the last widget is updated, and a nested
// Show would clear it too early.
void CUDEditorDialog::Show() {
  showing_ = true;
  // The text is set only if it differs, because setText moves the cursor to the end. Otherwise,
  // typing in the middle of a word would throw the cursor out after each key.
  if (headword_->text() != Q(model_.Headword())) headword_->setText(Q(model_.Headword()));
  for (int slot = 1; slot <= 4; ++slot) {
    QLineEdit* edit = forms_[static_cast<size_t>(slot - 1)];
    if (edit->text() != Q(model_.Form(slot))) edit->setText(Q(model_.Form(slot)));
    edit->setVisible(model_.FormVisible(slot));
    formLabels_[static_cast<size_t>(slot - 1)]->setText(Q(model_.FormLabel(slot)));
    formLabels_[static_cast<size_t>(slot - 1)]->setVisible(model_.FormVisible(slot));
  }
  if (japanese_->text() != Q(model_.Japanese())) japanese_->setText(Q(model_.Japanese()));
  kind_->setCurrentIndex(model_.KindPosition());
  FillCombo(subKind_, model_.SubKindItems(), model_.SubKindPosition());
  subKind_->setVisible(!model_.SubKindItems().empty());
  inflectButton_->setEnabled(model_.InflectEnabled());
  FillCombo(past_, model_.PastItems(), model_.PastSelected());
  past_->setEnabled(model_.PastEnabled());
  past_->setVisible(model_.PastVisible());
  pastLabel_->setText(Q(model_.PastLabel()));
  pastLabel_->setVisible(model_.PastVisible());
  particle_->setCurrentIndex(model_.ParticleSelected());
  particle_->setVisible(model_.ParticleVisible());
  particle_->setEnabled(model_.ParticleEnabled());
  particleLabel_->setVisible(model_.ParticleVisible());
  // The three buttons share a parent and are exclusive, so checking one releases the others. The
  // priority must be 0 to 2.
  priority_[static_cast<size_t>(model_.Priority())]->setChecked(true);
  showing_ = false;
}

namespace {

// One hook for all dialogs, constructed on first use. It is returned by reference so that
// SetShownHook can replace it.
std::function<void(CUDEditorDialog*, bool)>& ShownHook() {
  static std::function<void(CUDEditorDialog*, bool)> hook;
  return hook;
}

}  // namespace

void CUDEditorDialog::SetShownHook(std::function<void(CUDEditorDialog*, bool)> hook) {
  ShownHook() = std::move(hook);
}

// The hook runs after the base class has handled the event; in hideEvent it runs before.
void CUDEditorDialog::showEvent(QShowEvent* event) {
  ui::Dialog::showEvent(event);
  if (ShownHook()) ShownHook()(this, true);
}

void CUDEditorDialog::hideEvent(QHideEvent* event) {
  if (ShownHook()) ShownHook()(this, false);
  ui::Dialog::hideEvent(event);
}

bool CUDEditorDialog::OnInitDialog() {
  Show();
  QWidget* focus = Control(model_.InitialFocus());
  if (focus) focus->setFocus();
  return true;
}

void CUDEditorDialog::OnOK() {
  // The model raises its questions and warnings through this callback, so it needs no widget of
  // its own. A returned value is the id of the control to go back to; no value means the entry is
  // accepted.
  const std::optional<int> stay = model_.Accept([this](const std::string& text, uint32_t type) {
    return ui::MessageBox(this, Q(text), QString(), type);
  });
  if (stay) {
    if (QWidget* focus = Control(*stay)) focus->setFocus();
    return;
  }
  EndDialog(ui::IDOK);
}

}  // namespace wordbook
