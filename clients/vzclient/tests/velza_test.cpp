// The settings client and the blocking translation client, over fake servers.
#include "clients/vzclient/velza.h"

#include <gtest/gtest.h>

#include <memory>

#include "clients/vzclient/preferences_as.h"
#include "clients/vzclient/tests/client_fixture.h"
#include "wordbook/velza_preferences.h"

namespace vzclient::testing {
namespace {

using Velza = ClientTest;

// Runs f and gives the HRESULT it throws, or 0.
template <class F>
long ThrownBy(F&& f) {
  // Only a long is caught, the type in which the clients throw an HRESULT; any other exception
  // passes through and fails the test.
  try {
    f();
  } catch (long hr) {
    return hr;
  }
  return 0;
}

TEST_F(Velza, InitializesOnceAndAgainAfterTerminate) {
  CVelza velza;
  velza.vzInitialize();
  // The engine is already held, so this call returns at once: no second engine is made and the
  // settings are not handed over again.
  velza.vzInitialize();
  EXPECT_EQ(servers->made.size(), 1u);
  // The stored settings were handed to the engine.
  EXPECT_EQ(servers->Engine().preferencesSet, 1);
  velza.vzTerminate();
  velza.vzInitialize();
  // The count covers every engine made so far, so 2 means that vzTerminate let go of the first and
  // the next call made a new one.
  EXPECT_EQ(servers->made.size(), 2u);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Velza, FailuresToInitializeShowOneBoxReleaseEverythingAndThrow) {
  // One way to fail: spoil changes the fresh servers before the client runs, and label names the
  // step expected in the box.
  struct Case {
    const char* name;
    std::function<void(FakeServers&)> spoil;
    std::string label;
    HRESULT thrown;
  };
  const Case cases[] = {
      {"no settings class", [](FakeServers& s) { s.Withdraw("ZorvVzsettings.Properties"); },
       "CVelzaPref::vzInitializePreferences() #1", CO_E_CLASSSTRING},
      {"no engine class", [](FakeServers& s) { s.Withdraw("ZorvVzcore.TranslationEngine"); },
       "CVelza::vzInitialize() #1", CO_E_CLASSSTRING},
      {"the engine cannot be made", [](FakeServers& s) { s.engineCreateResult = E_OUTOFMEMORY; },
       "CVelza::vzInitialize() #1", E_OUTOFMEMORY},
      {"the settings refuse the engine", [](FakeServers& s) { s.settings->setResult = E_ACCESSDENIED; },
       "CVelza::vzInitialize() #3", E_ACCESSDENIED},
  };
  for (const Case& c : cases) {
    // Emptied first, so that the old and the new servers never exist together; a plain assignment
    // would build the new set before destroying the old.
    servers.reset();
    servers = std::make_unique<FakeServers>();
    boxes.Clear();
    c.spoil(*servers);
    CVelza velza;
    EXPECT_EQ(ThrownBy([&] { velza.vzInitialize(); }), c.thrown) << c.name;
    // Exactly one box: a failure in the settings part is shown there and passes through
    // CVelza::vzInitialize without being shown again.
    EXPECT_EQ(boxes.Labels(), std::vector<std::string>{c.label}) << c.name;
    // Nothing is held: a translation fails at the settings step.
    boxes.Clear();
    EXPECT_EQ(velza.vzTranslate("x"), nullptr) << c.name;
    EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelza::vzTranslate() #1"}) << c.name;
  }
  // The settings' own error information is shown.
  servers.reset();
  servers = std::make_unique<FakeServers>();
  boxes.Clear();
  servers->settings->setResult = E_ACCESSDENIED;
  CVelza velza;
  EXPECT_NE(ThrownBy([&] { velza.vzInitialize(); }), 0);
  ASSERT_EQ(boxes.texts.size(), 1u);
  // The box has three lines: the source and description from the error information, the system's
  // text for the HRESULT, and the label of the step.
  EXPECT_EQ(
      boxes.texts[0],
      "[ZorvVzsettings.Properties] settings unreadable\nAccess is denied.\nCVelza::vzInitialize() #3\n");
}

TEST_F(Velza, TranslatesIntoOneResultTextWithTheSettingsOfTheMoment) {
  CVelza velza;
  velza.vzInitialize();
  const char* first = velza.vzTranslate("The cat.");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, "<The cat.>");
  const char* second = velza.vzTranslate("A \x93\xfa\x96\x7b dog.");  // 日本 in code page 932
  // Both answers point into the one result buffer, so the first pointer now reads the second
  // translation. A caller that needs the older text must copy it.
  EXPECT_EQ(second, first);
  // The two double-byte characters come back as the same four bytes after the way through Unicode.
  EXPECT_STREQ(second, "<A \x93\xfa\x96\x7b dog.>");
  // Each translation first handed the stored settings over again.
  EXPECT_EQ(servers->Engine().preferencesSet, 3);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(Velza, AFailedTranslationShowsOneBoxAndAnswersNull) {
  CVelza velza;
  velza.vzInitialize();
  // Spoiled only after vzInitialize has succeeded, so that the hand-over at the start of
  // vzTranslate is what fails. The engine is then not asked to translate.
  servers->settings->setResult = E_FAIL;
  EXPECT_EQ(velza.vzTranslate("The cat."), nullptr);
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelza::vzTranslate() #1"});
  EXPECT_EQ(servers->Engine().translations, 0);

  // The settings step must work again, or the call would stop at #1 before it reached the engine's
  // own failure.
  servers->settings->setResult = S_OK;
  servers->Engine().translateResult = E_UNEXPECTED;
  boxes.Clear();
  EXPECT_EQ(velza.vzTranslate("The cat."), nullptr);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(
      boxes.texts[0],
      "[ZorvVzcore.TranslationEngine] cannot translate\nCatastrophic failure\nCVelza::vzTranslate() #2\n");
}

TEST_F(Velza, CopiesShareTheObjectsAndEachLeavesOnlyItsOwnApartment) {
  CoUninitialize();  // the fixture's own: only the clients keep the thread in COM here
  {
    // Held by pointer so that the test decides when the last client leaves the apartment.
    auto velza = std::make_unique<CVelza>();
    velza->vzInitialize();
    {
      CVelza copy(*velza);
      EXPECT_STREQ(copy.vzTranslate("a"), "<a>");
      // Never initialized itself: it gets the engine and the settings object through the
      // assignment alone.
      CVelza assigned;
      assigned = copy;
      EXPECT_STREQ(assigned.vzTranslate("b"), "<b>");
    }
    EXPECT_EQ(servers->made.size(), 1u);
    // The copy and the assigned client are gone by now. Each gave back only its own references and
    // its own entry to COM, so the original still works and the thread is still in its apartment.
    EXPECT_STREQ(velza->vzTranslate("c"), "<c>");
    EXPECT_NE(platform::com::currentApartment(), nullptr);
    velza.reset();
  }
  EXPECT_EQ(platform::com::currentApartment(), nullptr);
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));  // for the fixture's TearDown
}

