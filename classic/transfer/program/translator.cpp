/*
 * Runs the translator's conversation with its clipboard, its files, a clip client and the analyzer
 * as a state machine over state_. A clipboard or file text goes through TranslateClipboard and
 * Split into run_, which has each sentence analysed through SendToAnalyzer; the analyzer's answer
 * returns in OnText, which posts the step that translates it. EndRun puts the English on the
 * clipboard, and in file mode FinishFile also writes it to disk and moves on to the next file.
 * Steps are posted as commands instead of called directly, so state_, busy_, fileMode_ and saved_
 * must be right before each post. Clip requests enter through ClipRequest and skip the clipboard
 * steps.
 */
#include "classic/transfer/program/translator.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "classic/common/conversation_message.h"
#include "classic/common/engine_profile.h"
#include "classic/common/kanji_code.h"
#include "classic/transfer/driver/driver_texts.h"
#include "classic/transfer/program/translator_command_line.h"
#include "platform/text/cp932.h"

namespace classic {

namespace {

// Box types and answers, as the window's message boxes take them.
constexpr std::uint32_t kOk = 0x0, kOkCancel = 0x1, kRetryCancel = 0x5, kExclamation = 0x30, kQuestion = 0x20;
constexpr int kIdOk = 1, kIdRetry = 4;
// A passing mark in engine_.runMode: the clipboard-changed command sets it, and TranslateClipboard
// replaces it with the real mode before the run starts.
constexpr std::uint8_t kMarkerRunMode = 10;

constexpr char kNoData[] = "クリップボードにデータがありません。";
constexpr char kConfirmFiles[] =
    "指定されたファイルを翻訳します。\n翻訳結果は ETX ファイルに書き込まれます。\n\n--- 注意 ---\n"
    "・クリップボードの内容は消去されます。\n・すでに ETX ファイルが存在する時には上書きされます。";

// Box texts are handed to the host in UTF-8, while sentences, English and clipboard texts are kept
// in Shift-JIS, so engine texts need this before they are shown in a box.
std::string Utf8(std::string_view sjis) { return platform::text::Cp932ToUtf8(sjis); }

// True only for well-formed UTF-8 with at least one multibyte character. Plain ASCII gives false,
// which does no harm, since its bytes are the same in both codes and need no conversion.
bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  bool wide = false;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xE3 shifted right by 4 is 14, so 2 more. A stray
    // continuation byte such as 0x81 matches no pattern and gives -1.
    int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A character cut off at the end fails: with 2 bytes left from i = 0 and more = 2, 0 + 2 >= 2
    // holds. For ASCII the bound is one higher, so the last byte of the text still passes.
    if (more < 0 || i + more >= s.size() + (more ? 0 : 1)) return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    wide = wide || more > 0;
    i += more + 1;
  }
  return wide;
}

