// The dialogs of adjectives and adjectival nouns, adverbs (also an adjective's continuative
// form), determiners, sentence-initial conjunctions and prefixes, and counters.
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "classic/analyzer/editor/windows/adverb_position_strip.h"
#include "classic/analyzer/editor/windows/word_form_dialog.h"

namespace classic {

namespace ui = platform::ui;

namespace {

QString Utf8Text(const char* utf8) { return QString::fromUtf8(utf8); }

// One dialog for the classes that share its shape; the parts a class lacks stay out.
class OtherWordDialog final : public WordFormDialog {
 public:
  // Builds the widgets that the entry's class needs, without values: Fill runs later, from
  // OnInitDialog. The order matters: every row goes into grid_ with the running row number, Finish
  // then adds the explanation box and buttons, and the followers are connected last.
  OtherWordDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar, QWidget* parent)
      : WordFormDialog(form, session, registrar, parent), class_(form.wordClass) {
    const int continuativeOf = session.state.continuativeOf;
    setWindowTitle(Utf8Text(Title(continuativeOf)));
    // The limit counts Shift-JIS bytes, not characters, so 40 leaves room for twenty double-byte
    // characters.
    japanese_ = AddEdit(body_, 1050, 40, true);
    english_ = AddEdit(body_, 1051, 47, false);
    int row = 0;
    grid_->addWidget(new QLabel(Utf8Text("日本語"), body_), row, 0);
    grid_->addWidget(japanese_, row++, 1);
    grid_->addWidget(new QLabel(Utf8Text("英語"), body_), row, 0);
    grid_->addWidget(english_, row++, 1);
    const bool comparable = Comparable();
    if (comparable) {
      comparative_ = AddEdit(body_, 1052, 50, false);
      superlative_ = AddEdit(body_, 1053, 50, false);
      comparativeCaption_ = new QLabel(Utf8Text("比較級"), body_);
      superlativeCaption_ = new QLabel(Utf8Text("最上級"), body_);
      grid_->addWidget(comparativeCaption_, row, 0);
      grid_->addWidget(comparative_, row++, 1);
      grid_->addWidget(superlativeCaption_, row, 0);
      grid_->addWidget(superlative_, row++, 1);
    }
    // Determiners and adverbs also have a comparison but no continuative field, so this test is
    // narrower than Comparable().
    if (Adjective()) {
      continuative_ = AddEdit(body_, 1054, 47, false);
      grid_->addWidget(new QLabel(Utf8Text("連用形の英訳"), body_), row, 0);
      grid_->addWidget(continuative_, row++, 1);
    }
    auto* groups = new QGridLayout;
    if (Adjective() || class_ == kDeterminer) {
      auto* kind = AddGroup(1502, "意味修飾関係");
      // Radio ids run on from the first one: ten names take 1200 to 1209, the five comparison
      // types 1210 to 1214, and the two sounds 1215 and 1216. What the entry stores is the index
      // within the group, from 0, so the order of the names must stay as it is.
      modification_ = AddRadios(
          kind, 1200,
          {"量", "大小長短", "形状", "年齢", "温度", "色", "材質", "動詞分詞形", "固有形容詞", "その他"}, 2);
      auto* compare = AddGroup(1503, "比較級、最上級のタイプ");
      comparison_ = AddRadios(compare, 1210, {"規則", "子音重ね", "more, most", "不規則", "比較性なし"});
      auto* sound = AddGroup(1504, "先頭の発音");
      sound_ = AddRadios(sound, 1215, {"子音", "母音"});
      groups->addWidget(kind, 0, 0, 2, 1);
      groups->addWidget(compare, 0, 1);
      groups->addWidget(sound, 1, 1);
    } else if (class_ == kAdverb) {
      auto* position = AddGroup(1502, "修飾の仕方");
      auto* strip = new AdverbPositionStrip(position);
      (new QVBoxLayout(position))->addWidget(strip);
      // The strip makes its own radio buttons. Keeping its group here lets Fill and Read treat it
      // like the groups from AddRadios.
      position_ = strip->Buttons();
      auto* compare = AddGroup(1503, "比較級、最上級のタイプ");
      // The ids differ from the adjective's (1200 here, 1210 there) but the indices are the same,
      // so 3 means irregular in both and FollowComparison serves both.
      comparison_ = AddRadios(compare, 1200, {"規則", "子音重ね", "more, most", "不規則", "比較性なし"});
      auto* sound = AddGroup(1504, "先頭の発音");
      sound_ = AddRadios(sound, 1205, {"子音", "母音"});
      groups->addWidget(position, 0, 0, 1, 2);
      groups->addWidget(compare, 1, 0);
      groups->addWidget(sound, 1, 1);
    } else if (class_ == kCounter) {
      auto* article = AddGroup(1502, "英訳の冠詞");
      article_ = AddRadios(article, 1200, {"制限なし", "the", "a", "つけない"});
      auto* number = AddGroup(1503, "可算／不可算");
      number_ = AddRadios(number, 1204, {"可算", "不可算"});
      auto* pluralType = AddGroup(1504, "複数形のタイプ");
      pluralType_ = AddRadios(pluralType, 1206, {"規則", "不規則"});
      auto* sound = AddGroup(1505, "先頭の発音");
      sound_ = AddRadios(sound, 1208, {"子音", "母音"});
      groups->addWidget(article, 0, 0, 2, 1);
      groups->addWidget(number, 0, 1);
      groups->addWidget(pluralType, 1, 1);
      groups->addWidget(sound, 0, 2);
      // Id 1052 is also the comparative's, which a counter never has, so the two cannot meet in
      // one dialog. The field enters the grid further down, once the row below the groups is
      // known.
      plural_ = AddEdit(body_, 1052, 50, false);
      pluralCaption_ = new QLabel(Utf8Text("複数形"), body_);
      // Whether the plural shows depends on both groups, so a click in either one runs the same
      // update.
      connect(number_, &QButtonGroup::idClicked, this, [this] { FollowCountability(); });
      connect(pluralType_, &QButtonGroup::idClicked, this, [this] { FollowCountability(); });
    } else {
      auto* sound = AddGroup(1502, "先頭の発音");
      sound_ = AddRadios(sound, 1200, {"子音", "母音"});
      groups->addWidget(sound, 0, 0);
    }
    grid_->addLayout(groups, row++, 0, 1, 2);
    // Placed after the groups have taken their row, so the irregular plural appears beneath the
    // choices that reveal it.
    if (plural_) {
      grid_->addWidget(pluralCaption_, row, 0);
      grid_->addWidget(plural_, row++, 1);
    }
    Finish();
    // The variant matters just for texts that name one; adverbs, determiners and counters pass the
    // adjective's as well.
    SetExplanations(Explanations(), class_ == kAdjectivalNoun ? "形容動詞" : "形容詞");
    // As the continuative form of another word, the entry arrives with its Japanese and English
    // settled, so both fields are locked. Read still takes their text, because a disabled field
    // keeps its contents.
    if (continuativeOf) {
      Suppress(1050);
      Suppress(1051);
      japanese_->setEnabled(false);
      english_->setEnabled(false);
    }
    // Connected before Fill runs, so loading the English already sets the sound once; Fill puts
    // the stored sound back afterwards.
    FollowFirstSound(english_, sound_);
    if (comparison_) connect(comparison_, &QButtonGroup::idClicked, this, [this] { FollowComparison(); });
  }

