// The engine's preference vocabulary: the tags a preferences object carries, their defaults and
// their named values.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ej {

// The prefix of the dictionary tags "Dictionary_0", "Dictionary_1", ...
inline constexpr const char* kDictionaryTagPrefix = "Dictionary_";
// Every dictionary value is a file URL of this form.
inline constexpr const char* kFileUrlPrefix = "file:///";

std::string DictionaryTag(int index);

// The path of a dictionary or folder URL: the text after "file:///" when it starts so, else the
// text itself (a path given without the prefix stays whole).
std::string PathOfFileUrl(const std::string& url);

// The defaults that GetDefaultPreferences sets, in the order it sets them: the user and the
// system dictionary in `programFolder` (which ends in a separator), then the settings.
std::vector<std::pair<std::string, std::string>> DefaultPreferences(const std::string& programFolder);

// The folder of the running program, ending in "/".
std::string ProgramFolder();

struct NamedValue {
  const char* name;
  int value;
};

// The value of `text` in `names`, compared without ASCII case; `otherwise` for any other text.
int NamedValueOf(const std::string& text, std::span<const NamedValue> names, int otherwise);

// Named values of the tags that have them.
extern const NamedValue kSpeedNames[5];
extern const NamedValue kPolitenessNames[3];
extern const NamedValue kDomainNames[2];
extern const NamedValue kLearningStrengthNames[3];
extern const NamedValue kTheyNames[4];
extern const NamedValue kDigitNames[2];
extern const NamedValue kTranslationOfYouNames[2];
extern const NamedValue kProperNounNames[3];

}  // namespace ej