// Replaces the first %s only and copies the name in literally, so a percent sign in a file name
// has no effect.
std::string Format(const char* utf8, const std::string& name) {
  std::string text(utf8);
  const auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

// The engine, the run and the word service all get this object to call back into, and the last two
// work on the same engine_, so its run mode and settings are common to them.
Translator::Translator(EngineProfile& profile, TranslatorHost& host, bool clipMode)
    : profile_(profile),
      host_(host),
      clip_(clipMode),
      engine_(profile, *this),
      run_(engine_, profile, *this, *this),
      words_(engine_, profile, *this) {}

std::string Translator::IdleTitle() const {
  return SjisText(state_ == TranslatorState::kWaiting ? "和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳待ち"
                                                      : "和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳)");
}

// Clip mode waits from the start and leaves the title and the automatic check alone. Otherwise the
// stored CAUTOTRANS setting chooses between waiting and idle, with a missing entry counting as ON.
void Translator::Start() {
  if (clip_) {
    state_ = TranslatorState::kWaiting;
  } else {
    const bool on = profile_.Get("COND", "CAUTOTRANS", "ON") == "ON";
    state_ = on ? TranslatorState::kWaiting : TranslatorState::kIdle;
    host_.CheckAutomatic(on);
    host_.SetTitle(IdleTitle());
  }
  // SetIdleUi enables the copy buttons and the edit popup too, so the three calls that turn them
  // off have to follow it.
  SetIdleUi();
  host_.EnableItem(kCopyJapaneseButton, false);
  host_.EnableItem(kCopyEnglishButton, false);
  host_.EnablePopup(kEditPopup, false);
}

// Asks before taking the list, and returns false with nothing changed when it is empty or the user
// declines. NextFile ignores its step unless fileMode_ is set, so the fields are filled before the
// post. saved_ is the state EndFileList goes back to.
bool Translator::OfferFiles(std::vector<std::string> files) {
  if (files.empty()) return false;
  if (host_.Box(kConfirmFiles, kOkCancel | kQuestion) != kIdOk) return false;
  files_ = std::move(files);
  fileIndex_ = 0;
  fileMode_ = true;
  saved_ = state_;
  host_.PostCommand(kNextFileStep);
  return true;
}

void Translator::OnCommand(int id, std::intptr_t lParam) {
  const bool running = state_ == TranslatorState::kAnalysing || state_ == TranslatorState::kTransferring;
  switch (id) {
    case kClipboardChangedCommand:
      if (clip_) return;
      // Marks a start that did not come from a translate button or menu item, so that
      // TranslateClipboard leaves the focus where it is.
      engine_.runMode = kMarkerRunMode;
      host_.PostCommand(kTranslateCommand);
      return;
    case kTranslateCommand:
    case kTranslateButton:
    case kWordTranslationCommand:
    case kWordButton:
      TranslateClipboard(id);
      return;
    case kSplitStep:
      Split();
      return;
    case kNextSentenceStep:
      // The answer kept when it came: a later message cannot change it.
      if (state_ == TranslatorState::kTransferring) run_.TranslateNextSentence(answer_);
      return;
    case kNextFileStep:
      NextFile();
      return;
    case kKeyPressedCommand: {
      // A stored key of 0 turns the key off. Otherwise it must match exactly, with no run, file
      // list or held state in the way and activation_ at 0.
      const long key = profile_.GetNumber("HONYAKU", "KEY", "0");
      if (key != 0 && lParam == key && activation_ == 0 && !running && state_ != TranslatorState::kHeld &&
          !fileMode_ && !busy_) {
        // Set before the command is posted, so a second key press is ignored until the run ends or
        // turns out to have no text.
        busy_ = true;
        OnCommand(kClipboardChangedCommand);
      }
      return;
    }
    case kInterruptCommand:
    case kInterruptButton:
      // The flag outlives the engine's own stop: SendToAnalyzer reads it before the next sentence,
      // and FinishFile before the next file.
      interrupted_ = true;
      engine_.Interrupt();
      // A long analysis is stopped too.
      if (state_ == TranslatorState::kAnalysing)
        host_.PostToAnalyzer(std::string(1, static_cast<char>(AnalyzerCommand::kInterrupt)));
      return;
    case kAutomaticCommand:
      ToggleAutomatic(std::nullopt);
      return;
    case kCopyJapaneseCommand:
    case kCopyJapaneseButton:
      Copy(run_.SentenceList());
      return;
    case kCopyEnglishCommand:
    case kCopyEnglishButton:
      Copy(run_.EnglishText());
      return;
    case kClearClipboardCommand:
      if (!host_.ClearClipboard()) host_.Box("クリップボードが開けません。", kOk | kExclamation);
      return;
    case kExitCommand:
      host_.DestroyWindow();
      return;
    case kReadingSettingsCommand:
    case kTranslationSettingsCommand:
    case kTranslationKeyCommand:
      if (!running) host_.OpenSettingsDialog(id);
      return;
    case kUserWordsCommand:
    case kFixedPhrasesCommand:
    case kTechnicalTermsCommand: {
      // The second byte tells the analyzer which editor to open: 1 for user words, 2 for fixed
      // phrases, 3 for technical terms.
      const char n = id == kUserWordsCommand ? '\x01' : id == kFixedPhrasesCommand ? '\x02' : '\x03';
      host_.PostToAnalyzer(std::string{static_cast<char>(AnalyzerCommand::kOpenEditor), n});
      return;
    }
    case kHelpFinderCommand:
      host_.Help(0xB, 0);  // the finder
      return;
    case kHelpIndexCommand:
      host_.Help(0x105, 0);  // the partial-key search
      return;
    case kHelpOnHelpCommand:
      host_.Help(0x4, 0);
      return;
    default:
      return;
  }
}

void Translator::OnAutomaticCheck(bool checked) { ToggleAutomatic(checked); }

// The check box passes the value it wants, the menu passes nothing and flips the current one. Only
// idle and waiting can be exchanged; in another state the user gets a box and state_ stays.
void Translator::ToggleAutomatic(std::optional<bool> on) {
  if (on) {
    if (state_ != TranslatorState::kIdle && state_ != TranslatorState::kWaiting) {
      host_.CheckAutomatic(state_ == TranslatorState::kWaiting);
      host_.Box("変更できません。", kOk | kExclamation);
      return;
    }
    state_ = *on ? TranslatorState::kWaiting : TranslatorState::kIdle;
  } else if (state_ == TranslatorState::kIdle) {
    state_ = TranslatorState::kWaiting;
  } else if (state_ == TranslatorState::kWaiting) {
    state_ = TranslatorState::kIdle;
  } else {
    host_.Box("変更できません。", kOk | kExclamation);
    return;
  }
  host_.CheckAutomatic(state_ == TranslatorState::kWaiting);
  host_.SetTitle(IdleTitle());
}

// Takes the text and prepares the window, then leaves the work to the posted split step. In file
// mode the text comes from fileText_, so whatever happens to the clipboard meanwhile cannot change
// what is translated.
void Translator::TranslateClipboard(int id) {
  if (clip_) return;
  // Re-entered while a run goes on (the rules pump messages): nothing starts twice.
  if (state_ == TranslatorState::kAnalysing || state_ == TranslatorState::kTransferring) {
    busy_ = false;
    return;
  }
  std::optional<std::string> text;
  if (fileMode_) {
    text = fileText_;
  } else {
    text = host_.ClipboardText();
  }
  if (!text) {
    host_.Box(kNoData, kOk | kExclamation);
    // Without this the key would stay blocked after a press with an empty clipboard.
    busy_ = false;
    engine_.runMode = kNormalRun;
    return;
  }
  source_ = *text;
  SetBusyUi();
  // Must come before the next assignment, which overwrites the marker it tests.
  if (engine_.runMode != kMarkerRunMode) host_.Focus(kInterruptButton);
  engine_.runMode = id == kWordTranslationCommand || id == kWordButton ? kWordTranslation : kNormalRun;
  // In file mode OfferFiles has already kept the state to return to.
  if (!fileMode_) saved_ = state_;
  host_.PostCommand(kSplitStep);
}

void Translator::Split() {
  // Checked again because another run may have begun between the post and this step.
  if (state_ == TranslatorState::kAnalysing || state_ == TranslatorState::kTransferring) return;
  host_.WaitCursor(true);
  host_.SetTitle(SjisText("和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - 翻訳中"));
  const std::string fileName = fileMode_ && fileIndex_ < files_.size() ? files_[fileIndex_] : std::string();
  // Cleared for each run, so an interrupt applies to the run or file list it was given in and not
  // to a later one.
  interrupted_ = false;
  const bool started = run_.Start(source_, fileMode_ ? platform::text::Utf8ToCp932(fileName) : std::string());
  host_.WaitCursor(false);
  if (!started) {
    busy_ = false;
    if (fileMode_) {
      // An empty file still gets its (empty) translation, and the list goes on.
      FinishFile();
      return;
    }
    host_.Box(kNoData, kOk | kExclamation);
    // Nothing was started, so the state from before the command comes back and the controls are
    // released.
    state_ = saved_;
    host_.SetTitle(IdleTitle());
    SetIdleUi();
    return;
  }
  busy_ = true;
}

// Sends one sentence with the analyze command as its first byte, and state_ is set first because
// OnText drops an answer that arrives in any other state. A failed post means that the analyzer is
// gone.
void Translator::SendToAnalyzer(const std::string& sjis) {
  // An interrupt ends the run after the sentence in hand, also when it came while that sentence
  // was with the analyzer (the transfer starts with a cleared stop flag).
  if (interrupted_ && !clip_) {
    state_ = TranslatorState::kTransferring;
    EndRun();
    return;
  }
  state_ = TranslatorState::kAnalysing;
  std::string text(1, static_cast<char>(AnalyzerCommand::kAnalyze));
  text += sjis;
  if (!host_.PostToAnalyzer(text)) AnalyzerLost();
}

// Going back to waiting is what lets ClipRequest accept the next request.
void Translator::PostToClipClient(const std::string& text) {
  if (clip_) host_.PostToClient(text);
  state_ = TranslatorState::kWaiting;
}

// Closes a run, complete or interrupted, with whatever English it has so far. The order matters:
// the held state is noted and the clipboard written before state_ is replaced.
void Translator::EndRun() {
  host_.ShowSentence(run_.SentenceList());
  // Held here means that StopAfterFatalError stepped in during the run. The state is then kept and
  // the window stays locked, and in file mode no ETX file is written.
  const bool held = state_ == TranslatorState::kHeld;
  WriteOwnClipboard(run_.EnglishText());
  busy_ = false;
  state_ = held ? TranslatorState::kHeld : clip_ ? TranslatorState::kWaiting : saved_;
  if (held) {
    host_.SetTitle(SjisText("和英翻訳 (ｸﾘｯﾌﾟﾎﾞｰﾄﾞ翻訳) - MEMORY ERROR"));
    LockUi();
    return;
  }
  if (fileMode_) {
    FinishFile();
    return;
  }
  if (profile_.GetNumber("HONYAKU", "BZ_FLAG", "1") == 1) host_.Beep();
  SetIdleUi();
  // After SetIdleUi, which has just enabled these items. The text was translated already, so they
  // stay off until new clipboard text or a copy command turns them on.
  DisableTranslateItems();
  if (activation_ != 0 || profile_.GetNumber("HONYAKU", "PP_FLAG", "0") == 1) host_.BringToFront();
  host_.SetTitle(IdleTitle());
}

// Loads the file at fileIndex_ and starts it like a clipboard text. On a file that cannot be
// opened, Retry posts the same step with the index unchanged, while Cancel drops the rest of the
// list.
void Translator::NextFile() {
  if (!fileMode_ || fileIndex_ >= files_.size()) return;
  const std::string& name = files_[fileIndex_];
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    if (host_.Box(Format("指定されたファイル %s が見つかりません。", name), kRetryCancel | kExclamation) ==
        kIdRetry) {
      host_.PostCommand(kNextFileStep);
      return;
    }
    EndFileList();
    SetIdleUi();
    DisableTranslateItems();
    host_.SetTitle(IdleTitle());
    return;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Content that does not pass as text is replaced by one blank, so its bytes reach neither the
  // clipboard nor the run, and the list can still go on.
  if (!LooksLikeText(bytes)) bytes = " ";
  // Files here are mostly UTF-8; Shift-JIS files are taken as they are, and each answer is
  // written in the code its file came in.
  fileIsUtf8_ = IsUtf8(bytes);
  fileText_ = fileIsUtf8_ ? platform::text::Utf8ToCp932(bytes) : bytes;
  const TranslatorState before = state_;
  // Held during the write, so that OnClipboardChanged ignores a notice that arrives in the middle
  // of it.
  state_ = TranslatorState::kHeld;
  WriteOwnClipboard(fileText_);
  state_ = before;
  OnCommand(kClipboardChangedCommand);
}

// Writes the answer for the current file and moves the list on. It is reached from EndRun, also
// after an interrupt, and from Split when the file held nothing to translate.
void Translator::FinishFile() {
  const std::string& name = files_[fileIndex_];
  const std::string english = fileIsUtf8_ ? Utf8(run_.EnglishText()) : run_.EnglishText();
  const std::string target = EtxNameOf(name);
  // Written beside the file and renamed into place: a failed write keeps an older answer whole.
  const std::string temporary = target + ".part";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      host_.Box("ファイルの書き込みができません。", kOk | kExclamation);
    } else {
      out.write(english.data(), static_cast<std::streamsize>(english.size()));
      // Closed before the test, because buffered bytes may fail to reach the disk only at this
      // point. The rename happens only after a good close.
      out.close();
      written = static_cast<bool>(out) && std::rename(temporary.c_str(), target.c_str()) == 0;
      if (!written) host_.Box("ファイルが完全に書き込みできませんでした。", kOk | kExclamation);
    }
  }
  if (!written) std::remove(temporary.c_str());
  // Moves on even when the write failed, so one bad target does not stop the list. An interrupt
  // does: with three files, interrupting the second makes the index 2, which is below 3, yet the
  // list ends.
  ++fileIndex_;
  if (fileIndex_ < files_.size() && !interrupted_) {
    // The stop flag is put back to running so that the next file does not begin stopped.
    engine_.Diagnostics().stopFlag = kRunning;
    host_.PostCommand(kNextFileStep);
    return;
  }
  EndFileList();
  if (profile_.GetNumber("HONYAKU", "BZ_FLAG", "1") == 1) host_.Beep();
  SetIdleUi();
  DisableTranslateItems();
  host_.SetTitle(IdleTitle());
}

