/*
 * Connects two COM objects, the stored settings and the translation engine. vzInitialize obtains
 * the settings first, then the engine, and hands one to the other; vzTranslate repeats the
 * hand-over before each text, so changed settings take effect. Texts cross from code page 932 to
 * Unicode and back. Failures are shown in a box; vzInitialize then releases both objects and
 * throws, while vzTranslate returns null.
 */
#include "clients/vzclient/velza.h"

#include "clients/vzclient/guarded_call.h"
#include "platform/com/activation.h"
#include "platform/text/cp932.h"

namespace vzclient {

using namespace platform::com;
using ej::ITranslationEngine;
using vzsettings::IVZProperties;

namespace {

// Room for the usual sentence, so that consecutive answers keep one pointer.
constexpr size_t kResultRoom = 4096;

}  // namespace

CVelza::CVelza() { result_.reserve(kResultRoom); }

CVelza::CVelza(const CVelza& other) : CVelzaPref(other), result_(other.result_), engine_(other.engine_) {
  // Copying a string does not carry over its reserved capacity, so the room is asked for again.
  result_.reserve(kResultRoom);
}

CVelza& CVelza::operator=(const CVelza& other) {
  CVelzaPref::operator=(other);
  result_ = other.result_;
  engine_ = other.engine_;
  return *this;
}

CVelza::~CVelza() { engine_ = nullptr; }

void CVelza::vzInitialize() {
  if (engine_) return;
  vzInitializePreferences();
  ReportedCall(
      "CVelza::vzInitialize() #1", "CVelza::vzInitialize() #2",
      [&] {
        // Every process that reaches the engine's own process carries its interfaces.
        ej::registerEngineInterfaces();
        CLSID clsid{};
        ThrowIfFailed(CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid));
        ComPtr<ITranslationEngine> engine;
        ThrowIfFailed(CoCreateInstance(clsid, nullptr,
                                       CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                       ITranslationEngine::iid, engine.putVoid()));
        if (!engine) ThrowHResult(E_OUTOFMEMORY);
        // Stored only when creation has fully succeeded, since a held engine_ makes later calls
        // return at once.
        engine_ = std::move(engine);
      },
      [&] { vzTerminate(); });
  const HRESULT hr = Preferences()->SetPreferences(engine_.get());
  if (FAILED(hr)) {
    // Shown before vzTerminate, which releases the settings object that the box is given.
    ShowComError(Preferences(), &IVZProperties::iid, hr, "CVelza::vzInitialize() #3");
    vzTerminate();
    ThrowHResult(hr);
  }
}

void CVelza::vzTerminate() {
  engine_ = nullptr;
  vzTerminatePreferences();
}

const char* CVelza::vzTranslate(const char* text) {
  // Without the objects of vzInitialize the settings step is what fails.
  const HRESULT set = Preferences() ? Preferences()->SetPreferences(engine_.get()) : E_NOINTERFACE;
  if (FAILED(set)) {
    ShowComError(Preferences(), &IVZProperties::iid, set, "CVelza::vzTranslate() #1");
    return nullptr;
  }
  try {
    // A null text is translated as an empty one.
    Bstr source = Bstr::FromCp932(text ? text : "");
    Bstr translated;
    ThrowIfFailed(engine_->Translate(source.Get(), translated.Receive()));
    return SetResultText(translated.ToCp932());
  } catch (long hr) {
    ShowComError(engine_.get(), &ITranslationEngine::iid, static_cast<HRESULT>(hr),
                 "CVelza::vzTranslate() #2");
  } catch (...) {
    ShowComError(nullptr, nullptr, 0, "CVelza::vzTranslate() #3");
  }
  return nullptr;
}

const char* CVelza::SetResultText(std::string_view text) {
  // Overwrites the previous answer; a text beyond the reserved room may also move the buffer, and
  // older pointers then dangle.
  result_.assign(text);
  return result_.c_str();
}

}  // namespace vzclient
