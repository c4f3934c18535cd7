// The translator's logic over a scripted window and analyzer: runs over the clipboard, the files
// and the clip client's sentences, the user interface states, interrupts, closing, and an
// analyzer that goes away; and the command line and the settings the dialogs edit.
#include "classic/transfer/program/translator.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "classic/common/conversation_message.h"
#include "classic/transfer/driver/tests/driver_fixture.h"
#include "classic/transfer/program/translator_command_line.h"
#include "classic/transfer/program/translator_settings.h"

namespace classic {
namespace {

using testing::DictionaryFolder;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The window and the analyzer of the test. The analyzer writes the tree of each sentence it is
// sent and answers when the test lets it.
class ScriptedHost final : public TranslatorHost {
 public:
  explicit ScriptedHost(const DictionaryFolder& folder) : folder_(folder) {}

  void SetTitle(const std::string& sjis) override { title = platform::text::Cp932ToUtf8(sjis); }
  void ShowSentence(const std::string& sjis) override { sentence = sjis; }
  void ShowEnglish(const std::string& sjis) override { english = sjis; }
  void EnableItem(int id, bool enabled) override {
    if (enabled)
      disabled.erase(id);
    else
      disabled.insert(id);
  }
  void EnablePopup(int position, bool enabled) override {
    if (enabled)
      grayedPopups.erase(position);
    else
      grayedPopups.insert(position);
  }
  void CheckAutomatic(bool on) override { automatic = on; }
  void Focus(int id) override { focus = id; }
  int Box(std::string_view utf8, std::uint32_t, std::string_view) override {
    boxes.emplace_back(utf8);
    if (answers.empty()) return 1;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> ClipboardText() override {
    if (clipboard.empty()) return std::nullopt;
    return clipboard;
  }
  bool SetClipboardText(const std::string& sjis) override {
    clipboard = sjis;
    ++clipboardWrites;
    return true;
  }
  bool ClearClipboard() override {
    clipboard.clear();
    return true;
  }
  void RejoinClipboard() override { ++rejoins; }
  void PostCommand(int id) override { commands.push_back(id); }
  bool PostToAnalyzer(const std::string& text) override {
    if (!analyzerAlive) return false;
    toAnalyzer.push_back(text);
    if (!text.empty() && text[0] == 1) {
      const std::string sentence = text.substr(1);
      const auto tree = trees.find(sentence);
      folder_.WriteTree(tree == trees.end() ? "[(E_LEX,Something.)]" : tree->second);
      pendingAnswers.push_back(AnalysisDoneText(0));
    }
    return true;
  }
  bool PostToClient(const std::string& text) override {
    toClient.push_back(text);
    return true;
  }
  void Beep() override { ++beeps; }
  void BringToFront() override { ++fronts; }
  void OpenSettingsDialog(int command) override { dialogs.push_back(command); }
  void Help(std::uint32_t command, std::uintptr_t topic) override { help.push_back({command, topic}); }
  void WaitCursor(bool) override {}
  void PumpOneMessage() override {}
  std::uint32_t NowMilliseconds() override { return 0; }
  void DestroyWindow() override { ++destroyed; }
  bool WaitForAnalyzerEnd() override {
    ++waits;
    return true;
  }

  // Runs what was posted until nothing is left; `beforeAnswer` runs before each answer of the
  // analyzer is delivered.
  void Drain(Translator& t, const std::function<void(int)>& beforeAnswer = {}) {
    int answered = 0;
    while (!commands.empty() || !pendingAnswers.empty()) {
      if (!commands.empty()) {
        const int id = commands.front();
        commands.pop_front();
        t.OnCommand(id);
        continue;
      }
      if (beforeAnswer) beforeAnswer(answered);
      ++answered;
      const std::string a = pendingAnswers.front();
      pendingAnswers.pop_front();
      t.OnText(a);
    }
  }

  std::map<std::string, std::string> trees;  // Shift-JIS sentence -> tree
  std::string title, sentence, english, clipboard;
  std::set<int> disabled, grayedPopups;
  bool automatic = false;
  int focus = 0, clipboardWrites = 0, rejoins = 0, beeps = 0, fronts = 0, destroyed = 0, waits = 0;
  std::vector<std::string> boxes, toAnalyzer, toClient;
  std::deque<int> answers, commands;
  std::deque<std::string> pendingAnswers;
  std::vector<int> dialogs;
  std::vector<std::pair<std::uint32_t, std::uintptr_t>> help;
  bool analyzerAlive = true;

 private:
  const DictionaryFolder& folder_;
};

class TranslatorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    profile_.Set("DICP", "dir", folder_.path);
    for (const char* s : {"YOMIKOMI", "HONYAKU", "COND"}) profile_.ClearSection(s);
    std::string why;
    ASSERT_TRUE(folder_.WriteGrammar("rule SG_JE_TRANSLATION\n goto first\n", {}, why)) << why;
    host_.trees = {{Sjis("一。"), "[(E_LEX,One.)]"},
                   {Sjis("二。"), "[(E_LEX,Two.)]"},
                   {Sjis("三。"), "[(E_LEX,Three.)]"}};
  }
  std::unique_ptr<Translator> Make(bool clip = false) {
    auto t = std::make_unique<Translator>(profile_, host_, clip);
    t->Engine().SetTreeFolder(folder_.path);
    EXPECT_TRUE(t->Engine().InitEngine());
    t->Start();
    return t;
  }
  std::string Folder(const std::string& name) const { return folder_.path + name; }

