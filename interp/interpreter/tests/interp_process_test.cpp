// The interpreter with both engines in their own processes (vzcore and tzcore, started by COM)
// and the speech component in its own: an English sentence comes back in Japanese, a Japanese
// one in English, each on top of the log with its coloured head, and the English answer is
// spoken (into a WAV file). The combined settings sheet shows the pages of both directions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "clients/vzclient/testing/real_servers.h"
#include "interp/interpreter/app_services.h"
#include "interp/interpreter/conversation_text.h"
#include "interp/interpreter/input_edit.h"
#include "interp/interpreter/tallups_dlg.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/profile.h"
#include "tzcore/testing/tzcore_test_server.h"

namespace interp {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace tzt = tzcore::testing;
using platform::text::Cp932ToUtf16;
using platform::text::Cp932ToUtf8;

bool HasJapanese(const std::string& cp932) {
  for (char16_t c : Cp932ToUtf16(cp932))
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
  return false;
}

// The first line of the log: the newest entry's translation.
std::string HeadLine(const std::string& log) { return log.substr(0, log.find("\r\n")); }

class InterpProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = platform::registry::testing::programTestHome();
    wav_ = home_ + "/spoken.wav";
    setenv("QUOREL_SPEECH_WAV", wav_.c_str(), 1);
    ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                       VZLEXICON_LIBRARY));
    if (!tzt::engineDataBuilt()) return;
    ASSERT_TRUE(tzt::usePrivateDictionaries(home_ + "/dictionaries"));
    ASSERT_TRUE(tzt::registerTzcore());
    ASSERT_EQ(vzclient::testing::RunProgram({REGSVR_PROGRAM, TZSETTINGS_LIBRARY}), 0);
    ASSERT_EQ(vzclient::testing::RunProgram({ZORVTTS_PROGRAM, "/RegServer"}), 0);
  }
  void SetUp() override {
    if (!tzt::engineDataBuilt()) GTEST_SKIP() << "the J-to-E engine's grammar or dictionary is not built";
    ui::Profile(kProfileName).DeleteSection(kMainOptions);
    Flags() = ProgramFlags{};
  }

  static inline std::string home_, wav_;
  ui::ScriptedMessageBoxes boxes;
};

TEST_F(InterpProcess, TranslatesBothWaysAndSpeaksTheEnglishAnswer) {
  auto dialog = std::make_unique<CTallupsDlg>();
  ASSERT_TRUE(dialog->Create());
  for (const auto& b : boxes.Boxes()) ADD_FAILURE() << b.text.toStdString();
  ASSERT_TRUE(dialog->EjReady());
  ASSERT_TRUE(dialog->JeReady());
  EXPECT_TRUE(dialog->Button(kIdTranslate)->isEnabled());
  EXPECT_TRUE(dialog->Button(kIdSettings)->isEnabled());
  ASSERT_TRUE(dialog->HasSpeech());
  EXPECT_FALSE(dialog->Button(kIdSpeak)->isHidden());
  const bool speaks = dialog->SpeechReady();
  if (speaks) {
    EXPECT_TRUE(dialog->Button(kIdSpeak)->isEnabled());
  }
  dialog->OnCommand(kCmdSpeak);  // Ctrl+B: speech on
  EXPECT_EQ(dialog->Speak(), 1);

  ui::RichText& log = dialog->Log()->Text();
  dialog->Input()->setText("The cat sat on the mat.");
  dialog->Button(kIdTranslate)->click();
  EXPECT_EQ(dialog->Input()->text(), "");
  EXPECT_EQ(dialog->Direction(), kEnglishToJapanese);
  const std::string japanese = HeadLine(log.Text());
  EXPECT_TRUE(HasJapanese(japanese)) << Cp932ToUtf8(japanese);
  EXPECT_NE(log.Text().find("\x81\x79The cat sat on the mat.\x81\x7a"), std::string::npos);
  EXPECT_EQ(log.FormatAt(0).color, 0x0000FFu);
  EXPECT_FALSE(fs::exists(wav_));  // E-to-J results are not spoken

  dialog->Input()->setText(QString::fromUtf8("私は本を読む。"));
  dialog->Translate();
  EXPECT_EQ(dialog->Direction(), kJapaneseToEnglish);
  const std::string english = HeadLine(log.Text());
  EXPECT_FALSE(english.empty());
  EXPECT_EQ(IsEnglishText(english), 1) << english;
  EXPECT_NE(english.find("book"), std::string::npos) << english;
  EXPECT_EQ(log.FormatAt(0).color, 0xFF0000u);
  // The earlier entry stands below.
  EXPECT_NE(log.Text().find(japanese), std::string::npos);
  EXPECT_GT(log.Text().find(japanese), english.size());
  if (speaks) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(wav_) && fs::file_size(wav_) > 1000; }, 60000));
  }

  // The settings sheet: the first E-to-J page and both J-to-E pages in one frame.
  int tabs = -1;
  QTimer::singleShot(0, [&] {
    (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 30000);
    if (QWidget* frame = QApplication::activeModalWidget()) {
      if (auto* tab = frame->findChild<QTabWidget*>()) tabs = tab->count();
      QMetaObject::invokeMethod(frame, "reject", Qt::QueuedConnection);
    }
  });
  dialog->OnCommand(kCmdSettings);
  EXPECT_EQ(tabs, 3);

  boxes.Answer(ui::IDNO);  // the save prompt
  dialog->OnCommand(kCmdClose);
  EXPECT_FALSE(dialog->EjReady());
  dialog.reset();
  for (const auto& b : boxes.Boxes())
    if (b.text != QString::fromUtf8("ログを保存しますか？")) ADD_FAILURE() << b.text.toStdString();
}

}  // namespace
}  // namespace interp
