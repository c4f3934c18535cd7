// The main view's word links, alternatives, pop-up menus, display settings and clipboard
// exchange, over an engine the test plays and a clipboard of the test's own.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/base/build_line_tests.h"
#include "editor/base/main_translation_view.h"
#include "platform/text/testing/sjis_literal.h"
#include "platform/ui/application.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/status_bar.h"

namespace editor {
namespace {

namespace ui = platform::ui;
namespace desktop = platform::desktop;

// The engine translates "X." into "X訳。"; the word at any offset is the sentence's first word
// in both texts, with the alternatives the test sets.
class LinkEngineView : public BuildLineTests<CTranEditorView, Direction::kEToJ> {
 public:
  explicit LinkEngineView(QWidget* parent = nullptr) { setParent(parent); }
  // Only remembers the sentence and reports it done at once; GetTranslationResult builds the
  // translation from what is kept here.
  int TranslateText(const std::string& text) override {
    last = text;
    return kTranslateDone;
  }
  // Drops the last byte and appends "訳。", so "Dog runs." becomes "Dog runs訳。". That suits only
  // sentences that end in a one-byte mark; a two-byte mark would be cut in half. With nothing
  // kept, the result is false.
  bool GetTranslationResult(std::string& source, std::string& target) override {
    source = last;
    target = last.substr(0, last.size() - 1) + Sjis("訳。");
    translated_ = true;
    return !last.empty();
  }
  // The offset is ignored: the word is whatever precedes the first space. "Dog runs." gives n = 3
  // and the span "Dog", 0, 3. A sentence without a space, or one that starts with a space, has no
  // word. The same span serves for the target because the translation leaves the front of the
  // sentence unchanged.
  bool GetSourceWordPair(int, WordSpan& s, WordSpan& t) override {
    const int n = static_cast<int>(last.find(' '));
    if (n <= 0) return false;
    s = {last.substr(0, static_cast<size_t>(n)), 0, n};
    t = s;
    return true;
  }
  bool GetTargetWordPair(int offset, WordSpan& s, WordSpan& t) override {
    return GetSourceWordPair(offset, s, t);
  }
  // Notes the offset it was asked about, so that a test can check which position the view passes
  // on.
  int GetAlternatives(int offset, std::vector<std::string>& list) override {
    askedOffset = offset;
    list = alternatives;
    return static_cast<int>(list.size());
  }
  // On refusal or an index outside the list, word is left as it was.
  bool ChooseAlternative(const std::vector<std::string>& list, int index, std::string& word) override {
    if (refuse || index < 0 || index >= static_cast<int>(list.size())) return false;
    word = list[static_cast<size_t>(index)];
    return true;
  }
  bool CheckPairIntact(const std::string&, const std::string&) override { return intact; }

  std::string last;
  std::vector<std::string> alternatives;
  int askedOffset = -1;
  // The answer CheckPairIntact gives; setting it to false makes the view see a translated pair as
  // changed since its translation.
  bool intact = true;
  bool refuse = false;
};

using LinkView = CMainTranslationView<LinkEngineView, Direction::kEToJ>;

// A clipboard of blocks, as the desktop's keeps them.
class BlockClipboard : public desktop::Clipboard {
 public:
  // A busy clipboard refuses before anything is cleared, so the earlier content survives. A
  // successful write replaces all formats together, leaving none from the previous copy.
  bool Write(const std::vector<desktop::ClipboardBlock>& blocks) override {
    if (busy) return false;
    content.clear();
    for (const auto& b : blocks) content[b.format] = b.bytes;
    ++writes;
    return true;
  }
  // Plain text ends at its first NUL, or at the end of the bytes if there is none. Other formats
  // come back whole, with any terminator still in them.
  std::optional<std::string> Read(desktop::ClipboardFormat format) override {
    auto it = content.find(format);
    if (it == content.end()) return std::nullopt;
    return format == desktop::CF_TEXT ? it->second.substr(0, it->second.find('\0')) : it->second;
  }
  bool Has(desktop::ClipboardFormat format) override { return content.count(format) != 0; }
  bool AddListener(desktop::HWND) override { return true; }
  bool RemoveListener(desktop::HWND) override { return true; }

