// ej-translate: English to Japanese in this process, through the engine's plain-text chain.
//
//   ej-translate [--dictionary System.VLZs] [--politeness da|desu|dearu] [--proper-nouns
//   english|japanese|jpeng]
//                [--domain general|technical] [--speed N] [--text | --html | --sgml] [--trace] INPUT
//
// The settings not given are those of the engine's default preferences (Desu, JapEng, Technical,
// Balanced, double-byte digits, honoured priorities).
// A table whose header begins with "id<TAB>level<TAB>english" gives one output line per row,
// "id<TAB>japanese", and on standard error the sentence statuses per level. Any other input (or
// --text) is translated as one text; standard error gets the words per CPU-second and the peak
// memory. --html and --sgml translate the input as one marked-up page, its markup kept. "-" reads
// standard input. --trace writes to standard error, for every sentence, its
// best parse tree and its transfer tree after all passes (a table row's id and English first).
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/ej-translate/in_process_translation.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::size_t CountWords(const std::string& text) {
  std::size_t words = 0;
  bool inWord = false;
  for (const unsigned char c : text) {
    const bool letter = std::isalnum(c) != 0;
    if (letter && !inWord) ++words;
    inWord = letter || (inWord && (c == '\'' || c == '-'));
  }
  return words;
}

std::string OneLine(std::string s) {
  for (char& c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  const auto b = s.find_first_not_of(' ');
  const auto e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string StatusName(const ej::EtoJTranslator::SentenceOutcome& o) {
  if (o.fromMemory) return "memory";
  if (o.lookupStatus == 0xFFFF) return "refused";
  if (o.lookupStatus == 57) return "57";
  if (o.analysisStatus == 0xFFFF) return std::to_string(o.lookupStatus);
  if (o.analysisStatus == 0 && o.lookupStatus == 56) return "56";
  return std::to_string(o.analysisStatus);
}

int Usage() {
  std::fprintf(stderr,
               "usage: ej-translate [--dictionary System.VLZs] [--politeness da|desu|dearu] [--speed N] "
               "[--text | --html | --sgml] [--trace] INPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dictionary = QUOREL_SYSTEM_DICTIONARY;
  std::string input;
  int politeness = 1;
  int properNouns = 2;
  int domain = 1;
  int speed = 50;
  bool text = false;
  ej::TranslatorKind kind = ej::TranslatorKind::kPlain;
  bool trace = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--dictionary" && i + 1 < argc) {
      dictionary = argv[++i];
    } else if (a == "--politeness" && i + 1 < argc) {
      const std::string p = argv[++i];
      politeness = p == "da" ? 0 : p == "desu" ? 1 : p == "dearu" ? 2 : -1;
      if (politeness < 0) return Usage();
    } else if (a == "--proper-nouns" && i + 1 < argc) {
      const std::string p = argv[++i];
      properNouns = p == "english" ? 0 : p == "japanese" ? 1 : p == "jpeng" ? 2 : -1;
      if (properNouns < 0) return Usage();
    } else if (a == "--domain" && i + 1 < argc) {
      const std::string d = argv[++i];
      domain = d == "general" ? 0 : d == "technical" ? 1 : -1;
      if (domain < 0) return Usage();
    } else if (a == "--speed" && i + 1 < argc) {
      speed = std::atoi(argv[++i]);
    } else if (a == "--text") {
      text = true;
    } else if (a == "--html" || a == "--sgml") {
      text = true;
      kind = a == "--html" ? ej::TranslatorKind::kHtml : ej::TranslatorKind::kSgml;
    } else if (a == "--trace") {
      trace = true;
    } else if (input.empty() && (a == "-" || a[0] != '-')) {
      input = a;
    } else {
      return Usage();
    }
  }
  if (input.empty()) return Usage();
  std::stringstream content;
  if (input == "-") {
    content << std::cin.rdbuf();
  } else {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "ej-translate: cannot read %s\n", input.c_str());
      return 1;
    }
    content << in.rdbuf();
  }
  const std::string all = content.str();
  try {
    ej::InProcessTranslation engine(dictionary);
    ej::TranslationSettings& settings = engine.settings();
    settings.politeness = politeness;
    settings.properNouns = properNouns;
    settings.domain = domain;
    settings.speed = speed;
    settings.digits = 0;
    settings.honourPriorityA = true;
    settings.honourPriorityB = true;
    if (trace) engine.SetTrace(stderr);
    if (!text && all.rfind("id\tlevel\tenglish", 0) == 0) {
      std::istringstream lines(all);
      std::string line;
      std::getline(lines, line);
      std::map<std::string, std::map<std::string, int>> statuses;  // level -> status -> count
      while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, level, english;
        if (!std::getline(fields, id, '\t') || !std::getline(fields, level, '\t') ||
            !std::getline(fields, english, '\t')) {
          continue;
        }
        if (trace) std::fprintf(stderr, "%s\t%s\n", id.c_str(), english.c_str());
        std::vector<ej::EtoJTranslator::SentenceOutcome> outcomes;
        const std::string japanese = engine.Translate(english, &outcomes);
        std::printf("%s\t%s\n", id.c_str(), OneLine(japanese).c_str());
        for (const auto& o : outcomes) ++statuses[level][StatusName(o)];
      }
      for (const auto& [level, counts] : statuses) {
        std::fprintf(stderr, "level %s:", level.c_str());
        for (const auto& [status, n] : counts) std::fprintf(stderr, " %s=%d", status.c_str(), n);
        std::fprintf(stderr, "\n");
      }
      return 0;
    }
    std::vector<ej::EtoJTranslator::SentenceOutcome> outcomes;
    std::size_t replaced = 0;
    const double start = CpuSeconds();
    const std::string japanese = engine.Translate(kind, all, &outcomes, &replaced);
    const double cpu = CpuSeconds() - start;
    std::fwrite(japanese.data(), 1, japanese.size(), stdout);
    std::map<std::string, int> counts;
    for (const auto& o : outcomes) ++counts[StatusName(o)];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const std::size_t words = CountWords(all);
    std::fprintf(
        stderr,
        "words %zu, sentences %zu, cpu %.2f s, %.0f words per CPU-second, peak %ld MB, %zu unreadable\n",
        words, outcomes.size(), cpu, cpu > 0 ? words / cpu : 0.0, usage.ru_maxrss / 1024, replaced);
    for (const auto& [status, n] : counts) std::fprintf(stderr, " %s=%d", status.c_str(), n);
    std::vector<double> times;
    for (const auto& o : outcomes) times.push_back(o.seconds * 1000.0);
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
      std::fprintf(stderr, "\nms per sentence: median %.3f, 99th percentile %.3f, longest %.3f",
                   times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)],
                   times.back());
    }
    std::fprintf(stderr, "\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ej-translate: %s\n", e.what());
    return 1;
  }
  return 0;
}
