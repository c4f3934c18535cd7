/*
 * Turns calls on the translation source and sink interfaces into IDispatch calls on a client
 * object. SpecifyDispatchHandle must come first: it looks up the method's id through Bind and
 * stores it with the client. Each later read or write copies that pair under the lock and then
 * invokes the method with the lock released. Without a bound client the calls return
 * E_NOINTERFACE.
 */
#include "engine/server/memory/vb_proxies.h"

#include "platform/com/class_factory.h"

namespace ej {

namespace {

// Looks the one method name up on the client's object; on failure nothing stays stored.
HRESULT Bind(IDispatch* dispatch, const char16_t* name, ComPtr<IDispatch>* client, DISPID* method) {
  *client = nullptr;
  if (!dispatch) return E_NOINTERFACE;
  // GetIDsOfNames takes non-const strings, hence the cast.
  OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
  DISPID id = 0;
  HRESULT hr = dispatch->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  *client = dispatch;
  *method = id;
  return S_OK;
}

}  // namespace

HRESULT VBProxyTranslationSource::SpecifyDispatchHandle(IDispatch* dispatch) {
  // Held across the whole bind, so a reader sees the old pair or the outcome of the new bind,
  // never a client with another object's id.
  std::lock_guard guard(lock_);
  return guarded([&] { return Bind(dispatch, u"ReadCharacters", &client_, &method_); });
}

HRESULT VBProxyTranslationSource::ReadCharacters(BSTR* data) {
  if (!data) return E_POINTER;
  *data = nullptr;
  return guarded([&] {
    // The local counted pointer keeps the client alive during Invoke even if another thread binds
    // a new one meanwhile.
    ComPtr<IDispatch> client;
    DISPID method;
    {
      std::lock_guard guard(lock_);
      client = client_;
      method = method_;
    }
    if (!client) return E_NOINTERFACE;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    Variant result;
    HRESULT hr = client->Invoke(method, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result,
                                nullptr, nullptr);
    if (FAILED(hr)) return hr;
    // The type must be a string already; no conversion is tried. A string variant with a null BSTR
    // passes and is returned as an allocated empty string.
    if (result.vt != VT_BSTR) return E_NOINTERFACE;
    *data = SysAllocStringLen(result.bstrVal ? result.bstrVal : u"", SysStringLen(result.bstrVal));
    return S_OK;
  });
}

HRESULT VBProxyTranslationSink::SpecifyDispatchHandle(IDispatch* dispatch) {
  std::lock_guard guard(lock_);
  return guarded([&] { return Bind(dispatch, u"WriteCharacters", &client_, &method_); });
}

HRESULT VBProxyTranslationSink::WriteCharacters(BSTR data) {
  return guarded([&] {
    ComPtr<IDispatch> client;
    DISPID method;
    {
      std::lock_guard guard(lock_);
      client = client_;
      method = method_;
    }
    if (!client) return E_NOINTERFACE;
    // A null BSTR is sent as an empty string; SysStringLen gives 0 for null.
    Variant arg = Variant::fromString({data ? data : u"", SysStringLen(data)});
    DISPPARAMS params{&arg, nullptr, 1, 0};
    return client->Invoke(method, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                          nullptr);
  });
}

ComPtr<IClassFactory> makeProxySourceClassObject() {
  return ClassFactory<VBProxyTranslationSource>::create().as<IClassFactory>();
}
ComPtr<IClassFactory> makeProxySinkClassObject() {
  return ClassFactory<VBProxyTranslationSink>::create().as<IClassFactory>();
}

}  // namespace ej
