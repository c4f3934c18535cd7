// A run of sentences through the translator: the text is cut into sentences, each is handed to
// the analyzer in turn, and each answer of the analyzer is transferred and its English added to
// the run's English text, until the sentences are done or the user interrupts. In clip mode
// the client hands over one sentence at a time and every result is answered to it at once.
//
// The window (its title, the sentence and English fields, the messages to the analyzer and the
// clip client) is the TranslatorWindow; the window program and the clip client themselves are
// outside this library.
#pragma once

#include <string>
#include <string_view>

#include "classic/transfer/driver/translation_engine.h"

namespace classic {

class TranslatorWindow {
 public:
  virtual ~TranslatorWindow() = default;
  virtual void ShowSentence(const std::string& sjis) { (void)sjis; }  // the Japanese field
  virtual void ShowEnglish(const std::string& sjis) { (void)sjis; }   // the English field
  virtual void SetTitle(const std::string& sjis) { (void)sjis; }
  // Code 1 with the sentence to the analyzer; the window waits for its answer.
  virtual void SendToAnalyzer(const std::string& sjis) { (void)sjis; }
  virtual void PostToClipClient(const std::string& text) { (void)text; }
  // No sentence is left, or the run was interrupted: the window ends the run.
  virtual void EndRun() {}
};

class SentenceRun {
 public:
  SentenceRun(TranslationEngine& engine, const EngineProfile& profile, DriverHost& host,
              TranslatorWindow& window);

  // Cuts the text into sentences and sends the first to the analyzer. False when the text holds
  // nothing to translate. fileName: the file being translated (its name goes into the title).
  bool Start(std::string_view sjis, const std::string& fileName = {});
  // Clip mode: the client's one sentence goes to the analyzer as it is.
  void StartClipSentence(std::string_view sjis);
  // The analyzer's answer (code 2, its status, a fixed phrase's English) for the sentence sent.
  void TranslateNextSentence(std::string_view answer);

  const std::string& SentenceList() const { return list_; }
  const std::string& EnglishText() const { return english_; }
  int SentenceCount() const { return count_; }
  int SentenceNumber() const { return number_; }
  bool Busy() const { return busy_; }

 private:
  void Title();

  TranslationEngine& engine_;
  const EngineProfile& profile_;
  DriverHost& host_;
  TranslatorWindow& window_;
  std::string list_;
  std::size_t cursor_ = 0;
  std::string english_;
  std::string fileName_;
  int count_ = 0;
  int number_ = 0;
  bool busy_ = false;
};

}  // namespace classic
