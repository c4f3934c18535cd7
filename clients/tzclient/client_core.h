// What every J-to-E client class holds and does alike: the wrapped interface with its ProgID,
// the apartment the client joined, creation with the boxes that tell why it failed, and the
// result convention of the wrappers (1 for S_OK, 0 for any other success, 0 after a box on a
// failure).
//
// A client joins the thread's apartment in tzInitialize and leaves it in tzTerminate, once each:
// a failed tzInitialize has left it already, a second tzTerminate leaves nothing, and a copy
// (which shares the server object with a reference of its own) has joined nothing. What a client
// still holds when it goes is released then.
#pragma once

#include <string>

#include "platform/com/unknown.h"

namespace tzclient {

using platform::com::DWORD;
using platform::com::HRESULT;
using platform::com::IID;
using platform::com::IUnknown;

// The four boxes of a failed creation, in the order the steps run.
struct InitFailureTexts {
  const char* comInitialize;
  const char* progId;
  const char* create;
  const char* nullPointer;  // a plain box: creation succeeded without an object
};

class ClientCore {
 public:
  ClientCore(const char16_t* progId, DWORD context, const IID& iid, InitFailureTexts texts);
  ClientCore(const ClientCore& other);
  ClientCore& operator=(const ClientCore& other);
  ~ClientCore();

  // 1 ready (also when already ready), 0 failed after its box.
  int Initialize();
  // Releases the object (when one is held), then leaves the apartment (when this joined it).
  void Terminate();

  IUnknown* Object() const { return object_.get(); }
  const IID& Iid() const { return *iid_; }
  const std::u16string& ProgId() const { return progId_; }
  bool Joined() const { return joined_; }

 private:
  platform::com::ComPtr<IUnknown> object_;  // holds the wrapped interface itself
  std::u16string progId_;
  DWORD context_;
  const IID* iid_;
  InitFailureTexts texts_;
  bool joined_ = false;
};

// The wrapped interface of a core (null before tzInitialize).
template <class I>
I* InterfaceOf(const ClientCore& core) {
  return static_cast<I*>(core.Object());
}

// The wrappers' answer for a server call's result: a failure shows the server's error with
// `label`, and gives 0; S_OK gives 1; any other success 0.
int ResultOf(HRESULT hr, const ClientCore& core, const char* label);

// A call on a client that holds no object: the box with `label` (E_POINTER), and 0.
int NotInitialized(const char* label);

}  // namespace tzclient
