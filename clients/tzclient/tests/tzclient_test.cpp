// The J-to-E clients over the test's own server: the result convention of every wrapper, the
// boxes of a failed creation, the combinations' order, the apartment a client joins and leaves,
// copies, and the 16-bit positions.
#include <gtest/gtest.h>

#include <functional>

#include "clients/tzclient/prog_ids.h"
#include "clients/tzclient/tests/fake_server.h"
#include "clients/tzclient/tirun_combinations.h"
#include "clients/tzclient/tirun_properties.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/registration.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"

namespace tzclient::testing {
namespace {

using platform::text::Utf8ToCp932;

class Tzclient : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override {
    server.reset();
    CoUninitialize();
  }
  // The texts of the boxes shown so far, each cut to its last line (the label).
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& b : boxes.Boxes()) {
      QString t = b.text;
      if (t.endsWith('\n')) t.chop(1);
      labels.push_back(t.section('\n', -1).toStdString());
    }
    return labels;
  }
  // Whether the thread is still in its apartment (asked with a class nobody serves).
  static bool InApartment() {
    ComPtr<IUnknown> any;
    return CoCreateInstance(guid("{5B0E7C1F-2D4A-4E6F-8A10-3C2B1D0E9F61}"), nullptr, CLSCTX_LOCAL_SERVER,
                            IUnknown::iid, any.putVoid()) != CO_E_NOTINITIALIZED;
  }

  platform::ui::ScriptedMessageBoxes boxes;
  std::unique_ptr<FakeServer> server = std::make_unique<FakeServer>();
};

// One call of each wrapper that has a result: what it does, the label of its box.
struct WrapperCase {
  const char* label;
  std::function<int(CTirunEx&)> call;
};