// Leaves file mode and restores the state OfferFiles saved. It empties files_, so references to
// its names end here.
void Translator::EndFileList() {
  files_.clear();
  fileIndex_ = 0;
  fileText_.clear();
  fileMode_ = false;
  state_ = saved_;
}

// Drops are ignored during a run, a held state or a file list. Names over 255 bytes are skipped
// without a word and ETX files with a box; if none remain, OfferFiles returns without asking.
void Translator::OnDropFiles(const std::vector<std::string>& names) {
  if (state_ == TranslatorState::kAnalysing || state_ == TranslatorState::kTransferring ||
      state_ == TranslatorState::kHeld || fileMode_ || busy_)
    return;
  std::vector<std::string> files;
  for (const std::string& n : names) {
    if (n.size() > 255) continue;
    if (IsEtxName(n)) {
      host_.Box(Format("ファイル %s は翻訳できません。", n), kOk | kExclamation);
      continue;
    }
    files.push_back(n);
  }
  OfferFiles(std::move(files));
}

void Translator::WriteOwnClipboard(const std::string& sjis) {
  // Recorded before the write, since the change notice may arrive while the write is still going
  // on and is recognised by comparing the text.
  ownClipboard_ = sjis;
  ownClipboardSet_ = true;
  if (!host_.SetClipboardText(sjis)) host_.Box("クリップボードが開けません。", kOk | kExclamation);
}

