// The sentence defaults that head every analysis tree: "def_cur.dat" of the dictionary
// directory, then the translation settings of the profile.
#pragma once

#include <string>
#include <vector>

namespace classic {

class EngineProfile;

struct SentenceDefaults {
  std::string article;
  std::string subject;
  std::string tense;
  std::string sentenceType;
  std::string field;
  std::string conjugation;    // DEF_YOUGENKA: "T", "NIL" or empty
  std::string subjectNumber;  // DEF_SUBJ_NUM: "P", "S" or empty
};

/// Reads the file: up to seven lines (CR, LF or CR LF end a line; a last line without its end
/// is not read; empty lines are skipped; at most 99 characters a line). False with `error` set
/// when it cannot be opened or has fewer than five lines; `warnings` receives the other remarks.
bool LoadSentenceDefaults(const std::string& path, SentenceDefaults* defaults, std::string* error,
                          std::vector<std::string>* warnings = nullptr);

/// The translation settings that replace the defaults (HONYAKU SYUGO, KANSI, UKEMI), and whether
/// the user word dictionary is in use (UJ_ACTIVE).
struct AnalyzerSettings {
  bool userDictionary = true;
};
AnalyzerSettings ApplyTranslationSettings(const EngineProfile& profile, SentenceDefaults* defaults);

}  // namespace classic
