/*
 * Holds the tables and defaults of the preference vocabulary and the helpers that turn tags, file
 * URLs and named values into what the engine uses.
 */
#include "engine/server/config/preference_tags.h"

#include "platform/com/registration.h"
#include "platform/text/ascii.h"

namespace ej {

// The array sizes are repeated in the header's extern declarations, so adding a name means
// changing both places.
const NamedValue kSpeedNames[5] = {
    {"Fastest", 100}, {"Faster", 75}, {"Balanced", 50}, {"Better", 25}, {"Best", 0}};
const NamedValue kPolitenessNames[3] = {{"Da", 0}, {"Desu", 1}, {"Dearu", 2}};
const NamedValue kDomainNames[2] = {{"General", 0}, {"Technical", 1}};
const NamedValue kLearningStrengthNames[3] = {{"Weak", 0}, {"Normal", 1}, {"Strong", 2}};
const NamedValue kTheyNames[4] = {{"Any", 0}, {"Human", 1}, {"NonHuman", 2}, {"Combined", 3}};
const NamedValue kDigitNames[2] = {{"DBCS", 0}, {"ASCII", 1}};
const NamedValue kTranslationOfYouNames[2] = {{"Include", 0}, {"Remove", 1}};
const NamedValue kProperNounNames[3] = {{"English", 0}, {"Japanese", 1}, {"JapEng", 2}};

std::string DictionaryTag(int index) { return kDictionaryTagPrefix + std::to_string(index); }

std::string PathOfFileUrl(const std::string& url) {
  const std::string prefix = kFileUrlPrefix;
  return url.compare(0, prefix.size(), prefix) == 0 ? url.substr(prefix.size()) : url;
}

// The folder and file name are joined without adding a separator, so a folder that lacks its final
// one would give a wrong path.
std::vector<std::pair<std::string, std::string>> DefaultPreferences(const std::string& programFolder) {
  return {
      {DictionaryTag(0), kFileUrlPrefix + programFolder + "User.VLZu"},
      {DictionaryTag(1), kFileUrlPrefix + programFolder + "System.VLZs"},
      {DictionaryTag(2), ""},
      {"TranslationSpeed", "Balanced"},
      {"UseLearning", "0"},
      {"HTML", "0"},
      {"SGML", "0"},
      {"ShowArts", "0"},
      {"TransDialog", "0"},
      {"Politeness", "Desu"},
      {"InputTextDomainType", "Technical"},
      {"LearningStrength", "Normal"},
      {"TheyTransType", "Any"},
      {"DigitTranslation", "DBCS"},
      {"TranslationOfYou", "Include"},
      {"ShowGLOMs", "0"},
      {"ProperNouns", "JapEng"},
      {"HonorPriority", "1"},
  };
}

std::string ProgramFolder() {
  std::string path = platform::com::programPath();
  // "/opt/ej/server" gives "/opt/ej/". Without a slash, rfind returns npos, adding 1 wraps it to
  // 0, and the folder is empty.
  return path.substr(0, path.rfind('/') + 1);
}

// The first match wins: "better" in kSpeedNames gives 25, while an empty or unknown text gives
// `otherwise`, so the caller chooses the fallback.
int NamedValueOf(const std::string& text, std::span<const NamedValue> names, int otherwise) {
  for (const NamedValue& n : names)
    if (platform::text::SameAsciiNoCase(text, n.name)) return n.value;
  return otherwise;
}

}  // namespace ej
