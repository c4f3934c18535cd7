// The companion programs of the editors: which of them are installed (probed at start-up by
// ProgID, class and server file, with what the last run found kept in the profile), and
// starting one of them with a text or just showing it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "editor/base/line_model.h"

namespace platform::ui {
class Profile;
}

namespace editor {

inline constexpr char kVtlexviewProgId[] = "ZorvVtlexview.Application";
inline constexpr char kScrivelBrowserProgId[] = "ZorvSVDictionaryBrowserExe.Application";
inline constexpr char kVzwordbookProgId[] = "ZorvVzwordbook.Application";
inline constexpr char kTzpopupProgId[] = "ZorvTzpopup.Application";
inline constexpr char kVzpopupProgId[] = "ZorvVzpopup.Application";
inline constexpr char kAmbiguityBrowserProgId[] = "ZorvSVAmbBrowser.Application";
inline constexpr char kEnglishGrammarProgId[] = "ZorvSVEnglishGrammer.EnglishGrammer";
inline constexpr char kSpeechProgId[] = "ZorvTTSCom.Application";

struct CompanionPresence {
  bool dictionaryBrowser = false;         // vtlexview
  bool scrivelDictionaryBrowser = false;  // the Scrivel dictionary browser
  bool userDictionaryEditor = false;      // vzwordbook (E-to-J)
  bool popupTranslator = false;           // J-to-E: vzpopup, which the check translation starts
  bool ambiguityBrowser = false;          // J-to-E only; the E-to-J editor never offers it
  bool englishGrammar = false;            // J-to-E only
  bool speech = false;
  bool operator==(const CompanionPresence&) const = default;
};

// Whether a component's server is there (ComponentProbe: its file exists in the suite).
using ComponentFinder = std::function<bool(std::string_view progId)>;
bool ComponentInstalled(std::string_view progId);

struct CompanionProbe {
  CompanionPresence previous;  // what the last run found (1 where it left nothing)
  CompanionPresence now;
};
// The start-up probe: reads the previous presence from the application's section
// ("CDAZadaApp", J-to-E "CREVevaApp"), probes each companion and writes the current presence
// back. Speech is the desktop's own service, there whenever `speech` says so.
CompanionProbe ProbeCompanions(Direction direction, platform::ui::Profile& profile,
                               const ComponentFinder& find, bool speech);

// Starts a component: 0 when it is not installed; otherwise it is created and given
// Command(command, text) with a text, or Show() without one, and released; 1 (a failing
// creation or call is not reported).
int StartComponent(std::string_view progId, int command, const std::string* cp932Text);

}  // namespace editor
