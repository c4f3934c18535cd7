// Where class objects come from: this process's table, then a server library named by the
// registry; ProgIDs; and the registry entries registration writes.
#include "platform/com/activation.h"

#include <gtest/gtest.h>

#include "platform/com/apartment.h"
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/com/local_server.h"
#include "platform/com/registration.h"
#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "test_greeting.h"

using namespace platform::com;
namespace reg = platform::registry;

namespace {

// Seven answers this interface but not ITestGreeting, which lets a test tell which of two class
// objects made an instance.
struct ITestValue : IUnknown {
  static constexpr IID iid = guid("{44444444-0000-0000-0000-000000000002}");
  virtual HRESULT Value(int32_t* v) = 0;
};

class Seven final : public ComObject<Seven, ITestValue> {
 public:
  HRESULT Value(int32_t* v) override {
    *v = 7;
    return S_OK;
  }
};

// Tests put kSeven in this process's class table themselves; kLibraryClass is the class registered
// with the path of the test library.
constexpr CLSID kSeven = guid("{44444444-0000-0000-0000-000000000001}");
constexpr CLSID kLibraryClass = guid("{33333333-0000-0000-0000-000000000001}");

using test_support::ITestGreeting;

// Puts the test's thread in the multithreaded apartment and takes it out again, also after a
// failed ASSERT. An apartment left open would break NeedsAnApartment, which is a plain TEST for
// that reason.
struct InMta : ::testing::Test {
  void SetUp() override { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  void TearDown() override { CoUninitialize(); }
};

// An absent key reads as "<missing>", which is how the tests below check that a key is gone.
std::string readDefault(const std::string& path, const char* name = nullptr) {
  return platform::com::testing::readClassesValue(path, name);
}

TEST_F(InMta, OwnClassTableAnswersByContextAndUse) {
  struct Case {
    DWORD registeredCtx;
    DWORD flags;
    DWORD requestCtx;
    HRESULT expected;
  };
  // A multiple-use local server also answers in-process requests from its own process, while a
  // single-use one answers neither kind here. An in-process registration does not answer a request
  // for a local server alone, but does answer CLSCTX_ALL, which includes its context.
  const Case cases[] = {
      {CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, CLSCTX_LOCAL_SERVER, S_OK},
      {CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, CLSCTX_INPROC_SERVER, S_OK},
      {CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG},
      {CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG},
      {CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG},
      {CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, CLSCTX_ALL, S_OK},
  };
  for (const Case& c : cases) {
    auto factory = ClassFactory<Seven>::create();
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kSeven, factory->unknown(), c.registeredCtx, c.flags, &cookie), S_OK);
    ComPtr<ITestValue> v;
    EXPECT_EQ(createInstance(kSeven, c.requestCtx, v), c.expected)
        << c.registeredCtx << " " << c.flags << " " << c.requestCtx;
    // The rows that expect REGDB_E_CLASSNOTREG leave v null, so the value is read only where an
    // instance was made.
    if (v) {
      int32_t n = 0;
      v->Value(&n);
      EXPECT_EQ(n, 7);
    }
    // Suspended objects answer nothing; resumed ones answer again.
    if (c.expected == S_OK) {
      CoSuspendClassObjects();
      EXPECT_EQ(createInstance(kSeven, c.requestCtx, v), REGDB_E_CLASSNOTREG);
      CoResumeClassObjects();
      EXPECT_EQ(createInstance(kSeven, c.requestCtx, v), S_OK);
    }
    // Each row must revoke its own registration, or it could answer the next row's request for the
    // same class. A cookie is good for one revoke; the second is refused.
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  }
}

