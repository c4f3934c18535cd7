// The server's run: it serves its class objects and ends when the last object is released.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/server/contract/engine_classes.h"
#include "engine/server/vzcore_server.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/registry/testing/program_test_home.h"
#include "platform/win/handles.h"
#include "shell/version/zorv_version.h"

using namespace platform::com;
using shell::version::IZorvVersion;

namespace {

// Runs the server on a thread of the test program, so client and server share one process. The
// future comes from std::async, and its destructor waits for the run to end unless the result was
// already fetched; a test must therefore release its objects and locks before this goes out of
// scope, or it hangs.
struct RunningServer {
  std::future<int> exit;
  RunningServer() {
    exit = std::async(std::launch::async, [] { return ej::runServer(); });
    // Wait for the class objects to be registered.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Up to 500 tries 2 ms apart, so about a second at least. The class object obtained is dropped
    // at once, which does not end the run.
    for (int i = 0; i < 500; ++i) {
      ComPtr<IClassFactory> f;
      if (SUCCEEDED(CoGetClassObject(ej::CLSID_EJEngineVersion, CLSCTX_LOCAL_SERVER, nullptr,
                                     IClassFactory::iid, f.putVoid())))
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~RunningServer() { CoUninitialize(); }
  bool endedWithin(int ms) {
    return exit.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
  }
};

// Two objects are released one by one: the run must outlast the first release and end on the
// second.
TEST(VzcoreLifetime, LastReleaseEndsTheRunAndRevokesTheClassObjects) {
  RunningServer server;
  ComPtr<IZorvVersion> v;
  ASSERT_EQ(createInstance(ej::CLSID_EJEngineVersion, CLSCTX_LOCAL_SERVER, v), S_OK);
  ComPtr<IZorvVersion> second;
  ASSERT_EQ(createInstance(ej::CLSID_EJEngineVersion, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, second),
            S_OK);
  Bstr title, path, version;
  ASSERT_EQ(v->GetVersion(title.Receive(), path.Receive(), version.Receive()), S_OK);
  EXPECT_EQ(title.ToUtf8(), "英和翻訳エンジン エンジンモジュール");
  EXPECT_EQ(version.ToUtf8(), "1, 0, 0, 1");
  // The server runs inside the test program, so the module path it reports is the test's own.
  EXPECT_EQ(path.ToUtf8(), programPath());
  v = nullptr;
  EXPECT_FALSE(server.endedWithin(50));  // one object still lives
  second = nullptr;
  ASSERT_TRUE(server.endedWithin(5000));
  EXPECT_EQ(server.exit.get(), 0);
  ComPtr<IZorvVersion> after;
  // The ended run must have withdrawn its class objects; a stale one would still answer here.
  EXPECT_EQ(createInstance(ej::CLSID_EJEngineVersion, CLSCTX_LOCAL_SERVER, after), REGDB_E_CLASSNOTREG);
}

TEST(VzcoreLifetime, AClassObjectAloneDoesNotHoldTheServerButLockServerDoes) {
  RunningServer server;
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(ej::CLSID_EJEngineVersion, CLSCTX_LOCAL_SERVER, nullptr, IClassFactory::iid,
                             factory.putVoid()),
            S_OK);
  // Locked before the object is created; otherwise releasing that object, the only one, would end
  // the run.
  factory->LockServer(1);
  ComPtr<IUnknown> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, object.putVoid()), S_OK);
  object = nullptr;
  EXPECT_FALSE(server.endedWithin(50));  // the server lock holds it
  factory->LockServer(0);
  ASSERT_TRUE(server.endedWithin(5000));  // the class object is still held here
  EXPECT_EQ(server.exit.get(), 0);
}

TEST(VzcoreLifetime, EveryClassOfTheMapIsServed) {
  RunningServer server;
  {
    // Holds every object until the inner block closes, so the server cannot quit between two
    // classes; leaving the block releases them all and lets the run end.
    std::vector<ComPtr<IUnknown>> objects;
    for (const ej::ObjectMapEntry& e : ej::objectMap()) {
      ComPtr<IUnknown> object;
      EXPECT_EQ(
          CoCreateInstance(e.contract->clsid, nullptr, CLSCTX_LOCAL_SERVER, IUnknown::iid, object.putVoid()),
          S_OK)
          << e.contract->name;
      objects.push_back(object);
    }
    EXPECT_FALSE(server.endedWithin(50));
  }
  ASSERT_TRUE(server.endedWithin(5000));
}

TEST(VzcoreLifetime, WithoutTheSuspendFunctionItStillQuits) {
  // Both exports are hidden before the server starts and restored only after the inner block has
  // waited for its end, so the whole run goes without them and later tests find them again.
  hideSystemExport("CoSuspendClassObjects", true);
  hideSystemExport("CoInitializeEx", true);  // the server joins the multithreaded apartment anyway
  {
    RunningServer server;
    ComPtr<IZorvVersion> v;
    ASSERT_EQ(createInstance(ej::CLSID_EJEngineVersion, CLSCTX_LOCAL_SERVER, v), S_OK);
    v = nullptr;
    EXPECT_TRUE(server.endedWithin(5000));
  }
  hideSystemExport("CoSuspendClassObjects", false);
  hideSystemExport("CoInitializeEx", false);
}

}  // namespace
