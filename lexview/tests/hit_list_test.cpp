// The hit list over dictionaries of the test's own: dispatch by direction, columns kept per
// direction, rows and labels, the detail texts, the speech text, the menu items and the sort.
#include "lexview/hit_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "lexview/ej_dictionary.h"
#include "lexview/tests/fake_dictionaries.h"
#include "platform/com/apartment.h"

namespace lexview::testing {
namespace {

// Stands in for the window around the list. The fields widths, detailPane and maxCount are inputs
// a test sets; the others collect what the list reported, so a test can check both the values and
// their order.
class RecordingHost final : public HitListHost {
 public:
  std::vector<int> ShownColumnWidths() const override { return widths; }
  void ColumnsChanged() override { ++columnChanges; }
  // Only notes the request. No detail text is built until the test itself calls ShowDetail with
  // the same kind and row.
  void PostDetail(DetailKind kind, int row) override { posted.push_back({kind, row}); }
  bool HasDetailPane() const override { return detailPane; }
  void SetDetailText(const std::string& text) override { detail = text; }
  void AddToHistory(const std::string& word) override { history.push_back(word); }
  int MaxCount() const override { return maxCount; }
  void Beep() override { ++beeps; }

  std::vector<int> widths;
  int columnChanges = 0;
  std::vector<std::pair<DetailKind, int>> posted;
  bool detailPane = true;
  std::string detail;
  std::vector<std::string> history;
  int maxCount = 40;
  int beeps = 0;
};

// "go" and "walk" are the translations of 行く in JeEntries, so its J-to-E detail finds an entry for
// both. "way" has none here, which gives the detail text for a missing entry.
std::vector<EjHit> EjEntries() {
  return {
      {"run", 0, "/d/System.VLZs", "run: " + J("走る") + "\r\n"},
      {"run", 1, "/d/User.VLZu", "run: " + J("運営する") + "\r\n"},
      {"runner", 0, "/d/System.VLZs", "runner: " + J("走者") + "\r\n"},
      {"go", 0, "/d/System.VLZs", "go: " + J("行く") + "\r\n"},
      {"walk", 3, "C:\\dic\\Medical.term.VLZo", "walk: " + J("歩く") + "\r\n"},
  };
}

// Byte 0x01 ends each translation. All three headwords start with 行, so one lookup of that
// character yields three rows.
std::vector<JeEntry> JeEntries() {
  return {
      {J("行く"), J("基本辞書"), J("動詞"), "go\x01walk \x01"},
      {J("行く手"), J("ユーザ辞書"), J("名詞"), "way\x01"},
      {J("行方"), J("/opt/law.sdc"), J("名詞"), "whereabouts"},  // no final separator
  };
}

class HitListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::com::SUCCEEDED(platform::com::CoInitialize(nullptr)));
    // The dictionary owns the fake that this factory hands over. velza is a plain pointer for
    // reading the recorded searches and must not be used once ej is reset.
    ej = std::make_unique<CEJDictionary>([this] {
      auto f = std::make_unique<FakeVelza>(EjEntries());
      velza = f.get();
      return f;
    });
    ASSERT_EQ(ej->Initialize(), 1);
    je = std::make_unique<FakeTirun>(JeEntries());
    list.SetDictionaries(ej.get(), je.get());
  }
  void TearDown() override {
    // The dictionaries go before CoUninitialize, because COM objects have to be released while the
    // apartment still exists.
    ej.reset();
    je.reset();
    platform::com::CoUninitialize();
  }

  RecordingHost host;
  // Built over host, so it must stay declared after it: members are initialised in the order of
  // declaration.
  HitList list{host};
  std::unique_ptr<CEJDictionary> ej;
  std::unique_ptr<FakeTirun> je;
  FakeVelza* velza = nullptr;
};

TEST_F(HitListTest, EnglishListsPrefixHitsWithTheirDictionaries) {
  EXPECT_EQ(list.Mode(), kModeNone);  // both directions: no columns until the first lookup
  EXPECT_TRUE(list.Columns().empty());
  host.maxCount = 7;
  ASSERT_EQ(list.Lookup("run"), 1);
  EXPECT_EQ(list.Mode(), kModeEtoJ);
  ASSERT_EQ(list.Columns().size(), 2u);
  EXPECT_EQ(U(list.Columns()[1].text), "辞書名");
  EXPECT_EQ(velza->searches.back(), (std::pair<std::string, int>{"run", 1}));
  // "run" matches both "run" entries and "runner"; "go" and "walk" stay out.
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_EQ(U(list.Rows()[0][1]), "英和基本辞書");
  EXPECT_EQ(U(list.Rows()[1][1]), "英和ユーザ辞書");
  EXPECT_EQ(list.Rows()[2][0], "runner");
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(host.posted.back(), (std::pair<DetailKind, int>{DetailKind::kEtoJ, 0}));
  EXPECT_EQ(host.history, std::vector<std::string>{"run"});
  // Both "run" entries, each under its label; "runner" alone.
  list.ShowDetail(DetailKind::kEtoJ, 0);
  EXPECT_EQ(U(host.detail), "英和基本辞書\r\nrun: 走る\r\n英和ユーザ辞書\r\nrun: 運営する\r\n");
  list.ShowDetail(DetailKind::kEtoJ, 2);
  EXPECT_EQ(U(host.detail), "英和基本辞書\r\nrunner: 走者\r\n");
}