  // Tests also fill and read this map directly, which bypasses busy and the write count.
  std::map<desktop::ClipboardFormat, std::string> content;
  bool busy = false;
  int writes = 0;
};

// The window around the view, with a real status bar and neutral answers to most questions. What
// tests vary is presence; what they inspect afterwards is the pane text, the registered words, the
// clipboard and the count of browser calls.
class LinkHost : public QMainWindow, public CMainViewHost {
 public:
  LinkHost() {
    bar = new ui::StatusBar(this);
    setStatusBar(bar);
  }
  ui::StatusBar* MainStatusBar() override { return bar; }
  std::string SplitSentences(std::string_view text) override { return std::string(text); }
  std::string PendingCommandText() const override { return {}; }
  bool AutoVantel() const override { return false; }
  bool AutoTrans() const override { return false; }
  void BringEditorToFront() override {}
  void SetToolButtonIndeterminate(int, bool) override {}
  EditorPresence Presence() const override { return presence; }
  // Relabels the lookup item only if the menu already holds it, so the view has to add that item
  // before it calls here. The count rises either way.
  void AddBrowserItems(QMenu* menu) override {
    ++browserItems;
    if (QAction* a = ui::FindMenuItem(menu, ID_DICTIONARY_LOOKUP))
      a->setText(QStringLiteral("both browsers"));
  }
  // The word is recorded even when the answer is failure, so registered lists the requests and not
  // the successes.
  bool RegisterWord(const std::string& word) override {
    registered.push_back(word);
    return presence.userDictionaryEditor;
  }
  desktop::Clipboard* MainClipboard() override { return &clipboard; }

  ui::StatusBar* bar;
  EditorPresence presence;
  int browserItems = 0;
  std::vector<std::string> registered;
  BlockClipboard clipboard;
};

// What a tracked menu held: each item's text, whether enabled/checked, its command and submenu.
struct SeenItem {
  QString text;
  int id = 0;
  bool enabled = false, checked = false, separator = false;
  std::vector<SeenItem> submenu;
};
// Copies the whole menu tree by value, so that tests can examine it after the tracker has returned
// without holding on to the menu's own objects.
std::vector<SeenItem> SeeMenu(const QMenu* menu) {
  std::vector<SeenItem> items;
  for (QAction* a : menu->actions()) {
    SeenItem s{a->text(), ui::CommandIdOf(a), a->isEnabled(), a->isChecked(), a->isSeparator(), {}};
    if (a->menu()) s.submenu = SeeMenu(a->menu());
    items.push_back(std::move(s));
  }
  return items;
}
// Searches depth first, each item before its submenu. The pointer leads into the given list, so it
// goes stale when the next tracked menu replaces seen.
const SeenItem* FindSeen(const std::vector<SeenItem>& items, int id) {
  for (const SeenItem& s : items) {
    if (s.id == id) return &s;
    if (const SeenItem* in = FindSeen(s.submenu, id)) return in;
  }
  return nullptr;
}

class MainViewLinks : public ::testing::Test {
 protected:
  // The profile sections are deleted before the view is built, because a view takes its settings
  // from the profile; otherwise values left by one test would show up in the next.
  void SetUp() override {
    ui::Application::Instance()->GetProfile().DeleteSection("DAZadaView");
    ui::Application::Instance()->GetProfile().DeleteSection("FontManager");
    host = std::make_unique<LinkHost>();
    view = new LinkView;
    // The window takes ownership of the view here.
    host->setCentralWidget(view);
    host->resize(640, 400);
    host->show();
    // Stands in for showing the menu: it records the content, then triggers the chosen item as a
    // user would. With choose at 0 nothing is triggered, as if the menu had been dismissed.
    view->SetMenuTracker([this](QMenu* menu, const QPoint&) {
      seen = SeeMenu(menu);
      ++tracked;
      if (choose) {
        if (QAction* a = ui::FindMenuItem(menu, choose)) a->trigger();
      }
      return choose;
    });
  }
  // "Dog runs." translated: "Dog runs.\r\nDog runs訳。\r\n\r\n" with the pair marked.
  void TranslateOne(const std::string& text = "Dog runs.\r\n") {
    // A failed ASSERT below leaves only this helper, not the test that called it.
    view->SetWindowText(text);
    view->SetSel(0, -1);
    ASSERT_TRUE(view->StartRun());
    // The run advances by repeated calls to ContinueRun, so the wait condition itself drives the
    // work. It ends when no work is left and the view is idle, or fails after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->ContinueRun() && view->IsIdle(); }, 5000));
    ASSERT_TRUE(view->HasMarks());
    // Beeps are counted from this point on, so those of the run itself do not disturb a test's
    // count.
    beepsBefore = boxes.Beeps().size();
  }
  // Beeps since the last translation.
  size_t Beeps() const { return boxes.Beeps().size() - beepsBefore; }
  COLORREF ColorAt(int pos) { return view->Text().FormatAt(pos).color; }

