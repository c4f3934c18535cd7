// The classic Japanese-to-English translation in one process: each sentence of a text is
// analysed into the tree file and transferred by the sentence driver, as the translator and its
// analyzer do between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "classic/analyzer/sentence_analyzer.h"
#include "classic/common/engine_profile.h"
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

  // The profile's DICP dir names the dictionary folder of both.
  ClassicJeTranslator(const EngineProfile& profile, DriverHost& host);

  // False, with the reason, when the analyzer or the engine cannot work.
  bool Init(std::string* error);
  // Splits the Shift-JIS text by the profile's reading settings and translates each sentence.
  std::vector<Sentence> TranslateText(std::string_view sjis);

  TranslationEngine& Engine() { return engine_; }
  SentenceAnalyzer& Analyzer() { return analyzer_; }

 private:
  const EngineProfile& profile_;
  SentenceAnalyzer analyzer_;
  TranslationEngine engine_;
};

}  // namespace classic
