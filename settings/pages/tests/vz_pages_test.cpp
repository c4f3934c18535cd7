// The E-to-J pages as a user meets them: vzsettings loaded by COM, its settings object shown in
// our property frame, the engine server vzcore in a process of its own. What the pages apply is
// what the next translation job uses.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "clients/vzclient/testing/real_servers.h"
#include "clients/vzclient/velza.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/safearray.h"
#include "platform/com/variant.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/text/cp932.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/property_frame.h"
#include "settings/vz/vz_properties_itf.h"

namespace {

using namespace platform::com;
using namespace vzsettings;
namespace ui = platform::ui;
namespace reg = platform::registry;
namespace fs = std::filesystem;

// The settings are stored as one block of bytes in a single registry value, so the tests can
// compare or delete them as a whole.
constexpr const char* kImageKey = "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences";
constexpr const char* kImageValue = "Quorel Velza Translation Engine 2.0";

// Returns the stored bytes unchanged, or an empty vector when the key or the value is missing. The
// first query passes no buffer and only learns the size; the second fills a vector of just that
// size.
std::vector<uint8_t> StoredImage() {
  std::vector<uint8_t> bytes;
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kImageKey, 0, 0, &k) != reg::ERROR_SUCCESS) return bytes;
  reg::DWORD type = 0, size = 0;
  if (reg::RegQueryValueEx(k, kImageValue, &type, nullptr, &size) == reg::ERROR_SUCCESS) {
    bytes.resize(size);
    reg::RegQueryValueEx(k, kImageValue, &type, bytes.data(), &size);
  }
  reg::RegCloseKey(k);
  return bytes;
}

// Reads the dictionary list in its stored order. A failing getter gives the single entry
// "<failed>", which matches no expected list, so the comparison in the test fails with a readable
// message.
std::vector<std::string> Dictionaries(IVZProperties* settings) {
  Variant v;
  std::vector<std::string> paths;
  if (FAILED(settings->get_DictionariesArray(&v))) return {"<failed>"};
  // With an upper bound of -1 the loop runs zero times if the bounds cannot be read. The upper
  // bound is inclusive: four paths give the indexes 0 to 3.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(v.parray, 1, &lower);
  SafeArrayGetUBound(v.parray, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    platform::text::Bstr b;
    SafeArrayGetElement(v.parray, &i, b.Receive());
    paths.push_back(b.ToUtf8());
  }
  return paths;
}

// SafeArrayPutElement stores a copy of each string, so the Bstr may end with its round of the
// loop. The array stays owned here: the plain VARIANT frees nothing, and the array is destroyed
// only after the put has returned.
HRESULT PutDictionaries(IVZProperties* settings, const std::vector<std::string>& paths) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(paths.size()));
  for (LONG i = 0; i < static_cast<LONG>(paths.size()); ++i) {
    auto b = platform::text::Bstr::FromUtf8(paths[static_cast<size_t>(i)]);
    SafeArrayPutElement(array, &i, b.Get());
  }
  VARIANT v{};
  v.vt = VT_ARRAY | VT_BSTR;
  v.parray = array;
  HRESULT hr = settings->put_DictionariesArray(v);
  SafeArrayDestroy(array);
  return hr;
}

class VzPages : public ::testing::Test {
 protected:
  // The servers are registered once for the suite, before a test creates an object by its CLSID.
  static void SetUpTestSuite() {
    (void)reg::testing::programTestHome();
    ASSERT_TRUE(vzclient::testing::RegisterRealServers(VZCORE_PROGRAM, REGSVR_PROGRAM, VZSETTINGS_LIBRARY,
                                                       VZLEXICON_LIBRARY));
  }
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // Each test starts from the engine's defaults.
    reg::HKEY k = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, kImageKey, 0, 0, &k) == reg::ERROR_SUCCESS) {
      // This comes before the settings object is made, so that it cannot start from values an
      // earlier test applied. A missing key or value is fine: there is then nothing to reset.
      reg::RegDeleteValue(k, kImageValue);
      reg::RegCloseKey(k);
    }
    settings = MakeSettings();
    ASSERT_TRUE(settings);
    folder = fs::path(std::getenv("QUOREL_HOME")) / "technical";
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The interface pointer has to be released while COM is still initialised on this thread,
    // because CoUninitialize may unload the library that holds the object's code.
    settings.reset();
    CoUninitialize();
  }
  // A failed creation leaves the pointer null, which SetUp asserts against. Each call makes a
  // separate object, so a test can check what was stored and not merely what one object remembers.
  static ComPtr<IVZProperties> MakeSettings() {
    ComPtr<IVZProperties> s;
    CoCreateInstance(CLSID_VZProperties, nullptr, CLSCTX_INPROC_SERVER, IVZProperties::iid, s.putVoid());
    return s;
  }
  // A technical dictionary file (the settings take only existing files).
  std::string Technical(const std::string& name) {
    const fs::path p = folder / name;
    // The temporary stream closes at the end of this statement, so the file is on disk before its
    // path is returned.
    std::ofstream(p) << "x";
    return p.string();
  }
  // The frame over the objects with both pages, shown.
  std::unique_ptr<ui::PropertyFrame> Frame(std::vector<IUnknown*> objects) {
    auto frame = std::make_unique<ui::PropertyFrame>(nullptr, QString::fromUtf8("英和翻訳"));
    // The order of the page classes fixes the page indexes used below: 0 for translation, 1 for
    // dictionaries. EXPECT is used because a fatal ASSERT cannot stand in a function that returns
    // a value.
    EXPECT_EQ(frame->Load(objects, {CLSID_VZTranslationPage, CLSID_VZDictionaryPage}), S_OK);
    frame->show();
    return frame;
  }
  std::unique_ptr<ui::PropertyFrame> Frame() { return Frame({settings.get()}); }
  template <class T>
  static T* Control(ui::PropertyFrame& frame, int id) {
    return ui::FindControlAs<T>(&frame, id);
  }
  // An unchanged page answers S_FALSE, which is also a success code, so the test is for S_OK and
  // not for SUCCEEDED.
  static bool Dirty(ui::PropertyFrame& frame, int page) { return frame.Page(page)->IsPageDirty() == S_OK; }

  ComPtr<IVZProperties> settings;
  fs::path folder;
  ui::ScriptedMessageBoxes boxes;
};

