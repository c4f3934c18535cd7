/*
 * Builds the shared Japanese sample once, on first use: the manual pages are unpacked through a
 * shell, stripped of roff markup, turned into code page 932 and cut in a single walk into clauses
 * and lines. Clauses end up in EUC and are joined again as MeCab's input, while lines stay in code
 * page 932. The processor-time readers and the command runner also serve the benchmarks directly.
 */
#include "bench/classic/manual_corpus.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "classic/common/kanji_code.h"
#include "platform/text/cp932.h"

namespace classic::bench {

namespace {

// Roff text without its requests and escapes.
std::string PlainText(const std::string& roff) {
  // Lines that open with a dot or an apostrophe are dropped whole, their text included.
  std::string text;
  std::size_t start = 0;
  while (start < roff.size()) {
    std::size_t end = roff.find('\n', start);
    if (end == std::string::npos) end = roff.size();
    std::string line = roff.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) continue;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char c = line[i + 1];
        // The loop's own ++i takes one character more, so \fB loses three characters, \(co four
        // and \- two: "\fBls\fR" comes out as "ls".
        i += (c == 'f' || c == '*') ? 2 : c == '(' ? 3 : 1;
        continue;
      }
      text += line[i];
    }
    text += '\n';
  }
  return text;
}

void AddPage(const std::string& sjis, ManualCorpus& c) {
  std::string clause;
  const auto flush = [&] {
    // Sizes are in bytes: four bytes are two characters, so a clause of one character is dropped,
    // as is one that fails the conversion to EUC.
    if (clause.size() >= 4) {
      std::string euc = clause;
      if (SjisToEucFullwidth(euc)) {
        c.clauses.push_back(euc);
        c.clauseCharacters += euc.size() / 2;
      }
    }
    clause.clear();
  };
  std::string line;
  std::size_t characters = 0;
  bool japanese = false;
  for (std::size_t i = 0; i < sjis.size();) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    if (b == '\n') {
      if (japanese) {
        c.lines.push_back(line);
        c.lineCharacters += characters;
      }
      line.clear();
      characters = 0;
      japanese = false;
    } else {
      // The line part measures the character but leaves i alone; the clause part below advances
      // it, by the same test.
      const std::size_t width = platform::text::IsCp932LeadByte(b) && i + 1 < sjis.size() ? 2 : 1;
      line.append(sjis, i, width);
      ++characters;
      japanese = japanese || width == 2;
    }
    if (platform::text::IsCp932LeadByte(b) && i + 1 < sjis.size()) {
      const std::string ch = sjis.substr(i, 2);
      clause += ch;
      i += 2;
      // Clauses end after Japanese punctuation, and never grow past 100 characters.
      if (ch == "\x81\x42" || ch == "\x81\x41" || ch == "\x81\x49" || ch == "\x81\x48" ||
          clause.size() >= 200)
        flush();
    } else {
      flush();
      ++i;
    }
  }
  flush();
}

}  // namespace

double CpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double SystemSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  return static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
}

// Returns an empty string if the pipe can't be opened. pclose waits for the child, which is what
// brings its time into RUSAGE_CHILDREN.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

const ManualCorpus& TheManualCorpus() {
  static const ManualCorpus corpus = [] {
    ManualCorpus c;
    std::vector<std::filesystem::path> pages;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator("/usr/share/man/ja", ec)) {
      if (e.is_regular_file()) pages.push_back(e.path());
    }
    // Directory order is unspecified; sorting keeps the text in the same order from run to run.
    std::sort(pages.begin(), pages.end());
    for (const auto& page : pages) {
      const std::string roff = RunCommand("zcat -f '" + page.string() + "' 2>/dev/null");
      AddPage(platform::text::Utf8ToCp932(PlainText(roff)), c);
    }
    for (const auto& clause : c.clauses) c.mecabInput += clause + "\n";
    return c;
  }();
  return corpus;
}

}  // namespace classic::bench
