// The late-bound proxies: ITranslationSource and ITranslationSink over a client object that
// offers only IDispatch with a "ReadCharacters" or "WriteCharacters" method.
#pragma once

#include <mutex>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"

namespace ej {

// Serves reads from a script-like client; one proxy holds at most one client at a time.
class VBProxyTranslationSource final
    : public ComObject<VBProxyTranslationSource, DualImpl<ITranslationSource>,
                       DualImpl<IHackToPassInterfaceToPrivateObject>> {
 public:
  using DispatchVia = ITranslationSource;

  HRESULT ReadCharacters(BSTR* data) override;
  HRESULT SpecifyDispatchHandle(IDispatch* dispatch) override;

 private:
  // Guards client_ and method_ as a pair: a DISPID means something only to the object that gave
  // it, so the two must be read and replaced together.
  std::mutex lock_;
  ComPtr<IDispatch> client_;
  // Meaningful only while client_ is set; a failed bind clears client_ and leaves this value as it
  // was.
  DISPID method_ = 0;
};

// The writing counterpart, with the same rule that client_ and method_ change together under
// lock_.
class VBProxyTranslationSink final : public ComObject<VBProxyTranslationSink, DualImpl<ITranslationSink>,
                                                      DualImpl<IHackToPassInterfaceToPrivateObject>> {
 public:
  using DispatchVia = ITranslationSink;

  HRESULT WriteCharacters(BSTR data) override;
  HRESULT SpecifyDispatchHandle(IDispatch* dispatch) override;

 private:
  std::mutex lock_;
  ComPtr<IDispatch> client_;
  DISPID method_ = 0;
};

ComPtr<IClassFactory> makeProxySourceClassObject();
ComPtr<IClassFactory> makeProxySinkClassObject();

}  // namespace ej
