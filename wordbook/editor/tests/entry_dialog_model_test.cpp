// The entry dialog's model: the fields a kind shows, the kind change, the candidates of the
// Japanese past with their placeholders, the form button and the checks before it closes.
#include "wordbook/editor/entry_dialog_model.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "wordbook/entry_group.h"

namespace wordbook {
namespace {

// The model's texts are code page 932 and the literals here UTF-8, so texts are converted before
// they are compared.
std::string U(const std::string& cp932) { return platform::text::Cp932ToUtf8(cp932); }

std::vector<std::string> U(const std::vector<std::string>& cp932) {
  std::vector<std::string> out;
  for (const std::string& t : cp932) out.push_back(U(t));
  return out;
}

// Takes the place of the message box: it records each text, as UTF-8, with its type and replies
// with `answer`, which is 6 (IDYES) unless a test changes it. The callback from Box() captures
// `this`, so the Boxes object must outlive it.
struct Boxes {
  std::vector<std::pair<std::string, uint32_t>> shown;
  int answer = 6;
  EntryDialogModel::MessageBox Box() {
    return [this](const std::string& text, uint32_t type) {
      shown.emplace_back(U(text), type);
      return answer;
    };
  }
};

// Positions and stored values are different numberings: position 0 is kind 3, the noun. In the
// verb list 自・他動詞 stands first but is verb type 2, followed by 他動詞 as 0 and 自動詞 as 1.
TEST(EntryDialogModel, ListPositionsMapToKindsAndEndingCategories) {
  const int kinds[] = {3, 4, 1, 2, 6, 5, 7};
  for (int p = 0; p < 7; ++p) {
    EXPECT_EQ(KindOfPosition(p), kinds[p]);
    EXPECT_EQ(PositionOfKind(kinds[p]), p);
  }
  EXPECT_EQ(PositionOfKind(0), -1);
  EXPECT_EQ(VerbTypeOfPosition(0), 2);
  EXPECT_EQ(VerbTypeOfPosition(1), 0);
  EXPECT_EQ(VerbTypeOfPosition(2), 1);
  // The preposition type splits kind 6 into categories 5 and 6. Kind 7 shares category 0 with kind
  // 1, and the unlisted kinds 0 and 9 take the noun's category 2.
  const struct {
    int kind, prepositionType, category;
  } categories[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 0, 3}, {5, 0, 4},
                    {6, 0, 5}, {6, 1, 6}, {7, 0, 0}, {0, 0, 2}, {9, 0, 2}};
  for (const auto& c : categories)
    EXPECT_EQ(EndingCategoryOf(c.kind, c.prepositionType), c.category) << c.kind << "/" << c.prepositionType;
  EXPECT_EQ(U(KindListTexts()),
            (std::vector<std::string>{"名詞", "動詞", "形容詞", "副詞", "前置詞", "接続詞", "前置詞句"}));
  EXPECT_EQ(U(ParticleTexts()).front(), "を");
  EXPECT_EQ(ParticleTexts().size(), 10u);
}

// An unmatched text selects index 1, not 0, and a list with fewer than two items selects nothing,
// so callers must be ready for -1.
TEST(EntryDialogModel, TheComboRuleTakesTheEqualItemElseTheSecond) {
  const std::vector<std::string> items = {"a", "b", "c"};
  EXPECT_EQ(SelectTextIndex(items, "c"), 2);
  EXPECT_EQ(SelectTextIndex(items, "z"), 1);
  EXPECT_EQ(SelectTextIndex({"a"}, "z"), -1);
  EXPECT_EQ(SelectTextIndex({}, "z"), -1);
}

// Rows are keyed by list position, not by kind. An empty past label stands for a hidden field, so
// that one value checks both PastVisible and PastLabel; the verb, the adjective and the
// prepositional phrase show it.
TEST(EntryDialogModel, EachKindShowsItsFields) {
  const struct {
    int position;
    std::vector<bool> forms;
    std::vector<std::string> labels;
    size_t subKinds;
    std::string pastLabel;
    bool particle;
  } cases[] = {
      {0, {true, false, false, false}, {"複数形", "", "", ""}, 0, "", false},
      {1, {true, true, true, true}, {"過去形", "過去分詞形", "三単現", "～ｉｎｇ形"}, 3, "過去形", true},
      {2, {false, false, false, false}, {"", "", "", ""}, 0, "活用形", false},
      {3, {false, false, false, false}, {"", "", "", ""}, 0, "", false},
      {4, {false, false, false, false}, {"", "", "", ""}, 2, "", false},
      {5, {false, false, false, false}, {"", "", "", ""}, 0, "", false},
      {6, {false, false, false, false}, {"", "", "", ""}, 0, "活用形", false},
  };
  for (const auto& c : cases) {
    EntryDialogModel m = EntryDialogModel::ForNew("word");
    m.SelectKind(c.position);
    for (int slot = 1; slot <= 4; ++slot) {
      EXPECT_EQ(m.FormVisible(slot), c.forms[static_cast<size_t>(slot - 1)]) << c.position << " " << slot;
      EXPECT_EQ(U(m.FormLabel(slot)), c.labels[static_cast<size_t>(slot - 1)]) << c.position;
    }
    EXPECT_EQ(m.SubKindItems().size(), c.subKinds) << c.position;
    EXPECT_EQ(m.PastVisible(), !c.pastLabel.empty()) << c.position;
    EXPECT_EQ(U(m.PastLabel()), c.pastLabel) << c.position;
    EXPECT_EQ(m.ParticleVisible(), c.particle) << c.position;
  }
}

// ForNew leaves the Japanese empty, which is why the past list holds the two-blank placeholder and
// is disabled. The form button needs a headword: "apple" enables it, an empty one does not.
TEST(EntryDialogModel, ANewEntryIsANounWithTheWordAndTheFocusOnIt) {
  EntryDialogModel m = EntryDialogModel::ForNew("apple");
  EXPECT_EQ(m.Kind(), 3);
  EXPECT_EQ(m.Headword(), "apple");
  EXPECT_EQ(m.InitialFocus(), entry_control::kHeadword);
  EXPECT_TRUE(m.InflectEnabled());
  EXPECT_EQ(U(m.PastItems()), std::vector<std::string>{"  "});
  EXPECT_FALSE(m.PastEnabled());
  EXPECT_EQ(EntryDialogModel::ForChange(m.BuildRecord()).InitialFocus(), entry_control::kKind);
  EXPECT_FALSE(EntryDialogModel::ForNew("").InflectEnabled());
}

// A word typed only as the plural survives the change of kind: "mice" becomes the headword and all
// four forms are emptied, as slot 1 now stands for the past form.
TEST(EntryDialogModel, AKindChangeMovesTheFirstFormIntoAnEmptyHeadword) {
  EntryDialogModel m = EntryDialogModel::ForNew("");
  m.SetForm(1, "mice");
  m.SelectKind(1);
  EXPECT_EQ(m.Kind(), 4);
  EXPECT_EQ(m.Headword(), "mice");
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(m.Form(slot), "");
  EXPECT_EQ(m.SubKindPosition(), 0);  // 自・他動詞
  EXPECT_TRUE(m.ParticleEnabled());
  m.SelectSubKind(2);  // 自動詞
  EXPECT_FALSE(m.ParticleEnabled());
  // Choosing the kind shown changes nothing.
  m.SetForm(1, "x");
  m.SelectKind(1);
  EXPECT_EQ(m.Form(1), "x");
}

TEST(EntryDialogModel, TheCandidatesFollowTheJapaneseWithTheirPlaceholders) {
  EntryDialogModel m = EntryDialogModel::ForNew("run");
  m.SelectKind(1);  // verb
  // かえる is 帰る or 変える: two pasts to choose from.
  m.SetJapanese(Sjis("かえる"));
  EXPECT_TRUE(m.CandidatesValid());
  EXPECT_TRUE(m.PastEnabled());
  EXPECT_EQ(U(m.PastItems()), (std::vector<std::string>{"かえた", "かえった"}));
  EXPECT_EQ(m.PastSelected(), 0);
  // The choice survives typing that keeps it among the candidates.
  m.SelectPast(1);
  // An edit of the headword updates the candidates too, though the Japanese is the same, so the
  // chosen かえった at index 1 must not fall back to 0.
  m.SetHeadword("return");
  EXPECT_EQ(m.PastSelected(), 1);
  // One past only: nothing to choose.
  m.SetJapanese(Sjis("走る"));
  EXPECT_EQ(U(m.PastItems()), std::vector<std::string>{"自動推定"});
  EXPECT_FALSE(m.PastEnabled());
  m.SetJapanese(Sjis("美しい"));
  EXPECT_FALSE(m.CandidatesValid());
  EXPECT_EQ(U(m.PastItems()), std::vector<std::string>{"不正語尾"});
  m.SetJapanese("");
  EXPECT_EQ(U(m.PastItems()), std::vector<std::string>{"  "});
  // A noun offers no choice.
  EntryDialogModel noun = EntryDialogModel::ForNew("dog");
  noun.SetJapanese(Sjis("犬"));
  EXPECT_EQ(U(noun.PastItems()), std::vector<std::string>{"自動推定"});
}

// Neither stored value is in its list, yet they fall back differently: the past to index 1, by the
// rule of SelectTextIndex, and the particle to index 0. Values that are in their lists are
// selected as stored.
TEST(EntryDialogModel, AStoredPastNoLongerOfferedSelectsTheSecondCandidate) {
  ej::UDEntryGroupInfo_EX r;
  r.kind = 4;
  r.forms = {"return", "returned", "returned", "returns", "returning"};
  r.japanese = Sjis("かえる");
  r.caseFrame = Sjis("なし");
  r.particle = Sjis("ほげ");
  EntryDialogModel m = EntryDialogModel::ForChange(r);
  ASSERT_TRUE(m.CandidatesValid());
  EXPECT_EQ(m.PastSelected(), 1);
  EXPECT_EQ(m.ParticleSelected(), 0);  // a particle not in the list: を
  r.caseFrame = m.PastItems()[0];
  r.particle = Sjis("に");
  EntryDialogModel again = EntryDialogModel::ForChange(r);
  EXPECT_EQ(again.PastSelected(), 0);
  EXPECT_EQ(U(ParticleTexts()[static_cast<size_t>(again.ParticleSelected())]), "に");
}

// The fake inflector appends the code it was given, so each field shows its source. "dog:3" rather
// than "dog:2:3" proves that the second code is applied to the original word, not to the headword
// just replaced. A verb's codes do not follow the slots: slot 2 gets 8, slots 3 and 4 get 6 and 7.
TEST(EntryDialogModel, TheFormButtonFillsTheFormsOfANounAndAVerb) {
  auto inflect = [](const std::string& w, int code) { return w + ":" + std::to_string(code); };
  EntryDialogModel noun = EntryDialogModel::ForNew("dog");
  noun.Inflect(inflect);
  EXPECT_EQ(noun.Headword(), "dog:2");
  EXPECT_EQ(noun.Form(1), "dog:3");
  EntryDialogModel verb = EntryDialogModel::ForNew("go");
  verb.SelectKind(1);
  verb.Inflect(inflect);
  EXPECT_EQ(verb.Headword(), "go:4");
  EXPECT_EQ(verb.Form(1), "go:5");
  EXPECT_EQ(verb.Form(2), "go:8");
  EXPECT_EQ(verb.Form(3), "go:6");
  EXPECT_EQ(verb.Form(4), "go:7");
}

// Each row but the last expects one box and the control that takes the focus. The first three keep
// the dialog open even with answer 6; the phrase check asks a question, and 7 (IDNO) sends the
// focus back to the headword. The last row passes without a box.
TEST(EntryDialogModel, TheChecksKeepTheDialogOpenOnTheFieldConcerned) {
  const struct {
    const char* headword;
    int position;
    const char* japanese;
    int answer;
    std::optional<int> focus;
    std::vector<std::string> boxes;
  } cases[] = {
      {"", 0, "犬", 6, entry_control::kHeadword, {"原型が未入力です。"}},
      {"dog", 0, "", 6, entry_control::kJapanese, {"訳語が未入力です。"}},
      {"run", 1, "美しい", 6, entry_control::kJapanese, {"日本語の語尾が不正です。"}},
      {"big dog",
       6,
       "大きい犬の",
       7,
       entry_control::kHeadword,
       {"前置詞句は前置詞で始まる必要があります。このまま使いますか？"}},
      {"dog", 0, "犬", 6, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    EntryDialogModel m = EntryDialogModel::ForNew(c.headword);
    m.SelectKind(c.position);
    m.SetJapanese(Sjis(c.japanese));
    Boxes boxes;
    boxes.answer = c.answer;
    EXPECT_EQ(m.Accept(boxes.Box()), c.focus) << c.headword;
    std::vector<std::string> texts;
    for (const auto& b : boxes.shown) texts.push_back(b.first);
    EXPECT_EQ(texts, c.boxes) << c.headword;
  }
}

// The loaded record has learned counters 5 and 7, but the accepted one is built from the fields
// and has zeros.
TEST(EntryDialogModel, TheAcceptedRecordHasZeroCountersAndTheChosenFields) {
  ej::UDEntryGroupInfo_EX r;
  r.kind = 4;
  r.verbType = 1;
  r.forms = {"return", "returned", "returned", "returns", "returning"};
  r.japanese = Sjis("かえる");
  r.caseFrame = Sjis("かえった");
  r.particle = Sjis("を");
  r.priority = 2;
  r.learned[0] = {5, 7};
  EntryDialogModel m = EntryDialogModel::ForChange(r);
  EXPECT_FALSE(m.ParticleEnabled());
  // Selecting works although verb type 1 disables the field; index 1 is に, so the result differs
  // from the loaded を.
  m.SelectParticle(1);
  Boxes boxes;
  ASSERT_EQ(m.Accept(boxes.Box()), std::nullopt);
  const ej::UDEntryGroupInfo_EX& e = m.Entry();
  EXPECT_EQ(e.learned[0], (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
  EXPECT_EQ(e.kind, 4);
  EXPECT_EQ(e.verbType, 1);
  EXPECT_EQ(e.forms, r.forms);
  EXPECT_EQ(U(e.particle), "に");  // kept as chosen; storing drops it for an intransitive verb
  EXPECT_EQ(U(e.caseFrame), "かえった");
  EXPECT_EQ(e.priority, 2);
  // A noun keeps only its plural; a preposition its kind.
  EntryDialogModel p = EntryDialogModel::ForNew("on");
  p.SelectKind(4);
  p.SelectSubKind(1);
  p.SetJapanese(Sjis("上に"));
  // BuildRecord needs no Accept before it. Position 1 of the preposition list is stored as type 1.
  EXPECT_EQ(p.BuildRecord().prepositionType, 1);
  EXPECT_EQ(p.BuildRecord().forms[1], "");
}

}  // namespace
}  // namespace wordbook
