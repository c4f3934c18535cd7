// The noun dialog (also the noun defaults of the CSV import) and the verb dialog.
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "classic/analyzer/editor/windows/word_form_dialog.h"
#include "classic/analyzer/editor/word_list_help.h"

namespace classic {

namespace ui = platform::ui;

namespace {

QString Utf(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* Caption(const char* text, QWidget* parent) { return new QLabel(Utf(text), parent); }

// The index is also the bit in form_.semantics and the offset of the check box's id, so the order
// must not change without the stored data.
constexpr const char* kSemanticLabels[kSemanticGroups] = {
    "人・組織", "動植物", "部品", "道具", "食べ物",   "乗り物", "書類", "材料", "金銭",    "発生物",
    "現象",     "行為",   "単位", "性質", "知的産物", "時間",   "地名", "場所", "イベント"};

// Edits a noun entry, or the default values for nouns when session.state.defaults is set. Fill
// copies the form into the controls and Read copies them back. In the defaults case mainNouns_ and
// sahen_ stay null and the text fields show only a notice, so code that touches any of these must
// test for that case first.
class NounDialog final : public WordFormDialog {
 public:
  NounDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar, QWidget* parent)
      : WordFormDialog(form, session, registrar, parent) {
    const bool defaults = session.state.defaults;
    setWindowTitle(Utf(defaults ? "デフォルト値の設定（名詞）" : "ユーザー単語辞書（名詞）"));
    japanese_ = AddEdit(body_, 1050, 40, true);
    english_ = AddEdit(body_, 1051, 47, false);
    grid_->addWidget(Caption("日本語", body_), 0, 0);
    grid_->addWidget(japanese_, 0, 1);
    grid_->addWidget(Caption("英語", body_), 1, 0);
    grid_->addWidget(english_, 1, 1);
    if (defaults) {
      grid_->addWidget(Caption("主名詞  デフォルト値は末尾の単語です。", body_), 2, 0, 1, 2);
    } else {
      mainNouns_ = new QListWidget(body_);
      ui::SetControlId(mainNouns_, 1450);
      // A noun may have several main words, so rows are toggled one by one; the verb dialog picks
      // a single one.
      mainNouns_->setSelectionMode(QAbstractItemView::MultiSelection);
      mainNouns_->setMaximumHeight(4 * fontMetrics().height() + 8);
      grid_->addWidget(Caption("主名詞", body_), 2, 0, Qt::AlignTop);
      grid_->addWidget(mainNouns_, 2, 1);
      sahen_ = new QCheckBox(Utf("「～する」で動詞になる"), body_);
      ui::SetControlId(sahen_, 1100);
      grid_->addWidget(sahen_, 3, 1);
    }
    auto* semantics = AddGroup(1503, "意味情報");
    auto* sg = new QGridLayout(semantics);
    for (int i = 0; i < kSemanticGroups; ++i) {
      semantic_[i] = new QCheckBox(Utf(kSemanticLabels[i]), semantics);
      ui::SetControlId(semantic_[i], 1101 + i);
      // Five boxes to a row: index 11, 行為, stands in row 2, column 1, both counted from 0.
      sg->addWidget(semantic_[i], i / 5, i % 5);
    }
    grid_->addWidget(semantics, 4, 0, 1, 2);
    auto* article = AddGroup(1504, "英訳の冠詞");
    // The starting ids 1200, 1204, 1207 and 1209 leave room for just the four, three and two
    // choices of the groups before the next, so a further choice there needs new ids.
    article_ = AddRadios(article, 1200, {"制限なし", "the", "a", "つけない"});
    auto* number = AddGroup(1505, "可算／不可算");
    number_ = AddRadios(number, 1204, {"可算", "不可算", "常に複数形"});
    auto* sound = AddGroup(1507, "先頭の発音");
    // The third choice, 自動, is offered only for the defaults.
    sound_ = defaults ? AddRadios(sound, 1209, {"子音", "母音", "自動"})
                      : AddRadios(sound, 1209, {"子音", "母音"});
    auto* pluralType = AddGroup(1506, "複数形のタイプ");
    pluralType_ = AddRadios(pluralType, 1207, {"規則", "不規則"});
    plural_ = AddEdit(body_, 1052, 50, false);
    pluralCaption_ = Caption("複数形", body_);
    auto* groups = new QGridLayout;
    groups->addWidget(article, 0, 0, 2, 1);
    groups->addWidget(number, 0, 1, 2, 1);
    groups->addWidget(sound, 0, 2);
    groups->addWidget(pluralType, 1, 2);
    grid_->addLayout(groups, 5, 0, 1, 2);
    grid_->addWidget(pluralCaption_, 6, 0);
    grid_->addWidget(plural_, 6, 1);
    Finish();
    SetExplanations(NounExplanations());
    if (session.state.mode == 2) Suppress(1050);
    if (defaults) {
      Suppress(1100);
      // These fields hold a notice instead of a value here. Read must not take their text into the
      // form.
      for (QLineEdit* e : {japanese_, english_, plural_}) {
        e->setEnabled(false);
        e->setText(Utf("デフォルト値はありません。"));
      }
    } else {
      FollowFirstSound(english_, sound_);
      FollowEnglishWords(english_, mainNouns_);
    }
    // idClicked answers to clicks but not to a button checked with setChecked(), which is why Fill
    // calls Follow itself.
    connect(number_, &QButtonGroup::idClicked, this, [this] { Follow(); });
    connect(pluralType_, &QButtonGroup::idClicked, this, [this] { Follow(); });
    if (session.state.mode == 2) {
      japanese_->setEnabled(false);
      // In mode 2 the headword is fixed, and with it the choice of making a verb of it. The box
      // does not exist in the defaults dialog.
      if (sahen_) sahen_->setEnabled(false);
    }
  }

 protected:
  // Reads the box as it stands now, so ticking it switches a noun's help from topic 424 to 426
  // before anything is saved.
  int HelpTopic() const override {
    return RegistrationTopic(form_.wordClass, sahen_ && sahen_->isChecked(), 0, session_.state.defaults);
  }

  void Fill() override {
    const bool defaults = session_.state.defaults;
    if (!defaults) {
      SetSjis(japanese_, form_.headword);
      // The English goes in before the main words are selected, since the rows of mainNouns_
      // follow the English text.
      SetSjis(english_, form_.english);
      SetSjis(plural_, form_.pluralText);
      sahen_->setChecked(form_.subcategory == 1);
      // Positions count from 1, so 2 selects row 1. One that lies outside the present list is
      // passed over.
      for (std::int16_t p : form_.headPositions)
        if (p >= 1 && p <= mainNouns_->count()) mainNouns_->item(p - 1)->setSelected(true);
    }
    for (int i = 0; i < kSemanticGroups; ++i)
      semantic_[i]->setChecked(form_.semantics[static_cast<std::size_t>(i)]);
    Check(article_, form_.article);
    Check(number_, form_.numberType);
    Check(pluralType_, form_.plural);
    // Comes after the English text is set, because the sound follows that text too and the stored
    // value must have the last word.
    Check(sound_, form_.pronunciation);
    Follow();
    (session_.state.mode == 2 ? english_ : japanese_)->setFocus();
  }
  void Read() override {
    if (!session_.state.defaults) {
      form_.headword = Sjis(japanese_);
      form_.english = Sjis(english_);
      form_.subcategory = sahen_->isChecked() ? 1 : 0;
      form_.headPositions.clear();
      // At most 30 positions are kept, in rising order; further selected rows are dropped.
      for (int i = 0; i < mainNouns_->count() && form_.headPositions.size() < 30; ++i)
        if (mainNouns_->item(i)->isSelected())
          form_.headPositions.push_back(static_cast<std::int16_t>(i + 1));
      // With several words and none selected, the last counts as the main noun: three words give
      // {3}. A single word leaves the list empty.
      if (form_.headPositions.empty() && mainNouns_->count() > 1)
        form_.headPositions.push_back(static_cast<std::int16_t>(mainNouns_->count()));
    } else {
      form_.headPositions = {1};
    }
    // Without this test the notice in the disabled field would be stored as the plural.
    form_.pluralText = session_.state.defaults ? std::string() : Sjis(plural_);
    for (int i = 0; i < kSemanticGroups; ++i)
      form_.semantics[static_cast<std::size_t>(i)] = semantic_[i]->isChecked();
    form_.article = Checked(article_);
    form_.numberType = Checked(number_);
    form_.plural = Checked(pluralType_);
    form_.pronunciation = Checked(sound_);
  }

 private:
  // 可算 enables the plural types; the plural field shows only for an irregular countable noun.
  void Follow() {
    const bool countable = Checked(number_) == 0;
    for (QAbstractButton* b : pluralType_->buttons()) b->setEnabled(countable);
    const bool shown = countable && Checked(pluralType_) == 1;
    plural_->setVisible(shown);
    pluralCaption_->setVisible(shown);
  }

  QLineEdit* japanese_;
  QLineEdit* english_;
  QLineEdit* plural_;
  QLabel* pluralCaption_;
  QListWidget* mainNouns_ = nullptr;
  QCheckBox* sahen_ = nullptr;
  QCheckBox* semantic_[kSemanticGroups];
  QButtonGroup* article_;
  QButtonGroup* number_;
  QButtonGroup* sound_;
  QButtonGroup* pluralType_;
};

// Edits a verb entry. The ending of the Japanese headword decides which conjugation types are on
// offer; choices_ holds their numbers in the order of the rows in conjugation_, and the chosen row
// leads back to a number through ChosenType. The irregular past forms have fields of their own,
// which show only while 不規則 is chosen.
class VerbDialog final : public WordFormDialog {
 public:
  VerbDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar, QWidget* parent)
      : WordFormDialog(form, session, registrar, parent) {
    setWindowTitle(Utf("ユーザー単語辞書（動詞）"));
    japanese_ = AddEdit(body_, 1050, 40, true);
    english_ = AddEdit(body_, 1051, 47, false);
    modifier_ = AddEdit(body_, 1052, 50, false);
    mainVerb_ = new QListWidget(body_);
    ui::SetControlId(mainVerb_, 1450);
    mainVerb_->setMaximumHeight(4 * fontMetrics().height() + 8);
    conjugation_ = new QListWidget(body_);
    ui::SetControlId(conjugation_, 1451);
    conjugation_->setMinimumHeight(4 * fontMetrics().lineSpacing() + 12);
    grid_->addWidget(Caption("日本語", body_), 0, 0);
    grid_->addWidget(japanese_, 0, 1);
    grid_->addWidget(Caption("英語", body_), 1, 0);
    grid_->addWidget(english_, 1, 1);
    grid_->addWidget(Caption("主動詞", body_), 2, 0, Qt::AlignTop);
    grid_->addWidget(mainVerb_, 2, 1);
    grid_->addWidget(Caption("活用形", body_), 0, 2);
    grid_->addWidget(conjugation_, 1, 2, 2, 1);
    grid_->addWidget(Caption("修飾語（句）", body_), 3, 0);
    grid_->addWidget(modifier_, 3, 1, 1, 2);
    auto* type = AddGroup(1505, "動詞のタイプ");
    // The starting ids 1200, 1203, 1205, 1208 and 1210 follow each other without gaps for three,
    // two, three and two choices, so adding one means renumbering the groups behind it.
    caseType_ = AddRadios(type, 1200, {"自動詞", "他動詞", "自／他動詞"});
    auto* passive = AddGroup(1506, "英訳を受け身に");
    passive_ = AddRadios(passive, 1203, {"する", "しない"});
    auto* past = AddGroup(1507, "過去形のタイプ");
    past_ = AddRadios(past, 1205, {"規則", "子音重ね", "不規則"});
    auto* ing = AddGroup(1508, "現在分詞のタイプ");
    ing_ = AddRadios(ing, 1208, {"規則", "子音重ね"});
    auto* sound = AddGroup(1509, "先頭の発音");
    sound_ = AddRadios(sound, 1210, {"子音", "母音"});
    auto* groups = new QGridLayout;
    groups->addWidget(type, 0, 0, 2, 1);
    groups->addWidget(passive, 0, 1);
    groups->addWidget(sound, 1, 1);
    groups->addWidget(past, 0, 2, 2, 1);
    groups->addWidget(ing, 0, 3, 2, 1);
    grid_->addLayout(groups, 4, 0, 1, 3);
    pastForm_ = AddEdit(body_, 1053, 50, false);
    participle_ = AddEdit(body_, 1054, 50, false);
    pastCaption_ = Caption("過去形", body_);
    participleCaption_ = Caption("過去分詞形", body_);
    grid_->addWidget(pastCaption_, 5, 0);
    grid_->addWidget(pastForm_, 5, 1, 1, 2);
    grid_->addWidget(participleCaption_, 6, 0);
    grid_->addWidget(participle_, 6, 1, 1, 2);
    Finish();
    SetExplanations(VerbExplanations());
    if (session.state.mode == 2) {
      Suppress(1050);
      japanese_->setEnabled(false);
      conjugation_->setEnabled(false);
    }
    FollowFirstSound(english_, sound_);
    FollowEnglishWords(english_, mainVerb_);
    connect(past_, &QButtonGroup::idClicked, this, [this] { FollowPast(); });
    // textChanged fires for text set by code as well as for typing, so Fill also sets this off
    // when it puts in the headword.
    connect(japanese_, &QLineEdit::textChanged, this, [this] { FollowHeadword(); });
  }