  DictionaryFolder folder_;
  EngineProfile profile_;
  ScriptedHost host_{folder_};
};

TEST_F(TranslatorRun, CopiedTextIsTranslatedOnceAndTheOwnResultStartsNothing) {
  auto t = Make();
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  EXPECT_TRUE(host_.automatic);
  EXPECT_EQ(host_.title, "和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳待ち");
  EXPECT_TRUE(host_.grayedPopups.count(kEditPopup));

  host_.clipboard = Sjis("一。二。三。");
  t->OnClipboardChanged();
  host_.Drain(*t, [&](int) {
    // During the run the interface is busy: only the interrupt is offered.
    EXPECT_FALSE(host_.disabled.count(kInterruptButton));
    EXPECT_TRUE(host_.disabled.count(kTranslateButton));
    EXPECT_TRUE(host_.grayedPopups.count(kFilePopup));
    EXPECT_FALSE(t->OnClose());
  });
  EXPECT_EQ(host_.clipboard, "One.\r\nTwo.\r\nThree.\r\n");
  EXPECT_EQ(host_.sentence, Sjis("一。\r\n二。\r\n三。\r\n"));
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  EXPECT_EQ(host_.boxes, std::vector<std::string>(3, "翻訳中は終了できません。"));
  EXPECT_EQ(host_.beeps, 1);
  // The clipboard now holds the result: translating it again is not offered.
  EXPECT_TRUE(host_.disabled.count(kTranslateButton));
  EXPECT_TRUE(host_.disabled.count(kTranslateCommand));
  EXPECT_TRUE(host_.disabled.count(kInterruptButton));

  // The notice of our own write comes after the run: nothing starts.
  const std::size_t sent = host_.toAnalyzer.size();
  t->OnClipboardChanged();
  host_.Drain(*t);
  EXPECT_EQ(host_.toAnalyzer.size(), sent);
  // Another program's text starts the next run.
  host_.clipboard = Sjis("二。");
  t->OnClipboardChanged();
  host_.Drain(*t);
  EXPECT_EQ(host_.clipboard, "Two.\r\n");
}

TEST_F(TranslatorRun, WithAutomaticTranslationOffACopyOnlyOffersTheButtons) {
  profile_.Set("COND", "CAUTOTRANS", "OFF");
  auto t = Make();
  EXPECT_EQ(t->State(), TranslatorState::kIdle);
  EXPECT_EQ(host_.title, "和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳)");
  host_.disabled.insert(kTranslateButton);
  host_.clipboard = Sjis("一。");
  t->OnClipboardChanged();
  EXPECT_TRUE(host_.commands.empty());
  EXPECT_FALSE(host_.disabled.count(kTranslateButton));
  // The button translates, and the focus goes to the interrupt.
  t->OnCommand(kTranslateButton);
  EXPECT_EQ(host_.focus, kInterruptButton);
  host_.Drain(*t);
  EXPECT_EQ(host_.clipboard, "One.\r\n");
  EXPECT_EQ(t->State(), TranslatorState::kIdle);

  // Automatic translation by the menu, by the check box, and not during a run.
  t->OnCommand(kAutomaticCommand);
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  EXPECT_EQ(host_.title, "和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳待ち");
  t->OnAutomaticCheck(false);
  EXPECT_EQ(t->State(), TranslatorState::kIdle);
  EXPECT_FALSE(host_.automatic);
  host_.clipboard = Sjis("一。");
  t->OnCommand(kTranslateCommand);
  host_.commands.clear();
  t->OnCommand(kSplitStep);
  t->OnCommand(kAutomaticCommand);
  EXPECT_EQ(host_.boxes.back(), "変更できません。");
  host_.Drain(*t);

  // An empty clipboard, or only control characters, is told.
  host_.clipboard.clear();
  t->OnCommand(kTranslateCommand);
  EXPECT_EQ(host_.boxes.back(), "クリップボードにデータがありません。");
  host_.clipboard = "\r\n\t\x01";
  t->OnCommand(kTranslateCommand);
  host_.boxes.clear();
  host_.Drain(*t);
  EXPECT_EQ(host_.boxes, std::vector<std::string>{"クリップボードにデータがありません。"});
  EXPECT_EQ(t->State(), TranslatorState::kIdle);

  // The state is kept at the end.
  t->Shutdown();
  EXPECT_EQ(profile_.Get("COND", "CAUTOTRANS", "-"), "OFF");
  EXPECT_EQ(host_.toAnalyzer.back(), std::string(1, '\x04'));
  EXPECT_EQ(host_.waits, 1);
}

TEST_F(TranslatorRun, AnInterruptEndsTheRunAfterTheSentenceInHand) {
  auto t = Make();
  host_.clipboard = Sjis("一。二。三。");
  t->OnClipboardChanged();
  host_.Drain(*t, [&](int answered) {
    if (answered == 1) t->OnCommand(kInterruptButton);
  });
  EXPECT_EQ(host_.clipboard, "One.\r\nTwo.\r\n");
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  EXPECT_EQ(t->Engine().Diagnostics().stopFlag, kRunning);
}

TEST_F(TranslatorRun, FilesAreTranslatedIntoTheirEtxFilesAndAMissingOneIsTold) {
  auto t = Make();
  {
    std::ofstream(Folder("a.txt")) << "一。二。";                    // UTF-8
    std::ofstream(Folder("b")) << Sjis("三。");                      // Shift-JIS, no extension
    std::ofstream(Folder("c.txt")) << std::string("\x01\x02zz", 4);  // not text
  }
  // Cancel keeps everything as it was.
  host_.answers = {2};
  EXPECT_FALSE(t->OfferFiles({Folder("a.txt")}));
  EXPECT_FALSE(t->FileMode());
  host_.answers = {1};
  ASSERT_TRUE(t->OfferFiles({Folder("a.txt"), Folder("b"), Folder("c.txt"), Folder("none.txt")}));
  host_.boxes.clear();
  host_.answers = {4, 2};  // Retry, then Cancel for the missing file
  host_.Drain(*t);
  EXPECT_EQ(Read(Folder("a.ETX")), "One.\r\nTwo.\r\n");
  EXPECT_EQ(Read(Folder("b.ETX")), "Three.\r\n");
  EXPECT_TRUE(std::filesystem::exists(Folder("c.ETX")));
  EXPECT_FALSE(std::filesystem::exists(Folder("a.ETX.part")));
  const std::string missing = "指定されたファイル " + Folder("none.txt") + " が見つかりません。";
  EXPECT_EQ(host_.boxes, (std::vector<std::string>{missing, missing}));
  EXPECT_FALSE(t->FileMode());
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);

