// Basic automation types and result codes shared by every COM-facing module.
#pragma once

#include <cstdint>
#include <new>

#include "platform/text/bstr.h"

namespace platform::com {

using HRESULT = int32_t;
using SCODE = int32_t;
using ULONG = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using UINT = uint32_t;
using INT = int32_t;
using BOOL = int32_t;
using DISPID = int32_t;
using LCID = uint32_t;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using OLECHAR = platform::text::OLECHAR;

using platform::text::BSTR;
using platform::text::Bstr;
using platform::text::SysAllocString;
using platform::text::SysAllocStringLen;
using platform::text::SysFreeString;
using platform::text::SysStringByteLen;
using platform::text::SysStringLen;

// All sixteen bits are set, so a bitwise NOT turns this into VARIANT_FALSE and back again. Test
// for nonzero or compare with this constant; a comparison with 1 misses it.
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Only the sign counts, so S_FALSE (1) succeeds just as S_OK does. Code that must tell the two
// apart has to compare with the constants.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The codes below are written as unsigned hex because their top bit is set; the cast makes them
// negative, which is what FAILED tests. For E_FAIL, 0x80004005 becomes -2147467259.
constexpr HRESULT hr(uint32_t v) { return static_cast<HRESULT>(v); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = hr(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hr(0x80004002);
inline constexpr HRESULT E_POINTER = hr(0x80004003);
inline constexpr HRESULT E_ABORT = hr(0x80004004);
inline constexpr HRESULT E_FAIL = hr(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = hr(0x8000FFFF);
// The 0x8007 prefix marks a Win32 error carried in the low word: E_OUTOFMEMORY holds 0x0E, which
// is 14, and E_INVALIDARG holds 0x57, which is 87.
inline constexpr HRESULT E_ACCESSDENIED = hr(0x80070005);
inline constexpr HRESULT E_HANDLE = hr(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hr(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = hr(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154);
inline constexpr HRESULT REGDB_E_READREGDB = hr(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = hr(0x80040151);
inline constexpr HRESULT CO_E_NOTINITIALIZED = hr(0x800401F0);
inline constexpr HRESULT CO_E_CLASSSTRING = hr(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hr(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = hr(0x800401F9);
inline constexpr HRESULT CO_E_OBJNOTCONNECTED = hr(0x800401FD);
inline constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = hr(0x80080005);
inline constexpr HRESULT CO_E_SERVER_STOPPING = hr(0x80080008);
inline constexpr HRESULT RPC_E_DISCONNECTED = hr(0x80010108);
inline constexpr HRESULT RPC_E_CHANGED_MODE = hr(0x80010106);
inline constexpr HRESULT RPC_E_WRONG_THREAD = hr(0x8001010E);
inline constexpr HRESULT RPC_E_INVALIDMETHOD = hr(0x80010104);
// A call in flight when the other process went away, and calls made after it.
inline constexpr HRESULT RPC_S_CALL_FAILED = hr(0x800706BE);
// 0x06BA is Win32 error 1722. The constant holds the whole HRESULT and not the bare 1722, which is
// positive and would pass SUCCEEDED.
inline constexpr HRESULT RPC_S_SERVER_UNAVAILABLE = hr(0x800706BA);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hr(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hr(0x80020003);
// By automation convention, a VT_ERROR argument with this code stands for an optional argument
// that was left out.
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = hr(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hr(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hr(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = hr(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = hr(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = hr(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = hr(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = hr(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hr(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hr(0x8002000F);
inline constexpr HRESULT TYPE_E_CANTLOADLIBRARY = hr(0x80029C4A);

inline constexpr HRESULT STG_E_FILENOTFOUND = hr(0x80030002);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = hr(0x80030001);
inline constexpr HRESULT STG_E_ACCESSDENIED = hr(0x80030005);
inline constexpr HRESULT STG_E_INVALIDPOINTER = hr(0x80030009);
inline constexpr HRESULT STG_E_WRITEFAULT = hr(0x8003001D);
inline constexpr HRESULT STG_E_READFAULT = hr(0x8003001E);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = hr(0x80030050);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = hr(0x80030057);

// Thrown inside implementations and turned back into a code at the interface boundary.
struct HResultError {
  // guarded() returns this unchanged, so a success code thrown here would reach the caller as
  // success. Throw failure codes only.
  HRESULT code;
};

// Runs f() and maps what escapes it to an HRESULT, so that no exception crosses an interface.
template <class F>
HRESULT guarded(F&& f, HRESULT otherwise = E_FAIL) noexcept {
  try {
    // A code returned normally passes through as it is, success or failure; the fallback argument
    // plays no part.
    return f();
  } catch (const HResultError& e) {
    return e.code;
  } catch (const std::bad_alloc&) {
    // Running out of memory keeps its own code even when the caller passed a different fallback.
    return E_OUTOFMEMORY;
  } catch (...) {
    // Swallowing the remaining types matters because the function is noexcept: an exception that
    // got out would end the process through std::terminate.
    return otherwise;
  }
}

}  // namespace platform::com
