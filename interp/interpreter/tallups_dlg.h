// The interpreter's dialog "Parlan": a row of icon buttons, the one-line input and the
// conversation log. Translate decides the language of the input, translates it with the E-to-J
// or the J-to-E engine (each a server in its own process) and puts source and translation on
// top of the log; a J-to-E result is read aloud when speech is on.
#pragma once

#include <QMenu>
#include <QPixmap>
#include <map>
#include <memory>
#include <string>

#include "clients/tzclient/tirun_combinations.h"
#include "clients/tzclient/tirun_properties.h"
#include "clients/vzclient/velza.h"
#include "interp/interpreter/app_services.h"
#include "interp/interpreter/conversation_text.h"
#include "interp/interpreter/dialog_model.h"
#include "interp/interpreter/interp_settings.h"
#include "interp/interpreter/log_view.h"
#include "platform/ui/dialog.h"
#include "speech/contract/tts_interface.h"

class QAbstractButton;
class QShortcut;

namespace interp {

class CInputEdit;

class CTallupsDlg : public platform::ui::Dialog, public LogHost {
  Q_OBJECT

 public:
  explicit CTallupsDlg(QWidget* parent = nullptr);
  ~CTallupsDlg() override;

  virtual int GetDirection(int* out);
  virtual void OnSettings(QWidget* parent, QPoint at, const char* caption);
  virtual void UpdateButtons();
  virtual void PickPhrase(unsigned id, unsigned menuResource);
  virtual void AppendLog(int direction, const std::string& source, const std::string& result);
  virtual void SaveLog();
  virtual void LoadSettings();
  virtual void SaveSettings();
  virtual void ApplySize();
  virtual void SetClientHeight(int height);
  virtual void MoveExitButton(int top);
  virtual void MoveChildToY(QWidget* child, int bottom);
  virtual void UpdateSizeButtons();
  virtual void SetButtonIcon(int id, int icon);
  virtual void SetButtonBitmap(int id, int bitmap);
  void SetInputText(const std::string& text) override;
  virtual int IsEnglishText(const std::string& text);
  virtual void StripBracketNotes(std::string& text);
  virtual void ProbeComponents();

  /// The OK handler: translate the input.
  void Translate();
  /// A size chosen by a button, its key or the maximize command.
  void ChooseSize(int size);
  /// The phrase book 132 or 133 as its button shows it (the caller owns the menu); each
  /// phrase's action carries its command id.
  QMenu* MakePhraseMenu(int resource);
  /// The menu of the choice of dictionary browser (33259, 33260), checked by the choice.
  QMenu* MakeBrowserMenu();
  /// The dialog's own system menu (Alt+Space): minimize, restore, close, help, about.
  QMenu* SystemMenu() { return &systemMenu_; }
  /// The system commands: 16 about, 32 help, minimize, maximize (the large size), restore.
  void OnSysCommand(int id);
  /// Any command of the dialog, as its buttons, keys and menus send them.
  void OnCommand(int id) override;

  static constexpr int kScMinimize = 0xF020;
  static constexpr int kScMaximize = 0xF030;
  static constexpr int kScClose = 0xF060;
  static constexpr int kScRestore = 0xF120;

  // The state the buttons and tests look at.
  CLogView* Log() const { return log_; }
  CInputEdit* Input() const { return input_; }
  QAbstractButton* Button(int id) const;
  int Direction() const { return direction_; }
  int AutoDirection() const { return autoDirection_; }
  int Speak() const { return speak_; }
  int Size() const { return size_; }
  int Browser() const { return browser_; }
  bool EjReady() const { return ejReady_; }
  bool JeReady() const { return jeReady_; }
  bool SpeechReady() const { return speechReady_; }
  bool HasSpeech() const { return static_cast<bool>(speech_); }
  int AcceleratorTableId() const { return accelerators_; }
  QRect LogRectangle() const;

  /// The button ids whose tool tips the dialog shows.
  std::vector<int> ToolTipIds() const;

  /// "標準サイズでご使用ください": the show command the program was started with is not the normal one.
  static void SetStartShowCommand(int show) { startShow_ = show; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override { Translate(); }
  void OnCancel() override;
  void done(int code) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

  // Window creation (the engines and speech start here) and destruction.
  void OnCreate();
  void OnDestroy();

 private:
  void MakeControls();
  void MakeAccelerators();
  void MakeSystemMenu();
  void StartSpeech();
  void OpenPhraseMenu(int resource);
  void ChooseBrowserMenu();
  void SpeakToggle();
  void DictionaryLookup();
  void ShowAbout();
  void OnLogFocused() { Flags().inputHadFocus = false; }
  void LogFocused() override { OnLogFocused(); }
  void OpenDictionaryBrowser(int which, const std::string& text) override;
  DialogState State() const;

  int direction_ = kEnglishToJapanese;
  int autoDirection_ = 1;
  int speak_ = 0;
  vzclient::CVelza ejEngine_;
  tzclient::CTirun* jeEngine_ = nullptr;
  tzclient::CTirunProperties* jeSettings_ = nullptr;
  CLogView* log_ = nullptr;
  int saveLogPrompt_ = 1;
  bool ejReady_ = false, jeReady_ = false;
  int size_ = 1;
  bool firstEntry_ = true;
  int browser_ = 1;
  platform::com::ComPtr<tts::ITTSCom> speech_;
  bool speechReady_ = false;
  int accelerators_ = 287;
  std::vector<QShortcut*> shortcuts_;
  std::map<int, QAbstractButton*> buttons_;
  CInputEdit* input_ = nullptr;
  QMenu systemMenu_;
  bool created_ = false, destroyed_ = false;
  bool handlingMaximize_ = false;
  QPixmap background_;
  int backgroundId_ = 0;
  InterpSettings settings_;
  static inline int startShow_ = 1;
};

}  // namespace interp
