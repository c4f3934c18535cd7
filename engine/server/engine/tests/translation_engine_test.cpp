// The engine object's preferences, defaults, names and versions.
#include "engine/server/engine/translation_engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/preferences/translation_preferences.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"

namespace {

using namespace platform::com;
using namespace ej;

// Registers both class objects in the test process, so the engine is made through ordinary COM
// activation without a separate server being started.
class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The multithreaded apartment lets the reader threads of the last test use engine_ directly,
    // with no marshalling between apartments.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    ComPtr<IClassFactory> prefs = makePreferencesClassObject(), engine = makeEngineClassObject();
    ASSERT_EQ(CoRegisterClassObject(CLSID_TranslationPreferences, prefs.get(), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &prefsCookie_),
              S_OK);
    ASSERT_EQ(CoRegisterClassObject(CLSID_TranslationEngine, engine.get(), CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &engineCookie_),
              S_OK);
    ASSERT_EQ(createInstance(CLSID_TranslationEngine, CLSCTX_LOCAL_SERVER, engine_), S_OK);
  }
  void TearDown() override {
    // Has to come before CoUninitialize. Left to the fixture's destructor, the release would run
    // after COM had been shut down on this thread.
    engine_ = nullptr;
    CoRevokeClassObject(engineCookie_);
    CoRevokeClassObject(prefsCookie_);
    CoUninitialize();
  }
  // A missing interface and a failed lookup both give the same marker text, so a comparison with a
  // real value fails readably instead of crashing.
  static std::u16string get(IUnknown* prefs, const char16_t* tag) {
    auto p = ComPtr<IUnknown>(prefs).as<ITranslationPreferences>();
    Bstr v;
    if (!p || FAILED(p->GetPreference(Bstr(tag).Get(), v.Receive()))) return u"<absent>";
    return v.ToUtf16();
  }

  DWORD prefsCookie_ = 0, engineCookie_ = 0;
  ComPtr<ITranslationEngine> engine_;
};

TEST_F(Engine, DefaultsAreMadeOnceAndStored) {
  auto two = engine_.as<ITranslationEngine2>();
  ComPtr<IDispatch> none;
  ASSERT_EQ(two->get_Preferences(none.put()), S_OK);
  EXPECT_FALSE(none);  // the property does not make defaults

  ComPtr<IUnknown> first, second;
  ASSERT_EQ(engine_->GetPreferences(first.put()), S_OK);
  ASSERT_EQ(engine_->GetPreferences(second.put()), S_OK);
  EXPECT_EQ(get(first.get(), u"TranslationSpeed"), u"Balanced");
  // COM guarantees one IUnknown pointer per object, so comparing these pointers compares identity.
  EXPECT_EQ(first.get(), second.get());

  ComPtr<IUnknown> defaults;
  ASSERT_EQ(engine_->GetDefaultPreferences(defaults.put()), S_OK);
  EXPECT_NE(defaults.get(), first.get());  // a fresh object every time
  INT changes = 0;
  defaults.as<ITranslationPreferences>()->GetChangeCount(&changes);
  // The count comes from filling the object with the defaults, so a change to the list of defaults
  // can change this number.
  EXPECT_EQ(changes, 18);
  EXPECT_EQ(get(defaults.get(), u"ProperNouns"), u"JapEng");
  EXPECT_EQ(engine_->GetDefaultPreferences(nullptr), E_INVALIDARG);

  ASSERT_EQ(engine_->SetPreferences(nullptr), S_OK);
  ComPtr<IUnknown> third;
  ASSERT_EQ(engine_->GetPreferences(third.put()), S_OK);
  // The test still holds first, so its address cannot have been reused and a different pointer
  // proves that a new object was made after the clear.
  EXPECT_NE(third.get(), first.get());
  EXPECT_EQ(get(third.get(), u"Politeness"), u"Desu");

  // Set and the property put store the client's own object, not a copy.
  auto mine = TranslationPreferences::create();
  ASSERT_EQ(two->put_Preferences(mine.as<IDispatch>().get()), S_OK);
  ComPtr<IDispatch> held;
  ASSERT_EQ(two->get_Preferences(held.put()), S_OK);
  // Both sides are converted to IUnknown first, because pointers to different interfaces of one
  // object may differ.
  EXPECT_EQ(held.as<IUnknown>().get(), mine.as<IUnknown>().get());
  // A memory stream serves as a genuine COM object that does not offer ITranslationPreferences.
  ComPtr<IStream> notPrefs;
  CreateStreamOnHGlobal(nullptr, true, notPrefs.put());
  ASSERT_EQ(engine_->SetPreferences(notPrefs.get()), S_OK);  // an object without the interface
  ASSERT_EQ(two->get_Preferences(held.put()), S_OK);
  // The unusable object did not leave the earlier one in place: storing it emptied the slot, just
  // as null does.
  EXPECT_FALSE(held);
}

TEST_F(Engine, NamesAndVersions) {
  auto two = engine_.as<ITranslationEngine2>();
  // The four getters share one signature, so a pointer to member lets one loop check them all
  // through the interface.
  struct Case {
    HRESULT (ITranslationEngine2::*get)(BSTR*);
    const char16_t* expected;
  } cases[] = {{&ITranslationEngine2::get_ShortVersionString, u"1.0"},
               {&ITranslationEngine2::get_LongVersionString, u"Velza Translation Engine1.0"},
               {&ITranslationEngine2::get_SourceLanguageName, u"English"},
               {&ITranslationEngine2::get_TargetLanguageName, u"Japanese"}};
  for (const Case& c : cases) {
    Bstr s;
    ASSERT_EQ((two.get()->*c.get)(s.Receive()), S_OK);
    EXPECT_EQ(s.ToUtf16(), c.expected);
  }
  // IDispatch is served by ITranslationEngine, which has no version property.
  DispatchOutcome o =
      callByName(engine_.as<IDispatch>().get(), u"ShortVersionString", DISPATCH_PROPERTYGET, {});
  EXPECT_EQ(o.hr, DISP_E_UNKNOWNNAME);
}

// Checks no values. It succeeds by finishing without a crash while readers take references to an
// object that the main thread is replacing.
TEST_F(Engine, PreferencesReplacedWhileOthersReadThem) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      while (!stop) {
        ComPtr<IUnknown> p;
        // When the slot has just been cleared, this call makes and stores defaults, so readers
        // also race with the writer to fill it.
        engine_->GetPreferences(p.put());
        if (p) get(p.get(), u"HTML");
      }
      CoUninitialize();
    });
  for (int i = 0; i < 300; ++i) {
    auto fresh = TranslationPreferences::create();
    // Stores null when i is a multiple of 3, so 100 of the 300 rounds clear the slot and 200 put
    // in a new object. The engine's own reference keeps that object alive after fresh goes out of
    // scope.
    engine_->SetPreferences(i % 3 ? fresh.as<IUnknown>().get() : nullptr);
  }
  stop = true;
  for (auto& t : readers) t.join();
}

}  // namespace
