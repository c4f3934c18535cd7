// Error information: the text that travels beside a failing HRESULT, kept per thread.
#pragma once

#include <string>

#include "platform/com/unknown.h"

namespace platform::com {

struct IErrorInfo : IUnknown {
  static constexpr IID iid = guid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

struct ICreateErrorInfo : IUnknown {
  static constexpr IID iid = guid("{22F03340-547D-101B-8E65-08002B2BD119}");
  virtual HRESULT SetGUID(REFIID guid) = 0;
  virtual HRESULT SetSource(const OLECHAR* source) = 0;
  virtual HRESULT SetDescription(const OLECHAR* description) = 0;
  virtual HRESULT SetHelpFile(const OLECHAR* helpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

// The by-value form of an error object, for passing it between threads and processes.
struct ErrorRecord {
  GUID guid;
  std::u16string source;
  std::u16string description;
  std::u16string helpFile;
  DWORD helpContext = 0;
};

// A new, empty error object (it answers IErrorInfo too).
HRESULT CreateErrorInfo(ICreateErrorInfo** out);
// Replaces the calling thread's error object; null clears it. `reserved` must be 0.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Hands over the calling thread's error object and clears it; S_FALSE and null when none is set.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** out);

// ISupportErrorInfo for a ComObject base list: S_OK for the listed interfaces, S_FALSE for any
// other.
template <class... I>
class SupportErrorInfoFor : public ISupportErrorInfo {
 public:
  using Interface = ISupportErrorInfo;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
    return ((riid == iid_of<I>()) || ...) ? S_OK : S_FALSE;
  }
};

// Sets the thread's error object from its parts.
HRESULT setThreadError(const ErrorRecord& record);
// Reads an error object into its parts.
ErrorRecord readErrorInfo(IErrorInfo* info);

}  // namespace platform::com
