/*
 * Reads dictionary search results that lie in the registry as numbered values T1, T2 and so on,
 * one section per dictionary. Start notes which sections have results and resets the counter; Next
 * then returns one entry per call, section by section, with the basic dictionary last. Start must
 * therefore run before Next, as the two share the flags, names and counter.
 */
#include "tzcore/dictionary_lookup.h"

#include <optional>

#include "classic/common/engine_profile.h"
#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"
#include "settings/tz/tz_preference_store.h"

namespace tzcore {

namespace reg = platform::registry;

namespace {

// The library's values are read into 260 bytes: a longer one (or one of another type) is not
// one it wrote, and counts as missing.
constexpr size_t kValueLimit = 259;
constexpr reg::DWORD kRead = 0x20019;

// The order is the order of the results, and the index matters: 0 is the user dictionary, later
// ones take their title from names_[i - 1], and kBasic is handled apart.
const char* const kSections[] = {"DIC_DISP\\UDIC",  "DIC_DISP\\SDIC1", "DIC_DISP\\SDIC2", "DIC_DISP\\SDIC3",
                                 "DIC_DISP\\SDIC4", "DIC_DISP\\SDIC5", "DIC_DISP\\BDIC"};
constexpr size_t kBasic = 6;

// Owns the open key and closes it on destruction, so copying is disabled. A section that cannot be
// opened leaves a null handle, and Read then reports every value as missing.
struct Key {
  reg::HKEY handle = nullptr;
  explicit Key(std::string_view section) {
    const std::string path = classic::EngineProfile::KeyPath(section);
    if (reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, path.c_str(), 0, kRead, &handle) != reg::ERROR_SUCCESS)
      handle = nullptr;
  }
  ~Key() {
    if (handle) reg::RegCloseKey(handle);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  std::optional<std::string> Read(const std::string& name) const {
    if (!handle) return std::nullopt;
    return tzsettings::ReadStringValue(handle, name.c_str(), kValueLimit);
  }
};

std::string Sjis(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

}  // namespace

std::string PartOfSpeechName(std::string_view code) {
  static const struct {
    const char* code;
    const char* name;
  } kNames[] = {{"N", "名詞"},        {"V", "動詞"},        {"ADJ", "形容詞"},
                {"ADJV", "形容動詞"}, {"ADV", "副詞"},      {"CONJ", "接続詞"},
                {"DET", "連体詞"},    {"PREFIX", "接頭辞"}, {"SUFFIX", "接尾辞"}};
  // Whole codes are compared, so "ADJ" does not match "ADJV"; an unknown code is returned as it
  // is.
  for (const auto& n : kNames)
    if (code == n.code) return Sjis(n.name);
  return std::string(code);
}

// Splits at the first two \x01 bytes: "a\x01N\x01b" gives headword "a", the name for "N" and
// English "b". Fields after a missing separator stay empty, and further \x01 bytes remain in the
// English text.
DictionaryEntry SplitDictionaryEntry(const std::string& value, std::string dictionary) {
  DictionaryEntry e;
  const size_t first = value.find('\x01');
  e.headword = value.substr(0, first);
  if (first != std::string::npos) {
    const size_t second = value.find('\x01', first + 1);
    e.partOfSpeech =
        PartOfSpeechName(value.substr(first + 1, second == std::string::npos ? second : second - first - 1));
    if (second != std::string::npos) e.english = value.substr(second + 1);
  }
  e.dictionary = std::move(dictionary);
  return e;
}

bool DictionaryLookup::Start() {
  bool found = false;
  flags_.fill(false);
  for (size_t i = 0; i < flags_.size(); ++i) {
    Key key(kSections[i]);
    if (!key.handle) continue;
    if (i > 0) names_[i - 1] = key.Read("NAME").value_or("");
    if (key.Read("T1")) flags_[i] = found = true;
  }
  // The basic section has no flag; Next simply tries it once the flagged ones are used up.
  if (Key(kSections[kBasic]).Read("T1")) found = true;
  counter_ = 1;
  return found;
}

bool DictionaryLookup::Next(DictionaryEntry* entry) {
  for (size_t i = 0; i < flags_.size(); ++i) {
    if (!flags_[i]) continue;
    auto value = Key(kSections[i]).Read("T" + std::to_string(counter_));
    if (!value) {
      // The first gap in the numbering ends a section. With T1 and T2 present, the third call
      // finds no T3, clears the flag and goes on to the next section at T1.
      flags_[i] = false;
      counter_ = 1;
      continue;
    }
    ++counter_;
    *entry = SplitDictionaryEntry(*value, i == 0 ? Sjis("ユーザ辞書") : names_[i - 1]);
    return true;
  }
  auto value = Key(kSections[kBasic]).Read("T" + std::to_string(counter_));
  // The counter is left alone, so further calls look for the same missing value, and entry is not
  // touched.
  if (!value) return false;
  ++counter_;
  *entry = SplitDictionaryEntry(*value, Sjis("基本辞書"));
  return true;
}

// Number 1 reads OPT1 and any other number OPT2; a missing value gives an empty path.
std::string SenmonDictionaryPath(int no) {
  std::string path = Key("USER_DICT").Read(no == 1 ? "OPT1" : "OPT2").value_or("");
  // Our engine library marks a released dictionary with "-".
  return path == "-" ? std::string() : path;
}

}  // namespace tzcore