  // Declared ahead of host, so it outlives the window and the view when the fixture is torn down.
  ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<LinkHost> host;
  // Owned by the window in host; it dangles once host is reset.
  LinkView* view = nullptr;
  std::vector<SeenItem> seen;
  int tracked = 0;
  // Stays set until a test changes it, so it applies to each later menu too.
  int choose = 0;
  size_t beepsBefore = 0;
};

std::vector<std::string> Words(int n) {
  std::vector<std::string> words;
  for (int i = 0; i < n; ++i) words.push_back("w" + std::to_string(i));
  return words;
}

// The cases sit on both sides of the limit: 10 alternatives all fit and need no further entry,
// while 11 show ten and add the entry for all candidates. Since choose stays 0, no round replaces
// anything, and a single translation serves the whole loop.
TEST_F(MainViewLinks, TheAlternativesMenuShowsAtMostTenAndThenAllCandidates) {
  const struct {
    int alternatives;
    int items;
    bool allCandidates;
  } cases[] = {{1, 1, false}, {10, 10, false}, {11, 10, true}, {30, 10, true}};
  TranslateOne();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alternatives);
    view->alternatives = Words(c.alternatives);
    view->alternatives[0] = "Dog";  // the word as it stands is checked
    view->SetSel(1, 1);
    view->Commands().Execute(ID_REPLACE_WORD);
    ASSERT_FALSE(seen.empty());
    // The first entry is a heading with the source word, which cannot be chosen.
    EXPECT_EQ(seen[0].text, QStringLiteral("Dog"));
    EXPECT_FALSE(seen[0].enabled);
    // Counts the top level only, and by command range, so the heading, separators and other
    // entries do not add to the number.
    int items = 0;
    for (const SeenItem& s : seen)
      if (s.id >= ID_ALTERNATIVE_FIRST && s.id <= ID_ALTERNATIVE_LAST) ++items;
    EXPECT_EQ(items, c.items);
    const SeenItem* all = FindSeen(seen, ID_ALL_CANDIDATES);
    EXPECT_EQ(all != nullptr, c.allCandidates);
    if (all) {
      EXPECT_EQ(all->text, QString::fromUtf8("すべての候補(&L)..."));
      EXPECT_TRUE(seen[seen.size() - 2].separator);
    }
    EXPECT_TRUE(FindSeen(seen, ID_ALTERNATIVE_FIRST)->checked);
    if (c.items > 1) {
      EXPECT_FALSE(FindSeen(seen, ID_ALTERNATIVE_FIRST + 1)->checked);
    }
    // The caret stood at 1, inside the word, but the engine is asked about 0, where "Dog" begins.
    EXPECT_EQ(view->askedOffset, 0);
    // The menu opens at the start of the target word, and both words are coloured.
    int start = 0, end = 0;
    view->GetSel(start, end);
    EXPECT_EQ(start, view->TargetWordRange().GetStart());
    EXPECT_EQ(ColorAt(view->TargetWordRange().GetStart()), view->GetWordColor());
    EXPECT_EQ(ColorAt(0), view->GetWordColor());
  }
}

