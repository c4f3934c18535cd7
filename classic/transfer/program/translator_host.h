// What the translator's logic needs of its window: the titles and fields, the controls' states,
// boxes, the clipboard, the posts to itself, the analyzer and the clip client, and the end. The
// command ids and states are those of the window's buttons, menus and steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace classic {

// Command ids of the window: buttons, menu items and the steps the window posts to itself.
enum TranslatorCommandId : int {
  kClearClipboardCommand = 100,
  kTranslateCommand = 102,
  kAutomaticCommand = 103,
  kExitCommand = 106,
  kCopyJapaneseCommand = 107,
  kCopyEnglishCommand = 108,
  kWordTranslationCommand = 109,
  kHelpFinderCommand = 110,
  kReadingSettingsCommand = 112,
  kHelpIndexCommand = 113,
  kHelpOnHelpCommand = 114,
  kInterruptCommand = 115,
  kTranslationSettingsCommand = 118,
  kUserWordsCommand = 125,
  kFixedPhrasesCommand = 130,
  kTechnicalTermsCommand = 131,
  kTranslationKeyCommand = 133,
  kTranslateButton = 151,
  kWordButton = 152,
  kInterruptButton = 153,
  kCopyJapaneseButton = 154,
  kCopyEnglishButton = 155,
  kAutomaticCheck = 156,
  kSentenceField = 157,
  kEnglishField = 158,
  kClipboardChangedCommand = 160,
  kFocusNextCommand = 200,
  kFocusPreviousCommand = 201,
  kSendSentenceStep = 10000,
  kNextSentenceStep = 10003,
  kSplitStep = 10004,
  kNextFileStep = 10005,
  kKeyPressedCommand = 10006,
};

// The popups of the menu bar by position.
enum TranslatorPopup : int { kFilePopup = 0, kEditPopup, kTranslatePopup, kDictionaryPopup, kHelpPopup };

enum class TranslatorState : std::uint8_t {
  kIdle = 0,       // automatic translation off
  kWaiting = 1,    // automatic translation on (always in clip mode)
  kAnalysing = 2,  // a sentence is with the analyzer
  kTransferring = 3,
  kHeld = 4,  // writing the clipboard, closing, or stopped after a fatal error
};

class TranslatorHost {
 public:
  virtual ~TranslatorHost() = default;
  virtual void SetTitle(const std::string& sjis) = 0;
  virtual void ShowSentence(const std::string& sjis) = 0;
  virtual void ShowEnglish(const std::string& sjis) = 0;
  // Buttons 151-156 and menu items by command id; popups by position.
  virtual void EnableItem(int id, bool enabled) = 0;
  virtual void EnablePopup(int position, bool enabled) = 0;
  // Check box 156 and the check mark of item 103.
  virtual void CheckAutomatic(bool on) = 0;
  virtual void Focus(int id) = 0;
  // A box under the caption "和英翻訳" (or `caption`); the answer is the button's ID*.
  virtual int Box(std::string_view utf8, std::uint32_t type, std::string_view captionUtf8 = {}) = 0;
  // The clipboard's text (Shift-JIS), nullopt when it holds none.
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual bool SetClipboardText(const std::string& sjis) = 0;
  virtual bool ClearClipboard() = 0;
  virtual void RejoinClipboard() = 0;
  // WM_COMMAND to the own window, handled after what is queued.
  virtual void PostCommand(int id) = 0;
  // The conversation: false when the text could not be posted.
  virtual bool PostToAnalyzer(const std::string& text) = 0;
  virtual bool PostToClient(const std::string& text) = 0;
  virtual void Beep() = 0;
  // The end of a run: restore the window and bring it to the front, the focus on button 154.
  virtual void BringToFront() = 0;
  virtual void OpenSettingsDialog(int command) = 0;
  virtual void Help(std::uint32_t command, std::uintptr_t topic) = 0;
  virtual void WaitCursor(bool on) = 0;
  virtual void PumpOneMessage() = 0;
  virtual std::uint32_t NowMilliseconds() = 0;
  // Destroys the window: the program ends through Shutdown.
  virtual void DestroyWindow() = 0;
  // Waits, pumping, until the analyzer has ended (bounded); false when it did not.
  virtual bool WaitForAnalyzerEnd() = 0;
};

}  // namespace classic
