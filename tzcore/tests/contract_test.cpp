// The J-to-E server's interfaces and classes against the contract its clients are built on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/version/zorv_version.h"
#include "tzcore/contract/tz_classes.h"
#include "tzcore/contract/tz_interfaces.h"

using namespace tzcore;
using desc::Type;

namespace {

// One expected method. The parameters are spelled as letters() spells them: "sSS" is a short in,
// then two shorts out.
struct Row {
  const char* name;
  const char* params;  // b BSTR, s short, l long; upper case: out
};

std::string letters(const desc::Method& m) {
  std::string s;
  for (const auto& p : m.params) {
    char c = p.type == Type::Bstr ? 'b' : p.type == Type::I2 ? 's' : p.type == Type::I4 ? 'l' : '?';
    // Subtracting 32 makes an ASCII letter upper case: 'b' (98) becomes 'B' (66). An unknown type
    // gives '?', or character 31 when it is out, and neither occurs in a table, so the comparison
    // fails.
    s += (p.dir & desc::Out) ? static_cast<char>(c - 32) : c;
  }
  return s;
}

// Methods from slot 7 on, dispids 1 upwards, in table order.
void expectTable(const desc::Interface& d, const char* iid, std::vector<Row> rows) {
  SCOPED_TRACE(d.name);
  EXPECT_EQ(d.iid.str(), iid);
  // Has to stop the test here, since the loop uses one index for both lists.
  ASSERT_EQ(d.methods.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Slots 0 to 6 belong to IUnknown (three) and IDispatch (four). Row 0 is therefore slot 7 with
    // dispid 1, and TranslateAsync, row 13 of the engine's table, is slot 20 with dispid 14.
    const desc::Method* m = desc::methodAtSlot(d, static_cast<uint16_t>(7 + i));
    // Fatal because the next line dereferences the method.
    ASSERT_NE(m, nullptr) << rows[i].name;
    EXPECT_STREQ(m->name, rows[i].name);
    EXPECT_EQ(m->dispid, static_cast<DISPID>(i + 1)) << rows[i].name;
    EXPECT_EQ(letters(*m), rows[i].params) << rows[i].name;
  }
}

// The order of the rows is part of the contract: a client bound through the vtable calls by slot
// and a scripting client by dispid, so a method inserted in the middle would shift all those after
// it. A new method can only go at the end.
TEST(TzcoreContract, InterfacesMatchTheirTables) {
  expectTable(ITZTranslationEngine::descriptor(), "{E0C25BF3-3010-11D2-B245-006097781018}",
              {{"Translate", "bB"},
               {"TranslateWord", "bB"},
               {"Interrupt", ""},
               {"AlternateWord", "sSS"},
               {"NextAlternateWord", "B"},
               {"SetAlternateWord", "b"},
               {"PairWordEtoJ", "sSSSS"},
               {"PairWordJtoE", "sSSSS"},
               {"CheckPostEdit", "bb"},
               {"GetActiveText", "BB"},
               {"GetErrorMessage", "B"},
               {"GetErrorMessageFromID", "sB"},
               {"GetErrorID", "S"},
               {"TranslateAsync", "bll"}});
  expectTable(ITZTranslationPreferences::descriptor(), "{E0C25BF5-3010-11D2-B245-006097781018}",
              {{"GetPreferences", "SSS"},
               {"GetPreferencesEx", "SSSSSSS"},
               {"SetPreferences", "sss"},
               {"SetPreferencesEx", "sssssss"}});
  expectTable(ITZTranslationDictionaries::descriptor(), "{E0C25BF7-3010-11D2-B245-006097781018}",
              {{"FindDictionaryEntry", "bl"},
               {"NextDictionaryEntry", "BBBB"},
               {"UserDictionaryEditor", ""},
               {"TeikeiDictionaryEditor", ""},
               {"SenmonDictionarySelector", ""},
               {"SetSenmonDictionary", "sb"},
               {"ResetSenmonDictionary", "s"},
               {"GetSenmonDictionaryPath", "sB"}});
  expectTable(ITZAsyncTranslation::descriptor(), "{35D7C342-6967-11D2-B2EF-006097781018}",
              {{"InitializeAsyncTranslation", ""}, {"AsyncTranslate", "bll"}});
}

TEST(TzcoreContract, FiveLocalClassesShareOneAppId) {
  // Listed in the order of tzcoreClasses, which objectMap copies and runServer follows when it
  // registers the class objects. The asynchronous class has a different ProgID prefix from the
  // other four.
  struct Expected {
    const char* clsid;
    const char* progId;
  } const expected[] = {
      {"{E0C25BF4-3010-11D2-B245-006097781018}", "ZorvTzcore.TranslationEngine"},
      {"{E0C25BF6-3010-11D2-B245-006097781018}", "ZorvTzcore.TranslationPreferences"},
      {"{E0C25BF8-3010-11D2-B245-006097781018}", "ZorvTzcore.TranslationDictionaries"},
      {"{D47B4D53-3292-11D2-B252-006097781018}", "ZorvTzcore.Version"},
      {"{35D7C343-6967-11D2-B2EF-006097781018}", "tzcore.AsyncTranslation"},
  };
  auto classes = tzcoreClasses();
  ASSERT_EQ(classes.size(), std::size(expected));
  for (size_t i = 0; i < classes.size(); ++i) {
    SCOPED_TRACE(classes[i].name);
    const ClassRegistration& r = *classes[i].registration;
    EXPECT_EQ(classes[i].clsid.str(), expected[i].clsid);
    // The CLSID is held twice, in the class entry and in its registration. The server serves the
    // first and registerClass is given the second, so they must agree.
    EXPECT_EQ(r.clsid, classes[i].clsid);
    EXPECT_EQ(r.progId, expected[i].progId);
    EXPECT_EQ(r.versionedProgId, std::string(expected[i].progId) + ".1");
    EXPECT_EQ(r.appId, "{C476F905-2DC2-11D2-B240-006097781018}");
    EXPECT_TRUE(r.localServer);
    // The class's own dual answers IDispatch and is listed.
    EXPECT_EQ(*classes[i].interfaces[1], *classes[i].dispatchVia);
    // Compares addresses, not contents: the lookup must return the table's own entry rather than a
    // copy.
    EXPECT_EQ(findTzcoreClass(classes[i].clsid), &classes[i]);
  }
  EXPECT_EQ(tzcoreTypeLibrary().interfaces.size(), 5u);
}

}  // namespace
