/*
 * Takes a translator from start-up to one English sentence at a time, with the diagnostics' stop
 * flag as the state that every step reads or sets. InitEngine must succeed first, since it fills
 * the symbols, grammar image and dictionaries that each run shares, and a tree folder must be set
 * before an analysed sentence can run. TranslateSentence turns the analyzer's status into a stop
 * flag, through RunTranslation when there is a tree, and then turns that flag into a message or an
 * English text. RunTranslation leaves its outcome in the flag and the node tree, from which the
 * output walk builds the text and the word records.
 */
#include "classic/transfer/driver/translation_engine.h"

#include <sys/stat.h>

#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/common/tree_file_name.h"
#include "classic/transfer/driver/driver_texts.h"
#include "classic/transfer/driver/output_walk.h"
#include "classic/transfer/machine/rule_code_check.h"

namespace classic {

namespace {

constexpr std::size_t kFixedPhraseMessage = 400;
// The cut lies below the limit that triggers it: a phrase of 398 bytes passes whole, one of 399 is
// shortened to 348.
constexpr std::size_t kFixedPhraseCut = 350;

}  // namespace

// The callbacks and the machine keep pointers into this object, so it must stay at one address.
// The alternatives callback reads the marks when it is called, so a later LoadSettings takes
// effect without setting it again.
TranslationEngine::TranslationEngine(const EngineProfile& profile, DriverHost& host)
    : profile_(profile), host_(host) {
  machine_.SetPhaseDictionaries(&dictionaries_);
  diagnostics_.onFatal = [this] {
    Box(host_.ClipMode() ? "翻訳中にエラーが発生しました。\n文書等を保存した後終了してください。"
                         : "翻訳中にエラーが発生しました。\n終了してください。");
    host_.StopAfterFatalError();
  };
  trees_.expandTechnicalAlternatives = [this](std::string_view value) {
    return ExpandTechnicalAlternatives(value, marks_[0], marks_[1], [this](const std::string& text) {
      host_.MessageBox(text, BoxText(kTranslatorCaption));
    });
  };
  LoadSettings();
}

void TranslationEngine::Box(std::string_view utf8) {
  host_.MessageBox(BoxText(utf8), BoxText(kTranslatorCaption));
}

void TranslationEngine::LoadSettings() {
  settings_ = LoadTranslationSettings(profile_);
  // The machine has its own copy of the time limit; without this assignment a newly loaded limit
  // would not reach it.
  machine_.transTime = static_cast<std::uint32_t>(settings_.transTime);
  marks_[0] = DictionaryMark(profile_.Get("OPTDIC", "opt1", ""));
  marks_[1] = DictionaryMark(profile_.Get("OPTDIC", "opt2", ""));
}

// Tries the profile's folder and, after a failed load, whatever folder the profile names by then.
// If /a fails and the profile now says /b, /b/ is tried; if it still says /a, the engine gives up.
// Both paths get their final slash before they are compared, so /a and /a/ count as the same.
bool TranslationEngine::InitEngine() {
  std::string dir = profile_.Get("DICP", "dir", "-");
  initError_.clear();
  for (;;) {
    if (dir == "-") {
      Box("辞書が見つかりません。");
      // After a failed load the profile may have turned to "-"; the load's own reason is then
      // kept, as it says more.
      if (initError_.empty()) initError_ = "no dictionary folder is set (DICP dir)";
      return false;
    }
    if (dir.back() != '/') dir += '/';
    directory_ = dir;
    // A failed load can leave the fatal stop set, which would otherwise carry over into the next
    // try.
    diagnostics_.stopFlag = kRunning;
    if (LoadRomDictionaries(dir)) return CheckGrammarSettings();
    // The user may have pointed the profile at another folder meanwhile; the same folder again
    // would fail the same way for ever, so the engine gives up with the message shown.
    std::string again = profile_.Get("DICP", "dir", "-");
    if (again != "-" && again.back() != '/') again += '/';
    if (again == dir) return false;
    dir = again;
  }
}

// Loads in a fixed order and stops at the first failure, with the reason in initError_.
// Alternatives without streams are the one lack that still counts as success.
bool TranslationEngine::LoadRomDictionaries(const std::string& directory) {
  std::string why;
  if (!LoadFullwordDictionary(directory, symbols_, known_, why)) {
    initError_ = "the symbol table cannot be loaded: " + why;
    host_.MessageBox(why, BoxText(kTranslatorCaption));
    Box("辞書ファイルがありません。#1");
    return false;
  }
  bool grammar = LoadGrammarRom(directory, image_, why);
  // The image is checked only when it loaded, so the loader's own reason is not overwritten. A
  // failed check counts as a failed load, which keeps the machine from running such an image.
  if (const auto cut = grammar ? CheckRuleImage(image_) : std::nullopt) {
    why = *cut;
    grammar = false;
  }
  if (!grammar) {
    initError_ = "the compiled grammar cannot be loaded: " + why;
    diagnostics_.Trace(why + "\n");
    TranslationFatalError();
    return false;
  }
  if (!dictionaries_.Load(directory, why)) {
    initError_ = why;
    diagnostics_.Trace(why + "\n");
    Box("辞書ファイルがありません。#2");
    TranslationFatalError();
    return false;
  }
  switch (alternatives_.Load(directory)) {
    case AlternativesDictionary::LoadResult::kLoaded:
      break;
    case AlternativesDictionary::LoadResult::kNoStreams:
      // Translation works on without alternatives.
      Box("辞書が見つかりません。");
      break;
    case AlternativesDictionary::LoadResult::kNoBlockIndex:
      initError_ = "Ol_indm.rom cannot be read in " + directory;
      diagnostics_.Trace("Ol_indm.rom cannot be read.\n");
      TranslationFatalError();
      return false;
  }
  return true;
}

// Returns null when the file cannot be examined or read. The pointer leads to the cached text,
// whose content is replaced when a later call finds the file changed.
const std::string* TranslationEngine::GrammarSettingsText(bool* changed) {
  if (changed) *changed = false;
  const std::string path = directory_ + "GRC.INI";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return nullptr;
  const FileStamp stamp{static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                        static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ino)};
  // The initial stamp has size -1, which no real file has, so the first call reads the file.
  if (stamp == grcStamp_) return &grcText_;
  auto text = TreeCharStream::ReadFile(path);
  if (!text) return nullptr;
  grcText_ = std::move(*text);
  // The stamp is stored only after a successful read, so a failed one is tried again. It was taken
  // before the read, so a file rewritten in between differs from it at the next call.
  grcStamp_ = stamp;
  if (changed) *changed = true;
  return &grcText_;
}

