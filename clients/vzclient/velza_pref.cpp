/*
 * Wraps one settings COM object in a smart pointer and offers its dictionary list and property
 * pages to callers. Construction joins the thread's apartment, vzInitializePreferences then
 * creates the object, and the reading and page methods throw E_NOINTERFACE until that has
 * happened. vzShowPropertyPage runs the page methods in sequence: it fetches the page list, opens
 * the frame over the settings object and frees the list. Copies share the same settings object,
 * while each copy keeps its own apartment count.
 */
#include "clients/vzclient/velza_pref.h"

#include "clients/vzclient/guarded_call.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/safearray.h"
#include "platform/com/stream.h"
#include "platform/com/variant.h"
#include "platform/text/cp932.h"
#include "platform/ui/native_window.h"
#include "platform/ui/property_frame.h"

namespace vzclient {

using namespace platform::com;
using vzsettings::IVZProperties;

namespace {

// A second CoInitialize on the same thread answers S_FALSE, which is a success code, so nested
// clients pass here and each adds one count for its destructor to take off.
void JoinApartment() {
  ReportedCall("CVelzaPref::CVelzaPref() #1", "CVelzaPref::CVelzaPref() #2",
               [] { ThrowIfFailed(CoInitialize(nullptr)); });
}

}  // namespace

CVelzaPref::CVelzaPref() { JoinApartment(); }

// If joining throws, the destructor body does not run, so no count is taken off that was never
// added; the copied reference is still released by the member's own destructor.
CVelzaPref::CVelzaPref(const CVelzaPref& other) : settings_(other.settings_) { JoinApartment(); }

// The apartment count stays as it is, because both objects joined when they were constructed.
CVelzaPref& CVelzaPref::operator=(const CVelzaPref& other) {
  settings_ = other.settings_;
  return *this;
}

CVelzaPref::~CVelzaPref() {
  // The reference must go before the apartment is left. Left to the member's destructor, the
  // release would come after CoUninitialize.
  vzTerminatePreferences();
  CoUninitialize();
}

void CVelzaPref::vzInitializePreferences() {
  if (settings_) return;
  ReportedCall("CVelzaPref::vzInitializePreferences() #1", "CVelzaPref::vzInitializePreferences() #2", [&] {
    CLSID clsid{};
    ThrowIfFailed(CLSIDFromProgID(u"ZorvVzsettings.Properties", &clsid));
    // Creation fills a local pointer, so a failure at any step leaves settings_ null and a later
    // call can try again.
    ComPtr<IVZProperties> settings;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                   IVZProperties::iid, settings.putVoid()));
    // A success code with a null pointer counts as a failure too.
    if (!settings) ThrowHResult(E_OUTOFMEMORY);
    settings_ = std::move(settings);
  });
}

void CVelzaPref::vzTerminatePreferences() { settings_ = nullptr; }

std::vector<std::string> CVelzaPref::vzGetDictionaries() {
  std::vector<std::string> paths;
  ReportedCall("CVelzaPref::vzGetDictionaries() #1", "CVelzaPref::vzGetDictionaries() #2", [&] {
    if (!settings_) ThrowHResult(E_NOINTERFACE);
    Variant list;
    ThrowIfFailed(settings_->get_DictionariesArray(&list));
    VARTYPE element = VT_EMPTY;
    // Accepts just a by-value, one-dimensional array of BSTR. VT_ARRAY | VT_BSTR (0x2008) masks to
    // 0x2000 and passes; with VT_BYREF added it masks to 0x6000 and is refused.
    if ((list.vt & (VT_ARRAY | VT_BYREF)) != VT_ARRAY || !list.parray || SafeArrayGetDim(list.parray) != 1 ||
        FAILED(SafeArrayGetVartype(list.parray, &element)) || element != VT_BSTR)
      ThrowHResult(E_INVALIDARG);
    // Both bounds are inclusive, so an empty array has upper one below lower and the loop does not
    // run.
    LONG lower = 0, upper = -1;
    ThrowIfFailed(SafeArrayGetLBound(list.parray, 1, &lower));
    ThrowIfFailed(SafeArrayGetUBound(list.parray, 1, &upper));
    for (LONG i = lower; i <= upper; ++i) {
      BSTR name = nullptr;
      ThrowIfFailed(SafeArrayGetElement(list.parray, &i, &name));
      // SafeArrayGetElement hands out a copy of the string, and Attach takes it over so that it is
      // freed on each pass.
      paths.push_back(Bstr::Attach(name).ToCp932());
    }
  });
  return paths;
}

void CVelzaPref::vzSpecifyPropertyPages(IUnknown** object, CAUUID* pages) {
  // Cleared before the first check, so a caller that catches the exception finds null here.
  if (object) *object = nullptr;
  if (!settings_) {
    ShowComError(nullptr, nullptr, E_NOINTERFACE, "CVelzaPref::vzSpecifyPropertyPages() #1");
    ThrowHResult(E_NOINTERFACE);
  }
  ComPtr<ISpecifyPropertyPages> specify;
  HRESULT hr = settings_->QueryInterface(ISpecifyPropertyPages::iid, specify.putVoid());
  if (SUCCEEDED(hr) && !specify) hr = E_NOINTERFACE;
  if (FAILED(hr)) {
    ShowComError(settings_.get(), &IVZProperties::iid, hr, "CVelzaPref::vzSpecifyPropertyPages() #2");
    ThrowHResult(hr);
  }
  hr = specify->GetPages(pages);
  if (FAILED(hr)) {
    ShowComError(settings_.get(), &IVZProperties::iid, hr, "CVelzaPref::vzSpecifyPropertyPages() #3");
    ThrowHResult(hr);
  }
  if (object) *object = settings_.get();
}

void CVelzaPref::vzReleasePropertyPages(CAUUID* pages) {
  // Resetting both fields after the free makes a second call on the same list harmless.
  if (!pages) return;
  CoTaskMemFree(pages->pElems);
  pages->pElems = nullptr;
  pages->cElems = 0;
}

void CVelzaPref::vzShowPropertyPage(QWidget* parent, const QPoint& position, const char* caption,
                                    bool allPages) {
  IUnknown* object = nullptr;
  CAUUID pages{};
  vzSpecifyPropertyPages(&object, &pages);
  ULONG shown = pages.cElems;
  // Limits what the frame is told, not the list itself: with three pages and allPages false, one
  // is shown and all three are still freed. An empty list stays at zero.
  if (!allPages && shown > 1) shown = 1;
  platform::ui::NativeWindow* owner = parent ? platform::ui::NativeWindow::Of(parent) : nullptr;
  const std::u16string title = platform::text::Cp932ToUtf16(caption ? caption : "");
  HRESULT hr = platform::ui::OleCreatePropertyFrame(
      owner ? owner->Handle() : platform::win::HWND_NULL, static_cast<UINT>(position.x()),
      static_cast<UINT>(position.y()), title.c_str(), 1, &object, shown, pages.pElems, 0, 0, nullptr);
  // Freed before the result is checked, because the throw below would otherwise skip it.
  vzReleasePropertyPages(&pages);
  if (FAILED(hr)) {
    ShowComError(settings_.get(), &IVZProperties::iid, hr, "CVelzaPref::vzShowPropertyPage() #1");
    ThrowHResult(hr);
  }
}

}  // namespace vzclient
