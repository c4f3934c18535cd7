/*
 * Fills the sentence defaults from a file whose lines have a fixed order, then lets profile
 * settings replace some of them. The loader makes its fatal checks before it assigns anything, so
 * a failed load leaves the caller's defaults as they were. The settings are meant to be applied to
 * a copy of the loaded values, since they overwrite in place.
 */
#include "classic/analyzer/sentence_defaults.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "classic/common/engine_profile.h"

namespace classic {

namespace {

// The cast keeps bytes above 0x7F from reaching toupper as negative numbers, for which its
// behaviour is undefined.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool LoadSentenceDefaults(const std::string& path, SentenceDefaults* defaults, std::string* error,
                          std::vector<std::string>* warnings) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "Can't open '" + path + "' !";
    return false;
  }
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
      // Since empty lines are not stored, an index counts filled lines only: with a blank line
      // after the first, the next filled one is still lines[1].
      if (!line.empty()) lines.push_back(line.substr(0, 99));
      line.clear();
    } else {
      line += c;
    }
  }
  if (lines.size() < 5) {
    *error = "Error .. too few paramaters in 'def_cur.dat' !";
    return false;
  }
  // The values go into the tree as they stand: a character that means something there would
  // make the tree another one, or one the transfer engine cannot read.
  for (std::size_t i = 0; i < lines.size() && i < 7; ++i) {
    // The length is given because the set holds a NUL, at which a plain C string would end.
    if (lines[i].find_first_of(std::string("()[]<>,\";#\0\x01", 13)) != std::string::npos) {
      *error = "Error .. line " + std::to_string(i + 1) +
               " of 'def_cur.dat' holds a character the tree cannot carry !";
      return false;
    }
  }
  const auto warn = [&](const std::string& text) {
    if (warnings) warnings->push_back(text);
  };
  *defaults = SentenceDefaults{};
  defaults->article = Upper(lines[0]);
  // The subject alone keeps its case among these five, as it is an English word such as "it" or
  // "I".
  defaults->subject = lines[1];
  defaults->tense = Upper(lines[2]);
  defaults->sentenceType = Upper(lines[3]);
  defaults->field = Upper(lines[4]);
  if (lines.size() > 5) {
    // The match is exact: a lower-case "t" brings a warning and leaves the field empty.
    if (lines[5] == "T" || lines[5] == "NIL") {
      defaults->conjugation = lines[5];
    } else {
      warn("Warning .. '" + lines[5] + "' is unknown def_yougenka !");
    }
  }
  if (lines.size() > 6) {
    if (lines[6] == "P" || lines[6] == "S") {
      defaults->subjectNumber = lines[6];
    } else {
      warn("Warning .. '" + lines[6] + "' is unknown def_subj_num !");
    }
  }
  if (lines.size() > 7) warn("Warning .. too many paramaters in 'def_cur.dat' !");
  return true;
}

AnalyzerSettings ApplyTranslationSettings(const EngineProfile& profile, SentenceDefaults* defaults) {
  static const char* const kSubjects[] = {"it", "they", "I", "we", "you", "he", "she"};
  static const char* const kArticles[] = {"A", "THE", "NONE"};
  const long subject = profile.GetNumber("HONYAKU", "SYUGO", "0");
  const long article = profile.GetNumber("HONYAKU", "KANSI", "0");
  const long passive = profile.GetNumber("HONYAKU", "UKEMI", "1");
  const long userWords = profile.GetNumber("HONYAKU", "UJ_ACTIVE", "1");
  // A number outside the table keeps the value already there: 7 leaves the file's subject, and a
  // passive setting other than 0 or 1 leaves its sentence type.
  if (subject >= 0 && subject <= 6) defaults->subject = kSubjects[subject];
  if (article >= 0 && article <= 2) defaults->article = kArticles[article];
  if (passive == 0) defaults->sentenceType = "IMPERATIVE";
  if (passive == 1) defaults->sentenceType = "PASSIVE";
  return AnalyzerSettings{userWords != 0};
}

}  // namespace classic