// Every sentence reads GRC.INI; one that cannot be read, stops the reading with an error or
// declares no E_LEX (from which the English is built) would make each of them fail, so the
// engine does not start on it.
bool TranslationEngine::CheckGrammarSettings() {
  const std::string* grc = GrammarSettingsText();
  if (!grc) {
    initError_ = "GRC.INI cannot be read in " + directory_;
    Box("辞書ファイルがありません。");
    return false;
  }
  // Emptied so that the last error reported below belongs to this reading.
  diagnostics_.errors.clear();
  TreeCharStream stream(*grc, diagnostics_);
  const bool read = grc_.ReadGrcSections(stream) == 1 && diagnostics_.stopFlag != kAborted;
  const std::uint16_t english = symbols_.LookupSymbol("E_LEX");
  const bool declared = english != kNoSymbol && properties_.CurrentAttribute(english) != kNoAttribute;
  // Both answers are taken before the trial's nodes and properties are reset. The text stays
  // cached, so the first sentence can replay this reading if the file is unchanged.
  nodes_.Reset();
  properties_.Reset();
  if (!read) {
    const int error = diagnostics_.errors.empty() ? 0 : diagnostics_.errors.back();
    initError_ = "GRC.INI in " + directory_ + " stops at line " + std::to_string(diagnostics_.lineCounter) +
                 ": rule error " + std::to_string(error);
  } else if (!declared) {
    initError_ = "GRC.INI in " + directory_ + " declares no E_LEX property: it is no grammar settings file";
    Box("辞書ファイルがありません。");
  }
  diagnostics_.stopFlag = kRunning;
  return read && declared;
}