TEST_F(HitListTest, ATechnicalDictionaryIsLabelledByItsFileTitle) {
  ASSERT_EQ(list.Lookup("walk"), 1);
  EXPECT_EQ(list.Rows()[0][1], "Medical");
  // The title ends at the first dot, not the last: "Law.v2.VLZo" gives "Law", not "Law.v2".
  EXPECT_EQ(DictionaryFileTitle("/home/u/dic/Law.v2.VLZo"), "Law");
  // A byte-wise search for the last backslash would stop inside 表 and leave only ".sdc", so the
  // path has to be walked by whole characters.
  EXPECT_EQ(DictionaryFileTitle(J("C:\\辞書\\表.sdc")), J("表"));  // 表 ends in byte 0x5C
}

TEST_F(HitListTest, NoHitSaysSoAndKeepsTheHistory) {
  EXPECT_EQ(list.Lookup("zzz"), 0);
  EXPECT_TRUE(list.Rows().empty());
  // With no hit the text goes to the detail pane at once instead of being posted, and its wording
  // names the direction that was searched.
  EXPECT_EQ(U(host.detail), "zzz\r\n    《英和辞書にありません》\r\n\r\n");
  EXPECT_EQ(list.Lookup(J("存在しない")), 0);
  EXPECT_EQ(U(host.detail), "存在しない\r\n    《和英辞書にありません》\r\n\r\n");
  EXPECT_TRUE(host.history.empty());
  // The empty word empties the list and succeeds without asking anyone.
  const size_t searches = velza->searches.size();
  EXPECT_EQ(list.Lookup(""), 1);
  EXPECT_EQ(velza->searches.size(), searches);
  EXPECT_TRUE(host.history.empty());
}

TEST_F(HitListTest, JapaneseListsEntriesWithConvertedTranslations) {
  ASSERT_EQ(list.Lookup(J("行")), 1);
  EXPECT_EQ(list.Mode(), kModeJtoE);
  EXPECT_EQ(je->asked.back().second, 1);
  ASSERT_EQ(list.Rows().size(), 3u);
  // An entry holds headword, dictionary, word class and translations, but the row has the word
  // class in column 1, the translations in column 2 and the dictionary label in column 3.
  EXPECT_EQ(U(list.Rows()[0][2]), "go、walk、");  // the blank before a separator goes
  EXPECT_EQ(U(list.Rows()[0][3]), "和英基本辞書");
  EXPECT_EQ(U(list.Rows()[1][3]), "和英ユーザ辞書");
  // The two named dictionaries get 和英 in front; one given as a path shows its file title followed
  // by 辞書.
  EXPECT_EQ(U(list.Rows()[2][3]), "law辞書");
  EXPECT_EQ(host.posted.back(), (std::pair<DetailKind, int>{DetailKind::kJtoE, 0}));
  // The header without the last "、", then each translation's E-to-J entries.
  list.ShowDetail(DetailKind::kJtoE, 0);
  EXPECT_EQ(U(host.detail),
            "和英基本辞書\r\n行く【動詞】\r\n    go、walk\r\n\r\n"
            "英和基本辞書\r\ngo: 行く\r\nMedical\r\nwalk: 歩く\r\n");
  // A translation with no E-to-J entry says so.
  list.ShowDetail(DetailKind::kJtoE, 1);
  EXPECT_EQ(U(host.detail),
            "和英ユーザ辞書\r\n行く手【名詞】\r\n    way\r\n\r\nway\r\n    《英和辞書にありません》\r\n\r\n");
  // Without a final "、" the last text is no item: nothing is looked up, nothing offered.
  list.ShowDetail(DetailKind::kJtoE, 2);
  EXPECT_EQ(U(host.detail), "law辞書\r\n行方【名詞】\r\n    whereabouts\r\n\r\n");
  EXPECT_EQ(list.MenuItems(2), std::vector<std::string>{J("行方")});
}