TEST_F(InMta, OnlyAQuittingServerRefusesInstancesToOtherProcesses) {
  // What a CreateInstance from another process is told about a class object of this process.
  struct Case {
    const char* name;
    DWORD flags;
    bool handOut;  // given to a client the way a remote activation does
    bool suspend;  // the server's last release suspended its class objects
    bool stopping;
  };
  // The third and fourth rows both have a suspended class object when asked. Only the one
  // suspended by CoSuspendClassObjects counts as stopping, so a server that is still starting is
  // not taken for one that is quitting.
  const Case cases[] = {
      {"multiple use", REGCLS_MULTIPLEUSE, true, false, false},
      {"single use, handed out", REGCLS_SINGLEUSE, true, false, false},
      {"registered suspended, not yet resumed", REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, false, false, false},
      {"multiple use, quitting", REGCLS_MULTIPLEUSE, true, true, true},
      {"single use, quitting", REGCLS_SINGLEUSE, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto factory = ClassFactory<Seven>::create();
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kSeven, factory->unknown(), CLSCTX_LOCAL_SERVER, c.flags, &cookie), S_OK);
    if (c.handOut) {
      ComPtr<IUnknown> given;
      ASSERT_EQ(localServerClassObject(kSeven, given.put()), S_OK);
      // The lookup gives the registered class object itself, not a wrapper, so classObjectStopping
      // can be asked about the same pointer below.
      EXPECT_EQ(given.get(), factory->unknown());
    }
    if (c.suspend) CoSuspendClassObjects();
    EXPECT_EQ(classObjectStopping(factory->unknown()), c.stopping);
    // Resuming ends the stopping state in the quitting rows, and in the third row it offers the
    // class object for the first time.
    CoResumeClassObjects();
    EXPECT_FALSE(classObjectStopping(factory->unknown()));
    // A single-use class handed out is not offered again after a resume.
    ComPtr<IUnknown> again;
    // The right side is false just for the two single-use rows, which were handed out above. The
    // third row's flags include REGCLS_SUSPENDED but are not single use, so its lookup must
    // succeed.
    EXPECT_EQ(localServerClassObject(kSeven, again.put()) == S_OK, c.flags != REGCLS_SINGLEUSE);
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
  }
  // Once a server has revoked all it served, it is on its way out.
  EXPECT_TRUE(classObjectStopping(ClassFactory<Seven>::create()->unknown()));
}

TEST_F(InMta, ClassObjectsHoldNoModuleLockButLockServerDoes) {
  // The count belongs to the whole process, so the checks compare with its value at the start and
  // not with zero.
  long base = ServerModule::process().lockCount();
  auto factory = ClassFactory<Seven>::create();
  EXPECT_EQ(ServerModule::process().lockCount(), base);
  factory->LockServer(1);
  EXPECT_EQ(ServerModule::process().lockCount(), base + 1);
  factory->LockServer(0);
  ComPtr<IUnknown> obj;
  factory->CreateInstance(nullptr, IUnknown::iid, obj.putVoid());
  // This checks two steps at once: the count is base + 1 only if LockServer(0) gave its lock back
  // and the new instance took one of its own.
  EXPECT_EQ(ServerModule::process().lockCount(), base + 1);
  obj = nullptr;
  EXPECT_EQ(ServerModule::process().lockCount(), base);
  ComPtr<IUnknown> aggregated;
  // A non-null outer object asks for aggregation, which this factory refuses; the factory itself
  // merely serves as a convenient outer.
  EXPECT_EQ(factory->CreateInstance(factory->unknown(), IUnknown::iid, aggregated.putVoid()),
            CLASS_E_NOAGGREGATION);
}

TEST(Activation, NeedsAnApartment) {
  ComPtr<ITestValue> v;
  // The missing apartment is reported before any lookup of the class: kSeven is not registered
  // here either, which would otherwise give REGDB_E_CLASSNOTREG.
  EXPECT_EQ(createInstance(kSeven, CLSCTX_ALL, v), CO_E_NOTINITIALIZED);
}

