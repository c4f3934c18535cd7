/*
 * Lets the user edit three groups of stored settings in dialogs that share a base for help,
 * buttons and window position. Each constructor creates the controls, which must all exist before
 * values move in or out. OnInitDialog then loads the settings from the profile into the controls
 * and lets the base place the window. OK reads the controls back, saves them and ends the dialog;
 * the defaults button only refills the controls, so nothing is stored until OK. The base saves the
 * window position whenever the dialog closes through done.
 */
#include "classic/transfer/program/settings_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "classic/common/engine_profile.h"
#include "platform/ui/message_boxes.h"

namespace classic {

namespace ui = platform::ui;

namespace {

constexpr int kHelpButton = 1016;
// The two dialogs that add this button compare the id in their OnCommand.
constexpr int kDefaultsButton = 1018;

// The Japanese texts of this file are UTF-8 literals and have to be decoded as such on their way
// to Qt.
QString Tx(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton* Button(QWidget* parent, int id, const char* text) {
  auto* b = new QPushButton(Tx(text), parent);
  ui::SetControlId(b, id);
  return b;
}

// Two radio buttons in a group box; button ids a and b stand for the values va and vb.
QButtonGroup* Pair(QWidget* owner, QVBoxLayout* into, const char* title, int a, const char* ta, int va, int b,
                   const char* tb, int vb) {
  auto* box = new QGroupBox(Tx(title), owner);
  auto* row = new QHBoxLayout(box);
  // The group is no widget and shows nothing; with the owner as its parent it lives as long as the
  // dialog.
  auto* group = new QButtonGroup(owner);
  auto* ra = new QRadioButton(Tx(ta), box);
  auto* rb = new QRadioButton(Tx(tb), box);
  ui::SetControlId(ra, a);
  ui::SetControlId(rb, b);
  // The id within the group is the setting's value, apart from the control id set above, so
  // checkedId() yields the value to store without a translation. It is -1 until a button is
  // checked.
  group->addButton(ra, va);
  group->addButton(rb, vb);
  row->addWidget(ra);
  row->addWidget(rb);
  row->addStretch();
  into->addWidget(box);
  return group;
}

void Check(QButtonGroup* group, int value) {
  // A value with no button, such as a bad one from the profile, leaves the group as it was.
  if (QAbstractButton* b = group->button(value)) b->setChecked(true);
}

}  // namespace

TranslatorSettingsDialog::TranslatorSettingsDialog(const EngineProfile& profile, const char* positionSection,
                                                   int topic, HelpFunction help, QWidget* parent)
    : ui::Dialog(parent),
      profile_(profile),
      section_(positionSection),
      topic_(topic),
      help_(std::move(help)) {
  // F1 anywhere in the dialog shows its topic, as its help button does.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // The shortcut works wherever the focus is inside this window, not only when the dialog itself
  // has it.
  f1->setContext(Qt::WindowShortcut);
  connect(f1, &QShortcut::activated, this, [this] { ShowHelp(); });
}

void TranslatorSettingsDialog::ShowHelp() {
  // With an empty help function, F1 and the help button do nothing.
  if (help_) help_(topic_);
}

// Called from the constructors of the derived dialogs, which put their own further buttons below
// these.
void TranslatorSettingsDialog::AddButtons(QBoxLayout* side) {
  auto* ok = Button(this, ui::IDOK, "OK");
  // Enter presses this button.
  ok->setDefault(true);
  side->addWidget(ok);
  side->addWidget(Button(this, ui::IDCANCEL, "キャンセル"));
  side->addWidget(Button(this, kHelpButton, "ヘルプ(&H)"));
  // Looks up the button just added by its control id, as addWidget does not hand it back.
  auto* help = ui::FindControlAs<QPushButton>(this, kHelpButton);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

bool TranslatorSettingsDialog::OnInitDialog() {
  // The fixed size stands in when the dialog has no screen.
  const QRect desk = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600);
  const DialogPosition p = LoadDialogPosition(profile_, section_, desk.right(), desk.bottom());
  // Settles the size from the layout before the move; of the loaded position only the left and top
  // edges are used.
  adjustSize();
  move(p.left, p.top);
  return true;
}

// Qt's accept and reject both end in done, so the position is kept after Cancel too. It is read
// before the base closes the window.
void TranslatorSettingsDialog::done(int code) {
  const QRect r = frameGeometry();
  // QRect's right() and bottom() are the last pixel inside, so 1 is added to store the edge just
  // past it: left 100 and width 300 give 399, stored as 400.
  SaveDialogPosition(profile_, section_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  ui::Dialog::done(code);
}

TranslationSettingsDialog::TranslationSettingsDialog(const EngineProfile& profile, HelpFunction help,
                                                     QWidget* parent)
    : TranslatorSettingsDialog(profile, "HWINSIZ", 340, std::move(help), parent) {
  setWindowTitle(Tx("翻訳設定"));
  auto* main = new QVBoxLayout;
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel(Tx("主語"), this), 0, 0);
  subject_ = new QComboBox(this);
  ui::SetControlId(subject_, 1021);
  // The index of an item is what Values stores, so a changed order would give saved settings
  // another meaning. The same holds for the articles below.
  for (const char* s : {"ｉｔ", "ｔｈｅｙ", "Ｉ", "ｗｅ", "ｙｏｕ", "ｈｅ", "ｓｈｅ"})
    subject_->addItem(Tx(s));
  lists->addWidget(subject_, 0, 1);
  lists->addWidget(new QLabel(Tx("冠詞"), this), 1, 0);
  article_ = new QComboBox(this);
  ui::SetControlId(article_, 1023);
  for (const char* s : {"ａ", "ｔｈｅ", "無し"}) article_->addItem(Tx(s));
  lists->addWidget(article_, 1, 1);
  auto* listBox = new QGroupBox(Tx("主語・冠詞の省略時"), this);
  listBox->setLayout(lists);
  main->addWidget(listBox);
  passive_ = Pair(this, main, "主語のない文", 1024, "命令形", 0, 1025, "受動態", 1);
  userWords_ = Pair(this, main, "ユーザー単語辞書", 1026, "使用しない", 0, 1027, "使用する", 1);
  // In this pair and the next the first button stands for 1 and the second for 0, the reverse of
  // the two pairs above.
  markUser_ = Pair(this, main, "ユーザー単語辞書の訳語", 1028, "〓で囲む", 1, 1029, "囲まない", 0);
  markFixed_ = Pair(this, main, "定型文の訳", 1039, "<定>を付ける", 1, 1040, "付けない", 0);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(Tx("翻訳時間制限"), this));
  time_ = new QLineEdit(this);
  ui::SetControlId(time_, 1030);
  // Three characters are enough for 120. Only the length is limited here; the text is examined in
  // OnOK.
  time_->setMaxLength(3);
  time_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  // Digits only: the input method stays closed in this field.
  time_->setAttribute(Qt::WA_InputMethodEnabled, false);
  timeRow->addWidget(time_);
  timeRow->addWidget(new QLabel(Tx("秒 (0-120)"), this));
  timeRow->addStretch();
  main->addLayout(timeRow);
  beep_ = new QCheckBox(Tx("翻訳終了時にビープ音を鳴らす"), this);
  ui::SetControlId(beep_, 1045);
  popUp_ = new QCheckBox(Tx("翻訳終了時にウインドウを前面に表示する"), this);
  ui::SetControlId(popUp_, 1046);
  main->addWidget(beep_);
  main->addWidget(popUp_);
  auto* side = new QVBoxLayout;
  AddButtons(side);
  side->addWidget(Button(this, kDefaultsButton, "標準に戻す"));
  side->addStretch();
  // main and side were made without a parent; adding them here passes them to the dialog's layout,
  // which then owns them.
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(main);
  layout->addLayout(side);
}

TranslationDialogValues TranslationSettingsDialog::Values() const {
  TranslationDialogValues v;
  v.subject = subject_->currentIndex();
  v.article = article_->currentIndex();
  // With no button checked checkedId() is -1, and this setting and the next fall back to 1, while
  // the two marks below fall back to 0.
  v.passive = passive_->checkedId() < 0 ? 1 : passive_->checkedId();
  v.useUserWords = userWords_->checkedId() < 0 ? 1 : userWords_->checkedId();
  v.markUserWords = markUser_->checkedId() == 1 ? 1 : 0;
  v.markFixedPhrases = markFixed_->checkedId() == 1 ? 1 : 0;
  v.beep = beep_->isChecked() ? 1 : 0;
  v.popUp = popUp_->isChecked() ? 1 : 0;
  // Stays a text, without the blanks around it, so that Check can judge what was typed.
  v.time = time_->text().trimmed().toStdString();
  return v;
}

void TranslationSettingsDialog::SetValues(const TranslationDialogValues& v) {
  subject_->setCurrentIndex(v.subject);
  article_->setCurrentIndex(v.article);
  Check(passive_, v.passive);
  Check(userWords_, v.useUserWords);
  Check(markUser_, v.markUserWords);
  Check(markFixed_, v.markFixedPhrases);
  beep_->setChecked(v.beep != 0);
  popUp_->setChecked(v.popUp != 0);
  time_->setText(QString::fromStdString(v.time));
}

bool TranslationSettingsDialog::OnInitDialog() {
  // The controls are filled before the base measures and places the dialog.
  SetValues(TranslationDialogValues::Load(profile_));
  return TranslatorSettingsDialog::OnInitDialog();
}

void TranslationSettingsDialog::OnOK() {
  const TranslationDialogValues v = Values();
  std::string caption;
  // An empty answer means the values are accepted; otherwise it is the message to show, and the
  // caption comes back through the pointer.
  const std::string refused = v.Check(&caption);
  if (!refused.empty()) {
    ui::MessageBox(this, Tx(refused.c_str()), Tx(caption.c_str()), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    // Leaves the dialog open with the entries untouched and nothing saved.
    return;
  }
  v.Save(profile_);
  EndDialog(ui::IDOK);
}

void TranslationSettingsDialog::OnCommand(int id) {
  // Fills the controls only; Cancel afterwards still leaves the stored settings as they were.
  if (id == kDefaultsButton) SetValues(TranslationDialogValues::Defaults());
}

ReadingSettingsDialog::ReadingSettingsDialog(const EngineProfile& profile, HelpFunction help, QWidget* parent)
    : TranslatorSettingsDialog(profile, "YWINSIZ", 510, std::move(help), parent) {
  setWindowTitle(Tx("読み込み設定"));
  auto* main = new QVBoxLayout;
  auto* ends = new QGroupBox(Tx("文の区切り"), this);
  auto* endsLayout = new QVBoxLayout(ends);
  auto* keep = new QGroupBox(Tx("文中の文字"), this);
  auto* keepLayout = new QVBoxLayout(keep);
  // The order of the rows is the index into boxes_ and must match the field lists in Values and
  // SetValues. The flag end chooses the group box a row goes into.
  const struct {
    int id;
    const char* text;
    bool end;
  } items[] = {
      {1008, "空白で文を区切る", true},         {1009, "タブで文を区切る", true},
      {1010, "句点（。）で文を区切る", true},   {1011, "改行で文を区切る", true},
      {1012, "感嘆符（！）で文を区切る", true}, {1013, "疑問符（？）で文を区切る", true},
      {1014, "空白を読み込む", false},          {1015, "ピリオド（．）を読み込む", false},
  };
  for (int i = 0; i < 8; ++i) {
    boxes_[i] = new QCheckBox(Tx(items[i].text), this);
    ui::SetControlId(boxes_[i], items[i].id);
    (items[i].end ? endsLayout : keepLayout)->addWidget(boxes_[i]);
  }
  main->addWidget(ends);
  main->addWidget(keep);
  // The target group is kept but not shown.
  target_ = new QButtonGroup(this);
  // These hidden buttons carry the loaded target through to Values, so that OK writes it back and
  // does not lose it. They are in no layout.
  auto* t0 = new QRadioButton(this);
  auto* t1 = new QRadioButton(this);
  ui::SetControlId(t0, 1024);
  ui::SetControlId(t1, 1025);
  target_->addButton(t0, 0);
  target_->addButton(t1, 1);
  t0->hide();
  t1->hide();
  auto* side = new QVBoxLayout;
  AddButtons(side);
  side->addWidget(Button(this, kDefaultsButton, "標準に戻す"));
  side->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(main);
  layout->addLayout(side);
}

ReadingDialogValues ReadingSettingsDialog::Values() const {
  ReadingDialogValues v;
  // Same order as the items in the constructor: box 0 is blank and box 7 is keepPeriods. A new box
  // has to be added in all three places.
  bool* fields[] = {&v.blank,       &v.tab,      &v.kuten,      &v.lineBreak,
                    &v.exclamation, &v.question, &v.keepBlanks, &v.keepPeriods};
  for (int i = 0; i < 8; ++i) *fields[i] = boxes_[i]->isChecked();
  v.target = target_->checkedId() == 1 ? 1 : 0;
  return v;
}

void ReadingSettingsDialog::SetValues(const ReadingDialogValues& v) {
  const bool fields[] = {v.blank,       v.tab,      v.kuten,      v.lineBreak,
                         v.exclamation, v.question, v.keepBlanks, v.keepPeriods};
  for (int i = 0; i < 8; ++i) boxes_[i]->setChecked(fields[i]);
  Check(target_, v.target);
}

bool ReadingSettingsDialog::OnInitDialog() {
  SetValues(ReadingDialogValues::Load(profile_));
  return TranslatorSettingsDialog::OnInitDialog();
}

void ReadingSettingsDialog::OnOK() {
  // Check boxes cannot hold an entry to refuse, so the values are saved without a check.
  Values().Save(profile_);
  EndDialog(ui::IDOK);
}

void ReadingSettingsDialog::OnCommand(int id) {
  if (id == kDefaultsButton) SetValues(ReadingDialogValues::Defaults());
}

TranslationKeyDialog::TranslationKeyDialog(const EngineProfile& profile, HelpFunction help, QWidget* parent)
    : TranslatorSettingsDialog(profile, "KWINSIZ", 680, std::move(help), parent) {
  setWindowTitle(Tx("翻訳キー設定"));
  auto* main = new QVBoxLayout;
  main->addWidget(new QLabel(Tx("次のキーを押すと翻訳します。"), this));
  auto* grid = new QGridLayout;
  keys_ = new QButtonGroup(this);
  // The control ids are not consecutive, hence a table. They repeat numbers from the other
  // dialogs, so an id identifies a control only within its own dialog.
  const int ids[] = {1024, 1025, 1026, 1027, 1028, 1029, 1039, 1040, 1050, 1051, 1052, 1053};
  for (int i = 0; i < 12; ++i) {
    auto* b = new QRadioButton(QStringLiteral("F%1").arg(i + 1), this);
    ui::SetControlId(b, ids[i]);
    // The group id is the key code that is stored: 112 for F1 up to 123 for F12.
    keys_->addButton(b, 112 + i);
    // Fills two columns of six downwards: F7 has i = 6 and goes to row 0, column 1.
    grid->addWidget(b, i % 6, i / 6);
  }
  auto* none = new QRadioButton(Tx("設定しない"), this);
  ui::SetControlId(none, 1054);
  // 0 stands for no key, and Key returns the same when nothing is checked.
  keys_->addButton(none, 0);
  grid->addWidget(none, 6, 0, 1, 2);
  auto* box = new QGroupBox(this);
  box->setLayout(grid);
  main->addWidget(box);
  auto* side = new QVBoxLayout;
  AddButtons(side);
  side->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(main);
  layout->addLayout(side);
}

int TranslationKeyDialog::Key() const { return keys_->checkedId() < 0 ? 0 : keys_->checkedId(); }

bool TranslationKeyDialog::OnInitDialog() {
  // A stored code outside 112 to 123 and other than 0 checks no button, and OK then saves 0.
  Check(keys_, LoadTranslationKey(profile_));
  return TranslatorSettingsDialog::OnInitDialog();
}

void TranslationKeyDialog::OnOK() {
  SaveTranslationKey(profile_, Key());
  EndDialog(ui::IDOK);
}

}  // namespace classic
