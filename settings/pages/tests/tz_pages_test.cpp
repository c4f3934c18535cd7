// The J-to-E pages as a user meets them: tzsettings loaded by COM, its settings object shown in
// our property frame. What they apply lands in the registry values the engine server reads,
// with the update flag of that key alone.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "clients/vzclient/testing/real_servers.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/property_frame.h"
#include "settings/tz/tz_preference_store.h"
#include "settings/tz/tz_properties_itf.h"

namespace {

using namespace platform::com;
using namespace tzsettings;
namespace ui = platform::ui;
namespace reg = platform::registry;

// A missing key and a missing value give different marks, so that neither can pass for a value
// that is stored but empty.
std::string Value(const char* key, const char* name) {
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, key, 0, 0, &k) != reg::ERROR_SUCCESS) return "<no key>";
  char buffer[300] = {};
  reg::DWORD size = sizeof buffer - 1, type = 0;
  const bool read =
      reg::RegQueryValueEx(k, name, &type, reinterpret_cast<uint8_t*>(buffer), &size) == reg::ERROR_SUCCESS;
  reg::RegCloseKey(k);
  // Built from the size the query gives back, as SetValues stores its texts without an end mark.
  return read ? std::string(buffer, size) : "<none>";
}

// Writes the named values and leaves others in the key as they are, so a test can change one on
// top of the fixture's state. A failed ASSERT leaves this helper only, not the test that called
// it.
void SetValues(const char* key, std::initializer_list<std::pair<const char*, std::string>> values) {
  reg::HKEY k = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, key, &k, nullptr), reg::ERROR_SUCCESS);
  for (const auto& [name, text] : values)
    reg::RegSetValueEx(k, name, reg::REG_SZ, reinterpret_cast<const uint8_t*>(text.data()),
                       static_cast<reg::DWORD>(text.size()));
  reg::RegCloseKey(k);
}

std::string Trans(const char* name) { return Value(kTranslationPreferenceKey, name); }
std::string Dict(const char* name) { return Value(kDictionaryPreferenceKey, name); }

// A settings object that counts what reaches it, beside the real one.
class CountingSettings final : public ComObject<CountingSettings, DualImpl<ITZProperties>> {
 public:
  // The getters count the read, fill in a fixed value and return S_OK, joined by the comma
  // operator. 4, 2 and 1 differ from the zeros the fixture stores, so a page shows which object it
  // was read from.
  HRESULT get_Syugo(int16_t* v) override { return ++reads, *v = 4, S_OK; }
  // The one value whose arrival is recorded; the other put methods accept theirs and drop it.
  HRESULT put_Syugo(int16_t v) override { return syugo = v, S_OK; }
  HRESULT get_Kansi(int16_t* v) override { return ++reads, *v = 2, S_OK; }
  HRESULT put_Kansi(int16_t) override { return S_OK; }
  HRESULT get_Ukemi(int16_t* v) override { return ++reads, *v = 1, S_OK; }
  HRESULT put_Ukemi(int16_t) override { return S_OK; }
  // A new string on each call, because the caller of a BSTR getter frees what it gets.
  HRESULT get_SD1Path(BSTR* v) override { return ++reads, *v = SysAllocString(u""), S_OK; }
  HRESULT put_SD1Path(BSTR) override { return S_OK; }
  HRESULT get_SD2Path(BSTR* v) override { return ++reads, *v = SysAllocString(u""), S_OK; }
  HRESULT put_SD2Path(BSTR) override { return S_OK; }
  // Loading counts as a read too, so `reads` stays 0 only for an object the page leaves alone
  // entirely.
  HRESULT LoadTransProperties() override { return ++reads, S_OK; }
  HRESULT SaveTransProperties() override { return ++saves, S_OK; }
  HRESULT LoadDictProperties() override { return ++reads, S_OK; }
  HRESULT SaveDictProperties() override { return ++saves, S_OK; }
  HRESULT LoadProperties() override { return ++reads, S_OK; }
  HRESULT SaveProperties() override { return ++saves, S_OK; }
  int reads = 0, saves = 0;
  // Outside the list's positions 0 to 6, so a value that never arrived cannot look like a choice.
  int16_t syugo = -100;
};