TEST_F(InMta, InprocServerLibraryIsLoadedFromItsAbsolutePath) {
  // The sixth field is false for an in-process library; WritesExactlyTheClassKeys passes true and
  // gets a LocalServer32 key instead.
  ClassRegistration c{
      kLibraryClass, "QuorelTest.Greeting", "QuorelTest.Greeting.1", "Greeting Class", "", false,
      "Apartment"};
  ASSERT_EQ(registerClass(c, TEST_SERVER_PATH), S_OK);
  CLSID found;
  ASSERT_EQ(CLSIDFromProgID(u"QuorelTest.Greeting", &found), S_OK);
  EXPECT_EQ(found, kLibraryClass);
  ComPtr<ITestGreeting> g;
  // Activation uses the CLSID read back from the ProgID, so the whole chain from name to class to
  // library path is exercised.
  ASSERT_EQ(createInstance(found, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, g), S_OK);
  Bstr text;
  ASSERT_EQ(g->Greet(text.Receive()), S_OK);
  EXPECT_EQ(text.ToUtf8(), "hello from the library");
  ComPtr<IErrorInfo> info;
  // The description was set by code inside the library, so reading it here shows that error
  // information crosses from the library to its caller.
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  EXPECT_EQ(readErrorInfo(info.get()).description, u"set inside the library");
  // The object's code lives in the library, so the reference is dropped before unused libraries
  // may be unloaded.
  g = nullptr;
  CoFreeUnusedLibraries();

  // A relative path would go through the search path: refused.
  ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT, "CLSID\\" + kLibraryClass.str() + "\\InprocServer32",
                         nullptr, "libtest_inproc.so"),
            S_OK);
  EXPECT_EQ(createInstance(kLibraryClass, CLSCTX_INPROC_SERVER, g), CO_E_DLLNOTFOUND);
  ASSERT_EQ(unregisterClass(c), S_OK);
  // With the keys gone the answer changes from CO_E_DLLNOTFOUND to REGDB_E_CLASSNOTREG: a
  // registered class whose library is refused is told apart from an unknown class. The ProgID goes
  // with the registration too.
  EXPECT_EQ(createInstance(kLibraryClass, CLSCTX_ALL, g), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CLSIDFromProgID(u"QuorelTest.Greeting", &found), CO_E_CLASSSTRING);
}

TEST_F(InMta, OwnClassObjectComesBeforeTheRegisteredLibrary) {
  ClassRegistration c{
      kLibraryClass, "QuorelTest.Greeting", "QuorelTest.Greeting.1", "Greeting Class", "", false,
      "Apartment"};
  ASSERT_EQ(registerClass(c, TEST_SERVER_PATH), S_OK);
  auto factory = ClassFactory<Seven>::create();
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kLibraryClass, factory->unknown(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie),
            S_OK);
  ComPtr<ITestValue> own;
  EXPECT_EQ(createInstance(kLibraryClass, CLSCTX_INPROC_SERVER, own), S_OK);
  ComPtr<ITestGreeting> fromLibrary;
  // E_NOINTERFACE shows that the own class object was used: it made a Seven, which lacks
  // ITestGreeting, and activation did not go on to the library. After the revoke the same request
  // reaches the library.
  EXPECT_EQ(createInstance(kLibraryClass, CLSCTX_INPROC_SERVER, fromLibrary), E_NOINTERFACE);
  CoRevokeClassObject(cookie);
  EXPECT_EQ(createInstance(kLibraryClass, CLSCTX_INPROC_SERVER, fromLibrary), S_OK);
  // A local-server registration in the registry cannot be started from here: said so, not
  // "class not registered".
  ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT, "CLSID\\" + kSeven.str() + "\\LocalServer32", nullptr,
                         "/opt/quorel/vzcore"),
            S_OK);
  ComPtr<ITestValue> v;
  EXPECT_EQ(createInstance(kSeven, CLSCTX_LOCAL_SERVER, v), CO_E_SERVER_EXEC_FAILURE);
  // A remote-server request does not match the LocalServer32 entry, so for this context the class
  // counts as not registered.
  EXPECT_EQ(createInstance(kSeven, CLSCTX_REMOTE_SERVER, v), REGDB_E_CLASSNOTREG);
  // If this key stayed in the registry, the rows of OwnClassTableAnswersByContextAndUse that
  // expect REGDB_E_CLASSNOTREG for a local server could get CO_E_SERVER_EXEC_FAILURE instead.
  deleteKeyTree(reg::HKEY_CLASSES_ROOT, "CLSID\\" + kSeven.str());
  fromLibrary = nullptr;
  unregisterClass(c);
}