// Empty objects are assigned in place, so the machine's pointer to the phase dictionaries stays
// valid. The symbols and the grammar image are kept.
void TranslationEngine::FreeEngine() {
  alternatives_ = AlternativesDictionary();
  dictionaries_ = PhaseDictionaries();
}

void TranslationEngine::TranslationFatalError() { diagnostics_.FatalTranslationError(); }

const char* TranslationEngine::TopRule(std::uint8_t mode) {
  switch (mode) {
    case kNormalRun:
      return "SG_JE_TRANSLATION";
    case kFirstFallback:
      return "SG_JE_TRANSLATION_ERROR_ANA_1";
    case kWordTranslation:
      return "SG_JE_TRANSLATION_ERROR_ANA_2";
    default:
      return "SG_JE_TRANSLATION_ERROR_TRA";
  }
}

// True means that the file was read, not that its tree was good; the caller checks the stop flag
// for that. The text is read before the old tree is deleted, so an unreadable file leaves that
// tree standing.
bool TranslationEngine::ReadTreeFile(const std::string& path) {
  const auto text = TreeCharStream::ReadFile(path);
  if (!text) return false;
  if (nodes_.root != kNoNode) nodes_.DeleteSubtree(nodes_.root);
  nodes_.root = kNoNode;
  TreeCharStream stream(*text, diagnostics_);
  nodes_.root = trees_.ReadTree(stream);
  return true;
}

// Makes one run under the current runMode. The settings come before the tree because they declare
// the properties the tree uses.
void TranslationEngine::RunTranslation(std::uint32_t startTime) {
  std::string box;
  if (!ReloadFullwordIfFull(directory_, symbols_, known_, box)) {
    host_.MessageBox(box, BoxText(kTranslatorCaption));
    TranslationFatalError();
    return;
  }
  machine_.ResetForSentence(startTime);
  diagnostics_.Trace("System parameter initializing...\n");
  bool changed = false;
  const std::string* grc = GrammarSettingsText(&changed);
  if (!grc) {
    Box("辞書ファイルがありません。");
    host_.EndProgram(SjisText("辞書ファイルがありません。"));
    diagnostics_.stopFlag = kAborted;
    return;
  }
  // The file is read anew when it changed; otherwise the definitions of its last reading are
  // made again, which is what reading the same text would do.
  if (changed || !grc_.ReplayLastReading()) {
    TreeCharStream grcStream(*grc, diagnostics_);
    if (grc_.ReadGrcSections(grcStream) != 1 || diagnostics_.stopFlag == kAborted) return;
  }
  if (treeFolder_.empty() || !ReadTreeFile(treeFolder_ + kTreeFileName)) {
    diagnostics_.Trace("The tree file " + treeFolder_ + kTreeFileName + " cannot be read.\n");
    TranslationFatalError();
    return;
  }
  if (diagnostics_.stopFlag == kAborted) return;
  diagnostics_.Trace("End.\n");
  lastEndCode_ = machine_.RunRuleByName(TopRule(runMode));
  // The end code is only traced: a failed rule (255) does not stop the sentence by itself, as the
  // caller judges by the stop flag.
  switch (lastEndCode_) {
    case 0:
      diagnostics_.Trace(BoxText("ルールが見つかりません。\n"));
      break;
    case 252:
      diagnostics_.Trace(BoxText("ルール無効\n"));
      break;
    case 254:
      diagnostics_.Trace(BoxText("ルール成功\n"));
      break;
    case 255:
      diagnostics_.Trace(BoxText("ルール失敗\n"));
      break;
    default:
      diagnostics_.Trace(BoxText("ルール戻り値異常 (" + std::to_string(lastEndCode_) + ").\n"));
      break;
  }
  diagnostics_.Trace(BoxText("--- 翻訳結果 ---\n"));
}

TranslationEngine::Translation TranslationEngine::Message(std::uint8_t flag, std::string_view utf8) {
  // Without an English text there must be no word records, or a client would get positions in a
  // text it never received.
  records_.clear();
  return {flag, SjisText(utf8)};
}