// The settings library is registered once for the suite. Before each test COM is started, both
// registry keys go back to their first state and a new settings object is made, so no test sees
// what another applied.
class TzPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)reg::testing::programTestHome();
    ASSERT_EQ(vzclient::testing::RunProgram({REGSVR_PROGRAM, TZSETTINGS_LIBRARY}), 0);
  }
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // The state the engine server's registration leaves.
    SetValues(kTranslationPreferenceKey, {{"Update", "N"}, {"Syugo", "0"}, {"Kansi", "0"}, {"Ukemi", "0"}});
    SetValues(kDictionaryPreferenceKey, {{"Update", "N"}, {"Senmon1", ""}, {"Senmon2", ""}});
    CoCreateInstance(CLSID_TZProperties, nullptr, CLSCTX_INPROC_SERVER, ITZProperties::iid,
                     settings.putVoid());
    ASSERT_TRUE(settings);
  }
  void TearDown() override {
    // Released while COM is still up. The tests' frames are locals and are gone by the time this
    // runs.
    settings.reset();
    CoUninitialize();
  }
  // Loads both J-to-E pages with the given objects in that order, which decides the one that is
  // read. EXPECT rather than ASSERT, since a function with a return value cannot use ASSERT.
  std::unique_ptr<ui::PropertyFrame> Frame(std::vector<IUnknown*> objects, int page = 0) {
    auto frame = std::make_unique<ui::PropertyFrame>(nullptr, QString::fromUtf8("和英翻訳"));
    EXPECT_EQ(frame->Load(objects, {CLSID_TZTranslatePreferencePage, CLSID_TZDictionarySelectionPage}), S_OK);
    frame->Tabs()->setCurrentIndex(page);
    frame->show();
    return frame;
  }
  std::unique_ptr<ui::PropertyFrame> Frame(int page = 0) { return Frame({settings.get()}, page); }
  template <class T>
  static T* Control(ui::PropertyFrame& frame, int id) {
    return ui::FindControlAs<T>(&frame, id);
  }
  // IsPageDirty answers S_OK for a changed page and S_FALSE for a clean one, and both are success
  // codes, so the comparison has to be with S_OK itself.
  static bool Dirty(ui::PropertyFrame& frame, int page) { return frame.Page(page)->IsPageDirty() == S_OK; }

  ComPtr<ITZProperties> settings;
};

