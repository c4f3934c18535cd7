/*
 * Opens the settings object's property pages in a modal frame. tzShowPropertyPage asks
 * tzSpecifyPropertyPages for the object and its page list, hands both to the property frame, then
 * frees the list. The object pointer is borrowed from the client core, so it must not be released
 * by the caller and tzTerminate must wait until its use is over.
 */
#include "clients/tzclient/tirun_properties.h"

#include "clients/tzclient/prog_ids.h"
#include "platform/com/activation.h"
#include "platform/com/stream.h"
#include "platform/text/cp932.h"
#include "platform/ui/native_window.h"
#include "platform/ui/property_frame.h"

namespace tzclient {

using namespace platform::com;

CTirunProperties::CTirunProperties()
    : core_(kPropertiesProgId, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
            tzsettings::ITZProperties::iid,
            {"COM Initialize Error (CTirunProperties)", "CLSIDFromProgID CTirunProperties Error",
             "CoCreateInstance CTirunProperties Error", "CoCreateInstance CTirunProperties Error2"}) {}

int CTirunProperties::tzInitialize() { return core_.Initialize(); }

void CTirunProperties::tzTerminate() { core_.Terminate(); }

void CTirunProperties::tzSpecifyPropertyPages(IUnknown** object, CAUUID* pages) {
  // Cleared first, so the caller holds null rather than a stale pointer if anything below throws.
  if (object) *object = nullptr;
  // The cast fixes the thrown type: a catch clause does not convert between number types, so catch
  // (long) would miss an int.
  if (!Properties()) throw static_cast<long>(E_NOINTERFACE);
  ComPtr<ISpecifyPropertyPages> specify;
  HRESULT hr = Properties()->QueryInterface(ISpecifyPropertyPages::iid, specify.putVoid());
  // A query that reports success but gives no pointer counts as a failure, which keeps the
  // GetPages call below from using null.
  if (SUCCEEDED(hr) && !specify) hr = E_NOINTERFACE;
  if (FAILED(hr)) throw static_cast<long>(hr);
  hr = specify->GetPages(pages);
  if (FAILED(hr)) throw static_cast<long>(hr);
  if (object) *object = Properties();
}

void CTirunProperties::tzReleasePropertyPages(CAUUID* pages) {
  if (!pages) return;
  // CoTaskMemFree accepts null, and clearing both fields afterwards makes a second call on the
  // same list harmless.
  CoTaskMemFree(pages->pElems);
  pages->pElems = nullptr;
  pages->cElems = 0;
}

void CTirunProperties::tzShowPropertyPage(QWidget* parent, const QPoint& position, const char* caption) {
  IUnknown* object = nullptr;
  CAUUID pages{};
  tzSpecifyPropertyPages(&object, &pages);
  platform::ui::NativeWindow* owner = parent ? platform::ui::NativeWindow::Of(parent) : nullptr;
  // Held in a local so that the title's characters last as long as the frame is open.
  const std::u16string title = platform::text::Cp932ToUtf16(caption ? caption : "");
  const HRESULT hr = platform::ui::OleCreatePropertyFrame(
      owner ? owner->Handle() : platform::win::HWND_NULL, static_cast<UINT>(position.x()),
      static_cast<UINT>(position.y()), title.c_str(), 1, &object, pages.cElems, pages.pElems, 0, 0, nullptr);
  // Freed before the result is looked at, so the throw below cannot leak the list.
  tzReleasePropertyPages(&pages);
  if (FAILED(hr)) throw static_cast<long>(hr);
}

}  // namespace tzclient
