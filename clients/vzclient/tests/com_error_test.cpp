// The error text of a failed call: the server's error information, the code's text, the label.
#include "clients/vzclient/com_error.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "clients/vzclient/tests/fakes.h"

namespace vzclient::testing {
namespace {

TEST(ComErrorText, IsBuiltFromTheErrorObjectTheCodeAndTheLabel) {
  struct Case {
    const char* name;
    const char* source;  // null: no error object is set
    const char* description;
    bool givesObject;  // the failing object and its interface are passed
    HRESULT hr;
    const char* label;
    std::string expected;
  };
  const Case cases[] = {
      {"error object and system text", "ZorvVzsettings.Properties", "broken", true, E_INVALIDARG, "A::b() #1",
       "[ZorvVzsettings.Properties] broken\nThe parameter is incorrect.\nA::b() #1\n"},
      {"absent source", "", "only a description", true, E_FAIL, "L",
       "[] only a description\nUnspecified error\nL\n"},
      {"error object not asked for without the object", "X", "unseen", false, E_FAIL, "L",
       "Unspecified error\nL\n"},
      {"one above the dispatch range's start", nullptr, nullptr, false, static_cast<HRESULT>(0x80040201), "L",
       "IDispatch error #1\nL\n"},
      {"the range's start itself", nullptr, nullptr, false, static_cast<HRESULT>(0x80040200), "L",
       "Unknown error 0x80040200\nL\n"},
      {"the range's end", nullptr, nullptr, false, static_cast<HRESULT>(0x8004FFFF), "L",
       "IDispatch error #65023\nL\n"},
      {"outside the range", nullptr, nullptr, false, static_cast<HRESULT>(0x8005ABCD), "L",
       "Unknown error 0x8005ABCD\nL\n"},
      {"no code", nullptr, nullptr, false, 0, "L", "L\n"},
  };
  auto engine = FakeEngine::create();
  for (const Case& c : cases) {
    SetErrorInfo(0, nullptr);
    if (c.source) FailWith(c.source, c.description);
    IUnknown* object = c.givesObject ? engine.as<IUnknown>().get() : nullptr;
    const IID* iid = c.givesObject ? &ej::ITranslationEngine::iid : nullptr;
    EXPECT_EQ(ComErrorText(object, iid, c.hr, c.label), c.expected) << c.name;
  }
  SetErrorInfo(0, nullptr);
}

TEST(ComErrorText, TakesNoErrorObjectForAnInterfaceWithoutErrorInformation) {
  auto job = FakeJob::create();  // answers no ISupportErrorInfo
  auto engine = FakeEngine::create();
  FailWith("Stale", "from an earlier call");
  EXPECT_EQ(ComErrorText(job.as<IUnknown>().get(), &ej::IBackgroundTranslation::iid, E_FAIL, "L"),
            "Unspecified error\nL\n");
  // Nor for an interface the object has none for, though the thread holds one.
  EXPECT_EQ(ComErrorText(engine.as<IUnknown>().get(), &ej::IBackgroundTranslation::iid, E_FAIL, "L"),
            "Unspecified error\nL\n");
  // The object is taken by the next report that is entitled to it.
  EXPECT_EQ(ComErrorText(engine.as<IUnknown>().get(), &ej::ITranslationEngine::iid, E_FAIL, "L"),
            "[Stale] from an earlier call\nUnspecified error\nL\n");
}

TEST(ShowComError, GivesTheTextToTheBox) {
  BoxRecorder boxes;
  ShowComError(nullptr, nullptr, E_NOINTERFACE, "CVelza::vzInitialize() #1");
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "No such interface supported\nCVelza::vzInitialize() #1\n");
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelza::vzInitialize() #1"});
  // An AfxMessageBox: OK only, no icon, the program's name as its caption.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].type, platform::ui::MB_OK);
  EXPECT_EQ(boxes.Boxes()[0].caption, QCoreApplication::applicationName());
}

}  // namespace
}  // namespace vzclient::testing