TEST_F(MainViewLinks, ChoosingAnAlternativeReplacesTheTargetWord) {
  TranslateOne();
  view->alternatives = {"Dog", Sjis("犬")};
  view->SetSel(1, 1);
  // Command ids run parallel to the list, so the first id plus 1 stands for index 1, here "犬".
  choose = ID_ALTERNATIVE_FIRST + 1;
  view->Commands().Execute(ID_REPLACE_WORD);
  // Only the target line changes; the source line keeps its "Dog".
  EXPECT_EQ(view->GetWindowText(), "Dog runs.\r\n" + Sjis("犬 runs訳。") + "\r\n\r\n");
  EXPECT_EQ(Beeps(), 0u);

  // Refused by the engine: the status bar says so, with a beep.
  TranslateOne();
  view->alternatives = {"Dog", "Hound"};
  // The menu choice from above is still in force, so the same second item is triggered, and this
  // time ChooseAlternative turns it down.
  view->refuse = true;
  view->SetSel(1, 1);
  view->Commands().Execute(ID_REPLACE_WORD);
  EXPECT_EQ(host->bar->PaneText(0), QString::fromUtf8("置換できません。"));
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(MainViewLinks, NoAlternativesOrAStalePairGiveTheirMessages) {
  TranslateOne();
  view->alternatives.clear();
  view->SetSel(1, 1);
  EXPECT_EQ(view->PrepareAlternatives(), 0);
  EXPECT_EQ(host->bar->PaneText(0), QString::fromUtf8("置換できる訳語はありません。"));
  view->Commands().Execute(ID_REPLACE_WORD);  // E-to-J: a beep, no menu
  EXPECT_EQ(tracked, 0);
  EXPECT_EQ(Beeps(), 1u);

  view->alternatives = {"Hound"};
  // An alternative is on offer now, yet the stale pair takes precedence: the count is 0 and the
  // marks are removed along with the message.
  view->intact = false;
  EXPECT_EQ(view->PrepareAlternatives(), 0);
  EXPECT_FALSE(view->HasMarks());
  EXPECT_EQ(host->bar->PaneText(0),
            QString::fromUtf8("翻訳情報が変更されています。翻訳編集を行うには翻訳しなおしてください。"));

  // Outside any pair: silently nothing.
  view->intact = true;
  view->SetWindowText("Plain text.\r\n");
  // Emptied first, since the message from the previous step would otherwise still be there and
  // hide whether a new one was written.
  host->bar->SetPaneText(0, QString());
  view->SetSel(2, 2);
  EXPECT_EQ(view->PrepareAlternatives(), 0);
  EXPECT_TRUE(host->bar->PaneText(0).isEmpty());
}

TEST_F(MainViewLinks, AClickShowsTheLinkAndCtrlMBeepsWhereThereIsNone) {
  TranslateOne();
  // The rectangle of a cursor at the start of the document gives the left edge of the first
  // letter; four pixels further right falls inside the first word. The click goes to the viewport,
  // which is the widget that receives mouse events in a text edit.
  const QRect at = view->cursorRect(QTextCursor(view->document()));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center() + QPoint(4, 0));
  EXPECT_EQ(ColorAt(0), view->GetWordColor());
  EXPECT_EQ(ColorAt(view->TargetWordRange().GetStart()), view->GetWordColor());
  EXPECT_EQ(Beeps(), 0u);

  view->SetSel(1, 1);
  view->Commands().Execute(ID_SHOW_LINK);
  EXPECT_EQ(Beeps(), 0u);
  // Past the pair: the command is unavailable, and run directly it beeps.
  view->SetSel(view->GetTextLength(), view->GetTextLength());
  EXPECT_FALSE(view->Commands().State(ID_SHOW_LINK).Enabled());
  view->OnShowLink();
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(MainViewLinks, TheRegisterWordSubmenuComesWithTheUserDictionaryEditor) {
  TranslateOne();
  view->alternatives = {"Hound"};
  // The order matters: the loop ends with the editor present, which the successful registration
  // after it relies on.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    host->presence.userDictionaryEditor = present;
    view->SetSel(1, 1);
    view->Commands().Execute(ID_REPLACE_WORD);
    const SeenItem* reg = FindSeen(seen, ID_REGISTER_SOURCE_WORD);
    EXPECT_EQ(reg != nullptr, present);
    EXPECT_EQ(seen[0].text, QStringLiteral("Dog"));
    // The submenu hangs on the heading with the source word, so that entry is a plain label
    // without the editor and opens a menu with it.
    EXPECT_EQ(!seen[0].submenu.empty(), present);
    if (reg) {
      EXPECT_TRUE(reg->text.endsWith(QString::fromUtf8("をユーザ辞書に登録...")));
    }
  }
  view->Commands().Execute(ID_REGISTER_SOURCE_WORD);
  EXPECT_EQ(host->registered, std::vector<std::string>{"Dog"});
  host->presence.userDictionaryEditor = false;
  view->OnRegisterSourceWord();  // the editor reports failure: a beep
  // One beep in total also shows that the successful registration before it was silent.
  EXPECT_EQ(Beeps(), 1u);
}