  // Gives 0 when no row is chosen or the row has no counterpart in choices_, as when the
  // headword's ending offers no types.
  int ChosenType() const {
    const int row = conjugation_->currentRow();
    return row >= 0 && row < static_cast<int>(choices_.size()) ? choices_[static_cast<std::size_t>(row)] : 0;
  }
  // Conjugation type 20 is passed on as the sahen flag, which turns topic 428 into 426.
  int HelpTopic() const override { return RegistrationTopic(form_.wordClass, ChosenType() == 20, 0, false); }

 protected:
  void Fill() override {
    SetSjis(japanese_, form_.headword);
    SetSjis(english_, form_.english);
    SetSjis(modifier_, form_.modifier);
    SetSjis(pastForm_, form_.past);
    SetSjis(participle_, form_.pastParticiple);
    // The stored position counts from 1 and is checked against the rows present, which depend on
    // the English text set above.
    if (!form_.headPositions.empty() && form_.headPositions[0] >= 1 &&
        form_.headPositions[0] <= mainVerb_->count())
      mainVerb_->setCurrentRow(form_.headPositions[0] - 1);
    // Setting the headword has already run FollowHeadword without the stored type. Resetting
    // derived_ makes the next call rebuild the list instead of returning early, so that
    // form_.inflectionType can be preselected.
    derived_ = -1;
    FollowHeadword(form_.inflectionType);
    Check(caseType_, form_.caseType);
    Check(passive_, form_.passive);
    Check(past_, form_.pastForms);
    Check(ing_, form_.ingForm);
    Check(sound_, form_.pronunciation);
    FollowPast();
    (session_.state.mode == 2 ? english_ : japanese_)->setFocus();
  }
  void Read() override {
    form_.headword = Sjis(japanese_);
    form_.english = Sjis(english_);
    form_.modifier = Sjis(modifier_);
    form_.inflectionType = ChosenType();
    form_.headPositions.clear();
    // Unlike the noun dialog, this one falls back to the first word: three words and no chosen row
    // give {1}. A single word leaves the list empty.
    if (mainVerb_->count() > 1)
      form_.headPositions.push_back(
          static_cast<std::int16_t>(mainVerb_->currentRow() >= 0 ? mainVerb_->currentRow() + 1 : 1));
    form_.caseType = Checked(caseType_);
    form_.passive = Checked(passive_);
    form_.pastForms = Checked(past_);
    form_.ingForm = Checked(ing_);
    form_.pronunciation = Checked(sound_);
    // The fields keep their text while hidden, so it is dropped here unless the past is irregular;
    // otherwise old entries would be saved with a regular verb.
    form_.past = form_.pastForms == 2 ? Sjis(pastForm_) : std::string();
    form_.pastParticiple = form_.pastForms == 2 ? Sjis(participle_) : std::string();
  }

