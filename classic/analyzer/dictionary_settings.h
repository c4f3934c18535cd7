// The settings of the analyzer's dictionaries in the profile section USER_DICT (the user word
// dictionary's path, the two technical term dictionaries' paths, the list windows' places and
// the word list's display options), and the two technical term dictionary slots: loaded at
// start from those paths, chosen by the user or by another program (message code 22), their
// labels published in OPTDIC for the translator.
#pragma once

#include <functional>
#include <string>

#include "classic/analyzer/technical_dictionary.h"

namespace classic {

class EngineProfile;

struct ScreenRectangle {
  long top = 10;
  long bottom = 410;
  long left = 10;
  long right = 487;
  bool operator==(const ScreenRectangle&) const = default;
};

struct UserDictionarySettings {
  std::string userDictionary = "-";  // "-": none
  std::string technical[2] = {"-", "-"};
  ScreenRectangle wordList;
  ScreenRectangle phraseList;
  int classFilter = 0;   // 0: all classes
  int sortOrder = 0;     // 0 Japanese, 1 English
  int searchMethod = 2;  // 0 exact, 1 partial, 2 prefix, 3 suffix
};

/// A rectangle read from the profile: taken only when top < bottom and left < right; one that
/// starts off the desktop (negative, or beyond its right or bottom edge) moves to 0,0 with its
/// size kept. False when it is not taken.
bool AcceptRectangle(ScreenRectangle* rectangle, long desktopWidth, long desktopHeight);

UserDictionarySettings ReadUserDictionarySettings(const EngineProfile& profile, long desktopWidth = 1024,
                                                  long desktopHeight = 768);
bool WriteUserDictionarySettings(const EngineProfile& profile, const UserDictionarySettings& settings);

class TechnicalDictionarySlots {
 public:
  /// `report` receives the message (Shift-JIS) of a load that failed; `notifyTranslator` is told
  /// when the selection changed (the analyzer sends the translator code 13).
  TechnicalDictionarySlots(const EngineProfile& profile, UserDictionarySettings& settings,
                           std::function<void(const std::string&)> report = {},
                           std::function<void()> notifyTranslator = {})
      : profile_(profile),
        settings_(settings),
        report_(std::move(report)),
        notify_(std::move(notifyTranslator)) {}

  TechnicalDictionary& operator[](int slot) { return slots_[slot]; }

  /// Loads the paths of the settings; a path that fails is cleared and its label emptied.
  void LoadAtStart();
  /// Loads `path` into a slot (0 or 1), or empties it for an empty path or "-"; publishes the
  /// result, writes the settings and tells the translator. False when the load failed.
  bool Choose(int slot, const std::string& path);
  /// Message code 22: OPTDIC IN1 names the slot ("1" or "2"), IN2 the path; the answer is
  /// OPTDIC V ("1" loaded, "0" not) and then F = "R".
  void Reload();

 private:
  bool Load(int slot, const std::string& path);
  void Publish(int slot);

  const EngineProfile& profile_;
  UserDictionarySettings& settings_;
  std::function<void(const std::string&)> report_;
  std::function<void()> notify_;
  TechnicalDictionary slots_[2];
};

}  // namespace classic
