// EngineConfig: what a preferences object says the engine is to do, with the dictionaries it
// names opened; and the step that builds it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"
#include "engine/server/config/preference_reader.h"
#include "engine/server/job/dictionary_pool.h"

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
  // Gives the dictionaries back to the pool for the next job when the last copy ends.
  std::shared_ptr<DictionaryLease> lease;
};

// Reads every tag and opens every dictionary; raises the dictionary library's failures,
// NoSystemDictionarySpecified or TooManySystemDictionariesSpecified.
EngineConfig BuildEngineConfig(const PreferenceReader& reader);

// The dictionary part of BuildEngineConfig; the dictionaries come from the pool, and go back
// to it with the lease (none: they are not given back).
void ListDictionaries(const PreferenceReader& reader, std::vector<Dictionary_EX>* dictionaries,
                      std::vector<ArchiveSpec>* archives, DictionaryLease* lease = nullptr);

// Opens one dictionary by its extension (".VLZu"/".DIC" user, ".VLZs"/".VLZo" compiled, read
// only), with its learning statistics from `learningFolder` when there is one and they open.
// FileException (naming the path) for a file that cannot be opened or another extension.
Dictionary_EX OpenDictionaryByName(const std::string& path, const std::optional<std::string>& learningFolder);

}  // namespace ej
