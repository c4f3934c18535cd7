// What differs between the two builds of the pop-up translator.
#pragma once

namespace popup {

struct PopupBuild {
  bool j2e;                   // tzpopup
  const char* program;        // "vzpopup"
  const char* title;          // string 57344 (UTF-8)
  const char* viewSection;    // "CVzpopupView"
  const char* settingsTitle;  // the property frame's caption (UTF-8)
  const char* helpFile;       // "vzpopup.hlp"
  const char* version;        // the about box's line
};

inline constexpr PopupBuild kVzpopupBuild{
    false, "vzpopup", "Velza！ポップアップ翻訳", "CVzpopupView", "英和翻訳", "vzpopup.hlp", "Version.2.0 R1"};
inline constexpr PopupBuild kTzpopupBuild{
    true, "tzpopup", "Tirun！ポップアップ翻訳", "CTzpopupView", "和英翻訳", "tzpopup.hlp", "Version.2.0 R2"};

}  // namespace popup
