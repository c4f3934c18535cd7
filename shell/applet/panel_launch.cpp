/*
 * Carries one launch from COM's initialisation to PanelCommand and records the step that failed
 * with its HRESULT. PanelLaunchFailureText turns that record into a message, and
 * LaunchPanelEntryOrSay joins the two for callers that want the user told.
 */
#include "shell/applet/panel_launch.h"

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/text/cp932.h"
#include "shell/applet/com_error_text.h"
#include "shell/components/component_server.h"
#include "shell/components/suite_folder.h"
#include "shell/contract/applet_interface.h"

namespace shell {

using namespace platform::com;

PanelLaunchResult LaunchPanelEntry(std::string_view progId, long option, const std::string& text) {
  RegisterAppletInterface();
  PanelLaunchResult result;
  // S_FALSE, for a thread already in such an apartment, is a success too and needs its
  // CoUninitialize. A failure must not be paired with one, hence the direct return.
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (FAILED(hr)) return {PanelLaunchStep::kCoInitialize, hr};
  // The lambda gives the steps a scope of their own: its early returns still reach CoUninitialize,
  // and the applet pointer and the BSTR are released before it.
  [&] {
    CLSID clsid;
    // The ProgID comes as UTF-8, but the text further down as code page 932.
    const std::u16string id = platform::text::Utf8ToUtf16(progId);
    if (HRESULT h = CLSIDFromProgID(id.c_str(), &clsid); FAILED(h)) {
      result = {PanelLaunchStep::kClsidFromProgId, h};
      return;
    }
    // The program the registry names is started with the user's selection in hand.
    ServerLookup server = LookUpClassServer(clsid.str());
    // A refused server is recorded under the creation step, so the user reads the same
    // "CoCreateInstance Error" as for a creation that failed.
    if (server.status != kServerFound || !server.local || !IsInSuiteFolder(server.path)) {
      result = {PanelLaunchStep::kCoCreateInstance, CO_E_SERVER_EXEC_FAILURE};
      return;
    }
    ComPtr<IAppletInterface> applet;
    if (HRESULT h =
            CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IAppletInterface::iid, applet.putVoid());
        FAILED(h)) {
      result = {PanelLaunchStep::kCoCreateInstance, h};
      return;
    }
    if (!applet) {
      result = {PanelLaunchStep::kNullPointer, E_POINTER};
      return;
    }
    // Unlike LaunchApplet, this does not call Show, and it sends the command even when the text is
    // empty.
    Bstr command(platform::text::Cp932ToUtf16(text));
    if (HRESULT h = applet->PanelCommand(static_cast<LONG>(option), command.Get()); FAILED(h))
      result = {PanelLaunchStep::kPanelCommand, h};
  }();
  CoUninitialize();
  return result;
}

std::string PanelLaunchFailureText(const PanelLaunchResult& result) {
  switch (result.failed) {
    case PanelLaunchStep::kDone:
      return {};
    case PanelLaunchStep::kCoInitialize:
      return "CoInitialize Error";
    case PanelLaunchStep::kClsidFromProgId: {
      std::string text;
      // The only message with the result code's text. Null object and iid leave out the error
      // information, so the code's text and the label follow, each on its own line.
      return FormatComError(nullptr, nullptr, result.hr, "CLSIDFromProgID Error", text);
    }
    case PanelLaunchStep::kCoCreateInstance:
      return "CoCreateInstance Error";
    case PanelLaunchStep::kNullPointer:
      return "Applet Interface Pointer Error";
    case PanelLaunchStep::kPanelCommand:
      return "PanelCommand Error";
  }
  return {};
}

bool LaunchPanelEntryOrSay(std::string_view progId, long option, const std::string& text) {
  PanelLaunchResult result = LaunchPanelEntry(progId, option, text);
  // The result is kept apart from the message, so the answer is the same whether or not a
  // presenter is set.
  if (!result.Ok()) ShowAppletMessage(PanelLaunchFailureText(result));
  return result.Ok();
}

}  // namespace shell
