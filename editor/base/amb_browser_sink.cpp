/*
 * Links the editor to the ambiguity browser in both directions. Create starts the browser and
 * subscribes the inner Dispatch object to its events; Dispatch hands them to the sink's virtual
 * methods. Arriving text is stored first and then announced to the main window by a command, whose
 * handler fetches it with GetText. Destroy ends the subscription before it lets the browser go.
 */
#include "editor/base/amb_browser_sink.h"

#include "platform/com/activation.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_points.h"
#include "platform/com/dispatch.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/ui/application.h"
#include "platform/ui/frame.h"
#include "shell/applet/com_error_text.h"

namespace editor {

namespace com = platform::com;
namespace text = platform::text;

// The part the browser calls: its events go to the sink while the sink lives.
class CAmbBrowserSink::Dispatch final : public com::ComObject<Dispatch, com::DualImpl<DAmbBrowserEvents>> {
 public:
  // A part of the program's own window, not an object it serves: it must not keep a local
  // server alive once its user and its clients are gone.
  static constexpr bool kHoldsModuleLock = false;
  explicit Dispatch(CAmbBrowserSink* owner) : owner_(owner) {}
  // After this, events still succeed but do nothing, so a reference held longer than the sink does
  // not lead back to it.
  void Detach() { owner_ = nullptr; }

  HRESULT OnShow() override {
    if (owner_) owner_->OnShow();
    return com::S_OK;
  }
  HRESULT OnHide() override {
    if (owner_) owner_->OnHide();
    return com::S_OK;
  }
  HRESULT OnWhatIsYourName(BSTR* name) override {
    if (!name) return com::E_POINTER;
    if (owner_) owner_->OnWhatIsYourName(*name);
    return com::S_OK;
  }
  HRESULT OnTextFromServer(int32_t kind, BSTR text) override {
    // Takes the length from the BSTR, so embedded null characters survive; a null BSTR counts as
    // empty text.
    if (owner_) owner_->OnTextFromServer(kind, text ? std::u16string(text, text::SysStringLen(text)) : u"");
    return com::S_OK;
  }

 private:
  CAmbBrowserSink* owner_;
};

CAmbBrowserSink::CAmbBrowserSink(std::string title)
    : title_(std::move(title)), dispatch_(Dispatch::create(this)) {
  RegisterAmbBrowserInterfaces();
}

// Disconnects first, then cuts the back pointer, because someone else may still hold a reference
// to the dispatch part. Destroy runs as this class's version here, even for a derived sink.
CAmbBrowserSink::~CAmbBrowserSink() {
  Destroy();
  dispatch_->Detach();
}

com::IUnknown* CAmbBrowserSink::DispatchPart() const { return dispatch_->unknown(); }

void CAmbBrowserSink::GetText(int& kind, std::string& text) const {
  kind = m_nTextKind;
  text = m_strText;
}

bool CAmbBrowserSink::Advise() {
  if (!IsCreated()) return false;
  if (IsAdvised()) return true;
  com::DWORD cookie = 0;
  // The connection holds a reference to the dispatch part until Unadvise.
  const HRESULT hr = com::connectionAdvise(m_pBrowser.get(), DAmbBrowserEvents::iid, DispatchPart(), &cookie);
  if (com::FAILED(hr)) return false;
  // A nonzero cookie is what marks the sink as advised.
  m_dwCookie = cookie;
  return true;
}

bool CAmbBrowserSink::Unadvise() {
  if (!IsCreated() || !IsAdvised()) return true;
  const HRESULT hr = com::connectionUnadvise(m_pBrowser.get(), DAmbBrowserEvents::iid, m_dwCookie);
  // Cleared even when the call failed, so the sink no longer counts as advised and a second
  // Unadvise returns true without calling the browser.
  m_dwCookie = 0;
  return com::SUCCEEDED(hr);
}

bool CAmbBrowserSink::Create() {
  if (IsCreated()) return true;
  com::CLSID clsid{};
  if (com::FAILED(com::CLSIDFromProgID(kAmbBrowserProgId, &clsid))) return false;
  com::ComPtr<IAmbBrowserApplication> browser;
  if (com::FAILED(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_LOCAL_SERVER, IAmbBrowserApplication::iid,
                                        browser.putVoid())) ||
      !browser)
    return false;
  // Must be set before Advise, which returns false without a browser. If advising fails, Destroy
  // clears it again, so a sink is not left created but deaf to events.
  m_pBrowser = std::move(browser);
  if (!Advise()) {
    Destroy();
    return false;
  }
  return true;
}

void CAmbBrowserSink::Destroy() {
  if (!IsCreated()) return;
  // Needs m_pBrowser, so it comes before the release.
  Unadvise();
  m_pBrowser = nullptr;
}

void CAmbBrowserSink::Show() {
  if (!IsCreated()) return;
  const HRESULT hr = m_pBrowser->Show();
  if (com::FAILED(hr))
    shell::ReportComError(m_pBrowser.get(), &IAmbBrowserApplication::iid, hr, "CAmbBrowserSink::Show() #1");
}

void CAmbBrowserSink::OnWhatIsYourName(BSTR& name) {
  text::SysFreeString(name);  // a slot the browser may have filled before
  // Detach gives the new string to the caller, who then has to free it.
  name = text::Bstr(text::Utf8ToUtf16(title_)).Detach();
}

QWidget* CAmbBrowserSink::MainWindow() const {
  // A QPointer turns null when its window is destroyed, and the application's main window then
  // takes over.
  if (mainWindow_) return mainWindow_;
  auto* app = platform::ui::Application::Instance();
  return app ? app->MainWindow() : nullptr;
}

void CAmbBrowserSink::OnTextFromServer(int kind, const std::u16string& text) {
  // Stored before the command is posted, since the handler reads these fields. They hold one text,
  // so a newer one replaces it, and they are set even when there is no window to tell.
  m_nTextKind = kind;
  m_strText = text::Utf16ToCp932(text);
  QWidget* window = MainWindow();
  if (!window) return;
  window->showNormal();
  window->raise();
  window->activateWindow();
  // A frame's own command table, else one the window keeps as a direct child.
  platform::ui::CommandTable* commands = nullptr;
  if (auto* frame = qobject_cast<platform::ui::Frame*>(window))
    commands = &frame->Commands();
  else
    commands = window->findChild<platform::ui::CommandTable*>(QString(), Qt::FindDirectChildrenOnly);
  if (commands) commands->Post(ID_AMB_TEXT_ARRIVED);
}

}  // namespace editor