TEST_F(HitListTest, ColumnWidthsSurviveAChangeOfDirection) {
  ASSERT_EQ(list.Lookup("run"), 1);
  // These are the widths on screen while the E-to-J columns show. The next lookup changes
  // direction, and they have to be taken over before the columns are replaced.
  host.widths = {150, 80};
  ASSERT_EQ(list.Lookup(J("行")), 1);
  // No J-to-E widths have been kept yet, so this is the column's starting width.
  EXPECT_EQ(list.Columns()[2].width, 200);
  host.widths = {90, 61, 250, 70};
  ASSERT_EQ(list.Lookup("go"), 1);
  EXPECT_EQ(list.Columns()[0].width, 150);
  EXPECT_EQ(list.Columns()[1].width, 80);
  ASSERT_EQ(list.Lookup(J("行")), 1);
  EXPECT_EQ(list.Columns()[2].width, 250);
}

TEST_F(HitListTest, AMissingDirectionDoesNothing) {
  HitList only(host);
  only.SetDictionaries(nullptr, je.get());
  EXPECT_EQ(only.Mode(), kModeJtoE);  // one direction: its columns at once
  EXPECT_EQ(only.Columns().size(), 4u);
  // The lookup fails before anything changes: the J-to-E mode and columns stay.
  EXPECT_EQ(only.Lookup("run"), 0);
  EXPECT_EQ(only.Mode(), kModeJtoE);
  // The host is shared by every list in this test, so the text is emptied to make sure the next
  // check sees only what this lookup writes.
  host.detail.clear();
  EXPECT_EQ(only.Lookup(J("存在しない")), 0);
  EXPECT_TRUE(host.detail.empty());  // no detail pane without the E-to-J dictionaries
  ASSERT_EQ(only.Lookup(J("行")), 1);
  only.ShowDetail(DetailKind::kJtoE, 0);
  // detailPane is still true, so it is the absent E-to-J dictionary, not the host, that keeps the
  // text back, even for a row that was found.
  EXPECT_TRUE(host.detail.empty());
  HitList english(host);
  english.SetDictionaries(ej.get(), nullptr);
  EXPECT_EQ(english.Mode(), kModeEtoJ);
  EXPECT_EQ(english.Lookup(J("行")), 0);
  english.DropDictionaries();
  EXPECT_EQ(english.Lookup("run"), 0);
}

TEST_F(HitListTest, SpeechTextAndMenuItems) {
  EXPECT_EQ(list.SpeechText(), "");
  ASSERT_EQ(list.Lookup("run"), 1);
  list.Select(2);
  EXPECT_EQ(list.SpeechText(), "runner");
  EXPECT_EQ(list.MenuItems(2), std::vector<std::string>{"runner"});
  ASSERT_EQ(list.Lookup(J("行")), 1);
  // The new lookup selects row 0 again although row 2 was selected before. Each "、" of the
  // translations is spoken as a plain comma.
  EXPECT_EQ(list.SpeechText(), "go,walk,");
  EXPECT_EQ(list.MenuItems(0), (std::vector<std::string>{J("行く"), "go", "walk"}));
  list.Select(-1);
  EXPECT_EQ(list.SpeechText(), "");
}

TEST_F(HitListTest, AMenuOffersAtMostSixtyNineTranslations) {
  std::string english;
  // t0 to t79 come to 390 bytes once converted (10 of 4 bytes, 70 of 5), far below the 2047-byte
  // limit on translations, so only the menu's own limit can cut them.
  for (int i = 0; i < 80; ++i) english += "t" + std::to_string(i) + "\x01";
  FakeTirun many({{J("多"), J("基本辞書"), J("名詞"), english}});
  HitList l(host);
  l.SetDictionaries(nullptr, &many);
  ASSERT_EQ(l.Lookup(J("多")), 1);
  const auto items = l.MenuItems(0);
  // The headword takes the first place and 69 translations follow; counted from t0, the last is
  // t68.
  ASSERT_EQ(items.size(), 70u);
  EXPECT_EQ(items[0], J("多"));
  EXPECT_EQ(items[69], "t68");
}

// The word class column carries the test's sort keys. Upper-cased they are B, APPLE and APPLE, so
// the two equal ones need a second comparison to get a fixed order.
TEST_F(HitListTest, SortsByColumnExceptTheTranslations) {
  FakeTirun words({{J("ア"), J("基本辞書"), "b", "x\x01"},
                   {J("ア"), J("基本辞書"), "Apple", "y\x01"},
                   {J("ア"), J("基本辞書"), "apple", "z\x01"}});
  HitList l(host);
  l.SetDictionaries(nullptr, &words);
  ASSERT_EQ(l.Lookup(J("ア")), 1);
  l.Select(0);
  ASSERT_TRUE(l.SortBy(1));
  EXPECT_EQ(l.Rows()[0][1], "apple");  // equal upper-cased: reverse byte order
  EXPECT_EQ(l.Rows()[1][1], "Apple");
  EXPECT_EQ(l.Rows()[2][1], "b");
  // Row 0 was selected and held "b", which sorting moved to index 2.
  EXPECT_EQ(l.Selected(), 2);  // the selection stays on its row
  EXPECT_FALSE(l.SortBy(2));
  EXPECT_EQ(host.beeps, 1);
  ASSERT_EQ(list.Lookup("run"), 1);
  // E-to-J has only columns 0 and 1, so column 2 is refused here as well, again with a beep.
  EXPECT_FALSE(list.SortBy(2));
  EXPECT_EQ(host.beeps, 2);
  EXPECT_TRUE(list.SortBy(0));
}