TEST_F(Tzclient, EveryWrapperAnswersOneForSOkZeroForSFalseAndZeroAfterOneBoxForAFailure) {
  std::string text = Utf8ToCp932("猫"), out, word = "word", a, b, c, d;
  short id = 0;
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0, i7 = 0;
  const WrapperCase cases[] = {
      {"CTirunPreferences::tzSetPreferences()", [&](CTirunEx& t) { return t.tzSetPreferences(1, 2, 3); }},
      {"CTirunPreferences::tzSetPreferencesEx()",
       [&](CTirunEx& t) { return t.tzSetPreferencesEx(1, 2, 3, 4, 5, 6, 7); }},
      {"CTirunPreferences::tzGetPreferences()", [&](CTirunEx& t) { return t.tzGetPreferences(i1, i2, i3); }},
      {"CTirunPreferences::tzGetPreferencesEx()",
       [&](CTirunEx& t) { return t.tzGetPreferencesEx(i1, i2, i3, i4, i5, i6, i7); }},
      {"CTirunTranslation::tzTranslate()", [&](CTirunEx& t) { return t.tzTranslate(text, out, id); }},
      {"CTirunTranslation::tzTranslateWord()", [&](CTirunEx& t) { return t.tzTranslateWord(text, out, id); }},
      {"CTirunTranslation::tzFindPairJtoE()",
       [&](CTirunEx& t) { return t.tzFindPairJtoE(3, i1, i2, i3, i4); }},
      {"CTirunTranslation::tzFindPairEtoJ()",
       [&](CTirunEx& t) { return t.tzFindPairEtoJ(3, i1, i2, i3, i4); }},
      {"CTirunTranslation::tzAlternateWord()", [&](CTirunEx& t) { return t.tzAlternateWord(3, i1, i2); }},
      {"CTirunTranslation::tzNextAlternateWord()", [&](CTirunEx& t) { return t.tzNextAlternateWord(word); }},
      {"CTirunTranslation::tzSetAlternateWord()", [&](CTirunEx& t) { return t.tzSetAlternateWord(word); }},
      {"CTirunTranslation::tzCheckPostEdit()", [&](CTirunEx& t) { return t.tzCheckPostEdit(text, word); }},
      {"CTirunDictionaries::tzFindEntry()", [&](CTirunEx& t) { return t.tzFindEntry("猫", 0); }},
      {"CTirunDictionaries::tzNextEntry()", [&](CTirunEx& t) { return t.tzNextEntry(a, b, c, d); }},
      {"CTirunDictionaries::tzSelectSenmonDictionary()",
       [&](CTirunEx& t) { return t.tzSelectSenmonDictionary(1, "/d/law.sdc"); }},
      {"CTirunDictionaries::tzSenmonDictionaryPath()",
       [&](CTirunEx& t) { return t.tzSenmonDictionaryPath(1, a); }},
  };
  CTirunEx tirun;
  ASSERT_EQ(tirun.tzInitialize(), 1);
  const struct {
    HRESULT hr;
    int result;
    size_t boxes;
  } outcomes[] = {{S_OK, 1, 0}, {S_FALSE, 0, 0}, {E_FAIL, 0, 1}};
  for (const auto& o : outcomes) {
    server->engine->answers.result = server->preferences->answers.result =
        server->dictionaries->answers.result = o.hr;
    for (const WrapperCase& c : cases) {
      boxes.Clear();
      EXPECT_EQ(c.call(tirun), o.result) << c.label << " for " << std::hex << o.hr;
      ASSERT_EQ(boxes.Boxes().size(), o.boxes) << c.label;
      if (o.boxes) {
        EXPECT_EQ(Labels().back(), c.label);
      }
    }
  }
  // The void wrappers show their box the same way.
  const std::pair<const char*, std::function<void()>> voids[] = {
      {"CTirunTranslation::tzInterrupt()", [&] { tirun.tzInterrupt(); }},
      {"CTirunDictionaries::tzUserDictionaryEditor()", [&] { tirun.tzUserDictionaryEditor(); }},
      {"CTirunDictionaries::tzTeikeiDictionaryEditor()", [&] { tirun.tzTeikeiDictionaryEditor(); }},
      {"CTirunDictionaries::tzSenmonDictionarySelector()", [&] { tirun.tzSenmonDictionarySelector(); }},
  };
  for (const auto& [label, call] : voids) {
    boxes.Clear();
    call();
    EXPECT_EQ(Labels(), std::vector<std::string>{label});
  }
  // The asynchronous start, the active text and the status show nothing even then.
  boxes.Clear();
  EXPECT_EQ(tirun.tzAsyncTranslate(text, platform::win::HWND_NULL, 0xC123), -1);
  tirun.tzGetActiveText(a, b);
  tirun.tzGetErrorID();
  tirun.tzGetErrorMessage();
  EXPECT_TRUE(boxes.Boxes().empty());
  tirun.tzTerminate();
}

TEST_F(Tzclient, OutputsAreWrittenOnlyOnSOkAndTextsCrossAsCodePage932) {
  CTirunEx tirun;
  ASSERT_EQ(tirun.tzInitialize(), 1);
  server->engine->answers = {S_FALSE, u"partial", -3};
  std::string source = Utf8ToCp932("長すぎる文"), target = "before";
  short id = 0;
  // An abnormal end: 0, with the partial result and the status; the one-argument form gives null
  // and keeps the partial result as its result text.
  EXPECT_EQ(tirun.tzTranslate(source, target, id), 0);
  EXPECT_EQ(target, "partial");
  EXPECT_EQ(id, -3);
  EXPECT_EQ(tirun.tzTranslate(source), nullptr);
  EXPECT_EQ(server->engine->texts.back(), u"長すぎる文");
  std::string word = "kept";
  EXPECT_EQ(tirun.tzNextAlternateWord(word), 0);
  EXPECT_EQ(word, "kept");
  int s = 9, k = 9, u = 9;
  server->preferences->answers.result = S_FALSE;
  EXPECT_EQ(tirun.tzGetPreferences(s, k, u), 0);
  EXPECT_EQ(s, 9);
  EXPECT_EQ(k, 9);
  EXPECT_EQ(u, 9);
  // S_OK: everything written; negative 16-bit values come back sign-extended.
  server->engine->answers = {S_OK, u"It is a cat.", -2};
  EXPECT_STREQ(tirun.tzTranslate(source), "It is a cat.");
  int jStart = 0, jEnd = 0, eStart = 0, eEnd = 0;
  ASSERT_EQ(tirun.tzFindPairJtoE(4, jStart, jEnd, eStart, eEnd), 1);
  EXPECT_EQ(eEnd, -2);
  server->preferences->answers = {S_OK, u"", -1};
  ASSERT_EQ(tirun.tzGetPreferences(s, k, u), 1);
  EXPECT_EQ(u, -1);
  // Values above 16 bits are cut to them on the way in.
  tirun.tzSetPreferences(0x10001, 2, 3);
  EXPECT_EQ(server->preferences->numbers, (std::vector<long>{1, 2, 3}));
  std::string src, dst;
  tirun.tzGetActiveText(src, dst);
  EXPECT_EQ(src, "src");
  EXPECT_EQ(dst, "It is a cat.");
  EXPECT_STREQ(tirun.tzGetErrorMessageFromID(-5), Utf8ToCp932("状態 -5").c_str());
  tirun.tzTerminate();
}

