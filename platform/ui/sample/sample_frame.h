// The GUI layer's sample program: one frame with a menu bar, a tool bar, a status bar and a rich
// edit pane, a greeting dialog, a property frame over the sample's settings object and message
// boxes. It shows each idea of platform/ui once, for the tests that drive it and for pictures.
#pragma once

#include <QString>

#include "platform/com/unknown.h"
#include "platform/ui/frame.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/sample/sample_settings.h"

class QMenu;

namespace platform::ui {
class PropertyFrame;
class RichTextView;
class StatusBar;
class ToolBar;
}  // namespace platform::ui

namespace platform::ui::sample {

// Commands: the program's own ids from 0x8000, the common ones where the class library has them.
inline constexpr int ID_INSERT_GREETING = 32771;
inline constexpr int ID_CLEAR_TEXT = 32772;
inline constexpr int ID_GREETING_OPTIONS = 32773;
inline constexpr int ID_PROPERTIES = 32774;
inline constexpr int ID_WRAP = 32775;
inline constexpr int ID_APP_ABOUT = 0xE140;
inline constexpr int ID_APP_EXIT = 0xE141;
inline constexpr int ID_HELP_INDEX = 0xE142;

// The profile's section and entries.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kPlacementEntry[] = "Placement";
inline constexpr char kToolBarEntry[] = "ToolBar";
inline constexpr char kGreetingEntry[] = "Greeting";
inline constexpr char kTextSizeEntry[] = "TextSize";

// The texts the frame shows.
inline constexpr char16_t kCaption[] = u"Quorel GUI 見本";
inline constexpr char16_t kClearQuestion[] = u"文章をすべて消去しますか?";
inline constexpr char16_t kProtectedRefusal[] = u"保護された文字は変更できません。";
inline constexpr char16_t kPropertiesCaption[] = u"見本の設定";
inline constexpr char16_t kDefaultGreeting[] = u"こんにちは、世界。";

class SampleFrame : public Frame {
  Q_OBJECT

 public:
  // Restores the placement and the tool bar from `profile` (the application's when null).
  explicit SampleFrame(Profile* profile = nullptr);
  ~SampleFrame() override;

  RichText& Text() { return text_; }
  RichTextView* View() const { return view_; }
  ToolBar* Tools() const { return tools_; }
  StatusBar* Status() const { return status_; }
  QMenu* EditMenu() const { return editMenu_; }
  SampleSettings& Settings() { return *settings_; }
  // The property frame while it is open (OpenProperties(false) leaves it open and returns).
  PropertyFrame* Properties() const { return properties_; }

  // The greeting and whether a line end follows it (the dialog changes both).
  QString Greeting() const { return greeting_; }
  int GreetingsInserted() const { return inserted_; }
  int Refusals() const { return refusals_; }

  // The dialogs the commands open: modal (the answer), or modeless for pictures and tests.
  int OpenGreetingOptions(bool modal = true);
  void OpenProperties(bool modal = true);

  // The first text: a line to edit, then a protected run in its colour.
  static std::string FirstText();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void MakeCommands();
  void MakeBars();
  void InsertGreeting();
  void ClearText();
  void ApplyTextSize(int points);
  void ShowRefusal(const ProtectedChange& change);

  Profile& profile_;
  RichText text_;
  RichTextView* view_;
  ToolBar* tools_ = nullptr;
  StatusBar* status_ = nullptr;
  QMenu* editMenu_ = nullptr;
  com::ComPtr<SampleSettings> settings_;
  PropertyFrame* properties_ = nullptr;
  com::DWORD pageCookie_ = 0;
  QString greeting_;
  bool newLine_ = true;
  int inserted_ = 0;
  int refusals_ = 0;
};

}  // namespace platform::ui::sample
