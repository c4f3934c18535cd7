/*
 * Keeps the user's dictionaries for the sentence analysis: Start reads the settings first, since
 * they name the user dictionary to load, then loads the dictionaries, and ForAnalysis hands out
 * pointers to them.
 */
#include "classic/analyzer/analyzer_dictionaries.h"

#include "classic/common/engine_profile.h"

namespace classic {

AnalyzerDictionaries::AnalyzerDictionaries(const EngineProfile& profile,
                                           std::function<void(const std::string&)> report,
                                           std::function<void()> notifyTranslator)
    : profile_(profile),
      report_(report),
      technical_(profile, settings_, report, std::move(notifyTranslator)) {}

void AnalyzerDictionaries::Start(const std::string& directory, const MorphologyDictionary& morphology) {
  settings_ = ReadUserDictionarySettings(profile_);
  userWords_.Clear();
  const std::string& path = settings_.userDictionary;
  // An empty path or "-" means no user dictionary; a failed load is only reported, and the start
  // goes on.
  if (!path.empty() && path != "-") {
    std::string message;
    if (userWords_.Load(path, &message) != UserWordDictionary::LoadResult::kLoaded && report_)
      report_(message);
  }
  lookup_ = std::make_unique<UserWordLookup>(userWords_, morphology);
  technical_.LoadAtStart();
  phrases_.Load(directory + "teikei.dat");
  for (const char* editor : {"USER_DIC", "OPT_DIC", "TEIKEI_DIC"}) profile_.Set("COND", editor, "DEACTIVE");
}

bool AnalyzerDictionaries::Finish() { return WriteUserDictionarySettings(profile_, settings_); }

// The pointers lead into this object and need it alive; a later Start replaces the lookup they
// name. Before the first Start the lookup is null.
SentenceAnalyzer::Dictionaries AnalyzerDictionaries::ForAnalysis() {
  SentenceAnalyzer::Dictionaries d;
  d.userWords = &userWords_;
  d.userLookup = lookup_.get();
  d.technical[0] = &technical_[0];
  d.technical[1] = &technical_[1];
  d.phrases = &phrases_;
  return d;
}

}  // namespace classic
