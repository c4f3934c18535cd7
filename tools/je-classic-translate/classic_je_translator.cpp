/*
 * Runs the Japanese analyzer and the English transfer engine as one pipeline, sentence by
 * sentence. Init must succeed first: it points both at one run folder, through which each tree
 * passes, and connects the dictionaries. Each sentence is transferred before the next is analysed,
 * because they share that folder.
 */
#include "tools/je-classic-translate/classic_je_translator.h"

#include "classic/common/kanji_code.h"
#include "classic/transfer/driver/sentence_splitter.h"

namespace classic {

// The profile and the host are held by reference and must outlive the translator.
ClassicJeTranslator::ClassicJeTranslator(const EngineProfile& profile, DriverHost& host)
    : profile_(profile),
      analyzer_(profile),
      dictionaries_(profile, [&host](const std::string& m) { host.MessageBox(SjisToEucKeepSingle(m), ""); }),
      engine_(profile, host) {}

bool ClassicJeTranslator::Init(std::string* error) {
  if (runFolder_.Path().empty() && !runFolder_.Make(error)) return false;
  analyzer_.SetTreeFolder(runFolder_.Path());
  engine_.SetTreeFolder(runFolder_.Path());
  if (!analyzer_.Init(error)) return false;
  // Needs the folder and morphology of an analyzer that has already started, so it cannot move
  // above its Init.
  dictionaries_.Start(analyzer_.Directory(), *analyzer_.Morphology());
  analyzer_.SetDictionaries(dictionaries_.ForAnalysis());
  if (!engine_.InitEngine()) {
    *error = "the transfer engine cannot start: " + engine_.InitError();
    return false;
  }
  reading_ = LoadReadingSettings(profile_);
  return true;
}

void ClassicJeTranslator::LoadSettings() {
  analyzer_.LoadSettings();
  engine_.LoadSettings();
  reading_ = LoadReadingSettings(profile_);
}

std::vector<ClassicJeTranslator::Sentence> ClassicJeTranslator::TranslateText(std::string_view sjis) {
  std::vector<Sentence> out;
  for (const std::string& s : SplitSentences(sjis, reading_)) {
    // A stop keeps the sentences already finished and returns them.
    if (!engine_.ContinueWithNextSentence()) break;
    Sentence sentence;
    sentence.japanese = s;
    const SentenceAnalyzer::Result analysis = analyzer_.AnalyzeSentence(s);
    sentence.status = SentenceAnalyzer::ReplyCode(analysis.status);
    sentence.limit = analysis.limit;
    sentence.translation = engine_.TranslateSentence(sentence.status, analysis.english);
    out.push_back(std::move(sentence));
  }
  // The run ends here, and with it any stop: the next text starts afresh.
  engine_.Diagnostics().stopFlag = kRunning;
  return out;
}

}  // namespace classic