TEST_F(Tzclient, APositionTheServerCannotNameIsRefusedInsteadOfWrapped) {
  CTirun tirun;
  ASSERT_EQ(tirun.tzInitialize(), 1);
  int a = 11, b = 11, c = 11, d = 11;
  for (int position : {32768, 40000, -32769}) {
    EXPECT_EQ(tirun.tzFindPairJtoE(position, a, b, c, d), 0) << position;
    EXPECT_EQ(tirun.tzFindPairEtoJ(position, a, b, c, d), 0) << position;
    EXPECT_EQ(tirun.tzAlternateWord(position, a, b), 0) << position;
  }
  EXPECT_TRUE(server->engine->calls.empty());
  EXPECT_EQ(a + b + c + d, 44);
  EXPECT_EQ(tirun.tzFindPairJtoE(32767, a, b, c, d), 1);
  EXPECT_EQ(server->engine->numbers, std::vector<long>{32767});
  EXPECT_TRUE(boxes.Boxes().empty());
  tirun.tzTerminate();
}

TEST_F(Tzclient, TheLookupAlwaysAsksWithFlagOneAndANullPathResetsTheSlot) {
  CTirun tirun;
  ASSERT_EQ(tirun.tzInitialize(), 1);
  auto& d = *server->dictionaries;
  tirun.tzFindEntry(Utf8ToCp932("猫").c_str(), 0);
  tirun.tzFindEntry(Utf8ToCp932("猫").c_str(), 1);
  EXPECT_EQ(d.numbers, (std::vector<long>{1, 1}));
  EXPECT_EQ(d.texts, (std::vector<std::u16string>{u"猫", u"猫"}));
  d.numbers.clear();
  d.texts.clear();
  tirun.tzSelectSenmonDictionary(2, "");
  tirun.tzSelectSenmonDictionary(1, nullptr);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"FindDictionaryEntry", "FindDictionaryEntry",
                                               "SetSenmonDictionary", "ResetSenmonDictionary"}));
  EXPECT_EQ(d.texts, std::vector<std::u16string>{u""});
  EXPECT_EQ(d.numbers, (std::vector<long>{2, 1}));
  // A hit: the English as the server gives it, alternatives separated by byte 0x01.
  d.answers.text = u"cat\x01pussy";
  std::string headword, dictionary, part, english;
  ASSERT_EQ(tirun.tzNextEntry(headword, dictionary, part, english), 1);
  EXPECT_EQ(headword, Utf8ToCp932("見出し"));
  EXPECT_EQ(english, "cat\x01pussy");
  tirun.tzTerminate();
}

