// lexicon-check: checks a compiled dictionary against the grammar vocabulary and counts it.
//   lexicon-check <dictionary>                      problems on stderr, exit 1 when any
//   lexicon-check --coverage <text>... -- <dictionary>  share of the texts' distinct words known
//   lexicon-check --gold <list.tsv> [-v] <dictionary>   first choices a reader accepts, misses
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "lexicon/dictionary_check.h"
#include "lexicon/gold_check.h"

// Parses the arguments, opens the dictionary once, then runs a single mode on it: coverage is
// tried first, then the gold list, and the full check when neither was asked for. Results go to
// stdout and complaints to stderr. Exit status 2 means bad usage; 1 means a file failed to open or
// read, the dictionary was damaged, or the input had problems.
int main(int argc, char** argv) {
  std::vector<std::string> texts;
  std::string path;
  std::string gold;
  bool coverage = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--coverage") {
      coverage = true;
      // Takes every argument up to "--" as a text, so a dictionary named after the texts needs
      // that separator; otherwise it is swallowed as a text and path stays empty.
      for (++i; i < argc && std::string(argv[i]) != "--"; ++i) texts.push_back(argv[i]);
    } else if (a == "--gold" && i + 1 < argc) {
      gold = argv[++i];
    } else if (a == "-v") {
      verbose = true;
    } else if (path.empty()) {
      path = a;
    } else {
      // A second dictionary name empties path, which leads to the usage message below.
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: lexicon-check [--coverage <text>... -- | --gold <list.tsv> [-v]] <dictionary>\n";
    return 2;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::cerr << path << ": cannot be opened\n";
    return 1;
  }
  ej::Dictionary_EX dictionary;
  try {
    dictionary = ej::OpenCompiledDictionary(fd);
  } catch (const std::exception&) {
    close(fd);
    std::cerr << path << ": not a usable compiled dictionary\n";
    return 1;
  }
  // Damage can also surface while entries are being read, so an exception from any mode ends in
  // exit status 1.
  try {
    if (coverage) {
      std::vector<std::string> contents;
      for (const auto& t : texts) {
        std::ifstream in(t, std::ios::binary);
        if (!in) {
          std::cerr << t << ": cannot be read\n";
          return 1;
        }
        std::stringstream s;
        s << in.rdbuf();
        contents.push_back(s.str());
      }
      lexicon::Coverage c = lexicon::MeasureCoverage(dictionary, contents);
      // Without words the share prints as 0 instead of dividing by zero; 5 known of 8 prints
      // 62.5%.
      std::cout << c.known << " of " << c.words << " distinct words known ("
                << (c.words ? 100.0 * static_cast<double>(c.known) / static_cast<double>(c.words) : 0.0)
                << "%)\n";
      return 0;
    }
    if (!gold.empty()) {
      std::ifstream in(gold, std::ios::binary);
      if (!in) {
        std::cerr << gold << ": cannot be read\n";
        return 1;
      }
      std::stringstream s;
      s << in.rdbuf();
      std::vector<std::string> errors;
      const auto rows = lexicon::ParseGoldList(s.str(), errors);
      // Malformed lines don't stop the scoring: the parsed rows are still judged, and the errors
      // only turn the exit status to 1.
      for (const auto& e : errors) std::cerr << gold << ": " << e << "\n";
      const lexicon::GoldScore score = lexicon::ScoreAgainstGold(dictionary, rows);
      // Misses are printed even without -v; "-" stands for an empty first choice so the columns
      // stay aligned.
      for (const auto& r : score.results)
        if (verbose || !r.accepted)
          std::cout << (r.accepted ? "ok  " : "miss") << "\t" << r.row.english << "\t" << r.row.pos << "\t"
                    << (r.first.empty() ? "-" : r.first) << "\t" << r.symbol << "\n";
      std::cout << score.accepted << " of " << score.results.size() << " first choices accepted ("
                << 100.0 * score.Share() << "%)\n";
      // Misses alone leave the status at 0.
      return errors.empty() ? 0 : 1;
    }
    lexicon::DictionaryReport r = lexicon::CheckDictionary(dictionary);
    for (const auto& p : r.problems) std::cerr << path << ": " << p << "\n";
    std::cout << path << ": " << r.headwords << " headwords, " << r.entries << " entries, " << r.readings
              << " readings (" << r.base_readings << " base), " << r.paraphrases << " paraphrases; "
              << r.problems.size() << " problems\n";
    return r.problems.empty() ? 0 : 1;
  } catch (const std::exception&) {
    std::cerr << path << ": damaged compiled dictionary\n";
    return 1;
  }
}
