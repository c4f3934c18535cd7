/*
 * Creates a COM server object from its ProgID and looks after the apartment membership that goes
 * with it. Initialize joins the apartment, resolves the class and creates the object, and undoes
 * the join when a later step fails. joined_ records whether one CoUninitialize is still owed, so
 * Terminate and the destructor can run after any outcome.
 */
#include "clients/tzclient/client_core.h"

#include "clients/vzclient/com_error.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/ui/message_boxes.h"
#include "tzcore/contract/tz_interfaces.h"

namespace tzclient {

using namespace platform::com;

ClientCore::ClientCore(const char16_t* progId, DWORD context, const IID& iid, InitFailureTexts texts)
    : progId_(progId), context_(context), iid_(&iid), texts_(texts) {}

ClientCore::ClientCore(const ClientCore& other)
    : object_(other.object_),
      progId_(other.progId_),
      context_(other.context_),
      iid_(other.iid_),
      texts_(other.texts_) {}

// joined_ is left alone: a target that joined the apartment still owes its own leave.
ClientCore& ClientCore::operator=(const ClientCore& other) {
  if (this == &other) return *this;
  object_ = other.object_;
  progId_ = other.progId_;
  context_ = other.context_;
  iid_ = other.iid_;
  texts_ = other.texts_;
  return *this;
}

ClientCore::~ClientCore() { Terminate(); }

int ClientCore::Initialize() {
  if (object_) return 1;
  HRESULT hr = CoInitialize(nullptr);
  if (FAILED(hr)) {
    vzclient::ShowComError(nullptr, nullptr, hr, texts_.comInitialize);
    return 0;
  }
  joined_ = true;
  // The server's interfaces cross processes through the descriptors and proxies of its contract.
  tzcore::registerTzcoreInterfaces();
  const auto fail = [&](HRESULT why, const char* label) {
    vzclient::ShowComError(nullptr, nullptr, why, label);
    joined_ = false;
    CoUninitialize();
    return 0;
  };
  CLSID clsid{};
  hr = CLSIDFromProgID(progId_.c_str(), &clsid);
  if (FAILED(hr)) return fail(hr, texts_.progId);
  void* created = nullptr;
  hr = CoCreateInstance(clsid, nullptr, context_, *iid_, &created);
  if (FAILED(hr)) return fail(hr, texts_.create);
  if (!created) {
    platform::ui::AfxMessageBox(QString::fromUtf8(texts_.nullPointer));
    joined_ = false;
    CoUninitialize();
    return 0;
  }
  // CoCreateInstance hands over one reference, and adopt takes it without adding another. The
  // pointer is the *iid_ interface, which InterfaceOf later casts back to.
  object_ = ComPtr<IUnknown>::adopt(static_cast<IUnknown*>(created));
  return 1;
}

void ClientCore::Terminate() {
  // The object goes first, as its release must happen while the apartment is still there.
  object_ = nullptr;
  if (joined_) {
    joined_ = false;
    CoUninitialize();
  }
}

int ResultOf(HRESULT hr, const ClientCore& core, const char* label) {
  if (FAILED(hr)) {
    vzclient::ShowComError(core.Object(), &core.Iid(), hr, label);
    return 0;
  }
  // S_FALSE is a success and still gives 0, without a box.
  return hr == S_OK ? 1 : 0;
}

int NotInitialized(const char* label) {
  vzclient::ShowComError(nullptr, nullptr, E_POINTER, label);
  return 0;
}

}  // namespace tzclient
