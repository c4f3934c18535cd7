/*
 * Turns the program's arguments into a mode and, for a list of files, the first name that must be
 * refused. One switch anywhere in the list decides the mode, and file names beside it are dropped.
 * The refusal test and the output name both rest on ExtensionDot, so they agree on what an
 * extension is.
 */
#include "classic/transfer/program/translator_command_line.h"

#include <algorithm>
#include <cctype>

namespace classic {

namespace {

bool IsSwitch(const std::string& a) { return a.size() == 2 && (a[0] == '/' || a[0] == '-'); }

std::size_t ExtensionDot(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot in a directory name is no extension: in "a.b/c" the dot at 1 lies before the slash at 3.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

}  // namespace

TranslatorCommandLine ParseTranslatorCommandLine(const std::vector<std::string>& args) {
  TranslatorCommandLine line;
  if (args.empty()) return line;
  const auto sw = std::find_if(args.begin(), args.end(), IsSwitch);
  if (sw != args.end()) {
    line.mode =
        (*sw)[1] == 't' || (*sw)[1] == 'T' ? TranslatorCommandLine::kClip : TranslatorCommandLine::kWindow;
    return line;
  }
  line.mode = TranslatorCommandLine::kFiles;
  line.files = args;
  for (const std::string& f : args) {
    if (IsEtxName(f)) {
      line.refused = f;
      break;
    }
  }
  return line;
}

bool IsEtxName(const std::string& path) {
  const std::size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "etx";
}

std::string EtxNameOf(const std::string& path) {
  const std::size_t dot = ExtensionDot(path);
  // The dot itself is kept: "a.txt" and "a" both give "a.ETX".
  return (dot == std::string::npos ? path + "." : path.substr(0, dot + 1)) + "ETX";
}

bool LooksLikeText(const std::string& bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), 10);
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, or Shift-JIS bytes from 0x80 up could be negative and count as control bytes.
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace classic