 protected:
  void Fill() override {
    SetSjis(japanese_, form_.headword);
    SetSjis(english_, form_.english);
    // comparative_ and comparison_ are created for the same classes, so testing one covers the
    // other.
    if (comparative_) {
      SetSjis(comparative_, form_.comparative);
      SetSjis(superlative_, form_.superlative);
      Check(comparison_, form_.comparison);
    }
    if (continuative_) SetSjis(continuative_, form_.adverbForm);
    if (modification_) Check(modification_, form_.semanticCategory);
    if (position_) Check(position_, form_.deepCase);
    if (article_) {
      Check(article_, form_.article);
      // The group has two buttons, 0 and 1. A larger stored value, say 2, has no button of its own
      // and is shown as uncountable.
      Check(number_, std::min(form_.numberType, 1));
      Check(pluralType_, form_.plural);
      SetSjis(plural_, form_.pluralText);
      // Checking a button from code does not emit idClicked, so the update has to be called by
      // hand here.
      FollowCountability();
    }
    // Must come after the English is set: that text change picks a sound from the first letter,
    // and the stored choice has to win over the guess.
    Check(sound_, form_.pronunciation);
    FollowComparison();
    japanese_->setFocus();
  }
  // Writes the widgets back to the entry. A group with nothing checked reads as 0, its first
  // choice.
  void Read() override {
    form_.headword = Sjis(japanese_);
    form_.english = Sjis(english_);
    if (comparison_) form_.comparison = Checked(comparison_);
    if (comparative_) {
      // Hidden fields keep what was typed. If "better" was entered under irregular and the type
      // then changed to regular, the entry gets empty texts, not the leftover.
      const bool irregular = form_.comparison == 3;
      form_.comparative = irregular ? Sjis(comparative_) : std::string();
      form_.superlative = irregular ? Sjis(superlative_) : std::string();
    }
    if (continuative_) form_.adverbForm = Sjis(continuative_);
    if (modification_) form_.semanticCategory = Checked(modification_);
    if (position_) form_.deepCase = Checked(position_);
    if (article_) {
      form_.article = Checked(article_);
      form_.numberType = Checked(number_);
      form_.plural = Checked(pluralType_);
      // The plural text counts under the same condition that shows the field: countable (0) and
      // irregular (1).
      form_.pluralText = form_.numberType == 0 && form_.plural == 1 ? Sjis(plural_) : std::string();
    }
    form_.pronunciation = Checked(sound_);
  }

