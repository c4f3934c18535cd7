/*
 * Finds out which companion programs an editor can offer and starts one on request.
 * ProbeCompanions makes two passes over one profile section: it reads what the last run stored,
 * asks the finder about the programs, then overwrites the stored values, so the reading has to
 * come before the writing. StartComponent checks the server through ComponentInstalled before it
 * touches COM, then drives the created object through the applet interface.
 */
#include "editor/base/desk_companions.h"

#include "platform/com/activation.h"
#include "platform/text/cp932.h"
#include "platform/ui/profile.h"
#include "shell/components/component_server.h"
#include "shell/contract/applet_interface.h"

namespace editor {

namespace com = platform::com;

bool ComponentInstalled(std::string_view progId) { return shell::ComponentProbe(progId).Found(); }

CompanionProbe ProbeCompanions(Direction direction, platform::ui::Profile& profile,
                               const ComponentFinder& find, bool speech) {
  const bool ej = direction == Direction::kEToJ;
  const char* section = ej ? "CDAZadaApp" : "CREVevaApp";
  CompanionProbe p;
  auto previous = [&](const char* entry) { return profile.GetInt(section, entry, 1) != 0; };
  p.previous.dictionaryBrowser = previous("PrevVtlexview");
  p.previous.scrivelDictionaryBrowser = previous("PrevSVDictionaryBrowser");
  if (ej) {
    p.previous.userDictionaryEditor = previous("PrevVzwordbook");
    p.previous.ambiguityBrowser = previous("PrevSVAmbBrowser");
  } else {
    p.previous.popupTranslator = previous("PrevTzpopup");  // the J-to-E pop-up's, as stored
  }
  p.previous.speech = previous("PrevSpeak");

  p.now.dictionaryBrowser = find(kVtlexviewProgId);
  p.now.scrivelDictionaryBrowser = find(kScrivelBrowserProgId);
  if (ej) {
    p.now.userDictionaryEditor = find(kVzwordbookProgId);
  } else {
    // The check translation starts the E-to-J pop-up translator: its item follows that one's
    // presence, while the profile keeps what it always kept, the J-to-E pop-up's.
    p.now.popupTranslator = find(kVzpopupProgId);
    p.now.ambiguityBrowser = find(kAmbiguityBrowserProgId);
    p.now.englishGrammar = find(kEnglishGrammarProgId);
  }
  p.now.speech = speech;

  profile.WriteInt(section, "PrevVtlexview", p.now.dictionaryBrowser);
  profile.WriteInt(section, "PrevSVDictionaryBrowser", p.now.scrivelDictionaryBrowser);
  if (ej) {
    profile.WriteInt(section, "PrevVzwordbook", p.now.userDictionaryEditor);
    // The E-to-J probe never looks for this browser, so the entry is set to 0. Without it the next
    // run would read the default 1 and take the browser as previously present.
    profile.WriteInt(section, "PrevSVAmbBrowser", 0);
  } else {
    profile.WriteInt(section, "PrevTzpopup", find(kTzpopupProgId));
  }
  profile.WriteInt(section, "PrevSpeak", p.now.speech);
  return p;
}

int StartComponent(std::string_view progId, int command, const std::string* cp932Text) {
  // The only path that returns 0. Later failures return 1, so a caller can tell a missing server
  // from the rest, but not a failed start from a good one.
  if (!ComponentInstalled(progId)) return 0;
  shell::RegisterAppletInterface();
  const std::u16string id = platform::text::Cp932ToUtf16(std::string(progId));
  com::CLSID clsid;
  if (com::FAILED(com::CLSIDFromProgID(id.c_str(), &clsid))) return 1;
  com::ComPtr<shell::IAppletInterface> applet;
  if (com::FAILED(com::CoCreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER | com::CLSCTX_LOCAL_SERVER,
                                        shell::IAppletInterface::iid, applet.putVoid())) ||
      !applet)
    return 1;
  // A null pointer chooses Show(), while a pointer to an empty string still sends Command with an
  // empty text. Callers with nothing selected therefore pass null, as CDeskFrame::OnBrowser does.
  if (cp932Text) {
    com::Bstr text(platform::text::Cp932ToUtf16(*cp932Text));
    (void)applet->Command(command, text.Get());
  } else {
    (void)applet->Show();
  }
  return 1;
}

}  // namespace editor
