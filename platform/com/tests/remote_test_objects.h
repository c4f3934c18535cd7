// The objects of the two-process tests: a test class served by the helper program
// remote_test_server (started by COM as a local server), and a sink a client passes to it.
#pragma once

#include <atomic>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/connection_points.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/stream.h"

namespace remote_test {

using namespace platform::com;

inline constexpr CLSID kTestClsid = guid("{7A3C2E10-5B41-4C6D-9E21-0F3A4B5C6D01}");
inline constexpr CLSID kExitingClsid = guid("{7A3C2E10-5B41-4C6D-9E21-0F3A4B5C6D02}");
inline constexpr CLSID kStoreClsid = guid("{7A3C2E10-5B41-4C6D-9E21-0F3A4B5C6D03}");
inline constexpr const char* kTestProgId = "Quorel.RemoteTest";

struct ITestSink : IDispatch {
  static constexpr IID iid = guid("{7A3C2E10-5B41-4C6D-9E21-0F3A4B5C6D11}");
  static const desc::Interface& descriptor();
  virtual HRESULT Note(int32_t index, BSTR text) = 0;  // 1
};

// The test object's outgoing interface; its sinks are called through IDispatch::Invoke.
struct ITestEvents : IDispatch {
  static constexpr IID iid = guid("{7A3C2E10-5B41-4C6D-9E21-0F3A4B5C6D13}");
  static const desc::Interface& descriptor();
  virtual HRESULT Named(BSTR* name) = 0;              // 1: a by-reference slot the sink fills
  virtual HRESULT Text(int32_t kind, BSTR text) = 0;  // 2
};

struct ITestServer : IDispatch {
  static constexpr IID iid = guid("{7A3C2E10-5B41-4C6D-9E21-0F3A4B5C6D12}");
  static const desc::Interface& descriptor();
  virtual HRESULT Nothing() = 0;                                           // 1
  virtual HRESULT Echo(BSTR text, BSTR* same) = 0;                         // 2
  virtual HRESULT Fail(BSTR description) = 0;                              // 3: E_FAIL with the text
  virtual HRESULT CallBack(ITestSink* sink, int32_t count) = 0;            // 4: Note 0..count-1
  virtual HRESULT get_Pid(int32_t* pid) = 0;                               // 5
  virtual HRESULT get_Arguments(BSTR* arguments) = 0;                      // 6: argv, one a line
  virtual HRESULT Hold(IUnknown* object) = 0;                              // 7
  virtual HRESULT GetHeld(IUnknown** object) = 0;                          // 8
  virtual HRESULT Child(ITestServer** child) = 0;                          // 9: one object, each time
  virtual HRESULT Sleep(int32_t milliseconds) = 0;                         // 10
  virtual HRESULT Sum(VARIANT numbers, double scale, VARIANT* total) = 0;  // 11
  virtual HRESULT get_Objects(int32_t* count) = 0;                         // 12: live objects
  virtual HRESULT NewStream(IStream** stream) = 0;                         // 13: an empty memory stream
  // 14: an IPersistStream whose image is a u32 length and that many bytes; a stream that ends
  // early makes Load give STG_E_READFAULT.
  virtual HRESULT NewStore(IUnknown** store) = 0;
  // 15: Text(kind, text) to every connected ITestEvents sink, then Named; gives the name the
  // last sink left and the first failure.
  virtual HRESULT Fire(int32_t kind, BSTR text, BSTR* name) = 0;
  virtual HRESULT get_Connections(int32_t* count) = 0;  // 16
};

// Makes the interfaces findable by IID and callable between apartments and processes.
void registerTestInterfaces();

// A client's sink: counts the notes and records the thread of the last.
class Sink final : public ComObject<Sink, DualImpl<ITestSink>> {
 public:
  HRESULT Note(int32_t index, BSTR text) override;
  std::atomic<int> notes{0};
  std::atomic<int> lastIndex{-1};
  std::atomic<uint32_t> thread{0};
  std::u16string lastText;
};

// A client's ITestEvents sink: records the texts and the thread of the last, answers its name.
class EventsSink final : public ComObject<EventsSink, DualImpl<ITestEvents>> {
 public:
  explicit EventsSink(std::u16string name = u"sink") : name_(std::move(name)) {}
  HRESULT Named(BSTR* name) override;
  HRESULT Text(int32_t kind, BSTR text) override;
  std::atomic<int> texts{0};
  std::atomic<int> lastKind{-1};
  std::atomic<uint32_t> thread{0};
  std::u16string lastText;

 private:
  std::u16string name_;
};

// The helper program's entry: "--exit N" exits with N at once; anything else serves kTestClsid
// until the last object is released; "--client" creates the test object in a client process,
// connects an events sink to it, prints the server's pid and waits to be killed.
int serverMain(int argc, char** argv);

}  // namespace remote_test
