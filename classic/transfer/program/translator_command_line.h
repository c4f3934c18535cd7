// What the translator is asked to do by its command line: nothing (no arguments), serve a clip
// client ("/t"), open its window for the clipboard (any other switch), or translate a list of
// files, each into a file of the same name with the extension ETX.
#pragma once

#include <string>
#include <vector>

namespace classic {

struct TranslatorCommandLine {
  enum Mode { kNothing, kWindow, kClip, kFiles } mode = kNothing;
  std::vector<std::string> files;
  // The first file that may not be translated (an ETX file), or empty.
  std::string refused;
};

// The arguments as the program got them. A switch is "/" or "-" and one letter; any other
// argument names a file (a path holds "/" here, so a slash alone cannot mean a switch).
TranslatorCommandLine ParseTranslatorCommandLine(const std::vector<std::string>& args);

// True when the name's extension (after the last "." behind the last "/") is etx in any case.
bool IsEtxName(const std::string& path);
// The file the English of `path` goes to: its extension replaced by "ETX", or ".ETX" appended.
std::string EtxNameOf(const std::string& path);
// A file that starts with control bytes other than tab, CR and LF in its first ten bytes is not
// text: it is translated as one blank.
bool LooksLikeText(const std::string& bytes);

}  // namespace classic