  // An interrupt ends the list after the file in hand, which is still written.
  std::filesystem::remove(Folder("a.ETX"));
  std::filesystem::remove(Folder("b.ETX"));
  ASSERT_TRUE(t->OfferFiles({Folder("a.txt"), Folder("b")}));
  host_.Drain(*t, [&](int answered) {
    if (answered == 0) t->OnCommand(kInterruptCommand);
  });
  EXPECT_EQ(Read(Folder("a.ETX")), "One.\r\n");
  EXPECT_FALSE(std::filesystem::exists(Folder("b.ETX")));

  // Dropped ETX files are refused by name; drops are ignored during a list.
  host_.boxes.clear();
  host_.answers = {2};
  t->OnDropFiles({Folder("x.etx"), Folder("a.txt")});
  EXPECT_EQ(host_.boxes.front(), "ファイル " + Folder("x.etx") + " は翻訳できません。");
  EXPECT_EQ(host_.boxes.size(), 2u);
}

TEST_F(TranslatorRun, AnAnalyzerThatGoesAwayIsToldAndTheTranslatorCloses) {
  auto t = Make();
  host_.clipboard = Sjis("一。二。");
  t->OnClipboardChanged();
  host_.Drain(*t, [&](int answered) {
    if (answered == 0) host_.analyzerAlive = false;
  });
  EXPECT_EQ(host_.boxes,
            std::vector<std::string>{"形態素解析モジュールが終了しました。\n和英翻訳を終了します。"});
  EXPECT_EQ(host_.destroyed, 1);
  // The end does not tell a gone analyzer to close, nor tell the user twice.
  t->OnAnalyzerEnded();
  t->Shutdown();
  EXPECT_EQ(host_.boxes.size(), 1u);

  // Idle, the process's end is told the same way; after a close it is expected.
  auto idle = Make();
  host_.boxes.clear();
  idle->OnAnalyzerEnded();
  EXPECT_EQ(host_.boxes.size(), 1u);
  auto closing = Make();
  host_.analyzerAlive = true;
  closing->Shutdown();
  closing->OnAnalyzerEnded();
  EXPECT_EQ(host_.boxes.size(), 1u);
}