TranslationEngine::Translation TranslationEngine::TranslateSentence(int status,
                                                                    std::string_view fixedPhrase) {
  const std::uint32_t start = host_.NowMilliseconds();
  lastEndCode_ = 0;
  switch (status) {
    case kTreeWritten:
      diagnostics_.stopFlag = kRunning;
      RunTranslation(start);
      // The low bit marks the stops a fallback may overcome, such as time over; an interrupt, with
      // flag 2, is not retried. Only a normal run falls back, so a sentence gets at most two runs.
      if ((diagnostics_.stopFlag & 1) && runMode == kNormalRun) {
        diagnostics_.stopFlag = kRunning;
        // Read before the second run resets the machine. Stage 2 selects the second fallback,
        // stage 5 the last.
        const std::uint8_t stage = machine_.StageCounter();
        if (stage != 0) {
          // A grammar that marks more stages than there are fallbacks gets the last one.
          runMode = stage > kLastFallback ? static_cast<std::uint8_t>(kLastFallback) : stage;
          // The fallback gets a new start time; with the old one its time would already be used
          // up.
          RunTranslation(host_.NowMilliseconds());
        } else {
          // Stage 0 names no fallback, so even a time-over is reported as untranslatable here.
          diagnostics_.stopFlag = kInternalLimit;
        }
        runMode = kNormalRun;
      }
      break;
    case kAnalysisInterrupted:
      diagnostics_.stopFlag = kAborted;
      break;
    // No rule runs and the stop flag is left as it was, so an earlier interrupt still yields the
    // interrupted message.
    case kFixedPhrase:
      break;
    case kAnalyzerOutOfMemory:
      Box("形態素解析のためのメモリーが足りません。処理を終了してください。");
      diagnostics_.stopFlag = kInternalLimit;
      break;
    default:
      Box("形態素解析中にエラーが発生しました。処理を終了してください。");
      diagnostics_.stopFlag = kInternalLimit;
      break;
  }

  records_.clear();
  switch (diagnostics_.stopFlag) {
    case kRunning:
      break;
    case kTimeOver:
      return Message(2, "--- 翻訳設定時間オーバー ---");
    case kAborted:
      return Message(1, "--- 翻訳中断 ---");
    default:
      return Message(2, "--- 翻訳不可能 ---");
  }
  if (status == kFixedPhrase) {
    std::string_view english = fixedPhrase;
    // The analyzer's message, its two leading bytes included, is held to 400 bytes.
    if (english.size() + 2 > kFixedPhraseMessage) english = english.substr(0, kFixedPhraseCut - 2);
    // The mark is added after the cut and does not count towards it. No word records go with a
    // fixed phrase.
    Translation t{2, settings_.markFixedPhrases ? SjisText("<定>") : std::string()};
    t.text += english;
    if (t.text.size() > OutputWalk::kResultLimit) return Message(2, "--- 英文制限文字数オーバー ---");
    return t;
  }
  Translation t;
  OutputWalk walk(nodes_, properties_, symbols_,
                  [this](const std::string& text) { host_.MessageBox(text, BoxText(kTranslatorCaption)); });
  walk.OutputTranslation(nodes_.root, settings_.markUserWords, t.text, records_);
  if (t.text.size() > OutputWalk::kResultLimit) return Message(2, "--- 英文制限文字数オーバー ---");
  if (t.text.empty() || t.text[0] == OutputWalk::kOverLongWord) return Message(2, "--- 翻訳不可能 ---");
  // The walk leaves in each record the offset where its word ends; the word services need lengths.
  // Ends of 3, 8 and 12 become lengths 3, 5 and 4.
  int previous = 0;
  for (OutputWord& w : records_) {
    const int end = w.length;
    w.length = end - previous;
    previous = end;
  }
  return t;
}

bool TranslationEngine::ContinueWithNextSentence() {
  // The interrupt stays set, and the caller must end the run on false, since translating another
  // analysed sentence would overwrite it.
  if (diagnostics_.stopFlag == kAborted) return false;
  diagnostics_.stopFlag = kRunning;
  return true;
}

}  // namespace classic
