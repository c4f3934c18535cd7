/*
 * Finds out which sibling components are installed and starts them through COM. The probe results
 * go into one program-wide set of flags. Both openers take the same path: register the applet
 * interface, turn the ProgID into a class id, create the object, then call it. When the object
 * cannot be created, the dictionary browser beeps, while the quick reference shows a box naming
 * the step.
 */
#include "interp/interpreter/app_services.h"

#include <QString>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/text/bstr.h"
#include "platform/text/cp932.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"
#include "shell/applet/com_error_text.h"
#include "shell/components/component_server.h"
#include "shell/contract/applet_interface.h"

namespace interp {

namespace com = platform::com;
namespace ui = platform::ui;

ProgramFlags& Flags() {
  // Built on the first call; every caller then reads and changes the same object.
  static ProgramFlags flags;
  return flags;
}

int CheckComponent(const char* progId) { return shell::ComponentProbe(progId).Found() ? 1 : 0; }

void ProbeInstalledComponents() {
  // speechHidden and inputHadFocus are left alone, as they do not depend on what is installed.
  ProgramFlags& f = Flags();
  f.dictionaryBrowser = CheckComponent(kDictionaryBrowserProgId) != 0;
  f.scrivelBrowser = CheckComponent(kScrivelBrowserProgId) != 0;
  f.quickReference = CheckComponent(kQuickReferenceProgId) != 0;
  f.speechServer = CheckComponent(kSpeechProgId) != 0;
}

void OpenDictionaryBrowser(int which, const std::string& text) {
  shell::RegisterAppletInterface();
  // Any value but 1 selects the Scrivel browser.
  const std::u16string progId =
      platform::text::Utf8ToUtf16(which == 1 ? kDictionaryBrowserProgId : kScrivelBrowserProgId);
  com::CLSID clsid{};
  com::ComPtr<shell::IAppletInterface> applet;
  // The || stops at the first failure, so creation runs only with a class id that was found.
  if (com::FAILED(com::CLSIDFromProgID(progId.c_str(), &clsid)) ||
      com::FAILED(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_LOCAL_SERVER,
                                        shell::IAppletInterface::iid,
                                        reinterpret_cast<void**>(applet.put()))) ||
      !applet) {
    ui::MessageBeep(0xFFFFFFFF);
    return;
  }
  platform::text::Bstr word(platform::text::Cp932ToUtf16(text));
  applet->Command(0, word.Get());
  applet->Show();
}

void OpenQuickReference(QWidget* owner) {
  shell::RegisterAppletInterface();
  // `tag` names the step that failed; the formatted text is in code page 932 and is converted for
  // Qt.
  auto fail = [owner](com::HRESULT hr, const char* tag) {
    std::string text;
    shell::FormatComError(nullptr, nullptr, hr, tag, text);
    ui::MessageBox(owner, QString::fromStdString(platform::text::Cp932ToUtf8(text)), QString(), ui::MB_OK);
  };
  com::CLSID clsid{};
  const std::u16string progId = platform::text::Utf8ToUtf16(kQuickReferenceProgId);
  com::HRESULT hr = com::CLSIDFromProgID(progId.c_str(), &clsid);
  if (com::FAILED(hr)) return fail(hr, "CLSIDFromProgID Error");
  com::ComPtr<shell::IAppletInterface> applet;
  hr = com::CoCreateInstance(clsid, nullptr, com::CLSCTX_ALL, shell::IAppletInterface::iid,
                             reinterpret_cast<void**>(applet.put()));
  if (com::FAILED(hr)) return fail(hr, "CoCreateInstance Error");
  // Covers a creation that reports success but leaves no pointer; there is no failing HRESULT to
  // show, so E_POINTER is used.
  if (!applet) return fail(com::E_POINTER, "Applet Interface Pointer Error");
  hr = applet->Show();
  if (com::FAILED(hr)) fail(hr, "PanelCommand Error");
}

void ShowHelp(QWidget* owner) { ui::WinHelp(owner, QStringLiteral("vtinterp.hlp"), ui::HELP_CONTENTS); }

}  // namespace interp
