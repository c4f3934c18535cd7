// Descriptors and proxies of the system's own interfaces that cross processes: class objects
// (activation hands them out), ISupportErrorInfo (asked after a failed call) and, from
// connection_points.h, the two connection-point interfaces.
#include "platform/com/standard_interfaces.h"

#include <mutex>

#include "platform/com/connection_points.h"
#include "platform/com/proxy.h"
#include "platform/com/stream_remoting.h"

namespace platform::com {

namespace {

// The descriptor is a function-local static, built on the first call and shared afterwards, so
// registration and the proxy's calls use the same object whatever the order of static
// initialisation.
const desc::Interface& classFactoryDescriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&IClassFactory::CreateInstance>("CreateInstance", 1),
      desc::method<&IClassFactory::LockServer>("LockServer", 2),
  };
  static const desc::Interface d{IClassFactory::iid, "IClassFactory", &desc::unknownBase(), m, false, false};
  return d;
}

const desc::Interface& supportErrorInfoDescriptor() {
  static constexpr desc::Method m[] = {
      desc::method<&ISupportErrorInfo::InterfaceSupportsErrorInfo>("InterfaceSupportsErrorInfo", 1),
  };
  static const desc::Interface d{
      ISupportErrorInfo::iid, "ISupportErrorInfo", &desc::unknownBase(), m, false, false};
  return d;
}

class ClassFactoryProxy final : public InterfaceProxy<IClassFactory> {
 public:
  using InterfaceProxy::InterfaceProxy;
  static const desc::Interface& descriptor() { return classFactoryDescriptor(); }
  // Refuses a null ppv and aggregation on this side, without a call. *ppv is cleared before the
  // aggregation check, so a refused caller finds null there and not an old pointer.
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // An outer object in another process cannot aggregate.
    if (outer) return CLASS_E_NOAGGREGATION;
    // outer is null by now; it is still passed because the arguments must match the method's own
    // parameter list.
    return forwardTo<&IClassFactory::CreateInstance>(descriptor(), outer, riid, ppv);
  }
  HRESULT LockServer(BOOL lock) override { return forwardTo<&IClassFactory::LockServer>(descriptor(), lock); }
};

class SupportErrorInfoProxy final : public InterfaceProxy<ISupportErrorInfo> {
 public:
  using InterfaceProxy::InterfaceProxy;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
    return forwardTo<&ISupportErrorInfo::InterfaceSupportsErrorInfo>(supportErrorInfoDescriptor(), riid);
  }
};

}  // namespace

// call_once lets later calls return without registering again, and makes a concurrent first call
// wait until registration is complete. The stream and connection-point interfaces are brought in
// here too, so one call covers them as well.
void registerStandardInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    desc::registerInterface(classFactoryDescriptor());
    desc::registerInterface(supportErrorInfoDescriptor());
    registerProxy<ClassFactoryProxy>();
    registerProxy<SupportErrorInfoProxy>();
    registerStreamInterfaces();
    registerConnectionPointInterfaces();
  });
}

}  // namespace platform::com
