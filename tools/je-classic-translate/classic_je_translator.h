// The classic Japanese-to-English translation in one process: each sentence of a text is
// analysed into the tree file and transferred by the sentence driver, as the translator and its
// analyzer do between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classic/analyzer/analyzer_dictionaries.h"
#include "classic/analyzer/sentence_analyzer.h"
#include "classic/common/engine_profile.h"
#include "classic/common/run_folder.h"
#include "classic/transfer/driver/driver_settings.h"
#include "classic/transfer/driver/translation_engine.h"

namespace classic {

class ClassicJeTranslator {
 public:
  struct Sentence {
    std::string japanese;  // Shift-JIS
    int status = 0;        // the analyzer's answer
    std::string limit;     // the analyzer's limit that cut the analysis short, if any
    TranslationEngine::Translation translation;
  };

  // The profile's DICP dir names the dictionary folder of both; the analyzer's own dictionaries
  // (the user words of USER_DICT, the fixed phrases of "teikei.dat" there) come with it.
  ClassicJeTranslator(const EngineProfile& profile, DriverHost& host);

  // The analyzer hands each sentence's tree to the engine in a run folder of this translator's
  // own, so that translators over one dictionary folder never read each other's trees.
  // False, with the reason, when the analyzer or the engine cannot work. The analyzer's messages
  // on dictionaries it could not load go to the host's boxes.
  bool Init(std::string* error);
  // Reads the translation and reading settings of the profile again (they are read at Init).
  void LoadSettings();
  // Splits the Shift-JIS text by the profile's reading settings and translates each sentence,
  // as one run: an interrupt or a fatal error ends the run, not the next text's.
  std::vector<Sentence> TranslateText(std::string_view sjis);

  TranslationEngine& Engine() { return engine_; }
  SentenceAnalyzer& Analyzer() { return analyzer_; }
  // The folder the analyzer writes each sentence's tree file into.
  const std::string& TreeFolder() const { return runFolder_.Path(); }

 private:
  const EngineProfile& profile_;
  RunFolder runFolder_;
  SentenceAnalyzer analyzer_;
  AnalyzerDictionaries dictionaries_;
  TranslationEngine engine_;
  ReadingSettings reading_;
};

}  // namespace classic
