/*
 * Keeps one error object per thread and converts between that object and the by-value ErrorRecord.
 * setThreadError builds an object from a record and puts it in the thread's slot; GetErrorInfo
 * empties the slot, so an error can be fetched once; readErrorInfo turns an object back into a
 * record. The slot is thread-local and needs no lock, while the object may be shared between
 * threads and guards its record with a mutex.
 */
#include "platform/com/error_info.h"

#include <mutex>

#include "platform/com/com_object.h"

namespace platform::com {
namespace {

BSTR copyOut(const std::u16string& s) { return SysAllocStringLen(s.data(), static_cast<uint32_t>(s.size())); }

std::u16string fromOle(const OLECHAR* s) { return s ? std::u16string(s) : std::u16string(); }

// Error objects are agile: any thread may read one, so their fields sit behind a mutex.
class ErrorObject final : public ComObject<ErrorObject, IErrorInfo, ICreateErrorInfo> {
 public:
  // A thread's slot can keep an error object long after the call that set it, so these objects are
  // marked as not holding the module lock.
  static constexpr bool kHoldsModuleLock = false;

  HRESULT GetGUID(GUID* g) override {
    if (!g) return E_INVALIDARG;
    std::lock_guard l(m_);
    *g = r_.guid;
    return S_OK;
  }
  HRESULT GetSource(BSTR* s) override { return get(s, &ErrorRecord::source); }
  HRESULT GetDescription(BSTR* s) override { return get(s, &ErrorRecord::description); }
  HRESULT GetHelpFile(BSTR* s) override { return get(s, &ErrorRecord::helpFile); }
  HRESULT GetHelpContext(DWORD* c) override {
    if (!c) return E_INVALIDARG;
    std::lock_guard l(m_);
    *c = r_.helpContext;
    return S_OK;
  }
  HRESULT SetGUID(REFIID g) override {
    std::lock_guard l(m_);
    r_.guid = g;
    return S_OK;
  }
  HRESULT SetSource(const OLECHAR* s) override { return set(s, &ErrorRecord::source); }
  HRESULT SetDescription(const OLECHAR* s) override { return set(s, &ErrorRecord::description); }
  HRESULT SetHelpFile(const OLECHAR* s) override { return set(s, &ErrorRecord::helpFile); }
  HRESULT SetHelpContext(DWORD c) override {
    std::lock_guard l(m_);
    r_.helpContext = c;
    return S_OK;
  }

 private:
  // The member pointer lets one body serve the three text fields. The caller owns the returned
  // BSTR; an empty field yields an empty string, so null here means the allocation failed.
  HRESULT get(BSTR* out, std::u16string ErrorRecord::*field) {
    if (!out) return E_INVALIDARG;
    std::lock_guard l(m_);
    *out = copyOut(r_.*field);
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT set(const OLECHAR* s, std::u16string ErrorRecord::*field) {
    std::lock_guard l(m_);
    r_.*field = fromOle(s);
    return S_OK;
  }

  std::mutex m_;
  ErrorRecord r_;
};

thread_local ComPtr<IErrorInfo> tCurrent;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** out) {
  if (!out) return E_INVALIDARG;
  return guarded([&] {
    *out = ErrorObject::create().detach();
    return S_OK;
  });
}

HRESULT SetErrorInfo(DWORD, IErrorInfo* info) {
  tCurrent = info;
  return S_OK;
}

HRESULT GetErrorInfo(DWORD, IErrorInfo** out) {
  if (!out) return E_INVALIDARG;
  *out = tCurrent.detach();
  return *out ? S_OK : S_FALSE;
}

HRESULT setThreadError(const ErrorRecord& r) {
  ComPtr<ICreateErrorInfo> c;
  HRESULT hr = CreateErrorInfo(c.put());
  if (FAILED(hr)) return hr;
  c->SetGUID(r.guid);
  c->SetSource(r.source.c_str());
  c->SetDescription(r.description.c_str());
  c->SetHelpFile(r.helpFile.c_str());
  c->SetHelpContext(r.helpContext);
  // The temporary from as() lives until SetErrorInfo returns; after that the slot's ComPtr keeps
  // the object.
  return SetErrorInfo(0, c.as<IErrorInfo>().get());
}

ErrorRecord readErrorInfo(IErrorInfo* info) {
  ErrorRecord r;
  if (!info) return r;
  info->GetGUID(&r.guid);
  Bstr s;
  // A text getter that fails leaves its field empty, and the remaining ones are still read.
  if (SUCCEEDED(info->GetSource(s.Receive()))) r.source = s.ToUtf16();
  if (SUCCEEDED(info->GetDescription(s.Receive()))) r.description = s.ToUtf16();
  if (SUCCEEDED(info->GetHelpFile(s.Receive()))) r.helpFile = s.ToUtf16();
  info->GetHelpContext(&r.helpContext);
  return r;
}

}  // namespace platform::com
