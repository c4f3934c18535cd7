// The shared entry points of in-process servers: class lookup, unload check and registration.
#include "platform/com/inproc_server.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/com/testing/inproc_server_test_steps.h"
#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"

using namespace platform::com;
namespace reg = platform::registry;

namespace {

// Does two jobs: it counts how often the second class was asked for, and its address stands in for
// the object handed out.
int gSecondAsked = 0;

// The makers cover the three outcomes the lookup must handle: a thrown HRESULT, success, and a
// failed allocation. The second returns no real COM object, so its result may be compared but
// never called or released.
const InprocClass kTwoClasses[] = {
    {{guid("{55555555-0000-0000-0000-000000000001}"), "Test.First", "Test.First.1", "First Class", "", false,
      "Apartment"},
     [](REFIID, void**) -> HRESULT { throw HResultError{E_NOINTERFACE}; }},
    {{guid("{55555555-0000-0000-0000-000000000002}"), "Test.Second", "Test.Second.1", "Second Class", "",
      false, "Both"},
     [](REFIID, void** ppv) -> HRESULT {
       ++gSecondAsked;
       *ppv = &gSecondAsked;
       return S_OK;
     }},
    {{guid("{55555555-0000-0000-0000-000000000003}"), "Test.Third", "Test.Third.1", "Third Class", "", false,
      "Both"},
     [](REFIID, void**) -> HRESULT { throw std::bad_alloc(); }},
};

constexpr const char* kKeys[] = {"Software\\Quorel\\Component\\Test.Second",
                                 "Software\\Tessarine\\Component\\Test.Second"};

// Without a name this reads the key's default value. The answers "<no value>" and "<missing>" tell
// a key that exists but is empty from one that is not there.
std::string readDefault(const std::string& path, const char* name = nullptr) {
  return platform::com::testing::readClassesValue(path, name);
}

// Never called. Only its address matters, since registration finds the file to record from an
// address inside it.
void anchorInThisProgram() {}

}  // namespace

TEST(InprocServer, ClassObjectByClassAndFailuresAsCodes) {
  // Non-null at the start, so that clearing it on failure can be seen.
  void* out = &gSecondAsked;
  EXPECT_EQ(serverGetClassObject(kTwoClasses, kTwoClasses[1].registration.clsid, IUnknown::iid, nullptr),
            E_POINTER);
  EXPECT_EQ(
      serverGetClassObject(kTwoClasses, guid("{55555555-0000-0000-0000-0000000000FF}"), IUnknown::iid, &out),
      CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr) << "the out pointer is cleared on failure";
  EXPECT_EQ(serverGetClassObject({}, kTwoClasses[1].registration.clsid, IUnknown::iid, &out),
            CLASS_E_CLASSNOTAVAILABLE);

  ASSERT_EQ(serverGetClassObject(kTwoClasses, kTwoClasses[1].registration.clsid, IUnknown::iid, &out), S_OK);
  EXPECT_EQ(out, &gSecondAsked);
  // Exactly one: neither the call with a null out pointer nor the failed lookups ran the maker.
  EXPECT_EQ(gSecondAsked, 1);

  // Nothing thrown by a class object's maker crosses the entry point.
  EXPECT_EQ(serverGetClassObject(kTwoClasses, kTwoClasses[0].registration.clsid, IUnknown::iid, &out),
            E_NOINTERFACE);
  // std::bad_alloc carries no HRESULT, so the entry point has to translate it itself.
  EXPECT_EQ(serverGetClassObject(kTwoClasses, kTwoClasses[2].registration.clsid, IUnknown::iid, &out),
            E_OUTOFMEMORY);
}

TEST(InprocServer, UnloadOnlyWithoutLocks) {
  // A module of the test's own, so objects counted by the process module cannot affect the result.
  ServerModule m;
  EXPECT_EQ(serverCanUnloadNow(m), S_OK);
  m.lock();
  EXPECT_EQ(serverCanUnloadNow(m), S_FALSE);
  m.unlock();
  EXPECT_EQ(serverCanUnloadNow(m), S_OK);
}

TEST(InprocServer, RegistersClassesAndEmptyComponentKeysThenRemovesThem) {
  (void)platform::registry::testing::kProgramHomeReady;
  // A stale subkey of a component key goes: the key is made again, empty.
  ASSERT_EQ(setKeyString(reg::HKEY_CLASSES_ROOT, std::string(kKeys[0]) + "\\Info", nullptr, "x"), S_OK);
  // The anchor lies in this test program, so the server path recorded for every class must be the
  // program's own file.
  ASSERT_EQ(serverRegister(kTwoClasses, kKeys, reinterpret_cast<const void*>(&anchorInThisProgram)), S_OK);
  for (const InprocClass& c : kTwoClasses) {
    const std::string k = "CLSID\\" + c.registration.clsid.str();
    EXPECT_EQ(readDefault(k), c.registration.description);
    EXPECT_EQ(readDefault(k + "\\InprocServer32"), programPath()) << "the anchor's file";
    EXPECT_EQ(readDefault(k + "\\InprocServer32", "ThreadingModel"), c.registration.threadingModel);
    EXPECT_EQ(readDefault(c.registration.progId + "\\CLSID"), c.registration.clsid.str());
  }
  // The component keys must exist and yet carry no default value; "<missing>" here would mean they
  // were never made.
  for (const char* key : kKeys) EXPECT_EQ(readDefault(key), "<no value>") << key;
  EXPECT_EQ(readDefault(std::string(kKeys[0]) + "\\Info"), "<missing>");

  ASSERT_EQ(serverUnregister(kTwoClasses, kKeys), S_OK);
  // Both directions are checked, the class id and the versioned name, because registration writes
  // a separate key for each.
  for (const InprocClass& c : kTwoClasses) {
    EXPECT_EQ(readDefault("CLSID\\" + c.registration.clsid.str()), "<missing>");
    EXPECT_EQ(readDefault(c.registration.versionedProgId), "<missing>");
  }
  for (const char* key : kKeys) EXPECT_EQ(readDefault(key), "<missing>") << key;
}
