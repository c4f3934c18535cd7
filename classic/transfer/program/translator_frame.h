// The translator's window ("ServerWClass"): five buttons and the automatic check box in a row,
// the current Japanese sentence and the English text under their label tabs, the menu bar
// "ServerMenu" and its accelerators. It is the TranslatorHost of the program's logic: its
// platform/win window takes the conversation's messages and the clipboard's notices, and it
// starts and watches the analyzer's process.
#pragma once

#include <sys/types.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "classic/transfer/program/translator_host.h"
#include "platform/desktop/clipboard.h"
#include "platform/ui/native_window.h"

class QCheckBox;
class QMenu;

namespace classic {

class EngineProfile;
class Translator;

class TranslatorFrame final : public QMainWindow, public TranslatorHost {
  Q_OBJECT

 public:
  TranslatorFrame(EngineProfile& profile, bool clipMode);
  ~TranslatorFrame() override;

  Translator& Logic() { return *translator_; }
  platform::win::HWND Handle() const { return native_->Handle(); }
  void SetAnalyzer(platform::win::HWND window, pid_t process);
  void SetClient(platform::win::HWND window) { client_ = window; }
  void SetHelpFile(const QString& path) { helpFile_ = path; }
  // Joins the clipboard's listeners.
  bool JoinClipboard();
  // The window where CWINSIZ put it (clamped to the desktop).
  void Place();
  // True once the window was destroyed (the program then ends).
  bool Destroyed() const { return destroyed_; }
  QPushButton* ButtonOf(int id) const;
  QAction* MenuItem(int id) const;
  QMenu* Popup(int position) const;
  const QString& SentenceText() const { return sentenceText_; }
  const QString& EnglishText() const { return englishText_; }

  // TranslatorHost.
  void SetTitle(const std::string& sjis) override;
  void ShowSentence(const std::string& sjis) override;
  void ShowEnglish(const std::string& sjis) override;
  void EnableItem(int id, bool enabled) override;
  void EnablePopup(int position, bool enabled) override;
  void CheckAutomatic(bool on) override;
  void Focus(int id) override;
  int Box(std::string_view utf8, std::uint32_t type, std::string_view captionUtf8 = {}) override;
  std::optional<std::string> ClipboardText() override;
  bool SetClipboardText(const std::string& sjis) override;
  bool ClearClipboard() override;
  void RejoinClipboard() override;
  void PostCommand(int id) override;
  bool PostToAnalyzer(const std::string& text) override;
  bool PostToClient(const std::string& text) override;
  void Beep() override;
  void BringToFront() override;
  void OpenSettingsDialog(int command) override;
  void Help(std::uint32_t command, std::uintptr_t topic) override;
  void WaitCursor(bool on) override;
  void PumpOneMessage() override;
  std::uint32_t NowMilliseconds() override;
  void DestroyWindow() override;
  bool WaitForAnalyzerEnd() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void Layout();
  void FocusStep(int direction);
  void WatchAnalyzer();
  bool ReapAnalyzer(bool block);

  EngineProfile& profile_;
  const bool clip_;
  std::unique_ptr<Translator> translator_;
  std::unique_ptr<platform::ui::NativeWindow> native_;
  std::unique_ptr<platform::desktop::Clipboard> clipboard_;
  bool listening_ = false;
  platform::win::HWND analyzer_ = platform::win::HWND_NULL;
  platform::win::HWND client_ = platform::win::HWND_NULL;
  pid_t analyzerProcess_ = 0;
  QTimer watch_;
  QString helpFile_;
  std::map<int, QPushButton*> buttons_;
  QCheckBox* automatic_ = nullptr;
  QLabel* sentence_ = nullptr;
  QLabel* english_ = nullptr;
  QString sentenceText_, englishText_;
  std::map<int, QAction*> items_;
  std::vector<QMenu*> popups_;
  bool destroyed_ = false;
  bool destroying_ = false;
  int unit_ = 8, line_ = 16;
};

}  // namespace classic
