// Apartments: where an object's calls run. A single-threaded apartment (STA) is one thread that
// takes incoming calls through its message queue; the multithreaded apartment (MTA) is shared
// by every thread that joins it, and calls into it from an STA run on a pool thread.
//
// Objects that must be called in their own apartment list `ApartmentBound` among their bases;
// it records the apartment that made them. Pointers to such objects reach other apartments only
// as proxies (made by marshalling), whose calls run in the home apartment while the caller
// waits; an STA caller keeps serving calls made to its own apartment meanwhile. Objects that
// are not apartment-bound are agile: any thread may call them directly.
#pragma once

#include <functional>
#include <memory>

#include "platform/com/stream.h"
#include "platform/com/unknown.h"
#include "platform/win/handles.h"

namespace platform::com {

enum COINIT : DWORD { COINIT_MULTITHREADED = 0x0, COINIT_APARTMENTTHREADED = 0x2 };

// Counted per thread: a repeat of the same kind gives S_FALSE, the other kind
// RPC_E_CHANGED_MODE. An STA makes a hidden window of its thread for incoming calls.
HRESULT CoInitializeEx(void* reserved, DWORD coinit);
HRESULT CoInitialize(void* reserved);
// Ends the thread's apartment at the last matching call; calls still waiting for it fail with
// RPC_E_DISCONNECTED.
void CoUninitialize();

class Apartment;
using ApartmentRef = std::shared_ptr<Apartment>;

// The calling thread's apartment, or null when it has none.
ApartmentRef currentApartment();
bool isMultithreaded(const ApartmentRef& apt);

// Runs fn in apt: inline when apt is the caller's (or both are the MTA), otherwise posted to the
// STA's queue or run on an MTA pool thread while the caller waits. RPC_E_DISCONNECTED when the
// apartment has ended.
HRESULT runInApartment(const ApartmentRef& apt, std::function<HRESULT()> fn);
// Queues fn to run in apt without waiting (for releases); run at once on the calling thread
// when the apartment has ended.
void postToApartment(const ApartmentRef& apt, std::function<void()> fn);
// Queues fn to run in apt (an STA's thread, or an MTA pool thread) without waiting, even when
// the caller is in apt itself; false, and fn dropped, when the apartment has ended.
bool queueToApartment(const ApartmentRef& apt, std::function<void()> fn);
// Waits until the event is signalled. A thread of an STA serves the calls made to its
// apartment meanwhile (and only those), so callbacks reach it during its own outgoing call.
void waitForWork(win::HANDLE done);
// The process's multithreaded apartment (it exists whether or not a thread has joined it).
ApartmentRef multithreadedApartment();

struct IApartmentBound : IUnknown {
  static constexpr IID iid = guid("{5C0F1E4A-8A63-4B8E-9D0B-6F1D2C3A4B02}");
  virtual ApartmentRef homeApartment() = 0;
};

// Base for apartment-bound classes (list it among the ComObject's bases).
class ApartmentBound : public IApartmentBound {
 public:
  ApartmentRef homeApartment() override { return home_; }

 private:
  ApartmentRef home_ = currentApartment();
};

// Gives a pointer usable in apartment `to` for the interface riid of p: p itself when p is
// agile or already at home there, else a proxy. *out holds a new reference.
HRESULT marshalInto(const ApartmentRef& to, IUnknown* p, REFIID riid, void** out);

// Interface-in-stream between threads of this process. The stream carries one unmarshal; a
// stream (and its clones) released without it gives the object's reference back.
HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* p, IStream** stream);
// Unmarshals for the calling thread's apartment and releases the stream. A second unmarshal of
// the same data gives CO_E_OBJNOTCONNECTED.
HRESULT CoGetInterfaceAndReleaseStream(IStream* stream, REFIID riid, void** out);

}  // namespace platform::com
