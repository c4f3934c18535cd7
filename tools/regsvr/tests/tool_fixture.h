// The interface of the tools' test server.
#pragma once

#include "platform/com/descriptor.h"

// Deriving from IDispatch makes this a dual interface, callable through the vtable or by name. The
// declaration order fixes the vtable slots, and each method also needs its entry in descriptor().
struct IToolFixture : platform::com::IDispatch {
  static constexpr platform::com::IID iid = platform::com::guid("{55555555-0000-0000-0000-000000000002}");
  static const platform::com::desc::Interface& descriptor();
  virtual platform::com::HRESULT Join(platform::com::BSTR a, int32_t n, platform::com::BSTR* out) = 0;
  virtual platform::com::HRESULT get_Count(int32_t* n) = 0;
  virtual platform::com::HRESULT put_Count(int32_t n) = 0;
  virtual platform::com::HRESULT Split(platform::com::BSTR whole, platform::com::BSTR* head,
                                       platform::com::BSTR* tail) = 0;
  virtual platform::com::HRESULT Refuse() = 0;
};

// Shared by the server's registration entry and its class lookup, so both use the same identity.
inline constexpr platform::com::CLSID kToolFixtureClsid =
    platform::com::guid("{55555555-0000-0000-0000-000000000001}");
