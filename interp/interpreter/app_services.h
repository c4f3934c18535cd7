// The interpreter program's services that its dialog and log use: which sibling components are
// installed, the dictionary browser started with a word, the world quick reference, and help.
#pragma once

#include <string>

class QWidget;

namespace interp {

inline constexpr const char* kDictionaryBrowserProgId = "ZorvVtlexview.Application";
inline constexpr const char* kScrivelBrowserProgId = "ZorvSVDictionaryBrowserExe.Application";
inline constexpr const char* kQuickReferenceProgId = "ZorvVtquickref.Application";
inline constexpr const char* kSpeechProgId = "ZorvTTSCom.Application";

/// The program-wide flags: the installed components (set by ProbeComponents), whether speech
/// is hidden, and whether the input area (rather than the log) had the focus last.
struct ProgramFlags {
  bool dictionaryBrowser = false;
  bool scrivelBrowser = false;
  bool quickReference = false;
  bool speechServer = false;
  bool speechHidden = true;
  bool inputHadFocus = true;
};
ProgramFlags& Flags();

/// 1 when the ProgID's class has a server file (LocalServer32, else InprocServer32) that exists.
int CheckComponent(const char* progId);

/// Sets the four installed-component flags.
void ProbeInstalledComponents();

/// Starts the dictionary browser (1 the translation dictionary, 0 Scrivel's) as a local server
/// and hands it the text (code page 932): Command(0, text), then Show. Any failure only beeps.
void OpenDictionaryBrowser(int which, const std::string& text);

/// Starts the world quick reference through its applet object (Show). A failure shows its box.
void OpenQuickReference(QWidget* owner);

/// The program's help ("vtinterp.hlp") at its contents.
void ShowHelp(QWidget* owner);

}  // namespace interp