// The lookup item appears when either browser is there, but the host is asked to add its browser
// items only when both are. The user dictionary item depends on its editor alone.
TEST_F(MainViewLinks, TheContextMenuOffersWhatIsThere) {
  TranslateOne();
  view->alternatives = {"Hound"};
  const struct {
    EditorPresence presence;
    bool lookup, bothBrowsers, userDictionary;
  } cases[] = {
      {{false, false, false}, false, false, false},
      {{true, false, false}, true, false, false},
      {{false, true, true}, true, false, true},
      {{true, true, true}, true, true, true},
  };
  for (const auto& c : cases) {
    // Packs the three flags into one number so that a failure message identifies its case; all
    // three set gives 7.
    SCOPED_TRACE(c.presence.dictionaryBrowser * 4 + c.presence.englishDictionaryBrowser * 2 +
                 c.presence.userDictionaryEditor);
    host->presence = c.presence;
    host->browserItems = 0;
    view->SetSel(1, 1);
    view->ShowContextMenu(QPoint(10, 10));
    EXPECT_EQ(FindSeen(seen, ID_DICTIONARY_LOOKUP) != nullptr, c.lookup);
    EXPECT_EQ(host->browserItems, c.bothBrowsers ? 1 : 0);
    EXPECT_EQ(FindSeen(seen, ID_USER_DICTIONARY) != nullptr, c.userDictionary);
    // In a pair with alternatives the replace item is their menu.
    EXPECT_NE(FindSeen(seen, ID_ALTERNATIVE_FIRST), nullptr);
    // FindSeen also looks into submenus, so the plain replace command is absent at every level and
    // not merely at the top.
    EXPECT_EQ(FindSeen(seen, ID_REPLACE_WORD), nullptr);
    EXPECT_TRUE(FindSeen(seen, ID_EDIT_SELECT_ALL)->enabled);
    // The selection is empty here, so there is text to select but nothing to cut.
    EXPECT_FALSE(FindSeen(seen, ID_EDIT_CUT)->enabled);
  }
  // Outside the pair the replace item is grayed.
  view->SetSel(view->GetTextLength(), view->GetTextLength());
  view->ShowContextMenu(QPoint(10, 10));
  EXPECT_EQ(FindSeen(seen, ID_ALTERNATIVE_FIRST), nullptr);
  // Starts as false, so the check also fails if the item is missing altogether. The item is
  // recognised by its opening words.
  bool grayReplace = false;
  for (const SeenItem& s : seen)
    if (s.text.startsWith(QString::fromUtf8("別訳語に置換"))) grayReplace = !s.enabled;
  EXPECT_TRUE(grayReplace);
}