// Puts the list or the English on the clipboard without starting a run, even when automatic
// translation is on. The translate items are enabled because the clipboard now holds a text the
// user may want translated.
void Translator::Copy(const std::string& sjis) {
  const TranslatorState before = state_;
  state_ = TranslatorState::kHeld;
  WriteOwnClipboard(sjis);
  state_ = before;
  host_.EnableItem(kTranslateButton, true);
  host_.EnableItem(kWordButton, true);
  host_.EnableItem(kTranslateCommand, true);
  host_.EnableItem(kWordTranslationCommand, true);
}

// While waiting, new text starts a run at once; while idle it only enables the translate items.
// During a run it starts nothing.
void Translator::OnClipboardChanged() {
  if (state_ == TranslatorState::kHeld || clip_ || fileMode_) return;
  const auto text = host_.ClipboardText();
  if (!text) return;
  // The notice of our own write comes after the write: it starts nothing.
  if (ownClipboardSet_ && *text == ownClipboard_) return;
  // Other text has replaced ours, so the comparison ends. After our A, a notice of A is ignored;
  // once B has been copied, a later copy of A counts as new.
  ownClipboardSet_ = false;
  if (state_ == TranslatorState::kWaiting) {
    OnCommand(kClipboardChangedCommand);
  } else if (state_ == TranslatorState::kIdle) {
    host_.EnableItem(kTranslateButton, true);
    host_.EnableItem(kWordButton, true);
    host_.EnableItem(kTranslateCommand, true);
    host_.EnableItem(kWordTranslationCommand, true);
  }
}