 private:
  // The choices follow the type the headword's ending gives; a new type resets the choice.
  void FollowHeadword(int current = 0) {
    const int derived = ConjugationTypeOf(Sjis(japanese_));
    // While typing leaves the derived type as it was, the list is not rebuilt and the user's
    // choice survives.
    if (derived == derived_) return;
    derived_ = derived;
    choices_ = ConjugationChoices(derived);
    conjugation_->clear();
    for (int t : choices_) conjugation_->addItem(QString::fromStdString(ConjugationName(t)));
    const int pre = PreselectedChoice(choices_, current);
    // A negative result leaves no row chosen, and ChosenType then reports 0.
    if (pre >= 0) conjugation_->setCurrentRow(pre);
  }
  void FollowPast() {
    // 2 is the third button, 不規則. The captions are hidden together with their fields.
    const bool irregular = Checked(past_) == 2;
    for (QWidget* w : {static_cast<QWidget*>(pastForm_), static_cast<QWidget*>(participle_),
                       static_cast<QWidget*>(pastCaption_), static_cast<QWidget*>(participleCaption_)})
      w->setVisible(irregular);
  }

  QLineEdit* japanese_;
  QLineEdit* english_;
  QLineEdit* modifier_;
  QLineEdit* pastForm_;
  QLineEdit* participle_;
  QLabel* pastCaption_;
  QLabel* participleCaption_;
  QListWidget* mainVerb_;
  QListWidget* conjugation_;
  QButtonGroup* caseType_;
  QButtonGroup* passive_;
  QButtonGroup* past_;
  QButtonGroup* ing_;
  QButtonGroup* sound_;
  std::vector<int> choices_;
  // The type the rows were last built for; -1 stands for none, so the next FollowHeadword fills
  // the list.
  int derived_ = -1;
};

}  // namespace

// The dialog classes are local to this file, so callers create them through these functions. With
// a null parent the caller has to delete the result.
WordFormDialog* MakeNounDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                               QWidget* parent) {
  return new NounDialog(form, session, registrar, parent);
}

WordFormDialog* MakeVerbDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                               QWidget* parent) {
  return new VerbDialog(form, session, registrar, parent);
}

}  // namespace classic