 private:
  bool Adjective() const { return class_ == kAdjective || class_ == kAdjectivalNoun; }
  bool Comparable() const { return Adjective() || class_ == kAdverb || class_ == kDeterminer; }
  const char* Title(int continuativeOf) const {
    switch (class_) {
      case kAdjective:
        return "ユーザー単語辞書（形容詞）";
      case kAdjectivalNoun:
        return "ユーザー辞書（形容動詞）";
      case kAdverb:
        if (continuativeOf == kAdjective) return "ユーザー辞書（形容詞連用形）";
        if (continuativeOf == kAdjectivalNoun) return "ユーザー辞書（形容動詞連用形）";
        return "ユーザー単語辞書（副詞）";
      case kDeterminer:
        return "ユーザー単語辞書（連体詞）";
      case kPrefix:
        return "ユーザー辞書（接頭辞）";
      case kCounter:
        return "ユーザー単語辞書（助数詞）";
      // WordFormDialog::Make sends every class that is not a noun or verb here, so whatever has no
      // case above gets the conjunction title.
      default:
        return "ユーザー単語辞書（文頭接続詞）";
    }
  }
  const std::vector<Explanation>& Explanations() const {
    if (Adjective()) return AdjectiveExplanations();
    if (class_ == kAdverb) return AdverbExplanations();
    if (class_ == kDeterminer) return DeterminerExplanations();
    if (class_ == kCounter) return CounterExplanations();
    // Prefixes have no texts of their own and share those of the conjunctions.
    return ConjunctionExplanations();
  }
  // The comparative and superlative show only for an irregular comparison.
  void FollowComparison() {
    // Fill calls this for every class, including those without comparison fields.
    if (!comparative_) return;
    const bool irregular = Checked(comparison_) == 3;
    for (QWidget* w :
         {static_cast<QWidget*>(comparative_), static_cast<QWidget*>(superlative_),
          static_cast<QWidget*>(comparativeCaption_), static_cast<QWidget*>(superlativeCaption_)})
      w->setVisible(irregular);
  }
  void FollowCountability() {
    const bool countable = Checked(number_) == 0;
    // Disabling leaves the chosen plural type checked, so going back to countable brings back the
    // earlier choice and, if it was irregular, the plural field.
    for (QAbstractButton* b : pluralType_->buttons()) b->setEnabled(countable);
    const bool shown = countable && Checked(pluralType_) == 1;
    plural_->setVisible(shown);
    pluralCaption_->setVisible(shown);
  }

  int class_;
  QLineEdit* japanese_;
  QLineEdit* english_;
  // From here on a null pointer means that the class lacks the part; Fill, Read and the followers
  // test for it. japanese_ and english_ above need no default because the constructor always
  // creates them.
  QLineEdit* comparative_ = nullptr;
  QLineEdit* superlative_ = nullptr;
  QLabel* comparativeCaption_ = nullptr;
  QLabel* superlativeCaption_ = nullptr;
  QLineEdit* continuative_ = nullptr;
  QLineEdit* plural_ = nullptr;
  QLabel* pluralCaption_ = nullptr;
  QButtonGroup* modification_ = nullptr;
  QButtonGroup* comparison_ = nullptr;
  QButtonGroup* position_ = nullptr;
  QButtonGroup* article_ = nullptr;
  QButtonGroup* number_ = nullptr;
  QButtonGroup* pluralType_ = nullptr;
  QButtonGroup* sound_ = nullptr;
};

}  // namespace

WordFormDialog* MakeOtherDialog(WordEntry& form, RegistrationSession& session, WordRegistrar* registrar,
                                QWidget* parent) {
  return new OtherWordDialog(form, session, registrar, parent);
}

}  // namespace classic
