// The interface of the test server library, shared by the library and its host.
#pragma once

#include "platform/com/unknown.h"

namespace test_support {

struct ITestGreeting : platform::com::IUnknown {
  static constexpr platform::com::IID iid = platform::com::guid("{33333333-0000-0000-0000-000000000002}");
  virtual platform::com::HRESULT Greet(platform::com::BSTR* text) = 0;
};

}  // namespace test_support
