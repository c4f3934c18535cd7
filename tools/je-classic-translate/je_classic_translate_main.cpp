// je-classic-translate: Japanese to English with the classic translator in this process.
//
//   je-classic-translate [--trace] [--tree] [--trans-time N] DICDIR [FILE]
//
// DICDIR is the dictionary folder (the analyzer's morphology files, GRC.INI, the compiled
// grammar and the transfer dictionaries). FILE (default: standard input) is a development table
// (a header "id<TAB>level<TAB>japanese...", UTF-8) or plain UTF-8 text; each row, or each line,
// is written as "id<TAB>english" (ids of plain text are line numbers). The analyzer's status and
// the engine's messages go to standard error; --tree adds the analyzer's tree of each sentence
// there, as the grammar gets it.
//
// The exit status is 0 only when every line was translated: a line that is not UTF-8 or holds a
// character Shift-JIS cannot write is reported and left out (never guessed at), and so is a line
// whose translation ended in a fatal error; either makes the status 1. A FILE that cannot be
// read, or dictionaries the engine cannot work with, end the run at once with status 1.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "classic/common/kanji_code.h"
#include "classic/common/tree_file_name.h"
#include "platform/text/cp932.h"
#include "tools/je-classic-translate/classic_je_translator.h"

namespace {

std::string Utf8FromEuc(const std::string& euc) {
  return platform::text::Cp932ToUtf8(classic::EucToSjis(euc));
}

class ToolHost : public classic::DriverHost {
 public:
  std::uint32_t NowMilliseconds() override {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  void MessageBox(const std::string& text, const std::string& title) override {
    std::cerr << "[" << Utf8FromEuc(title) << "] " << Utf8FromEuc(text) << "\n";
  }
  void EndProgram(const std::string& text) override {
    std::cerr << "je-classic-translate: " << platform::text::Cp932ToUtf8(text) << "\n";
    ended = true;
  }
  void StopAfterFatalError() override { fatal = true; }
  bool ended = false;
  bool fatal = false;
};

// A private profile for this run, so that the user's settings are neither read nor changed.
struct PrivateHome {
  std::string dir;
  PrivateHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "je-classic-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
      dir = pattern;
      ::setenv("QUOREL_HOME", dir.c_str(), 1);
    }
  }
  ~PrivateHome() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string f;
  while (std::getline(in, f, '\t')) fields.push_back(f);
  return fields;
}

// The line in Shift-JIS, or the reason it cannot be: text that is not UTF-8 (Shift-JIS or other
// bytes given by mistake), or a character Shift-JIS has no form for.
bool ToShiftJis(const std::string& utf8, std::string* sjis, std::string* why) {
  std::size_t bad = 0;
  const std::u16string units = platform::text::Utf8ToUtf16(utf8, &bad);
  if (bad != 0) {
    *why = "not UTF-8 text";
    return false;
  }
  *sjis = platform::text::Utf16ToCp932(units, &bad);
  if (bad != 0) {
    *why = "a character that Shift-JIS cannot write";
    return false;
  }
  return true;
}

int Usage() {
  std::cerr << "usage: je-classic-translate [--trace] [--tree] [--trans-time N] DICDIR [FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool trace = false, tree = false;
  std::string transTime = "60";
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--trace") {
      trace = true;
    } else if (a == "--tree") {
      tree = true;
    } else if (a == "--trans-time" && i + 1 < argc) {
      transTime = argv[++i];
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return Usage();
    } else {
      args.push_back(a);
    }
  }
  if (args.empty() || args.size() > 2) return Usage();
  std::string dir = args[0];
  if (dir.back() != '/') dir += '/';

  PrivateHome home;
  if (home.dir.empty()) {
    std::perror("je-classic-translate: private profile folder");
    return 1;
  }
  classic::EngineProfile profile;
  profile.Set("DICP", "dir", dir);
  profile.Set("HONYAKU", "TRANS_TIME", transTime);
  ToolHost host;
  classic::ClassicJeTranslator translator(profile, host);
  std::string error;
  if (!translator.Init(&error)) {
    std::cerr << "je-classic-translate: " << error << "\n";
    return 1;
  }

  std::ifstream file;
  if (args.size() == 2 && args[1] != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(args[1], ec)) {
      std::cerr << "je-classic-translate: " << args[1] << " is a folder, not a text file\n";
      return 1;
    }
    file.open(args[1], std::ios::binary);
    if (!file) {
      std::cerr << "je-classic-translate: cannot open " << args[1] << "\n";
      return 1;
    }
  }
  std::istream& in = file.is_open() ? file : std::cin;
  const std::string source = file.is_open() ? args[1] : std::string("standard input");
  std::string line, shownTrace;
  bool table = false;
  int failed = 0;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string id = std::to_string(number), japanese = line;
    if (number == 1 && line.rfind("id\tlevel\tjapanese", 0) == 0) {
      table = true;
      continue;
    }
    if (table) {
      const auto fields = Fields(line);
      if (fields.size() < 3) {
        std::cerr << "je-classic-translate: line " << number << ": fewer than three fields\n";
        ++failed;
        continue;
      }
      id = fields[0];
      japanese = fields[2];
    }
    std::string sjis, why;
    if (!ToShiftJis(japanese, &sjis, &why)) {
      std::cerr << "je-classic-translate: " << source << ": line " << number << ": " << why
                << ", not translated\n";
      ++failed;
      continue;
    }
    std::string english;
    host.fatal = false;
    bool analysed = true;
    for (const auto& s : translator.TranslateText(sjis)) {
      if (s.status != classic::kTreeWritten && s.status != classic::kFixedPhrase) analysed = false;
      const std::string text = platform::text::Cp932ToUtf8(s.translation.text);
      std::cerr << id << ": status " << s.status << (s.limit.empty() ? "" : " (" + s.limit + ")")
                << ", end code " << static_cast<int>(translator.Engine().LastEndCode()) << ": " << text
                << "\n";
      if (tree) {
        std::ifstream treeFile(translator.TreeFolder() + "/" + classic::kTreeFileName, std::ios::binary);
        std::stringstream treeText;
        treeText << treeFile.rdbuf();
        std::cerr << Utf8FromEuc(treeText.str()) << "\n";
      }
      if (trace) {
        // The engine keeps its recent trace: only what this sentence added is shown.
        const std::string& all = translator.Engine().Diagnostics().TraceText();
        const bool grew =
            all.size() >= shownTrace.size() && all.compare(0, shownTrace.size(), shownTrace) == 0;
        std::cerr << Utf8FromEuc(grew ? all.substr(shownTrace.size()) : all) << "\n";
        shownTrace = all;
      }
      if (!english.empty()) english += ' ';
      english += text;
    }
    if (host.ended) return 1;
    if (host.fatal || !analysed) {
      // The engine's box has said why; what came before the error is no translation of the line.
      std::cerr << "je-classic-translate: " << source << ": line " << number << ": "
                << (host.fatal ? "the translation ended in a fatal error" : "the analysis failed")
                << ", not translated\n";
      ++failed;
      continue;
    }
    std::cout << id << '\t' << english << '\n';
  }
  if (in.bad()) {
    std::cerr << "je-classic-translate: cannot read " << source << "\n";
    return 1;
  }
  if (failed > 0) {
    std::cerr << "je-classic-translate: " << failed << " line" << (failed == 1 ? "" : "s")
              << " not translated\n";
    return 1;
  }
  return 0;
}
