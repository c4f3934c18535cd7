// Finding and creating classes: the class table of this process, ProgIDs, and in-process server
// libraries named by the registry.
#pragma once

#include <string>

#include "platform/com/unknown.h"

namespace platform::com {

enum CLSCTX : DWORD {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,  // accepted and ignored
  CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
  CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
  CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
};

enum REGCLS : DWORD {
  REGCLS_SINGLEUSE = 0,
  REGCLS_MULTIPLEUSE = 1,
  REGCLS_MULTI_SEPARATE = 2,
  REGCLS_SUSPENDED = 4,
};

// Registers a class object of this process. A local-server registration with multiple use also
// answers in-process requests of this process; a single-use one serves other processes only.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD ctx, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
// Stops (and resumes) this process's class objects from answering new activations.
HRESULT CoSuspendClassObjects();
HRESULT CoResumeClassObjects();

// The first source that answers: this process's class table (without any registry entry, for
// local-server requests too), then `InprocServer32` (an absolute library path, loaded once and
// asked through its exported DllGetClassObject), then `LocalServer32` (a running server's
// class object, or one started for it; see local_server.h). REGDB_E_CLASSNOTREG when nothing
// answers; CO_E_NOTINITIALIZED on a thread that is in no apartment.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD ctx, void* reserved, REFIID riid, void** ppv);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD ctx, REFIID riid, void** ppv);

template <class T>
HRESULT createInstance(REFCLSID clsid, DWORD ctx, ComPtr<T>& out) {
  return CoCreateInstance(clsid, nullptr, ctx, iid_of<T>(), out.putVoid());
}

// For the remote layer: the class object this process serves to other processes for clsid.
// CO_E_SERVER_STOPPING when its registrations are suspended; REGDB_E_CLASSNOTREG when none.
HRESULT localServerClassObject(REFCLSID clsid, IUnknown** object);

// Asks each loaded server library whether it can be unloaded and unloads those that agree.
void CoFreeUnusedLibraries();

// "{...}" to a GUID; CO_E_CLASSSTRING for malformed text.
HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid);
// Reads HKCR\<ProgID>\CLSID (following CurVer); CO_E_CLASSSTRING when the ProgID is unknown. A
// braced CLSID is accepted in place of a ProgID.
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid);
// Reads HKCR\CLSID\{...}\ProgID; REGDB_E_CLASSNOTREG when absent.
HRESULT ProgIDFromCLSID(REFCLSID clsid, std::u16string* progId);

// Functions that servers look up by name at run time (CoInitializeEx, CoSuspendClassObjects):
// null when hidden, which lets tests drive the fallback paths.
void* lookupSystemExport(const char* name);
void hideSystemExport(const char* name, bool hidden);

}  // namespace platform::com
