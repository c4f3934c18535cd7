/*
 * Wraps the Japanese-to-English translator so that callers deal in result codes, byte positions
 * and settings. Start builds the translator and the word services over the same profile and host,
 * and Translate runs text through them and folds the sentence results into one code and one
 * string. The word and link queries then read what the engine still holds from that run, so they
 * come after a translation. Settings and dictionary choices pass through the profile: settings are
 * reloaded at once, while a dictionary change waits for the next Translate to rebuild the
 * translator.
 */
#include "wmengine/je_engine.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classic/transfer/driver/word_services.h"
#include "platform/win/messages.h"
#include "tools/je-classic-translate/classic_je_translator.h"

namespace wmengine {

// The translator's window side: no window here. Boxes are dropped (the server reports through
// its statuses), the clock is the steady one, and while a sentence is worked on the calling
// thread's messages are served, so that the server's other callers (an interruption among them)
// are answered meanwhile.
class JeEngine::Host : public classic::DriverHost {
 public:
  void PumpOneMessage() override {
    namespace win = platform::win;
    win::MSG m;
    // Takes at most one message and returns at once when the queue is empty, so a translation is
    // not held up waiting for input.
    if (!win::PeekMessage(&m, win::HWND_NULL, 0, 0, win::PM_REMOVE)) return;
    if (m.message == win::WM_QUIT) {
      // Not this library's to take: the thread's own loop ends with it.
      win::PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    win::TranslateMessage(&m);
    win::DispatchMessage(&m);
  }
  std::uint32_t NowMilliseconds() override {
    // The cast keeps the low 32 bits, so the value wraps about every 49.7 days. Unsigned
    // subtraction of two readings still gives the right interval across one wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  void MessageBox(const std::string&, const std::string&) override {}
};

namespace {

constexpr const char* kSettingsSection = "HONYAKU";

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

JeEngine::JeEngine() : host_(std::make_unique<Host>()) {
  // The last argument is the default for a missing key. Only the stored settings are read here;
  // the translator does not exist until Init.
  settings_.syugo = static_cast<std::int8_t>(profile_.GetNumber(kSettingsSection, "SYUGO", "0"));
  settings_.kansi = static_cast<std::int8_t>(profile_.GetNumber(kSettingsSection, "KANSI", "0"));
  settings_.ukemi = static_cast<std::int8_t>(profile_.GetNumber(kSettingsSection, "UKEMI", "1"));
  settings_.ujFlag = static_cast<std::int8_t>(profile_.GetNumber(kSettingsSection, "UJ_FLAG", "0"));
  settings_.ujActive = static_cast<std::int8_t>(profile_.GetNumber(kSettingsSection, "UJ_ACTIVE", "1"));
  settings_.tkFlag = static_cast<std::int8_t>(profile_.GetNumber(kSettingsSection, "TK_FLAG", "0"));
  settings_.transTime = static_cast<std::int16_t>(profile_.GetNumber(kSettingsSection, "TRANS_TIME", "60"));
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares. Members die in reverse order of declaration: words_ and translator_ go before the
// host_ and profile_ they were built on.
JeEngine::~JeEngine() = default;

bool JeEngine::Init() { return Start(); }

bool JeEngine::Start() {
  // The word services were built on the old translator's engine, so they are released first.
  words_.reset();
  translator_.reset();
  auto translator = std::make_unique<classic::ClassicJeTranslator>(profile_, *host_);
  std::string error;
  // On failure translator_ stays null, so Ready is false, and restart_ is unchanged: if a
  // dictionary change had set it, the next Translate tries again.
  if (!translator->Init(&error)) return false;
  translator_ = std::move(translator);
  // Made together with translator_, which is why the other methods test translator_ alone before
  // using words_.
  words_ = std::make_unique<classic::WordServices>(translator_->Engine(), profile_, *host_);
  // The analyzer's headwords are asked for in this process, before the lookup starts.
  words_->analyzerWaitMilliseconds = 0;
  restart_ = false;
  return true;
}

Code JeEngine::Translate(std::string_view japanese, bool word, std::string* english) {
  english->clear();
  if (japanese.size() > static_cast<size_t>(kInputLimit)) return kInputTooLong;
  if (restart_ && !Start()) return kFatal;
  if (!translator_) return kFatal;
  classic::TranslationEngine& engine = translator_->Engine();
  // The mode belongs to the engine and outlasts the call, so it is put back to normal after the
  // run.
  engine.runMode = word ? classic::kWordTranslation : classic::kNormalRun;
  auto sentences = translator_->TranslateText(japanese);
  engine.runMode = classic::kNormalRun;
  // No sentences from a non-empty text is taken as an interruption; an empty text is reported as
  // untranslatable.
  if (sentences.empty()) return japanese.empty() ? kUntranslatable : kInterrupted;
  Code code = kDone;
  for (const auto& s : sentences) {
    const auto& t = s.translation;
    // Returns at once, with the English of the earlier sentences left in the output.
    if (t.flag == 1 || s.status == classic::kAnalysisInterrupted) return kInterrupted;
    // The codes are ranked: untranslatable replaces a time limit, but a time limit replaces only
    // kDone. One sentence over its limit and one failed give kUntranslatable in either order. The
    // text of such sentences is still added.
    if (s.status == classic::kAnalysisFailed || s.status == classic::kAnalyzerOutOfMemory)
      code = kUntranslatable;
    else if (t.flag == 2 && s.status != classic::kFixedPhrase)
      code = kUntranslatable;
    else if (!s.limit.empty() && code == kDone)
      code = kTimeLimit;
    if (!english->empty() && !t.text.empty()) *english += ' ';
    *english += t.text;
  }
  // The result is cut to kOutputBuffer - 1 bytes, and this code takes the place of whatever the
  // sentences gave.
  if (english->size() >= static_cast<size_t>(kOutputBuffer)) {
    english->resize(kOutputBuffer - 1);
    return kResultTooLong;
  }
  return code;
}

void JeEngine::Interrupt() {
  if (translator_) translator_->Engine().Interrupt();
}

bool JeEngine::OtherWord(int position, int* start, int* end, std::string* alternatives) {
  alternatives->clear();
  if (!translator_) return false;
  // The answer is the clip client's code 10: "<code><start:4><end:4><alternatives>".
  std::string answer = words_->SendAlternative(position);
  // The code byte and two four-character numbers make 9 bytes; anything shorter has no complete
  // head. With "0005" and "0012" after the code, start is 5, end is 12, and the alternatives begin
  // at byte 9.
  if (answer.size() < 9) return false;
  *start = std::atoi(answer.substr(1, 4).c_str());
  *end = std::atoi(answer.substr(5, 4).c_str());
  *alternatives = answer.substr(9);
  while (!alternatives->empty() && alternatives->back() == '\x01') alternatives->pop_back();
  // Cut to one byte less than the buffer, so the last alternative may be incomplete.
  if (alternatives->size() >= static_cast<size_t>(kAlternativesBuffer))
    alternatives->resize(kAlternativesBuffer - 1);
  return !alternatives->empty();
}

void JeEngine::SetOtherWord(int oldLength, int newLength) {
  if (translator_) words_->AdjustWordLength(oldLength, newLength);
}

std::vector<JeEngine::Word> JeEngine::Words() const {
  std::vector<Word> out;
  if (!translator_) return out;
  int start = 0;
  for (const classic::OutputWord& w : translator_->Engine().OutputWords()) {
    // Words without a Japanese position or count are left out of the list, yet their length still
    // moves start on. With lengths 4, 1 and 6 and the middle word unlinked, the entries start at 0
    // and 5.
    if (w.searchPosition != classic::kNoWordValue && w.searchCount != classic::kNoWordValue) {
      out.push_back({start, w.length, w.searchPosition, w.searchCount});
    }
    start += w.length;
  }
  return out;
}

namespace {

std::string Groups(const std::vector<std::array<int, 4>>& groups) {
  std::string text;
  for (const auto& g : groups) {
    char one[40];
    std::snprintf(one, sizeof one, "%d,%d %d,%d ", g[0], g[1], g[2], g[3]);
    // Stops before a group that would not fit, so the text holds whole groups only. Two groups
    // read like "0,4 2,1 5,6 3,2".
    if (text.size() + std::strlen(one) >= static_cast<size_t>(kLinkBuffer)) break;
    text += one;
  }
  // Removes the space after the last group; the test is needed because pop_back on an empty string
  // is undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace

// A span includes its start and excludes its end: a word at 5 with length 6 answers for positions
// 5 to 10. Each word that covers the position adds a group, and none gives an empty string.
std::string JeEngine::LinksFromEnglish(int position) const {
  std::vector<std::array<int, 4>> groups;
  for (const Word& w : Words())
    if (position >= w.englishStart && position < w.englishStart + w.englishLength)
      groups.push_back({w.englishStart, w.englishLength, w.japaneseStart, w.japaneseLength});
  return Groups(groups);
}

std::string JeEngine::LinksFromJapanese(int index) const {
  std::vector<std::array<int, 4>> groups;
  for (const Word& w : Words())
    if (index >= w.japaneseStart && index < w.japaneseStart + w.japaneseLength)
      groups.push_back({w.englishStart, w.englishLength, w.japaneseStart, w.japaneseLength});
  return Groups(groups);
}

bool JeEngine::SetSettings(const Settings& s) {
  // All values are checked before anything is stored, so one bad value, such as a transTime of
  // 121, leaves the old settings whole.
  if (!InRange(s.syugo, 0, 9) || !InRange(s.kansi, 0, 9) || !InRange(s.ukemi, 0, 9) ||
      !InRange(s.ujFlag, 0, 1) || !InRange(s.ujActive, 0, 9) || !InRange(s.tkFlag, 0, 1) ||
      !InRange(s.transTime, 0, 120))
    return false;
  settings_ = s;
  profile_.Set(kSettingsSection, "SYUGO", std::to_string(s.syugo));
  profile_.Set(kSettingsSection, "KANSI", std::to_string(s.kansi));
  profile_.Set(kSettingsSection, "UKEMI", std::to_string(s.ukemi));
  profile_.Set(kSettingsSection, "UJ_FLAG", std::to_string(s.ujFlag));
  profile_.Set(kSettingsSection, "UJ_ACTIVE", std::to_string(s.ujActive));
  profile_.Set(kSettingsSection, "TK_FLAG", std::to_string(s.tkFlag));
  profile_.Set(kSettingsSection, "TRANS_TIME", std::to_string(s.transTime));
  // The engine and the analyzer are told to reload only after the profile holds the new values.
  // Without a translator, the values wait there for Start.
  if (translator_) {
    translator_->Engine().LoadSettings();
    translator_->Analyzer().LoadSettings();
  }
  return true;
}

int JeEngine::SetTechnicalDictionary(int n, const char* path) {
  // The failures differ: -1 for a number other than 1 or 2, -2 when the profile cannot be written.
  // A null or empty path is stored as "-". The result 1 means that the choice was recorded, not
  // that the dictionary was opened.
  if (n != 1 && n != 2) return -1;
  std::string value = path && *path ? path : "-";
  if (!profile_.Set("USER_DICT", "OPT" + std::to_string(n), value)) return -2;
  // The analyzer opens its technical dictionaries when it starts: the next translation starts it
  // again with the new one.
  restart_ = true;
  return 1;
}

void JeEngine::LookUp(std::string_view word, int flag) {
  if (!translator_) return;
  // The analyzer writes its headwords (DIC_DISP MOA, F = R), then the alternatives dictionary
  // adds its hits and the analyzer's under DIC_DISP\BDIC.
  translator_->Analyzer().AnalyzeSentence(
      word, flag ? classic::AnalysisMode::kLookup : classic::AnalysisMode::kLookupWithListing);
  // Has to follow the analysis, whose headwords it uses. Any non-zero flag counts as 1 and selects
  // both the analyzer's mode and this argument, so the two choices must stay in step.
  words_->LookupWords(word, flag ? 10 : 0);
}

}  // namespace wmengine