// Each call runs a job with a client of its own. The CP932 result is converted to UTF-8 while that
// client still exists, so that it can be searched with the literals in this source; a null result
// becomes "<null>".
std::string Translated(const char* english) {
  vzclient::CVelza velza;
  velza.vzInitialize();
  const char* out = velza.vzTranslate(english);
  return out ? platform::text::Cp932ToUtf8(out) : "<null>";
}

TEST_F(VzPages, TheSettingsNameBothPagesAndTheFrameShowsThemWithTheirTitles) {
  auto frame = Frame();
  ASSERT_EQ(frame->PageCount(), 2);
  EXPECT_EQ(frame->Tabs()->tabText(0), QString::fromUtf8("英和翻訳"));
  EXPECT_EQ(frame->Tabs()->tabText(1), QString::fromUtf8("英和専門辞書"));
  PROPPAGEINFO info{};
  ASSERT_EQ(frame->Page(1)->GetPageInfo(&info), S_OK);
  EXPECT_EQ(QString::fromUtf16(info.pszHelpFile), "Ej_tab2.hlp");
  EXPECT_GT(info.size.cx, info.size.cy);
  // The strings that GetPageInfo returns belong to the caller and come from the COM task
  // allocator.
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszHelpFile);
  CoTaskMemFree(info.pszDocString);
  // The radio buttons and the trackbar with their texts.
  for (auto [id, text] : {std::pair{Da, "～だ調(&I)"}, {Desu, "～です調(&P)"}, {Dearu, "～である調(&F)"}})
    EXPECT_EQ(Control<QRadioButton>(*frame, id)->text(), QString::fromUtf8(text));
  // Slider positions are the speed values themselves, so the top of the range has to be Best.
  EXPECT_EQ(Control<QSlider>(*frame, 1003)->maximum(), Best);
}

TEST_F(VzPages, AnAppliedPolitenessAndSpeedAreWhatTheNextJobUses) {
  const std::string polite = Translated("The cat sat on the mat.");
  int32_t politeness = 0, speed = 0;
  settings->get_Politeness(&politeness);
  settings->get_Speed(&speed);
  // The engine's defaults: です style, balanced speed.
  ASSERT_EQ(politeness, Desu);
  EXPECT_NE(polite.find("ました"), std::string::npos) << polite;
  auto frame = Frame();
  EXPECT_TRUE(Control<QRadioButton>(*frame, Desu)->isChecked());
  EXPECT_EQ(Control<QSlider>(*frame, 1003)->value(), Balanced);
  EXPECT_FALSE(frame->ApplyButton()->isEnabled());
  Control<QRadioButton>(*frame, Desu)->click();  // already the style: no change
  EXPECT_FALSE(Dirty(*frame, 0));
  Control<QRadioButton>(*frame, Da)->click();
  EXPECT_TRUE(Dirty(*frame, 0));
  EXPECT_TRUE(frame->ApplyButton()->isEnabled());
  // Nothing reaches the settings before Apply.
  settings->get_Politeness(&politeness);
  EXPECT_EQ(politeness, Desu);
  // To the bottom of the trackbar, as with the End key.
  auto* slider = Control<QSlider>(*frame, 1003);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_End);
  EXPECT_EQ(slider->value(), Best);
  ASSERT_TRUE(frame->ApplyAll());
  EXPECT_FALSE(Dirty(*frame, 0));
  // The page wrote through the fixture's object, so a new one is asked: its values can only come
  // from what Apply stored.
  auto fresh = MakeSettings();
  fresh->get_Politeness(&politeness);
  fresh->get_Speed(&speed);
  EXPECT_EQ(politeness, Da);
  EXPECT_EQ(speed, Best);
  const std::string plain = Translated("The cat sat on the mat.");
  // Finding "た" alone would prove little, since "ました" contains it too. Only both checks together
  // show a past tense in the plain style.
  EXPECT_EQ(plain.find("ました"), std::string::npos) << plain;
  EXPECT_NE(plain.find("た"), std::string::npos) << plain;
}