// Handles messages from the analyzer and from clients; the first byte is the command.
void Translator::OnText(const std::string& text) {
  if (text.empty()) return;
  switch (static_cast<TranslatorCommand>(static_cast<std::uint8_t>(text[0]))) {
    case TranslatorCommand::kAnalysisDone:
      // An answer that comes when no sentence is with the analyzer is late or repeated, and is
      // dropped.
      if (state_ != TranslatorState::kAnalysing) return;
      answer_ = text;
      state_ = TranslatorState::kTransferring;
      host_.PostCommand(kNextSentenceStep);
      return;
    case TranslatorCommand::kEnd:
      host_.DestroyWindow();
      return;
    case TranslatorCommand::kJoinClipboard:
      if (!clip_) return;
      // Leaving first: a second join would make the window its own next viewer.
      host_.RejoinClipboard();
      state_ = TranslatorState::kWaiting;
      return;
    case TranslatorCommand::kTranslateText:
      ClipRequest(text, false);
      return;
    case TranslatorCommand::kTranslateWord:
      ClipRequest(text.substr(1), true);
      return;
    case TranslatorCommand::kReadSettings:
      if (clip_) engine_.LoadSettings();
      return;
    case TranslatorCommand::kAlternative:
    case TranslatorCommand::kLengthChange:
    case TranslatorCommand::kWordPositions:
    case TranslatorCommand::kLookup:
      if (!clip_) return;
      // Serve may have no answer, and then nothing is sent to the client.
      if (auto answer = words_.Serve(text)) host_.PostToClient(*answer);
      return;
    case TranslatorCommand::kInterrupt:
      interrupted_ = true;
      engine_.Interrupt();
      return;
    case TranslatorCommand::kTechnicalChanged:
      engine_.LoadSettings();
      return;
    case TranslatorCommand::kAnalyzerFailed:
      // From here on the analyzer's end is expected: AnalyzerLost stays silent and Shutdown sends
      // no close message.
      analyzerClosing_ = true;
      LockUi();
      return;
    case TranslatorCommand::kActive:
      activation_ = 1;
      return;
    case TranslatorCommand::kInactive:
      activation_ = 0;
      return;
    default:
      return;
  }
}