TEST(HitTexts, TranslationsAndItems) {
  // The literal is split because "b" is a hexadecimal digit: written in one piece, \x01b would be
  // read as a single escape.
  EXPECT_EQ(U(ConvertTranslations("a \x01"
                                  "b\x01")),
            "a、b、");
  EXPECT_EQ(ConvertTranslations(std::string(3000, 'x')).size(), 2047u);
  // An item counts only when a "、" ends it, so "walk" is dropped. This is why an entry without a
  // final separator offers no translation.
  EXPECT_EQ(SplitTranslationItems(J("go、walk")), std::vector<std::string>{"go"});
  EXPECT_EQ(SplitTranslationItems(J("、a、")), (std::vector<std::string>{"", "a"}));
  EXPECT_EQ(U(WithoutTrailingComma(J("go、walk、"))), "go、walk");
  EXPECT_EQ(WithoutTrailingComma("go"), "go");
  // A double-byte character whose trail byte is a letter stays as it is.
  EXPECT_EQ(UpperCaseSingleBytes(J("ア") + "ab"), J("ア") + "AB");
  // The two bytes are ヂ. Raising the trail byte 0x61 to 0x41 would turn it into ア.
  EXPECT_EQ(UpperCaseSingleBytes("\x83\x61"), "\x83\x61");
}

TEST(HitTexts, ShortensAtACharacterBoundary) {
  // The caller supplies the measure; here a text is as wide as its byte count.
  const auto bytes = [](const std::string& t) { return static_cast<int>(t.size()); };
  EXPECT_EQ(ShortenToFit("abc", 3, bytes), "abc");
  // Six bytes exceed 5, and the dots take 3 of those, which leaves 2 for "ab".
  EXPECT_EQ(ShortenToFit("abcdef", 5, bytes), "ab...");
  // Never half of a double-byte character.
  EXPECT_EQ(U(ShortenToFit(J("あいう"), 6, bytes)), "あいう");
  // Again 2 bytes are left, just enough for one double-byte character.
  EXPECT_EQ(U(ShortenToFit(J("あいう"), 5, bytes)), "あ...");
  // The dots stay whole even when they alone are wider than the limit.
  EXPECT_EQ(ShortenToFit("abcdef", 1, bytes), "...");
}

TEST(EjDictionary, FailuresAndALongEntry) {
  ASSERT_TRUE(platform::com::SUCCEEDED(platform::com::CoInitialize(nullptr)));
  {
    // Both dictionaries live in this inner block so that they are destroyed before CoUninitialize.
    CEJDictionary broken([] { return std::make_unique<FakeVelza>(EjEntries(), true); });
    EXPECT_EQ(broken.Initialize(), 0);
    EXPECT_FALSE(broken.HasDictionary());
    std::string out;
    // After a failed Initialize the calls still answer: a search finds nothing, and the reading
    // calls return -1.
    EXPECT_EQ(broken.Search("run", 10, 1), 0);
    EXPECT_EQ(broken.NextHit(out), -1);
    EXPECT_EQ(broken.PositionAt("run", 10), -1);
    EXPECT_EQ(broken.NextDetail("run", out, 100), -1);
    EXPECT_EQ(broken.GetDictionaryName(0, out, 10), 0);
    // A detail longer than the buffer is cut so that label, line break and detail fit.
    CEJDictionary ej([] {
      return std::make_unique<FakeVelza>(
          std::vector<EjHit>{{"long", 0, "/d/S.VLZs", std::string(40000, 'x')}});
    });
    ASSERT_EQ(ej.Initialize(), 1);
    ASSERT_EQ(ej.PositionAt("long", 40), 1);  // not cached: a whole-word search
    ASSERT_EQ(ej.NextDetail("long", out, kDetailLimit), 0);
    EXPECT_EQ(out.size(), kDetailLimit);
    // Six double-byte characters and the line break make 14 bytes; the "x" run fills the rest up
    // to the limit.
    EXPECT_EQ(U(out.substr(0, 14)), "英和基本辞書\r\n");
    // The word has one entry, and the call before used it up.
    EXPECT_EQ(ej.NextDetail("long", out, kDetailLimit), -1);
    ej.Terminate();
    EXPECT_FALSE(ej.HasDictionary());
  }
  platform::com::CoUninitialize();
}

}  // namespace
}  // namespace lexview::testing
