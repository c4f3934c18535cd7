/*
 * Dictionary paths come from a COM settings object whose string array is copied into code page 932
 * strings. Construction enters COM, vzInitializePreferences creates the object, and only then can
 * vzGetDictionaries read from it. Construct and destroy the object on the same thread, because COM
 * initialization is counted per thread.
 */
#include "wordbook/velza_preferences.h"

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/safearray.h"
#include "platform/com/variant.h"
#include "settings/vz/vz_properties_itf.h"

namespace wordbook {
namespace {

using namespace platform::com;

class SettingsObjectPreferences final : public VelzaPreferences {
 public:
  SettingsObjectPreferences() {
    const HRESULT hr = CoInitialize(nullptr);
    if (hr == RPC_E_CHANGED_MODE) return;  // the thread's own apartment serves as well
    if (FAILED(hr)) throw static_cast<long>(hr);
    // S_FALSE, from a thread already initialized the same way, gets here too and needs its own
    // CoUninitialize. The early return above leaves the flag false because a refused call must not
    // be balanced.
    joined_ = true;
  }
  ~SettingsObjectPreferences() override {
    // The interface has to be released while COM is still initialized; left to the member's own
    // destructor, the release would come after CoUninitialize.
    properties_ = nullptr;
    if (joined_) CoUninitialize();
  }

  void vzInitializePreferences() override {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(u"ZorvVzsettings.Properties", &clsid);
    if (FAILED(hr)) throw static_cast<long>(hr);
    ComPtr<vzsettings::IVZProperties> properties;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                          vzsettings::IVZProperties::iid, properties.putVoid());
    if (FAILED(hr)) throw static_cast<long>(hr);
    // Stored only after creation succeeds, so a failed repeat call keeps the earlier object.
    properties_ = properties;
  }

  std::vector<std::string> vzGetDictionaries() override {
    if (!properties_) throw static_cast<long>(E_NOINTERFACE);
    Variant list;
    HRESULT hr = properties_->get_DictionariesArray(&list);
    if (FAILED(hr)) throw static_cast<long>(hr);
    if (list.vt != (VT_ARRAY | VT_BSTR) || list.parray == nullptr || SafeArrayGetDim(list.parray) != 1)
      throw static_cast<long>(E_INVALIDARG);
    LONG lower = 0;
    LONG upper = -1;
    hr = SafeArrayGetLBound(list.parray, 1, &lower);
    if (SUCCEEDED(hr)) hr = SafeArrayGetUBound(list.parray, 1, &upper);
    if (FAILED(hr)) throw static_cast<long>(hr);
    std::vector<std::string> paths;
    // Both bounds are inclusive: 0 and 2 give three paths, while 0 and -1, an empty array, give
    // none.
    for (LONG i = lower; i <= upper; ++i) {
      BSTR element = nullptr;
      hr = SafeArrayGetElement(list.parray, &i, &element);
      if (FAILED(hr)) throw static_cast<long>(hr);
      // SafeArrayGetElement returns a fresh copy of the string that the caller must free, so
      // Attach takes it over.
      paths.push_back(Bstr::Attach(element).ToCp932());
    }
    return paths;
  }

  void vzTerminatePreferences() override { properties_ = nullptr; }

 private:
  bool joined_ = false;
  ComPtr<vzsettings::IVZProperties> properties_;
};

}  // namespace

std::unique_ptr<VelzaPreferences> MakeSettingsObjectPreferences() {
  return std::make_unique<SettingsObjectPreferences>();
}

}  // namespace wordbook
