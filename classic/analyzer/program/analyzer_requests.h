// What the analyzer program does with the requests of its window: the conversation's codes from
// the translator and the clip client (message 10000 and the busy re-post 10001) and its own
// commands. The program's window procedure hands them here; what they set in motion goes
// through the host, so that tests drive the whole request logic without windows.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace classic {

// The commands the analyzer's window posts itself and its menu sends.
inline constexpr int kCommandAnalyse = 10000;
inline constexpr int kCommandExit = 105;
inline constexpr int kCommandUserWords = 156;
inline constexpr int kCommandFixedPhrases = 161;
inline constexpr int kCommandTechnicalTerms = 157;

class AnalyzerRequestHost {
 public:
  // How the analysis of a request ended: the analyzer's stop value, and the English of a fixed
  // phrase.
  struct Outcome {
    int stopValue = 0;
    std::string english;
  };

  virtual ~AnalyzerRequestHost() = default;
  // Posts the busy re-post (message 10001) to the analyzer's own window.
  virtual void PostRepost() = 0;
  // Posts WM_COMMAND `id` to the analyzer's own window.
  virtual void PostCommand(int id) = 0;
  // Sends a text of the conversation to the translator.
  virtual void PostToTranslator(const std::string& text) = 0;
  // Analyses the sentence (mode 0) or looks the word up (modes 1 and 2).
  virtual Outcome Analyse(const std::string& sjis, int mode) = 0;
  virtual void ReadSettings() = 0;
  virtual void ReloadTechnical() = 0;
  // Dictionary editors: 1 user words, 2 fixed phrases, 3 technical terms.
  virtual void OpenEditor(int number) = 0;
  virtual void ShowEditors(bool shown) = 0;
  // Asks whether to save and closes; false when the user chose to stay.
  virtual bool ShutDown() = 0;
  // Destroys the window, which ends the program.
  virtual void Close() = 0;
};

class AnalyzerRequests {
 public:
  // A sentence is copied into a buffer of this size at most.
  static constexpr std::size_t kSentenceLimit = 512;

  explicit AnalyzerRequests(AnalyzerRequestHost& host) : host_(host) {}

  // A text that arrived with message 10000.
  void OnText(std::string_view text);
  // The busy re-post: the oldest request that had to wait is taken again.
  void OnRepost();
  // WM_COMMAND.
  void OnCommand(int id);
  // The analyzer's memory ran out: answers a running request, tells the translator and closes.
  void OnOutOfMemory();

  // Asked by the running analysis between its steps.
  bool Interrupted() const { return stopValue_ == 2; }
  bool Busy() const { return busy_; }
  // 0 open, 1 closing from its own menu, 2 closing on request (nothing can cancel it).
  int CloseReason() const { return closeReason_; }
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  void Act(const std::string& text);

  AnalyzerRequestHost& host_;
  bool busy_ = false;
  int lookupMode_ = 0;
  int closeReason_ = 0;
  int stopValue_ = 0;
  std::string sentence_;
  // The texts of requests that came while another ran, oldest first: each waits with its own
  // text, which a later request cannot replace.
  std::deque<std::string> waiting_;
};

}  // namespace classic
