/*
 * Drives a document through start, edit, pad change and close against real files in the user's
 * data folder, with message boxes recorded and not shown. OnNewDocument loads the pads and puts
 * the first into the view, SelectPad moves texts between the view and the pad list, and
 * OnCloseDocument writes the pads back. The view belongs to the fixture and the document gets only
 * a pointer, so a test's document has to go before its view. With a pad count of zero the same
 * class asks before losing changes and opens and saves named files.
 */
#include "editor/base/sent_editor_doc.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/base/pad_file.h"
#include "editor/base/tests/test_views.h"
#include "editor/base/tran_editor_doc.h"
#include "platform/text/testing/sjis_literal.h"
#include "platform/ui/message_boxes.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// Sets the inherited pad count at construction, so it is in place before OnNewDocument loads
// anything.
class PadDoc : public CTranEditorDoc {
 public:
  explicit PadDoc(int pads) { padCount_ = pads; }
};

class PadDocument : public testing::Test {
 protected:
  void SetUp() override {
    view_ = ShownView();
    // Files left by an aborted run would be loaded as saved pads, so they go before the test too.
    // remove_all also takes the folder that one test puts in a file's place.
    for (int i = 0; i < 3; ++i) fs::remove_all(Path(i));
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) fs::remove_all(Path(i));
  }

  // The files are the program's in the user's data folder, numbered from 01.
  static std::string Path(int index) {
    // The fixed zero before the number makes two digits for indexes 0 to 8 only; index 1 gives 02.
    return UserDataFolder() + "editor_base_tests_0" + std::to_string(index + 1) + ".txt";
  }
  static void Write(int index, const std::string& bytes) {
    std::ofstream(Path(index), std::ios::binary) << bytes;
  }
  static std::string Read(int index) {
    std::ifstream in(Path(index), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::unique_ptr<PadDoc> Doc(int pads) {
    auto doc = std::make_unique<PadDoc>(pads);
    doc->SetView(view_.get());
    return doc;
  }
  std::vector<QString> Texts() const {
    std::vector<QString> texts;
    for (const auto& box : boxes_.Boxes()) texts.push_back(box.text);
    return texts;
  }

  ui::ScriptedMessageBoxes boxes_;
  std::unique_ptr<CSentEditorView> view_;
};

TEST_F(PadDocument, FirstStartWithoutFilesIsEmptyAndSilent) {
  view_->SetWindowText("left from before");
  auto doc = Doc(2);
  EXPECT_EQ(doc->PadFilePath(0), Path(0));
  EXPECT_EQ(doc->PadFilePath(1), Path(1));
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(view_->GetWindowText(), "");
  EXPECT_EQ(doc->Pads(), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(PadDocument, TheTextComesBackAtTheNextStartWithoutAQuestion) {
  const std::string text = Sjis("This is a pen.\r\nこれはペンです。\r\n\r\n");
  {
    auto doc = Doc(2);
    ASSERT_TRUE(doc->OnNewDocument());
    view_->SetWindowText(text);
    // With the flag set, a document without pads would ask here; with pads, SaveModified clears
    // the flag and returns true without a box.
    view_->Text().SetModified(true);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
  }
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(Read(0), text);
  EXPECT_EQ(Read(1), "") << "every pad has its file";

  // A new view holds none of the old text, so what appears below can only have come from the file.
  view_ = ShownView();
  auto doc = Doc(2);
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(view_->GetWindowText(), text);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(PadDocument, ZeroByteFileIsAnEmptyPad) {
  Write(0, "");
  Write(1, "second");
  auto doc = Doc(2);
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(view_->GetWindowText(), "");
  EXPECT_EQ(doc->Pads()[1], "second");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(PadDocument, UnreadableFileIsToldWithItsPadNumber) {
  Write(0, "first");
  fs::create_directory(Path(1));  // there, but no file that can be read
  Write(2, "third");
  auto doc = Doc(3);
  ASSERT_TRUE(doc->OnNewDocument());
  // The message counts pads from one, so the file at index 1 is reported as pad 2.
  EXPECT_EQ(Texts(), std::vector<QString>{QStringLiteral(
                         "自動保存ファイルに異常が検出されました。パッド2は初期化されます。")});
  EXPECT_EQ(boxes_.Boxes()[0].type, ui::MB_ICONINFORMATION);
  EXPECT_EQ(doc->Pads(), (std::vector<std::string>{"first", "", "third"})) << "the other pads still load";
  EXPECT_EQ(view_->GetWindowText(), "first");
}

TEST_F(PadDocument, FailedWriteKeepsThePreviousSave) {
  Write(0, "previous one");
  Write(1, "previous two");
  auto doc = Doc(2);
  ASSERT_TRUE(doc->OnNewDocument());
  view_->SetWindowText("a text much longer than the file size limit lets through");

  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  sighandler_t oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Sixteen bytes would hold either 12-byte previous text but not the edited one, so the first
  // pad's write breaks off part way.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  doc->OnCloseDocument();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(Texts(), std::vector<QString>{QStringLiteral("自動保存ファイルに書き込めません。")});
  EXPECT_EQ(boxes_.Boxes()[0].type, ui::MB_OK);
  EXPECT_EQ(Read(0), "previous one") << "the failed save did not touch the previous one";
  EXPECT_EQ(Read(1), "previous two");
  for (const auto& entry : fs::directory_iterator(UserDataFolder()))
    EXPECT_EQ(entry.path().string().find(".txt."), std::string::npos)
        << "no unfinished file left: " << entry.path();
}

TEST_F(PadDocument, PadsAreSelectedOneAtATime) {
  Write(0, "one");
  Write(1, "two");
  auto doc = Doc(2);
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(view_->GetWindowText(), "one");
  view_->SetWindowText("one, edited");
  doc->SelectPad(1);
  EXPECT_EQ(doc->CurrentPad(), 1);
  EXPECT_EQ(view_->GetWindowText(), "two");
  EXPECT_EQ(doc->Pads()[0], "one, edited");
  doc->SelectPad(2);  // no such pad
  EXPECT_EQ(doc->CurrentPad(), 1);
  // A lock count of zero shows that SelectPad releases any update lock it takes, also for the
  // refused index.
  EXPECT_EQ(view_->UpdateLockCount(), 0);
}

TEST_F(PadDocument, WithoutPadsItIsAPlainDocument) {
  auto doc = Doc(0);
  view_->SetWindowText("kept");
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(view_->GetWindowText(), "") << "a new document is empty";
  view_->SetWindowText("changed");
  view_->Text().SetModified(true);
  // The answer has to be set before the call, because the scripted box replies at once.
  boxes_.Answer(ui::IDCANCEL);
  EXPECT_FALSE(doc->SaveModified()) << "cancel stops the close";
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], QStringLiteral("無題 への変更を保存しますか?"));
  boxes_.Answer(ui::IDNO);
  EXPECT_TRUE(doc->SaveModified());
  doc->OnCloseDocument();
  EXPECT_FALSE(fs::exists(Path(0))) << "no pads, no files";

  // Opening and saving a file: its bytes as they stand.
  const std::string file = UserDataFolder() + "document.txt";
  const std::string text = Sjis("一行目\r\n二行目");
  std::ofstream(file, std::ios::binary) << text;
  ASSERT_TRUE(doc->OnOpenDocument(file));
  EXPECT_EQ(view_->GetWindowText(), text);
  EXPECT_EQ(doc->GetTitle(), "document.txt");
  view_->SetWindowText("new text");
  ASSERT_TRUE(doc->OnSaveDocument(file));
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "new text");
  fs::remove(file);
  // Dropping the earlier boxes makes the count of one below stand for the failed open alone.
  boxes_.Clear();
  EXPECT_FALSE(doc->OnOpenDocument(file));
  EXPECT_EQ(Texts().size(), 1u) << "a missing file is told";
  EXPECT_EQ(view_->GetWindowText(), "new text");
}

}  // namespace
}  // namespace editor
