// The engine's interfaces and classes against the published contract, as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/contract/engine_interfaces.h"
#include "shell/version/zorv_version.h"

using namespace ej;
using desc::Kind;
using desc::Type;

namespace {

// One published method. Slots count from 0 over the whole vtable: IUnknown takes 0 to 2 and
// IDispatch 3 to 6, so a dual interface's own methods begin at 7, and those of an interface
// derived straight from IUnknown at 3.
struct Expected {
  const char* name;
  DISPID dispid;
  Kind kind;
  uint16_t slot;
  const char* params;  // one letter per parameter, upper case for out: b/B BSTR, i/I INT,
                       // u/U UINT, r/R R4, v/V VARIANT, k/K IUnknown*, d/D IDispatch*, l raw
};

// Encodes one parameter as a letter of the params string. A type without a case stays '?', which
// no table row contains, so a new type in a descriptor fails the comparison until it gets a letter
// here and in the legend.
char letter(const desc::Param& p) {
  char c = '?';
  switch (p.type) {
    case Type::Bstr:
      c = 'b';
      break;
    case Type::I4:
      c = 'i';
      break;
    case Type::UI4:
      c = 'u';
      break;
    case Type::R4:
      c = 'r';
      break;
    case Type::Variant:
      c = 'v';
      break;
    case Type::Unknown:
      c = 'k';
      break;
    case Type::Dispatch:
      c = 'd';
      break;
    case Type::Local:
      c = 'l';
      break;
    default:
      break;
  }
  // Lower and upper case ASCII letters lie 32 apart: 'b' is 98 and 'B' is 66. The test is on the
  // Out bit alone, so a parameter that is both in and out is also written in upper case.
  return (p.dir & desc::Out) ? static_cast<char>(c - 32) : c;
}

// Compares one descriptor with its rows: the IID as text, the number of methods, then each row
// through its slot. The count is what catches a method that has no row, since the loop visits only
// the rows. A failed ASSERT leaves this function but not the calling test, so the remaining
// interfaces are still checked; the trace tells which interface failed.
void expectTable(const desc::Interface& d, const char* iid, std::vector<Expected> rows) {
  SCOPED_TRACE(d.name);
  EXPECT_EQ(d.iid.str(), iid);
  ASSERT_EQ(d.methods.size(), rows.size());
  for (const Expected& e : rows) {
    // Looked up by slot and not by position, so the order of the methods inside the descriptor is
    // free. The null check that follows must stay an ASSERT, because the next lines read through
    // the pointer.
    const desc::Method* m = desc::methodAtSlot(d, e.slot);
    ASSERT_NE(m, nullptr) << e.name;
    EXPECT_STREQ(m->name, e.name);
    EXPECT_EQ(m->dispid, e.dispid) << e.name;
    EXPECT_EQ(m->kind, e.kind) << e.name;
    std::string got;
    for (const auto& p : m->params) got += letter(p);
    EXPECT_EQ(got, e.params) << e.name;
  }
}

// These values are the binary contract: early-bound clients call by slot, late-bound clients by
// dispid, and both find the interface by IID. A change that breaks a row here breaks clients
// already built, so the descriptor has to give way and not the table.
TEST(Contract, EngineInterfacesMatchTheirTables) {
  expectTable(ITranslationEngine::descriptor(), "{63E4E4D1-B19D-11D1-A563-006097780F96}",
              {{"GetPreferences", 1, Kind::Method, 7, "K"},
               {"SetPreferences", 2, Kind::Method, 8, "k"},
               {"GetDefaultPreferences", 3, Kind::Method, 9, "K"},
               {"Translate", 4, Kind::Method, 10, "bB"},
               {"Translate1", 5, Kind::Method, 11, "bkB"},
               {"StartTranslation", 6, Kind::Method, 12, "kkkkD"}});
  // The property Preferences fills two slots under one dispid, 0x69, and only the kind tells get
  // from put. The methods shared with the first dual keep their dispids but move down the vtable:
  // GetDefaultPreferences is dispid 3 in both, at slot 9 there and 13 here.
  expectTable(ITranslationEngine2::descriptor(), "{63E4E4D2-B19D-11D1-A563-006097780F96}",
              {{"ShortVersionString", 0x65, Kind::PropGet, 7, "B"},
               {"LongVersionString", 0x66, Kind::PropGet, 8, "B"},
               {"SourceLanguageName", 0x67, Kind::PropGet, 9, "B"},
               {"TargetLanguageName", 0x68, Kind::PropGet, 10, "B"},
               {"Preferences", 0x69, Kind::PropGet, 11, "D"},
               {"Preferences", 0x69, Kind::PropPut, 12, "d"},
               {"GetDefaultPreferences", 3, Kind::Method, 13, "K"},
               {"Translate", 4, Kind::Method, 14, "bB"},
               {"Translate1", 5, Kind::Method, 15, "bkB"},
               {"StartTranslation", 6, Kind::Method, 16, "kkkkD"}});
  // Read by the legend, "bubuuVVVV" is a string, a number, a string and two numbers going in, then
  // four VARIANTs coming out.
  expectTable(IAlternateWord::descriptor(), "{63E4E4DA-B19D-11D1-A563-006097780F96}",
              {{"GenerateAlternateWords", 1, Kind::Method, 7, "bubuuVVVV"},
               {"GenerateChosenInflection", 2, Kind::Method, 8, "bubuuiBUUU"}});
  expectTable(ISentenceEndFinder::descriptor(), "{63E4E4D6-B19D-11D1-A563-006097780F96}",
              {{"FindNextEnd", 0xC9, Kind::Method, 7, "diI"}});
  expectTable(IBackgroundTranslation::descriptor(), "{63E4E4D5-B19D-11D1-A563-006097780F96}",
              {{"Terminate", 1, Kind::Method, 7, ""},
               {"Progress", 2, Kind::PropGet, 8, "I"},
               {"Running", 3, Kind::PropGet, 9, "I"},
               {"Start", 4, Kind::Method, 10, "kkkk"},
               {"GetErrorInterface", 5, Kind::Method, 11, "K"},
               {"SetErrorInterface", 6, Kind::Method, 12, "k"}});
  expectTable(ITranslationPreferences::descriptor(), "{63E4E4D3-B19D-11D1-A563-006097780F96}",
              {{"GetPreference", 1, Kind::Method, 7, "bB"},
               {"SetPreference", 2, Kind::Method, 8, "bb"},
               {"ClearPreference", 3, Kind::Method, 9, "b"},
               {"ClearAllPreferences", 4, Kind::Method, 10, ""},
               {"GetIthPreferenceTag", 5, Kind::Method, 11, "iB"},
               {"IncrementChangeCount", 6, Kind::Method, 12, ""},
               {"GetChangeCount", 7, Kind::Method, 13, "I"},
               {"Clone", 8, Kind::Method, 14, "K"},
               {"MergeInPreferences", 9, Kind::Method, 15, "k"},
               {"Validate", 10, Kind::Method, 16, "k"},
               {"ValidateDictionary", 11, Kind::Method, 17, "bk"}});
  expectTable(ISimpleTranslationProgress::descriptor(), "{63E4E4D4-B19D-11D1-A563-006097780F96}",
              {{"NotificationFrequency", 1, Kind::PropGet, 7, "R"},
               {"NoteBytesProcessed", 2, Kind::Method, 8, "i"},
               {"Done", 3, Kind::Method, 9, "i"}});
  expectTable(IXlateProgressHelper::descriptor(), "{63E4E4EC-B19D-11D1-A563-006097780F96}",
              {{"SpecifyWaitHandle", 0x60020000, Kind::Method, 7, "u"}});
  expectTable(ITranslationSource::descriptor(), "{63E4E4D7-B19D-11D1-A563-006097780F96}",
              {{"ReadCharacters", 1, Kind::Method, 7, "B"}});
  expectTable(ITranslationSink::descriptor(), "{63E4E4D8-B19D-11D1-A563-006097780F96}",
              {{"WriteCharacters", 1, Kind::Method, 7, "b"}});
  expectTable(IFancyTranslationSink::descriptor(), "{63E4E4D9-B19D-11D1-A563-006097780F96}",
              {{"WriteSentence", 1, Kind::Method, 7, "vvvvvvvvvvib"}});
  // Slot 3 follows directly on IUnknown's three methods, so this interface has no IDispatch part
  // and its method has no dispid to publish. The "l" is the raw pointer that keeps it inside one
  // process.
  expectTable(IMemoryTranslationSource::descriptor(), "{63E4E4ED-B19D-11D1-A563-006097780F96}",
              {{"SpecifySourceText", DISPID_UNKNOWN, Kind::Method, 3, "il"}});
  expectTable(IMemoryTranslationSink::descriptor(), "{63E4E4EE-B19D-11D1-A563-006097780F96}",
              {{"ExtractTranslatedText", DISPID_UNKNOWN, Kind::Method, 3, "B"}});
  expectTable(IHackToPassInterfaceToPrivateObject::descriptor(), "{63E4E4EF-B19D-11D1-A563-006097780F96}",
              {{"SpecifyDispatchHandle", 0x60020000, Kind::Method, 7, "d"}});
  expectTable(ITranslationError::descriptor(), "{63E4E4DB-B19D-11D1-A563-006097780F96}",
              {{"LogError", 1, Kind::Method, 7, "iivvvvb"}});
  expectTable(shell::version::IZorvVersion::descriptor(), "{E84D7029-2CFD-11D2-B23E-006008C3D39C}",
              {{"GetVersion", 0x65, Kind::Method, 7, "BBB"}});
}

// The retval mark decides whether a late-bound caller gets the value as the call's result or must
// pass a variable for it. Translate ("bB") has a single closing out parameter and is marked.
// SetPreferences ("k") has none, and GetVersion ("BBB") has several outs of equal rank, so neither
// is marked.
TEST(Contract, RetvalsAreTheLastOutOfTheirMethod) {
  struct Case {
    const desc::Interface& d;
    uint16_t slot;
    bool retval;
  };
  const Case cases[] = {
      {ITranslationEngine::descriptor(), 10, true},
      {ITranslationEngine::descriptor(), 8, false},
      {IAlternateWord::descriptor(), 7, false},
      {IAlternateWord::descriptor(), 8, false},
      {ITranslationPreferences::descriptor(), 11, true},
      {shell::version::IZorvVersion::descriptor(), 7, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desc::methodAtSlot(c.d, c.slot)->lastIsRetval, c.retval) << c.d.name << c.slot;
  // The custom interface with a raw pointer never leaves its process.
  EXPECT_TRUE(IMemoryTranslationSource::descriptor().local);
  EXPECT_FALSE(IMemoryTranslationSink::descriptor().local);
}

// Compares the class list with the rows index by index, so reordering the classes fails the test
// just as a changed CLSID does.
TEST(Contract, ClassesInObjectMapOrderWithTheirMaps) {
  // A null errorInfo means the class offers no error information, and a null progId that it
  // carries no registration data. The field interfaces is the length of the class's interface map,
  // IDispatch included.
  struct Row {
    const char* name;
    const char* clsid;
    const IID* dispatchVia;
    const IID* errorInfo;
    size_t interfaces;
    const char* progId;
  };
  const Row rows[] = {
      {"MemoryTranslationSink", "{63E4E4E9-B19D-11D1-A563-006097780F96}", &ITranslationSink::iid, nullptr, 3,
       nullptr},
      {"MemoryTranslationSource", "{63E4E4E8-B19D-11D1-A563-006097780F96}", &ITranslationSource::iid, nullptr,
       3, nullptr},
      {"BackgroundTranslation", "{614712B3-3287-11D2-B246-006008C3D39C}", &IBackgroundTranslation::iid,
       &IBackgroundTranslation::iid, 3, "ZorvVzcore.BackgroundTranslation"},
      {"TranslationEngine", "{614712B2-3287-11D2-B246-006008C3D39C}", &ITranslationEngine::iid,
       &ITranslationEngine::iid, 6, "ZorvVzcore.TranslationEngine"},
      {"TranslationPreferences", "{614712B1-3287-11D2-B246-006008C3D39C}", &ITranslationPreferences::iid,
       &ITranslationPreferences::iid, 5, "ZorvVzcore.TranslationPreferences"},
      {"TranslationEngineProgress", "{63E4E4E7-B19D-11D1-A563-006097780F96}",
       &ISimpleTranslationProgress::iid, nullptr, 3, nullptr},
      {"VBProxyTranslationSource", "{63E4E4EA-B19D-11D1-A563-006097780F96}", &ITranslationSource::iid,
       nullptr, 3, nullptr},
      {"VBProxyTranslationSink", "{63E4E4EB-B19D-11D1-A563-006097780F96}", &ITranslationSink::iid, nullptr, 3,
       nullptr},
      {"EJEngineVersion", "{C4AC3F2A-3022-11D2-B243-006008C3D39C}", &shell::version::IZorvVersion::iid,
       &shell::version::IZorvVersion::iid, 3, "ZorvVzcore.Version"},
  };
  auto classes = engineClasses();
  // Has to be an ASSERT: the loop runs over classes but indexes rows, and a longer class list
  // would read past the end of the table.
  ASSERT_EQ(classes.size(), std::size(rows));
  for (size_t i = 0; i < classes.size(); ++i) {
    const ClassContract& c = classes[i];
    EXPECT_STREQ(c.name, rows[i].name);
    EXPECT_EQ(c.clsid.str(), rows[i].clsid);
    // Both sides are pointers to IIDs; they are dereferenced so that the values are compared and
    // not the addresses.
    EXPECT_EQ(*c.dispatchVia, *rows[i].dispatchVia) << c.name;
    EXPECT_EQ(c.errorInfoFor == nullptr, rows[i].errorInfo == nullptr) << c.name;
    if (c.errorInfoFor) {
      EXPECT_EQ(*c.errorInfoFor, *rows[i].errorInfo) << c.name;
    }
    EXPECT_EQ(c.interfaces.size(), rows[i].interfaces) << c.name;
    EXPECT_EQ(*c.interfaces[0], IDispatch::iid) << c.name;
    // Classes with a ProgID must also have the versioned form, such as "ZorvVzcore.Version.1" for
    // "ZorvVzcore.Version", and they all share one AppID. The others must have no registration at
    // all.
    if (rows[i].progId) {
      ASSERT_NE(c.registration, nullptr) << c.name;
      EXPECT_EQ(c.registration->progId, rows[i].progId);
      EXPECT_EQ(c.registration->versionedProgId, std::string(rows[i].progId) + ".1");
      EXPECT_EQ(c.registration->appId, "{C4AC3F2B-3022-11D2-B243-006008C3D39C}");
    } else {
      EXPECT_EQ(c.registration, nullptr) << c.name;
    }
  }
  // The engine answers its two duals and the helper interfaces, in map order.
  const ClassContract* engine = findEngineClass(CLSID_TranslationEngine);
  // Six entries, matching the count in the TranslationEngine row above.
  const IID* order[] = {&IDispatch::iid,      &ITranslationEngine::iid, &ITranslationEngine2::iid,
                        &IAlternateWord::iid, &ISentenceEndFinder::iid, &ISupportErrorInfo::iid};
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(*engine->interfaces[i], *order[i]);
}

// Sixteen interfaces have tables in the first test, but the library lists fifteen, and
// ITranslationError must not be among them. An interface added to the library changes the count
// here.
TEST(Contract, TypeLibraryLeavesOutTheWebProxysInterface) {
  const TypeLibrary& lib = engineTypeLibrary();
  EXPECT_EQ(lib.libid.str(), "{1E275CE0-3296-11D2-B247-006008C3D39C}");
  EXPECT_EQ(lib.major, 1);
  EXPECT_EQ(lib.minor, 0);
  EXPECT_EQ(lib.lcid, 0x409u);
  EXPECT_EQ(lib.helpString, "vzcore 2.0 Type Library");
  EXPECT_EQ(lib.interfaces.size(), 15u);
  for (const desc::Interface* i : lib.interfaces) EXPECT_NE(i->iid, ITranslationError::iid);
}

// Three lookups with three outcomes: an exact name, a name that exists only on
// ITranslationEngine2, and "translate" in lower case, which still finds dispid 4 because names are
// matched without regard to case.
TEST(Contract, LateBoundNamesOfTheEngineDual) {
  // IDispatch of the engine is served by ITranslationEngine: the version property of the
  // second dual is not found through it.
  const auto& d = ITranslationEngine::descriptor();
  // Not const, because the lookup takes the names as pointers to writable characters.
  std::u16string names[] = {u"GetDefaultPreferences", u"ShortVersionString", u"translate"};
  DISPID expected[] = {3, DISPID_UNKNOWN, 4};
  for (size_t i = 0; i < 3; ++i) {
    OLECHAR* n[] = {names[i].data()};
    // Starts at 0, which no expected value equals, so the lookup has to write DISPID_UNKNOWN
    // itself for the name it does not find.
    DISPID id = 0;
    desc::getIDsOfNames(d, n, 1, &id);
    EXPECT_EQ(id, expected[i]);
  }
}

}  // namespace
