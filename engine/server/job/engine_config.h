// EngineConfig: what a preferences object says the engine is to do, with the dictionaries it
// names opened; and the step that builds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/server/config/preference_reader.h"

namespace ej {

struct ArchiveSpec {
  std::string path;
  uint16_t id;  // 1000 + the position of its dictionary tag
};

struct EngineConfig {
  std::vector<Dictionary_EX> dictionaries;  // in the order of the dictionary tags
  int32_t speed = 50;
  bool honourPriorityA = false;
  bool honourPriorityB = false;
  bool showArts = false;
  bool dialog = false;
  int32_t politeness = 1;
  int32_t domain = 1;
  int32_t properNouns = 1;
  int32_t learningStrength = 1;
  int32_t they = 0;
  int32_t digits = 0;
  int32_t translationOfYou = 0;
  bool showGLOMs = true;
  int32_t memoryMatchLevel = 85;
  std::vector<ArchiveSpec> archives;
};

// Reads every tag and opens every dictionary; raises the dictionary library's failures,
// NoSystemDictionarySpecified or TooManySystemDictionariesSpecified.
EngineConfig BuildEngineConfig(const PreferenceReader& reader);

// The dictionary part of BuildEngineConfig.
void ListDictionaries(const PreferenceReader& reader, std::vector<Dictionary_EX>* dictionaries,
                      std::vector<ArchiveSpec>* archives);

// Opens one dictionary by its extension (".VLZu"/".DIC" user, ".VLZs"/".VLZo" compiled, read
// only), with its learning statistics from `learningFolder` when there is one and they open.
// FileException (naming the path) for a file that cannot be opened or another extension.
Dictionary_EX OpenDictionaryByName(const std::string& path, const std::optional<std::string>& learningFolder);

}  // namespace ej