TEST_F(MainViewLinks, DisplayModesShowOneLanguageAndGiveTheTextBackExactly) {
  // One labelled pair and one unlabelled pair with a blank line between them: a single-language
  // display has to recognise both kinds, drop the labels and keep the blank line.
  const std::string text = Sjis("英文：I see.\r\n和文：分かります。\r\n\r\nGood.\r\n良い。\r\n");
  view->SetWindowText(text);
  view->Commands().Execute(ID_DISPLAY_TARGET);
  EXPECT_EQ(view->DisplayMode(), 2);
  EXPECT_EQ(view->GetWindowText(), Sjis("分かります。\r\n\r\n良い。\r\n"));
  EXPECT_EQ(view->Commands().State(ID_DISPLAY_TARGET).Check(), 1);
  EXPECT_EQ(view->Commands().State(ID_DISPLAY_PAIRS).Check(), 0);
  view->Commands().Execute(ID_DISPLAY_TARGET);  // again: nothing changes
  EXPECT_EQ(view->GetWindowText(), Sjis("分かります。\r\n\r\n良い。\r\n"));
  view->Commands().Execute(ID_DISPLAY_SOURCE);
  EXPECT_EQ(view->GetWindowText(), "I see.\r\n\r\nGood.\r\n");
  view->Commands().Execute(ID_DISPLAY_PAIRS);
  EXPECT_EQ(view->DisplayMode(), 0);
  // The displayed text had lost the labels and the other language, so the full text cannot be
  // rebuilt from it and must be kept apart while one language is shown.
  EXPECT_EQ(view->GetWindowText(), text);
}