TEST_F(Tzclient, ACreationFailureShowsItsBoxAndLeavesTheApartmentItJoined) {
  struct Case {
    const char* what;
    std::function<void(FakeServer&)> prepare;
    const char* label;
  };
  const Case cases[] = {
      {"unknown ProgID", [](FakeServer& s) { s.Withdraw(kTranslationPreferencesProgId); },
       "CLSIDFromProgID CTirunPreferences Error"},
      {"refused", [](FakeServer& s) { s.failCreation = kTranslationPreferencesProgId; },
       "CoCreateInstance CTirunPreferences Error"},
      {"no object", [](FakeServer& s) { s.nullObject = kTranslationPreferencesProgId; },
       "CoCreateInstance CTirunPreferences Error Pointer"},
  };
  for (const Case& c : cases) {
    server.reset();
    server = std::make_unique<FakeServer>();
    c.prepare(*server);
    boxes.Clear();
    CTirunPreferences preferences;
    EXPECT_EQ(preferences.tzInitialize(), 0) << c.what;
    EXPECT_EQ(Labels(), std::vector<std::string>{c.label}) << c.what;
    // Terminating after the failure, and again, leaves the test's own apartment alone.
    preferences.tzTerminate();
    preferences.tzTerminate();
    EXPECT_TRUE(InApartment()) << c.what;
  }
  // The settings client's own texts.
  boxes.Clear();
  platform::com::setKeyString(platform::registry::HKEY_CLASSES_ROOT, "ZorvTzsettings.Properties\\CLSID",
                              nullptr, "{00000000-0000-0000-0000-0000000000A1}");
  CTirunProperties properties;
  EXPECT_EQ(properties.tzInitialize(), 0);
  EXPECT_EQ(Labels(), std::vector<std::string>{"CoCreateInstance CTirunProperties Error"});
}

TEST_F(Tzclient, ACombinationStopsAtTheFirstPartThatFailsWithOneSetOfBoxes) {
  server->Withdraw(kTranslationEngineProgId);
  CTirunEx all;
  EXPECT_EQ(all.tzInitialize(), 0);
  EXPECT_EQ(Labels(), std::vector<std::string>{"CLSIDFromProgID CTirunTranslation Error"});
  EXPECT_EQ(server->made[1].second + server->made[2].second, 0);  // the other parts were not tried
  all.tzTerminate();
  // The second part failing: the first stays made, and the answer is the last part's.
  server.reset();
  server = std::make_unique<FakeServer>();
  server->failCreation = kTranslationDictionariesProgId;
  boxes.Clear();
  CTirun tirun;
  EXPECT_EQ(tirun.tzInitialize(), 0);
  EXPECT_EQ(Labels(), std::vector<std::string>{"CoCreateInstance CTirunDictionaries Error"});
  std::string source = "x", target;
  short id = 0;
  EXPECT_EQ(tirun.tzTranslate(source, target, id), 1);
  tirun.tzTerminate();
  EXPECT_TRUE(InApartment());
  CTirunTranslationEx ex;
  EXPECT_EQ(ex.tzInitialize(), 1);
  EXPECT_EQ(server->made[0].second, 2);
  EXPECT_EQ(server->made[1].second, 1);
  ex.tzTerminate();
}

TEST_F(Tzclient, ACopySharesTheServerObjectWithAReferenceOfItsOwn) {
  CTirunTranslation original;
  ASSERT_EQ(original.tzInitialize(), 1);
  {
    CTirunTranslation copy(original);
    CTirunTranslation assigned;
    assigned = original;
    std::string source = "x";
    EXPECT_NE(copy.tzTranslate(source), nullptr);
    // Both terminate: each releases its own reference, and only the original leaves the
    // apartment it joined.
    copy.tzTerminate();
    assigned.tzTerminate();
  }
  std::string source = "y";
  EXPECT_NE(original.tzTranslate(source), nullptr);
  original.tzTerminate();
  EXPECT_TRUE(InApartment());
  // A client used without tzInitialize shows its label instead of calling through nothing.
  CTirunTranslation none;
  EXPECT_EQ(none.tzTranslate(source), nullptr);
  EXPECT_EQ(Labels(), std::vector<std::string>{"CTirunTranslation::tzTranslate()"});
}

}  // namespace
}  // namespace tzclient::testing