TEST_F(TranslatorRun, InClipModeTheClientsSentencesAreAnsweredOneByOne) {
  auto t = Make(true);
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  // Clipboard changes and the buttons' commands do nothing in clip mode.
  host_.clipboard = Sjis("一。");
  t->OnClipboardChanged();
  t->OnCommand(kTranslateCommand);
  EXPECT_TRUE(host_.commands.empty());

  // Code 6 hands over its text code byte and all; the analyzer drops the control byte.
  host_.trees[std::string("\x06") + Sjis("二。")] = "[(E_LEX,Two.)]";
  t->OnText(std::string("\x06") + Sjis("二。"));
  EXPECT_EQ(host_.toAnalyzer.back(), std::string("\x01\x06") + Sjis("二。"));
  host_.Drain(*t);
  EXPECT_EQ(host_.toClient.back(), "\x03Two.");
  EXPECT_EQ(profile_.Get("COND", "TJE", "-"), "\x03Two.");
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  // Code 8 without its code byte.
  t->OnText(std::string("\x08") + Sjis("一。"));
  EXPECT_EQ(host_.toAnalyzer.back(), std::string("\x01") + Sjis("一。"));
  host_.Drain(*t);
  EXPECT_EQ(host_.toClient.back(), "\x03One.");

  // A text too long for the conversation is answered, and the translator goes on.
  const std::size_t sent = host_.toAnalyzer.size();
  t->OnText("\x06" + std::string(600, 'a'));
  EXPECT_EQ(host_.toAnalyzer.size(), sent);
  EXPECT_EQ(host_.toClient.back(), "\x03\x02" + Sjis("--- 翻訳不可能 ---"));
  EXPECT_EQ(t->State(), TranslatorState::kWaiting);
  // A stray answer outside state 2 changes nothing; code 5 joins the clipboard again once.
  t->OnText(AnalysisDoneText(3, "Stray."));
  EXPECT_TRUE(host_.commands.empty());
  t->OnText("\x05");
  EXPECT_EQ(host_.rejoins, 1);
  // Code 14 locks the interface: only the file menu is left.
  t->OnText("\x0e");
  EXPECT_TRUE(t->Locked());
  EXPECT_FALSE(host_.grayedPopups.count(kFilePopup));
  EXPECT_TRUE(host_.grayedPopups.count(kTranslatePopup));
  EXPECT_TRUE(host_.disabled.count(kReadingSettingsCommand));
  t->Shutdown();
  EXPECT_EQ(host_.toAnalyzer.back(), std::string("\x01") + Sjis("一。"));  // no code 4 after 14
}