TEST(Registration, WritesExactlyTheClassKeys) {
  (void)platform::registry::testing::kProgramHomeReady;
  ClassRegistration c{guid("{614712B2-3287-11D2-B246-006008C3D39C}"),
                      "Test.Engine",
                      "Test.Engine.1",
                      "Engine Class",
                      "{C4AC3F2B-3022-11D2-B243-006008C3D39C}",
                      true,
                      ""};
  // A stale subkey under the class key goes: the key is replaced whole.
  ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT, "CLSID\\" + c.clsid.str() + "\\Stale", nullptr, "x"), S_OK);
  ASSERT_EQ(registerClass(c, "/opt/quorel/vzcore"), S_OK);
  std::string k = "CLSID\\" + c.clsid.str();
  EXPECT_EQ(readDefault("Test.Engine.1"), "Engine Class");
  EXPECT_EQ(readDefault("Test.Engine.1\\CLSID"), c.clsid.str());
  EXPECT_EQ(readDefault("Test.Engine\\CLSID"), c.clsid.str());
  EXPECT_EQ(readDefault(k), "Engine Class");
  // AppID is a named value on the class key itself, while the ProgIDs and the server path are
  // default values of subkeys.
  EXPECT_EQ(readDefault(k, "AppID"), "{C4AC3F2B-3022-11D2-B243-006008C3D39C}");
  EXPECT_EQ(readDefault(k + "\\ProgID"), "Test.Engine.1");
  EXPECT_EQ(readDefault(k + "\\VersionIndependentProgID"), "Test.Engine");
  EXPECT_EQ(readDefault(k + "\\LocalServer32"), "/opt/quorel/vzcore");
  EXPECT_EQ(readDefault(k + "\\Stale"), "<missing>");
  EXPECT_EQ(readDefault(k + "\\InprocServer32"), "<missing>");
  ASSERT_EQ(unregisterClass(c), S_OK);
  EXPECT_EQ(readDefault(k), "<missing>");
  EXPECT_EQ(readDefault("Test.Engine"), "<missing>");
}

TEST(Registration, DeletesTreesDepthFirst) {
  (void)platform::registry::testing::kProgramHomeReady;
  // The three paths build an uneven tree: T holds A and B, and A holds X and Y, with Z under Y.
  // Deleting it has to handle both siblings and a deeper branch.
  for (const char* p : {"T\\A\\X", "T\\A\\Y\\Z", "T\\B"})
    ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT, p, nullptr, "v"), S_OK);
  EXPECT_TRUE(deleteKeyTree(reg::HKEY_CLASSES_ROOT, "T"));
  EXPECT_EQ(readDefault("T"), "<missing>");
  // A second delete finds no such key and reports false, so the result tells whether there was a
  // tree to remove.
  EXPECT_FALSE(deleteKeyTree(reg::HKEY_CLASSES_ROOT, "T"));
}

TEST(ProgId, MalformedAndUnknownNames) {
  (void)platform::registry::testing::kProgramHomeReady;
  CLSID c;
  EXPECT_EQ(CLSIDFromProgID(u"No.Such.Thing", &c), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"{not a guid}", &c), CO_E_CLASSSTRING);
  // A well-formed GUID in braces is converted directly, without a ProgID entry in the registry. A
  // malformed one gives the same error as an unknown name.
  EXPECT_EQ(CLSIDFromProgID(u"{44444444-0000-0000-0000-000000000001}", &c), S_OK);
  EXPECT_EQ(c, kSeven);
}

TEST(SystemExports, CanBeHiddenForFallbackPaths) {
  EXPECT_NE(lookupSystemExport("CoInitializeEx"), nullptr);
  hideSystemExport("CoInitializeEx", true);
  EXPECT_EQ(lookupSystemExport("CoInitializeEx"), nullptr);
  // Hiding lasts until it is undone, so the test restores the export for whatever looks it up
  // later in this process.
  hideSystemExport("CoInitializeEx", false);
  // An unknown name also gives null, so a caller sees a hidden export just as it sees one that
  // does not exist.
  EXPECT_EQ(lookupSystemExport("NoSuchFunction"), nullptr);
}

}  // namespace