TEST_F(VzPages, ApplyWithoutAChangeWritesNothingAndEveryObjectReceivesAChange) {
  auto frame = Frame();
  const std::vector<uint8_t> before = StoredImage();  // the defaults, stored by the first read
  // Without stored bytes the comparison after Apply would hold even if nothing had ever been
  // written.
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(frame->ApplyAll());
  EXPECT_EQ(StoredImage(), before);
  frame.reset();
  // Two objects: the first is read, both are written.
  auto second = MakeSettings();
  auto two = Frame({settings.get(), second.get()});
  Control<QRadioButton>(*two, Da)->click();
  // Both objects are asked afterwards, because writing only the first, the one the page was read
  // from, would leave the second with its old style.
  ASSERT_TRUE(two->ApplyAll());
  int32_t politeness = 0;
  second->get_Politeness(&politeness);
  EXPECT_EQ(politeness, Da);
  settings->get_Politeness(&politeness);
  EXPECT_EQ(politeness, Da);
}

TEST_F(VzPages, AChosenTechnicalDictionaryIsInTheDictionaryList) {
  const std::vector<std::string> defaults = Dictionaries(settings.get());
  // The tests rely on the order of this list: the user dictionary is first, the system dictionary
  // last, and technical ones go between them.
  ASSERT_GE(defaults.size(), 2u);  // user and system
  const std::string law = Technical("Law.VLZo");
  ui::ScriptedCommonDialogs dialogs;
  auto frame = Frame();
  frame->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Control<QLabel>(*frame, 1109)->text(), "");  // no technical dictionary yet
  Control<QPushButton>(*frame, 1108)->click();           // a cancel (no answer left) changes nothing
  Control<QPushButton>(*frame, 1112)->click();           // releasing an empty one neither
  EXPECT_FALSE(Dirty(*frame, 1));
  dialogs.AnswerFile({true, {QString::fromStdString(law)}, 1, {}});
  Control<QPushButton>(*frame, 1107)->click();
  // The cancelled dialog counts as a request as well, so the click on 1108 is request 0 and the
  // click on 1107 is request 1.
  ASSERT_EQ(dialogs.FileRequests().size(), 2u);
  EXPECT_EQ(dialogs.FileRequests()[0].filter, QString::fromUtf8("専門語辞書(.VLZo)|*.VLZo||"));
  EXPECT_EQ(dialogs.FileRequests()[0].flags, ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY);
  EXPECT_EQ(Control<QLabel>(*frame, 1109)->text(), "Law.VLZo");
  EXPECT_TRUE(Dirty(*frame, 1));
  ASSERT_TRUE(frame->ApplyAll());
  const std::vector<std::string> after = Dictionaries(settings.get());
  EXPECT_EQ(after, (std::vector<std::string>{defaults.front(), law, defaults.back()}));
}

TEST_F(VzPages, ReleasingTheFirstOfThreeTechnicalDictionariesKeepsTheOthersInOrder) {
  const std::vector<std::string> defaults = Dictionaries(settings.get());
  const std::string a = Technical("a.vlzo"), b = Technical("b.vlzo"), c = Technical("c.vlzo");
  ASSERT_EQ(PutDictionaries(settings.get(), {defaults.front(), a, b, c, defaults.back()}), S_OK);
  auto frame = Frame();
  frame->Tabs()->setCurrentIndex(1);
  // Two are shown; the third stays in the list although the page has no place for it.
  EXPECT_EQ(Control<QLabel>(*frame, 1109)->text(), "a.vlzo");
  EXPECT_EQ(Control<QLabel>(*frame, 1110)->text(), "b.vlzo");
  // The release empties the first place without moving b.vlzo up on the page. Only the applied
  // list closes the gap: a, b, c becomes b, c, with the hidden third entry kept.
  Control<QPushButton>(*frame, 1111)->click();
  EXPECT_EQ(Control<QLabel>(*frame, 1109)->text(), "");
  ASSERT_TRUE(frame->ApplyAll());
  EXPECT_EQ(Dictionaries(settings.get()),
            (std::vector<std::string>{defaults.front(), b, c, defaults.back()}));
}

TEST_F(VzPages, HelpOpensThePagesHelpFileFromTheFolderGiven) {
  auto frame = Frame();
  // The request log may already hold entries from elsewhere in the process, so the test counts
  // from its present size.
  const size_t before = ui::HelpRequests().size();
  EXPECT_EQ(frame->Page(0)->Help(u"/nowhere"), S_OK);
  ASSERT_EQ(ui::HelpRequests().size(), before + 1);
  // The folder and the page's file name are joined with a backslash, even when the folder itself
  // is written with a slash.
  EXPECT_EQ(ui::HelpRequests().back().file, "/nowhere\\Ej_tab1.hlp");
  EXPECT_EQ(ui::HelpRequests().back().command, ui::HELP_FORCEFILE);
}

}  // namespace