TEST_F(TranslatorRun, MenuItemsHelpTheKeyAndTheEditors) {
  auto t = Make();
  const std::pair<int, int> topics[] = {
      {102, 640}, {103, 670}, {106, 500}, {107, 610}, {108, 620}, {109, 650}, {112, 510}, {115, 320},
      {118, 340}, {125, 400}, {130, 454}, {131, 468}, {133, 680}, {110, 0},   {114, 0},   {151, -1}};
  for (auto [id, topic] : topics) EXPECT_EQ(Translator::MenuTopic(id), topic) << id;
  t->OnMenuSelect(kTranslationSettingsCommand);
  t->OnMenuHelp();
  t->OnMenuSelect(kHelpFinderCommand);
  t->OnMenuHelp();
  t->OnMenuSelect(0);  // a popup
  t->OnMenuHelp();
  EXPECT_EQ(host_.help, (std::vector<std::pair<std::uint32_t, std::uintptr_t>>{{0x1, 340}, {0x4, 0}}));

  t->OnCommand(kFixedPhrasesCommand);
  EXPECT_EQ(host_.toAnalyzer.back(), std::string("\x06\x02"));
  t->OnCommand(kTranslationKeyCommand);
  EXPECT_EQ(host_.dialogs, std::vector<int>{kTranslationKeyCommand});

  // The translation key starts a run only while the window is not active.
  profile_.Set("HONYAKU", "KEY", "113");
  host_.clipboard = Sjis("一。");
  t->OnCommand(kKeyPressedCommand, 113);
  EXPECT_TRUE(host_.commands.empty());
  t->OnActivate(0);
  t->OnCommand(kKeyPressedCommand, 114);
  EXPECT_TRUE(host_.commands.empty());
  t->OnCommand(kKeyPressedCommand, 113);
  host_.Drain(*t);
  EXPECT_EQ(host_.clipboard, "One.\r\n");
}

TEST(TranslatorCommandLineTest, ModesFilesAndEtxNames) {
  using L = TranslatorCommandLine;
  const struct {
    std::vector<std::string> args;
    L::Mode mode;
    std::string refused;
  } cases[] = {
      {{}, L::kNothing, ""},
      {{"/t"}, L::kClip, ""},
      {{"a.txt", "/T"}, L::kClip, ""},
      {{"/c"}, L::kWindow, ""},
      {{"-p"}, L::kWindow, ""},
      {{"/tmp/a.txt", "/home/b c.txt"}, L::kFiles, ""},
      {{"a.txt", "b.Etx", "c.ETX"}, L::kFiles, "b.Etx"},
      {{"dir.etx/a"}, L::kFiles, ""},
  };
  for (const auto& c : cases) {
    const L l = ParseTranslatorCommandLine(c.args);
    EXPECT_EQ(l.mode, c.mode) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(l.refused, c.refused);
    if (c.mode == L::kFiles) {
      EXPECT_EQ(l.files, c.args);
    }
  }
  const std::pair<std::string, std::string> names[] = {
      {"a.txt", "a.ETX"}, {"a", "a.ETX"}, {"d.x/a", "d.x/a.ETX"}, {"a.b.c", "a.b.ETX"}, {"a.", "a.ETX"}};
  for (const auto& [in, out] : names) EXPECT_EQ(EtxNameOf(in), out);
  EXPECT_TRUE(LooksLikeText("ab\tc\r\n"));
  EXPECT_TRUE(LooksLikeText(""));
  EXPECT_FALSE(LooksLikeText(std::string("abc\0", 4)));
  EXPECT_TRUE(LooksLikeText(std::string("0123456789\x01", 11)));  // only the first ten count
}

