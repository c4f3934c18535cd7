#include "migrate/old_dict/old_dict_error.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace olddict {
namespace {

// The message file's text for a code, or nothing.
bool MessageText(int code, const std::string& messageFile, std::string& text) {
  if (messageFile.empty()) return false;
  std::ifstream in(messageFile, std::ios::binary);
  if (!in) return false;
  const std::string number = std::to_string(code).substr(0, 4);
  std::string line;
  char c = 0;
  bool more = true;
  while (more) {
    // One line as a 128-byte buffer holds it: at most 127 bytes, its line end included.
    line.clear();
    while (line.size() < 127 && (more = static_cast<bool>(in.get(c)))) {
      line.push_back(c);
      if (c == '\n') break;
    }
    if (line.empty()) break;
    if (line.compare(0, number.size(), number) != 0 || line.size() < number.size()) continue;
    const std::size_t tab = line.size() > 5 ? line.find('\t', 5) : std::string::npos;
    if (tab == std::string::npos) return false;
    text = line.substr(tab + 1);
    return true;
  }
  return false;
}

// The message file's text with the message put in its place: the text never acts as a format.
std::string Fill(const std::string& text, const std::string& message) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[i + 1] == 's') {
        out += message;
        ++i;
        continue;
      }
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

std::string FormatOldDictError(int code, const std::string& message, const std::string& messageFile) {
  std::string out = "Error " + std::to_string(code) + " :";
  std::string text;
  if (MessageText(code, messageFile, text)) {
    out += Fill(text, message);
  } else if (!message.empty()) {
    out += message + "\n";
  } else {
    out += "\n";
  }
  return out;
}

std::string OldDictMessageFile() {
  const char* home = std::getenv("SPHOME");
  return home != nullptr ? std::string(home) + "/bdt/error.msg" : std::string();
}

void RaiseOldDictError(int code, const std::string& message) {
  const std::string text = FormatOldDictError(code, message, OldDictMessageFile());
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  throw OldDictError(code, message);
}

}  // namespace olddict
