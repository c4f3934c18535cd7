/*
 * Turns the keys of one profile section into the settings structure and back, and keeps two
 * dictionary slots in step with it. Values that cannot be used are replaced by defaults on
 * reading, so callers get a complete structure. A slot change runs Load and then Publish, which
 * copies the slot's real state into the shared settings and its label into the profile. Choose
 * also writes the settings out, while LoadAtStart leaves them in memory, and Reload is Choose
 * driven by profile keys.
 */
#include "classic/analyzer/dictionary_settings.h"

#include "classic/common/engine_profile.h"

namespace classic {

namespace {

constexpr const char* kSection = "USER_DICT";
constexpr const char* kLabels = "OPTDIC";

ScreenRectangle ReadRectangle(const EngineProfile& profile, const std::string& prefix, long width,
                              long height) {
  ScreenRectangle r;
  r.top = profile.GetNumber(kSection, prefix + "_TOP", "10");
  r.bottom = profile.GetNumber(kSection, prefix + "_BOTTOM", "410");
  r.left = profile.GetNumber(kSection, prefix + "_LEFT", "10");
  r.right = profile.GetNumber(kSection, prefix + "_RIGHT", "487");
  // A refused rectangle is replaced as a whole by the default one; its good edges are not kept.
  return AcceptRectangle(&r, width, height) ? r : ScreenRectangle{};
}

bool WriteRectangle(const EngineProfile& profile, const std::string& prefix, const ScreenRectangle& r) {
  bool ok = profile.Set(kSection, prefix + "_TOP", std::to_string(r.top));
  // Set stands before "&& ok" so that the remaining keys are still written after one has failed.
  ok = profile.Set(kSection, prefix + "_BOTTOM", std::to_string(r.bottom)) && ok;
  ok = profile.Set(kSection, prefix + "_LEFT", std::to_string(r.left)) && ok;
  return profile.Set(kSection, prefix + "_RIGHT", std::to_string(r.right)) && ok;
}

// The options are kept plus one, so that 0 (or nothing) leaves the default.
int ReadOption(const EngineProfile& profile, const char* name, int fallback, int highest) {
  // With a highest of 3, a kept 3 gives option 2 and a kept 4 gives 3, while 5 is out of range and
  // gives the fallback.
  const long value = profile.GetNumber(kSection, name, "0");
  return value > 0 && value - 1 <= highest ? static_cast<int>(value - 1) : fallback;
}

}  // namespace

bool AcceptRectangle(ScreenRectangle* r, long desktopWidth, long desktopHeight) {
  if (r->top >= r->bottom || r->left >= r->right) return false;
  if (r->left < 0 || r->top < 0 || r->left > desktopWidth || r->top > desktopHeight) {
    // The size must be taken before top and left are cleared. On a desktop 1024 wide, 1100 to 1577
    // becomes 0 to 477; the other axis moves to 0 too, even if it was in range.
    r->bottom -= r->top;
    r->right -= r->left;
    r->top = 0;
    r->left = 0;
  }
  return true;
}

UserDictionarySettings ReadUserDictionarySettings(const EngineProfile& profile, long desktopWidth,
                                                  long desktopHeight) {
  UserDictionarySettings s;
  s.userDictionary = profile.Get(kSection, "USD", "-");
  s.technical[0] = profile.Get(kSection, "OPT1", "-");
  s.technical[1] = profile.Get(kSection, "OPT2", "-");
  s.wordList = ReadRectangle(profile, "USER", desktopWidth, desktopHeight);
  s.phraseList = ReadRectangle(profile, "TEIKEI", desktopWidth, desktopHeight);
  s.classFilter = ReadOption(profile, "UDISP_CAT", 0, 20);
  s.sortOrder = ReadOption(profile, "UDISP_SORT", 0, 1);
  s.searchMethod = ReadOption(profile, "UOPT_SEARCH", 2, 3);
  return s;
}

bool WriteUserDictionarySettings(const EngineProfile& profile, const UserDictionarySettings& s) {
  const auto path = [](const std::string& p) { return p.empty() ? std::string("-") : p; };
  bool ok = profile.Set(kSection, "USD", path(s.userDictionary));
  ok = profile.Set(kSection, "OPT1", path(s.technical[0])) && ok;
  ok = profile.Set(kSection, "OPT2", path(s.technical[1])) && ok;
  ok = WriteRectangle(profile, "USER", s.wordList) && ok;
  ok = WriteRectangle(profile, "TEIKEI", s.phraseList) && ok;
  ok = profile.Set(kSection, "UDISP_CAT", std::to_string(s.classFilter + 1)) && ok;
  ok = profile.Set(kSection, "UDISP_SORT", std::to_string(s.sortOrder + 1)) && ok;
  return profile.Set(kSection, "UOPT_SEARCH", std::to_string(s.searchMethod + 1)) && ok;
}

bool TechnicalDictionarySlots::Load(int slot, const std::string& path) {
  if (path.empty() || path == "-") {
    slots_[slot].Free();
    return false;
  }
  std::string message;
  if (slots_[slot].Load(path, &message)) return true;
  if (report_) report_(message);
  return false;
}

void TechnicalDictionarySlots::Publish(int slot) {
  // The slot itself is asked, not the result of the last load, so the path and label describe what
  // it holds now.
  const bool loaded = slots_[slot].Loaded();
  settings_.technical[slot] = loaded ? slots_[slot].Path() : "-";
  profile_.Set(kLabels, slot == 0 ? "opt1" : "opt2", loaded ? slots_[slot].Label() : "");
}

void TechnicalDictionarySlots::LoadAtStart() {
  for (int slot = 0; slot < 2; ++slot) {
    Load(slot, settings_.technical[slot]);
    Publish(slot);
  }
}

bool TechnicalDictionarySlots::Choose(int slot, const std::string& path) {
  const bool loaded = Load(slot, path);
  // Publish has to come before the write, which stores the path that Publish put into the
  // settings.
  Publish(slot);
  WriteUserDictionarySettings(profile_, settings_);
  if (notify_) notify_();
  return loaded;
}

void TechnicalDictionarySlots::Reload() {
  const std::string which = profile_.Get(kLabels, "IN1", "");
  bool loaded = false;
  // Another value in IN1 changes no slot and is answered with "0"; so is a path of "-", although
  // that empties the slot.
  if (which == "1" || which == "2") loaded = Choose(which == "1" ? 0 : 1, profile_.Get(kLabels, "IN2", "-"));
  profile_.Set(kLabels, "V", loaded ? "1" : "0");
  profile_.Set(kLabels, "F", "R");
}

}  // namespace classic