TEST_F(Velza, ReadsTheDictionaryListOfTheSettings) {
  CVelzaPref pref;
  // Before vzInitializePreferences there is no settings object to ask; that is shown and thrown as
  // E_NOINTERFACE.
  EXPECT_EQ(ThrownBy([&] { pref.vzGetDictionaries(); }), E_NOINTERFACE);
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelzaPref::vzGetDictionaries() #1"});
  boxes.Clear();

  pref.vzInitializePreferences();
  // The second path holds bytes of code page 932, which must come back unchanged.
  servers->settings->dictionaries = {"/home/u/User.VLZu", "/opt/\x93\xfa\x96\x7b/System.VLZs"};
  EXPECT_EQ(pref.vzGetDictionaries(), servers->settings->dictionaries);
  servers->settings->dictionaries.clear();
  // An empty list is a valid answer and throws nothing.
  EXPECT_TRUE(pref.vzGetDictionaries().empty());

  // The settings now answer with a number in place of a list; the client must refuse it rather
  // than read it as one.
  servers->settings->dictionariesAsNumber = true;
  EXPECT_EQ(ThrownBy([&] { pref.vzGetDictionaries(); }), E_INVALIDARG);
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelzaPref::vzGetDictionaries() #1"});
}

TEST_F(Velza, GivesThePropertyPagesOfTheSettings) {
  CVelzaPref pref;
  // A value that is not null and must not be used as a pointer: it only shows that a failing call
  // sets the output to null.
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  CAUUID pages{};
  EXPECT_EQ(ThrownBy([&] { pref.vzSpecifyPropertyPages(&object, &pages); }), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(boxes.Labels(), std::vector<std::string>{"CVelzaPref::vzSpecifyPropertyPages() #1"});

  pref.vzInitializePreferences();
  pref.vzSpecifyPropertyPages(&object, &pages);
  // Compared as IUnknown, because in COM only that interface pointer identifies an object.
  EXPECT_EQ(object, servers->settings.as<IUnknown>().get());
  ASSERT_EQ(pages.cElems, 2u);
  EXPECT_EQ(pages.pElems[0], vzsettings::CLSID_VZTranslationPage);
  // Frees the page array and clears its pointer, so that no stale address stays in the structure.
  pref.vzReleasePropertyPages(&pages);
  EXPECT_EQ(pages.pElems, nullptr);

  struct Case {
    bool answersPages;
    HRESULT pagesResult;
    const char* label;
  };
  // The first case begins with object still set by the success above, so the null after it proves
  // that the failure cleared it.
  for (const Case& c : {Case{false, S_OK, "CVelzaPref::vzSpecifyPropertyPages() #2"},
                        Case{true, E_FAIL, "CVelzaPref::vzSpecifyPropertyPages() #3"}}) {
    boxes.Clear();
    servers->settings->answersPages = c.answersPages;
    servers->settings->pagesResult = c.pagesResult;
    EXPECT_NE(ThrownBy([&] { pref.vzSpecifyPropertyPages(&object, &pages); }), 0) << c.label;
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(boxes.Labels(), std::vector<std::string>{c.label});
  }
}

// The user dictionary editor takes its settings through an interface of its own.
TEST_F(Velza, FillsTheEditorsPreferencesInterface) {
  servers->settings->dictionaries = {"/d/User.VLZu", "/d/System.VLZs"};
  // Used through the base pointer only, the way the editor sees it, so each call goes through the
  // interface's virtual functions.
  std::unique_ptr<wordbook::VelzaPreferences> prefs =
      std::make_unique<PreferencesAs<wordbook::VelzaPreferences>>();
  EXPECT_EQ(ThrownBy([&] { prefs->vzGetDictionaries(); }), E_NOINTERFACE);
  prefs->vzInitializePreferences();
  EXPECT_EQ(prefs->vzGetDictionaries(), servers->settings->dictionaries);
  prefs->vzTerminatePreferences();
  // After termination the object answers as it did before it was initialized.
  EXPECT_EQ(ThrownBy([&] { prefs->vzGetDictionaries(); }), E_NOINTERFACE);
}

}  // namespace
}  // namespace vzclient::testing