// Follows one page from stored values to display, change and Apply. It starts from values other
// than the fixture's zeros, so that what is shown must come from the registry.
TEST_F(TzPages, TheTranslationPageShowsTheStoredChoicesAndSavesOnlyWhatTheUserChanged) {
  SetValues(kTranslationPreferenceKey, {{"Syugo", "2"}, {"Kansi", "1"}, {"Ukemi", "5"}});
  auto frame = Frame();
  ASSERT_EQ(frame->PageCount(), 2);
  EXPECT_EQ(frame->Tabs()->tabText(0), QString::fromUtf8("和英翻訳"));
  EXPECT_EQ(frame->Tabs()->tabText(1), QString::fromUtf8("和英専門辞書"));
  auto* subject = Control<QComboBox>(*frame, 1093);
  auto* article = Control<QComboBox>(*frame, 1094);
  // The stored number is the position in the list: Syugo 2 shows "I" and 6 would show "She".
  ASSERT_EQ(subject->count(), 7);
  EXPECT_EQ(subject->itemText(6), "She");
  EXPECT_EQ(article->itemText(2), QString::fromUtf8("無し"));
  EXPECT_EQ(subject->currentText(), "I");
  // The labels' mnemonics lead to the lists beside them.
  for (QLabel* label : frame->findChildren<QLabel*>()) {
    if (label->text() == QString::fromUtf8("省略時の主語(&B)")) {
      EXPECT_EQ(label->buddy(), subject);
    } else if (label->text() == QString::fromUtf8("ﾃﾞﾌｫﾙﾄの冠詞(&A)")) {
      EXPECT_EQ(label->buddy(), article);
    }
  }
  EXPECT_EQ(article->currentText(), "the");
  auto* imperative = Control<QRadioButton>(*frame, 1096);
  auto* passive = Control<QRadioButton>(*frame, 1097);
  EXPECT_EQ(imperative->text(), QString::fromUtf8("命令形(&E)"));
  // Ukemi 5 is passive: clicking passive changes nothing, imperative does.
  EXPECT_TRUE(passive->isChecked());
  passive->click();
  EXPECT_FALSE(Dirty(*frame, 0));
  ASSERT_TRUE(frame->ApplyAll());
  // Had the clean page been saved, the flag would now be "Y".
  EXPECT_EQ(Trans("Update"), "N");  // a clean page writes nothing
  imperative->click();
  EXPECT_TRUE(Dirty(*frame, 0));
  // The user's confirmed choice in the list.
  subject->setFocus();
  // End jumps to the last of the seven entries, position 6, which Apply later stores as "6".
  QTest::keyClick(subject, Qt::Key_End);
  EXPECT_EQ(subject->currentText(), "She");
  EXPECT_EQ(Trans("Syugo"), "2");  // nothing is written before Apply
  ASSERT_TRUE(frame->ApplyAll());
  EXPECT_EQ(Trans("Syugo"), "6");
  // The article was not touched and keeps its stored value.
  EXPECT_EQ(Trans("Kansi"), "1");
  EXPECT_EQ(Trans("Ukemi"), "0");
  EXPECT_EQ(Trans("Update"), "Y");
  // Each key has its own flag, and the dictionary page was not changed.
  EXPECT_EQ(Dict("Update"), "N");
  // What the engine server reads of the key.
  TranslationPreference read;
  // Goes through the settings code's own reader, so the stored texts must also parse back into
  // numbers.
  ASSERT_TRUE(ReadTranslationPreferences(&read));
  EXPECT_EQ(read.syugo, 6);
  EXPECT_EQ(read.ukemi, 0);
}

// The first dictionary has a label (1109), a choose button (1107) and a release button (1111). The
// test takes it through choosing, applying, showing again and releasing.
TEST_F(TzPages, AChosenDictionaryIsSavedWithItsFullPathAndAReleasedOneAsN) {
  ui::ScriptedCommonDialogs dialogs;
  auto frame = Frame(1);
  EXPECT_EQ(Control<QLabel>(*frame, 1109)->text(), "");
  Control<QPushButton>(*frame, 1111)->click();  // releasing an empty one
  // No answer has been scripted yet, so the dialog comes back cancelled.
  Control<QPushButton>(*frame, 1107)->click();  // a cancel
  EXPECT_FALSE(Dirty(*frame, 1));
  dialogs.AnswerFile({true, {"/home/u/dic/law.sdc"}, 1, {}});
  Control<QPushButton>(*frame, 1107)->click();
  // The cancelled click asked as well, so the answered request is the second one, at index 1.
  ASSERT_EQ(dialogs.FileRequests().size(), 2u);
  EXPECT_EQ(dialogs.FileRequests()[1].filter, QString::fromUtf8("専門辞書(*.sdc)|*.sdc||"));
  EXPECT_EQ(dialogs.FileRequests()[1].flags, ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY);
  EXPECT_EQ(Control<QLabel>(*frame, 1109)->text(), "law.sdc");
  // The label already shows the new name, but the registry waits for Apply.
  EXPECT_EQ(Dict("Senmon1"), "");
  ASSERT_TRUE(frame->ApplyAll());
  EXPECT_EQ(Dict("Senmon1"), "/home/u/dic/law.sdc");
  // Apply writes both dictionaries, and the empty second one is stored as "N".
  EXPECT_EQ(Dict("Senmon2"), "N");
  EXPECT_EQ(Dict("Update"), "Y");
  EXPECT_EQ(Trans("Update"), "N");
  frame.reset();
  // Read back on the next showing, and released.
  SetValues(kDictionaryPreferenceKey, {{"Update", "N"}});
  // With the flag set back to "N", the "Y" at the end can only come from the second Apply.
  auto again = Frame(1);
  EXPECT_EQ(Control<QLabel>(*again, 1109)->text(), "law.sdc");
  Control<QPushButton>(*again, 1111)->click();
  EXPECT_EQ(Control<QLabel>(*again, 1109)->text(), "");
  ASSERT_TRUE(again->ApplyAll());
  // A released dictionary is stored as "N", not as an empty text.
  EXPECT_EQ(Dict("Senmon1"), "N");
  EXPECT_EQ(Dict("Update"), "Y");
}