// Takes one request at a time: outside clip mode, or while an earlier request is in work, the
// request is dropped without a reply.
void Translator::ClipRequest(const std::string& text, bool word) {
  if (!clip_ || state_ != TranslatorState::kWaiting) return;
  // A text the analyzer's conversation cannot carry is answered, not sent (and the translator
  // goes on).
  if (text.size() + 1 >= kMessageTextLimit) {
    const std::string reply = ClipAnswerText(std::uint8_t{2}, SjisText("--- 翻訳不可能 ---"));
    profile_.Set("COND", "TJE", reply);
    host_.PostToClient(reply);
    return;
  }
  source_ = text;
  engine_.runMode = word ? kWordTranslation : kNormalRun;
  interrupted_ = false;
  run_.StartClipSentence(source_);
}

// Returns false and keeps the window during a run. Held, idle and waiting states may close.
bool Translator::OnClose() {
  if (state_ == TranslatorState::kAnalysing || state_ == TranslatorState::kTransferring) {
    host_.Box("翻訳中は終了できません。", kOk | kExclamation);
    return false;
  }
  host_.DestroyWindow();
  return true;
}

bool Translator::MayCloseFromSystemMenu() const {
  return state_ != TranslatorState::kAnalysing && state_ != TranslatorState::kTransferring;
}