TEST(TranslatorSettingsTest, ChecksDefaultsAndStoredValues) {
  const struct {
    std::string time;
    int subject;
    std::string refused;
    std::string caption;
  } cases[] = {
      {"60", 0, "", ""},
      {"0", 6, "", ""},
      {"120", 0, "", ""},
      {"121", 0, "翻訳時間制限の値は 0-120 です。", "翻訳設定"},
      {"", 0, "翻訳時間制限の値は 0-120 です。", "翻訳設定"},
      {"1a", 0, "翻訳時間制限の値は 0-120 です。", "翻訳設定"},
      {"-1", 0, "翻訳時間制限の値は 0-120 です。", "翻訳設定"},
      // The time is checked before the lists.
      {"121", -1, "翻訳時間制限の値は 0-120 です。", "翻訳設定"},
      {"30", -1, "主語または冠詞の選択がされていません。", "和英翻訳"},
  };
  for (const auto& c : cases) {
    TranslationDialogValues v;
    v.time = c.time;
    v.subject = c.subject;
    std::string caption;
    EXPECT_EQ(v.Check(&caption), c.refused) << c.time;
    EXPECT_EQ(caption, c.caption) << c.time;
  }
  EngineProfile p;
  p.ClearSection("HONYAKU");
  const TranslationDialogValues d = TranslationDialogValues::Load(p);
  EXPECT_EQ(d.passive, 1);
  EXPECT_EQ(d.useUserWords, 1);
  EXPECT_EQ(d.beep, 1);
  EXPECT_EQ(d.time, "60");
  TranslationDialogValues v;
  v.subject = 5;
  v.article = 2;
  v.markUserWords = 1;
  v.time = "7";
  v.Save(p);
  EXPECT_EQ(p.Get("HONYAKU", "SYUGO", "-"), "5");
  EXPECT_EQ(p.Get("HONYAKU", "KANSI", "-"), "2");
  EXPECT_EQ(p.Get("HONYAKU", "UJ_FLAG", "-"), "1");
  EXPECT_EQ(p.Get("HONYAKU", "TRANS_TIME", "-"), "7");

  ReadingDialogValues r = ReadingDialogValues::Defaults();
  EXPECT_TRUE(r.kuten && r.exclamation && r.question && r.keepBlanks && r.keepPeriods);
  EXPECT_FALSE(r.blank || r.tab || r.lineBreak);
  r.tab = true;
  r.Save(p);
  EXPECT_EQ(p.Get("YOMIKOMI", "TAB", "-"), "1");
  EXPECT_TRUE(ReadingDialogValues::Load(p).tab);

  for (auto [stored, key] :
       std::vector<std::pair<std::string, int>>{{"0", 0}, {"112", 112}, {"123", 123}, {"124", 0}, {"x", 0}}) {
    p.Set("HONYAKU", "KEY", stored);
    EXPECT_EQ(LoadTranslationKey(p), key) << stored;
  }
  SaveDialogPosition(p, "KWINSIZ", {2000, 10, 2200, 110});
  const DialogPosition off = LoadDialogPosition(p, "KWINSIZ", 1024, 768);
  EXPECT_EQ(off.left, 0);
  EXPECT_EQ(off.top, 0);
  EXPECT_EQ(off.right, 200);
  SaveDialogPosition(p, "KWINSIZ", {20, 10, 220, 110});
  EXPECT_EQ(LoadDialogPosition(p, "KWINSIZ", 1024, 768).left, 20);
}

}  // namespace
}  // namespace classic