// A failed Apply must leave the registry as it was and the page marked as changed, so that the
// user's choice is not lost.
TEST_F(TzPages, APathTooLongForTheEngineServerKeepsThePageChangedAndSavesNothing) {
  ui::ScriptedCommonDialogs dialogs;
  auto frame = Frame(1);
  // The path has 1 + 300 + 6 = 307 characters.
  dialogs.AnswerFile({true, {"/" + QString(300, 'd') + "/x.sdc"}, 1, {}});
  Control<QPushButton>(*frame, 1108)->click();
  EXPECT_FALSE(frame->ApplyAll());
  EXPECT_TRUE(Dirty(*frame, 1));
  EXPECT_EQ(Dict("Update"), "N");
  // Still the empty text of the fixture, neither the long path nor "N".
  EXPECT_EQ(Dict("Senmon2"), "");
}

// Reading takes the first object that has the interface, while Apply writes to both. The counting
// object stands second and then first, to show both roles.
TEST_F(TzPages, WithTwoObjectsOnlyTheFirstIsReadAndBothReceiveTheValues) {
  auto counting = CountingSettings::create();
  auto frame = Frame({settings.get(), counting.get()});
  EXPECT_EQ(counting->reads, 0);
  frame->Tabs()->setCurrentIndex(1);
  // Turning to the dictionary page must not read the second object either.
  EXPECT_EQ(counting->reads, 0);
  frame->Tabs()->setCurrentIndex(0);
  Control<QComboBox>(*frame, 1093)->setFocus();
  // Down moves the subject from the stored 0 to position 1, the value both objects must then
  // receive.
  QTest::keyClick(Control<QComboBox>(*frame, 1093), Qt::Key_Down);
  ASSERT_TRUE(frame->ApplyAll());
  EXPECT_EQ(counting->syugo, 1);
  EXPECT_EQ(counting->saves, 1);  // the translation page's save only
  EXPECT_EQ(Trans("Syugo"), "1");
  // The other way round: the counting object is the one read.
  frame.reset();
  auto reversed = Frame({counting.get(), settings.get()});
  // The counting object's fixed 4 is "You" and its 2 is the entry for no article; the registry
  // holds 1 and 0 at this point, so neither text could come from there.
  EXPECT_EQ(Control<QComboBox>(*reversed, 1093)->currentText(), "You");
  EXPECT_EQ(Control<QComboBox>(*reversed, 1094)->currentText(), QString::fromUtf8("無し"));
}

// S_OK means the page took the message, S_FALSE that it is left to the frame.
TEST_F(TzPages, TabMovesBetweenThePagesControlsAndOtherMessagesAreLeftAlone) {
  auto frame = Frame();
  IPropertyPage* page = frame->Page(0);
  auto* subject = Control<QComboBox>(*frame, 1093);
  subject->setFocus();
  // A key-down message with the Tab key, the pair HandleDialogMessage looks for.
  platform::win::MSG tab{platform::win::HWND_NULL, 0x0100, 0x09, 0, 0};
  EXPECT_EQ(page->TranslateAccelerator(&tab), S_OK);
  // Asks only that the focus has left the list, not which control has it now.
  EXPECT_NE(QApplication::focusWidget(), subject);
  // A character message instead of a key-down, so the page must leave it.
  platform::win::MSG character{platform::win::HWND_NULL, 0x0102, 'a', 0, 0};
  EXPECT_EQ(page->TranslateAccelerator(&character), S_FALSE);
  PROPPAGEINFO info{};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(QString::fromUtf16(info.pszDocString), "Your Help String");
  EXPECT_EQ(QString::fromUtf16(info.pszHelpFile), "Je_tab1.hlp");
  // GetPageInfo hands its strings over to the caller, who frees them with CoTaskMemFree.
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszHelpFile);
  CoTaskMemFree(info.pszDocString);
}

}  // namespace
