/*
 * Reads a tab-separated table line by line and collects the third field of each row; a row with
 * fewer than three fields leaves that string empty and adds nothing.
 */
#include "engine/lookup/corpus/development_sentences.h"

#include <sstream>

namespace ej::prose {

std::vector<std::string> DevelopmentSentences(std::istream& table) {
  std::vector<std::string> sentences;
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::stringstream fields(line);
    std::string id, level, english;
    std::getline(fields, id, '\t');
    std::getline(fields, level, '\t');
    std::getline(fields, english, '\t');
    if (!english.empty()) sentences.push_back(english);
  }
  return sentences;
}

}  // namespace ej::prose