void Translator::OnMinimised(bool minimised) {
  const char code =
      static_cast<char>(minimised ? AnalyzerCommand::kHideEditors : AnalyzerCommand::kShowEditors);
  if (!analyzerClosing_) host_.PostToAnalyzer(std::string(1, code));
}

// Gives the help topic of a menu item: a positive number is a topic, 0 asks for the help on help,
// and -1 means there is none and OnMenuHelp does nothing.
int Translator::MenuTopic(int id) {
  switch (id) {
    case kTranslateCommand:
      return 640;
    case kAutomaticCommand:
      return 670;
    case kExitCommand:
      return 500;
    case kCopyJapaneseCommand:
      return 610;
    case kCopyEnglishCommand:
      return 620;
    case kWordTranslationCommand:
      return 650;
    case kReadingSettingsCommand:
      return 510;
    case kInterruptCommand:
      return 320;
    case kTranslationSettingsCommand:
      return 340;
    case kUserWordsCommand:
      return 400;
    case kFixedPhrasesCommand:
      return 454;
    case kTechnicalTermsCommand:
      return 468;
    case kTranslationKeyCommand:
      return 680;
    case kHelpFinderCommand:
    case kHelpIndexCommand:
    case kHelpOnHelpCommand:
      return 0;
    default:
      return -1;
  }
}

void Translator::OnMenuHelp() {
  const int topic = MenuTopic(lastMenuItem_);
  if (topic == 0) host_.Help(0x4, 0);
  if (topic > 0) host_.Help(0x1, static_cast<std::uintptr_t>(topic));
}

void Translator::MessageBox(const std::string& text, const std::string& title) {
  // The engine's boxes come in EUC-JP.
  host_.Box(Utf8(EucToSjis(text)), kOk | kExclamation, Utf8(EucToSjis(title)));
}

// Leaves the window open but locked. The held state makes EndRun show the error title and keeps
// clipboard changes from starting anything.
void Translator::StopAfterFatalError() {
  state_ = TranslatorState::kHeld;
  if (clip_) host_.PostToClient(std::string(1, static_cast<char>(ClientCommand::kEnding)));
  // Set before the close message, so that the analyzer's end, or a failed post noticed later, is
  // not reported to the user as a loss.
  analyzerClosing_ = true;
  host_.PostToAnalyzer(std::string(1, static_cast<char>(AnalyzerCommand::kClose)));
  LockUi();
}

void Translator::EndProgram(const std::string& text) {
  (void)text;
  host_.DestroyWindow();
}

// Reached from a failed post and from the notice that the analyzer ended, possibly both for the
// same loss. The flag is set before the box opens, so a second call during it returns at once and
// the user is told once.
void Translator::AnalyzerLost() {
  if (analyzerClosing_ || shutDown_) return;
  analyzerClosing_ = true;
  if (clip_) host_.PostToClient(std::string(1, static_cast<char>(ClientCommand::kEnding)));
  host_.Box("形態素解析モジュールが終了しました。\n和英翻訳を終了します。", kOk | kExclamation);
  busy_ = false;
  // Held also keeps Shutdown from rewriting the stored automatic setting.
  state_ = TranslatorState::kHeld;
  host_.DestroyWindow();
}

void Translator::OnAnalyzerEnded() { AnalyzerLost(); }