TEST_F(MainViewLinks, ColoursChangeThroughTheirDialogAndReset) {
  ui::ScriptedCommonDialogs dialogs;
  // The offsets used here are 0 for the background, 2 for marked text, 3 for the linked word and 4
  // for the reset. The reset is available only while some colour differs from its default.
  const int reset = ID_COLOR_FIRST + 4;
  EXPECT_FALSE(view->Commands().State(reset).Enabled());
  EXPECT_TRUE(view->Commands().State(ID_COLOR_FIRST).Enabled());
  // The scripted answer serves one dialog; the next colour command, without a new answer, behaves
  // as cancelled.
  dialogs.AnswerColor(QColor(0x10, 0x20, 0x30));
  view->Commands().Execute(ID_COLOR_FIRST);
  EXPECT_EQ(view->GetBackColor(), ui::RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(view->Text().BackgroundColor(), QColor(0x10, 0x20, 0x30));
  EXPECT_TRUE(view->Commands().State(reset).Enabled());
  // Cancel leaves the colour.
  view->Commands().Execute(ID_COLOR_FIRST + 3);
  EXPECT_EQ(view->GetWordColor(), kDefaultWordColor);
  TranslateOne();
  dialogs.AnswerColor(QColor(0, 0x80, 0));
  // The translation above exists to provide marks, so that their removal on a change of the marked
  // colour can be seen.
  view->Commands().Execute(ID_COLOR_FIRST + 2);  // the marked colour: the marks go
  EXPECT_EQ(view->GetMarkedColor(), ui::RGB(0, 0x80, 0));
  EXPECT_FALSE(view->HasMarks());
  view->Commands().Execute(reset);
  EXPECT_EQ(view->GetBackColor(), kDefaultBackColor);
  EXPECT_EQ(view->GetMarkedColor(), kDefaultMarkedColor);
  EXPECT_FALSE(view->Commands().State(reset).Enabled());
}

TEST_F(MainViewLinks, SettingsComeFromTheProfileAndGoBackToIt) {
  ui::Profile& profile = ui::Application::Instance()->GetProfile();
  // This destroys the view as well, so the rest of the test works with views of its own and must
  // not touch the fixture's pointer.
  host.reset();  // its view writes its settings as it goes
  // Any nonzero value turns wrapping on, and 5 is used because it is told apart from a 1 the view
  // might write itself: untouched, it comes back as 5.
  profile.WriteInt("DAZadaView", "WordWrap", 5);
  profile.WriteInt("DAZadaView", "PairColor", 0x00FF00);
  auto first = std::make_unique<LinkView>();
  EXPECT_TRUE(first->WordWrap());
  EXPECT_EQ(first->lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_EQ(first->GetWordColor(), 0x00FF00u);
  EXPECT_EQ(first->GetBackColor(), kDefaultBackColor);
  first.reset();
  EXPECT_EQ(profile.GetInt("DAZadaView", "WordWrap", -1), 5);
  // Never set above, so the stored white shows that defaults are written out too; -1 would mean no
  // entry.
  EXPECT_EQ(profile.GetInt("DAZadaView", "BackgroundColor", -1), 0xFFFFFF);
  // Each round builds a new view on what the previous one stored. The first toggle turns the 5
  // into 0, the second turns that 0 into 1.
  for (int expected : {0, 1}) {
    auto again = std::make_unique<LinkView>();
    again->Commands().Execute(ID_WORD_WRAP);
    EXPECT_EQ(again->lineWrapMode(), expected ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    again.reset();
    EXPECT_EQ(profile.GetInt("DAZadaView", "WordWrap", -1), expected);
  }
  // The font chosen is applied and kept for the next view.
  ui::ScriptedCommonDialogs dialogs;
  QFont font(QStringLiteral("Noto Sans CJK JP"), 17);
  dialogs.AnswerFont(font);
  auto withFont = std::make_unique<LinkView>();
  withFont->Commands().Execute(ID_FONT);
  EXPECT_EQ(withFont->font().pointSize(), 17);
  withFont.reset();
  auto next = std::make_unique<LinkView>();
  EXPECT_EQ(next->font().pointSize(), 17);
}

// ---- clipboard exchange ----

desktop::ClipboardFormat Raw() { return desktop::RegisterClipboardFormat("ZorvVzdesk_NoCleanup"); }
// The format is looked up by name on each call; the same name gives the same format, so these
// values match the ones the view uses.
desktop::ClipboardFormat Mark() { return desktop::RegisterClipboardFormat("ZorvVzdesk_MySelf"); }

// One copy writes three forms: plain text without the labels, the raw text with them, and a mark
// of origin. Pasting prefers the raw form, which is how the labels return.
TEST_F(MainViewLinks, CopyGivesCleanTextToOthersAndTheLabelsBackToTheEditor) {
  const std::string text = Sjis("英文：I see.\r\n和文：分かります。\r\n");
  view->SetWindowText(text);
  view->SetSel(0, -1);
  view->Commands().Execute(ID_EDIT_COPY);
  EXPECT_EQ(host->clipboard.content[desktop::CF_TEXT], Sjis("I see.\r\n分かります。\r\n"));
  // The terminator belongs to the stored bytes of the raw form and the mark, while the plain text
  // above is expected without one.
  EXPECT_EQ(host->clipboard.content[Raw()], text + '\0');
  EXPECT_EQ(host->clipboard.content[Mark()], std::string("ZorvVzdesk") + '\0');
  view->SetWindowText("");
  view->Commands().Execute(ID_EDIT_PASTE);
  EXPECT_EQ(view->GetWindowText(), text);
  EXPECT_TRUE(view->Text().CanUndo());

  // Another program's text has no raw form: its plain text is pasted.
  host->clipboard.content = {{desktop::CF_TEXT, "From elsewhere"}};
  view->SetWindowText("");
  EXPECT_TRUE(view->Commands().State(ID_EDIT_PASTE).Enabled());
  view->Commands().Execute(ID_EDIT_PASTE);
  EXPECT_EQ(view->GetWindowText(), "From elsewhere");
  // A raw form that is no text is not pasted; the plain text is.
  host->clipboard.content = {{desktop::CF_TEXT, "plain"}, {Raw(), std::string("\x81\x00", 2) + "x"}};
  view->SetWindowText("");
  view->Commands().Execute(ID_EDIT_PASTE);
  EXPECT_EQ(view->GetWindowText(), "plain");
  // Nothing there: nothing pasted.
  host->clipboard.content.clear();
  view->Commands().Execute(ID_EDIT_PASTE);
  EXPECT_EQ(view->GetWindowText(), "plain");

  // Cut removes the selection even when the clipboard is held elsewhere.
  host->clipboard.busy = true;
  view->SetSel(0, 2);
  view->Commands().Execute(ID_EDIT_CUT);
  EXPECT_EQ(view->GetWindowText(), "ain");
  EXPECT_TRUE(host->clipboard.content.empty());
}

TEST_F(MainViewLinks, OneLanguageIsCopiedByWholeLinesOrCleared) {
  const std::string text = Sjis("Good.\r\n良い。\r\n\r\nFine.\r\n");
  view->SetWindowText(text);
  view->SetSel(1, 2);  // inside "Good."
  view->Commands().Execute(ID_COPY_SOURCE);
  EXPECT_EQ(host->clipboard.content[desktop::CF_TEXT], "Good.\r\n");
  // The selection starts inside the first line and stops before the last line break. The result
  // holds the target line and the blank line, and neither "Good." nor "Fine.".
  view->SetSel(1, static_cast<int>(text.size()) - 2);
  view->Commands().Execute(ID_COPY_TARGET);
  EXPECT_EQ(host->clipboard.content[desktop::CF_TEXT], Sjis("良い。\r\n\r\n"));

  // Blank lines belong to neither language, so the empty line stays whichever language is cleared.
  view->Commands().Execute(ID_CLEAR_TARGET);
  EXPECT_EQ(view->GetWindowText(), "Good.\r\n\r\nFine.\r\n");
  view->Commands().Execute(ID_CLEAR_TARGET);  // no target lines left: unchanged
  EXPECT_EQ(view->GetWindowText(), "Good.\r\n\r\nFine.\r\n");
  view->SetWindowText(text);
  view->Commands().Execute(ID_CLEAR_SOURCE);
  EXPECT_EQ(view->GetWindowText(), Sjis("良い。\r\n\r\n"));
  view->Commands().Execute(ID_EDIT_CLEAR_ALL);
  EXPECT_EQ(view->GetWindowText(), "");
}

// The data the control itself hands out (drag, its own copy) carries the mark.
class DragView : public LinkView {
 public:
  // createMimeDataFromSelection is protected in the text edit, so a subclass is needed to reach
  // it.
  QMimeData* Data() const { return createMimeDataFromSelection(); }
};

TEST(MainViewDrag, DraggedTextCarriesTheMark) {
  DragView view;
  view.SetWindowText("Drag me.\r\n");
  view.SetSel(0, 4);
  // The caller owns the returned object.
  std::unique_ptr<QMimeData> data(view.Data());
  EXPECT_EQ(data->text(), QStringLiteral("Drag"));
  const QByteArray mark =
      data->data(QString::fromStdString(desktop::MimeTypeOfFormatName("ZorvVzdesk_MySelf")));
  // Ten letters and the terminating NUL make 11 bytes; without the explicit length the NUL would
  // not be part of the comparison.
  EXPECT_EQ(mark, QByteArray("ZorvVzdesk\0", 11));
}

}  // namespace
}  // namespace editor
