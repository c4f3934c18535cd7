// The translator program's logic, without its window: the translator state, the runs over the
// clipboard, the files and the clip client's sentences, the conversation with the analyzer, the
// commands of the menus and buttons, the user interface states and closing. The window (and a
// test) stands behind TranslatorHost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classic/transfer/driver/sentence_run.h"
#include "classic/transfer/driver/translation_engine.h"
#include "classic/transfer/driver/word_services.h"
#include "classic/transfer/program/translator_host.h"

namespace classic {

class EngineProfile;

class Translator final : public DriverHost, public TranslatorWindow {
 public:
  Translator(EngineProfile& profile, TranslatorHost& host, bool clipMode);

  TranslationEngine& Engine() { return engine_; }
  // After the engine is up: the state automatic translation starts in, and the idle window.
  void Start();
  // The files of the command line or of a drop: asks, and starts on OK. False on Cancel.
  bool OfferFiles(std::vector<std::string> files);

  void OnCommand(int id, std::intptr_t lParam = 0);
  // Check box 156: automatic translation on or off by its check state.
  void OnAutomaticCheck(bool checked);
  // A text of the conversation (message 10000), as received.
  void OnText(const std::string& text);
  void OnClipboardChanged();
  void OnDropFiles(const std::vector<std::string>& names);
  // WM_CLOSE: false when refused.
  bool OnClose();
  // SC_CLOSE is swallowed during a run.
  bool MayCloseFromSystemMenu() const;
  void OnMinimised(bool minimised);
  void OnMenuSelect(int id) { lastMenuItem_ = id; }
  // F1 in a menu (message 10005 with wParam 2): the topic of the item last selected.
  void OnMenuHelp();
  void OnActivate(std::uint32_t activation) { activation_ = activation; }
  // The analyzer's process has ended. Unless it was told to, the user is told and the
  // translator closes.
  void OnAnalyzerEnded();
  // WM_DESTROY: settings saved, the analyzer told to close and waited for.
  void Shutdown();
  // The settings dialogs changed HONYAKU: read again here and in the analyzer.
  void TranslationSettingsChanged();

  TranslatorState State() const { return state_; }
  bool Busy() const { return busy_; }
  bool Locked() const { return locked_; }
  bool FileMode() const { return fileMode_; }
  bool ClipModeOn() const { return clip_; }
  std::uint32_t Activation() const { return activation_; }
  std::string IdleTitle() const;
  // The topic of a menu item for F1 (0: help on help; -1: none).
  static int MenuTopic(int id);

  // DriverHost.
  std::uint32_t NowMilliseconds() override { return host_.NowMilliseconds(); }
  void PumpOneMessage() override { host_.PumpOneMessage(); }
  bool AnimatesCursor() override { return !clip_ && activation_ != 0; }
  void MessageBox(const std::string& text, const std::string& title) override;
  bool ClipMode() override { return clip_; }
  void StopAfterFatalError() override;
  void EndProgram(const std::string& text) override;

  // TranslatorWindow.
  void ShowSentence(const std::string& sjis) override { host_.ShowSentence(sjis); }
  void ShowEnglish(const std::string& sjis) override { host_.ShowEnglish(sjis); }
  void SetTitle(const std::string& sjis) override { host_.SetTitle(sjis); }
  void SendToAnalyzer(const std::string& sjis) override;
  void PostToClipClient(const std::string& text) override;
  void EndRun() override;

 private:
  void TranslateClipboard(int id);
  void Split();
  void NextFile();
  void FinishFile();
  void EndFileList();
  void ToggleAutomatic(std::optional<bool> on);
  void Copy(const std::string& sjis);
  void WriteOwnClipboard(const std::string& sjis);
  void ClipRequest(const std::string& text, bool word);
  void SetIdleUi();
  void SetBusyUi();
  void LockUi();
  void DisableTranslateItems();
  void AnalyzerLost();

  EngineProfile& profile_;
  TranslatorHost& host_;
  const bool clip_;
  TranslationEngine engine_;
  SentenceRun run_;
  WordServices words_;

  TranslatorState state_ = TranslatorState::kHeld;
  TranslatorState saved_ = TranslatorState::kIdle;
  bool busy_ = false;
  bool locked_ = false;
  bool interrupted_ = false;
  bool analyzerClosing_ = false;  // told to close, or closed by itself after code 14
  bool shutDown_ = false;
  std::uint32_t activation_ = 1;
  std::string source_;        // the text taken for the run, or the clip client's sentence
  std::string answer_;        // the analyzer's answer for the sentence in hand
  std::string ownClipboard_;  // the text this program wrote last
  bool ownClipboardSet_ = false;
  int lastMenuItem_ = 0;

  bool fileMode_ = false;
  std::vector<std::string> files_;
  std::size_t fileIndex_ = 0;
  std::string fileText_;
  bool fileIsUtf8_ = false;
};

}  // namespace classic