// The translator and the analyzer each hold settings of their own, so both have to read them
// again.
void Translator::TranslationSettingsChanged() {
  engine_.LoadSettings();
  if (!analyzerClosing_)
    host_.PostToAnalyzer(std::string(1, static_cast<char>(AnalyzerCommand::kReadSettings)));
}

// Runs once, however often it is called. CAUTOTRANS is saved only from waiting or idle; in another
// state the stored value stays, because state_ no longer tells what the user chose.
void Translator::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (!clip_) {
    if (state_ == TranslatorState::kWaiting || state_ == TranslatorState::kIdle)
      profile_.Set("COND", "CAUTOTRANS", state_ == TranslatorState::kWaiting ? "ON" : "OFF");
  }
  state_ = TranslatorState::kHeld;
  // The analyzer this translator started ends with it, in clip mode too.
  if (!analyzerClosing_) {
    analyzerClosing_ = true;
    host_.PostToAnalyzer(std::string(1, static_cast<char>(AnalyzerCommand::kClose)));
  }
  // Waits even when the close was requested earlier, and frees the engine only after that.
  host_.WaitForAnalyzerEnd();
  engine_.FreeEngine();
}

// Enables the translate items as well, so callers that have just finished a text follow it with
// DisableTranslateItems.
void Translator::SetIdleUi() {
  if (locked_) return;
  for (int id : {kTranslateButton, kWordButton, kCopyJapaneseButton, kCopyEnglishButton, kAutomaticCheck})
    host_.EnableItem(id, true);
  for (int p : {kFilePopup, kEditPopup, kTranslatePopup, kDictionaryPopup, kHelpPopup})
    host_.EnablePopup(p, true);
  for (int id : {kTranslateCommand, kWordTranslationCommand, kAutomaticCommand, kTranslationSettingsCommand,
                 kTranslationKeyCommand})
    host_.EnableItem(id, true);
  host_.EnableItem(kInterruptButton, false);
  host_.EnableItem(kInterruptCommand, false);
}

void Translator::SetBusyUi() {
  if (locked_) return;
  host_.EnableItem(kInterruptButton, true);
  // The translate popup stays enabled although most of its neighbours go off, and the interrupt
  // command is enabled with it, so a run can be stopped.
  host_.EnablePopup(kTranslatePopup, true);
  host_.EnableItem(kInterruptCommand, true);
  for (int id : {kTranslateButton, kWordButton, kCopyJapaneseButton, kCopyEnglishButton, kAutomaticCheck})
    host_.EnableItem(id, false);
  for (int p : {kFilePopup, kEditPopup, kDictionaryPopup}) host_.EnablePopup(p, false);
  for (int id : {kTranslateCommand, kWordTranslationCommand, kAutomaticCommand, kTranslationSettingsCommand,
                 kTranslationKeyCommand})
    host_.EnableItem(id, false);
}

// One way: nothing here clears locked_, and SetIdleUi, SetBusyUi and DisableTranslateItems do
// nothing once it is set. The file popup is left enabled.
void Translator::LockUi() {
  if (locked_) return;
  for (int id : {kTranslateButton, kWordButton, kInterruptButton, kCopyJapaneseButton, kCopyEnglishButton,
                 kAutomaticCheck})
    host_.EnableItem(id, false);
  host_.EnablePopup(kFilePopup, true);
  for (int p : {kEditPopup, kTranslatePopup, kDictionaryPopup, kHelpPopup}) host_.EnablePopup(p, false);
  host_.EnableItem(kReadingSettingsCommand, false);
  host_.EnableItem(kTranslationKeyCommand, false);
  locked_ = true;
}

void Translator::DisableTranslateItems() {
  if (locked_) return;
  host_.EnableItem(kTranslateButton, false);
  host_.EnableItem(kWordButton, false);
  host_.EnableItem(kTranslateCommand, false);
  host_.EnableItem(kWordTranslationCommand, false);
}

}  // namespace classic
