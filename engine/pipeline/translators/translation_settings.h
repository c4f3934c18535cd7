// The translation part of a job's engine configuration, as a translator keeps its own copy.
// The job fills it from the client's preferences; the values are those of the preference tags.
#pragma once

#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

struct TranslationSettings {
  std::vector<Dictionary_EX> dictionaries;  // in the order of the preferences
  int speed = 50;                           // Fastest 100, Faster 75, Balanced 50, Better 25, Best 0
  bool honourPriorityA = false;
  bool honourPriorityB = false;
  bool showArts = false;
  bool dialog = false;
  int politeness = 0;        // 0 Da, 1 Desu, 2 Dearu
  int domain = 0;            // 0 General, 1 Technical
  int properNouns = 0;       // 0 English, 1 Japanese, 2 JapEng
  int learningStrength = 1;  // 0 Weak, 1 Normal, 2 Strong
  int they = 0;              // 0 Any, 1 Human, 2 NonHuman, 3 Combined
  int digits = 2;            // 0 DBCS, 1 ASCII, 2 none
  int translationOfYou = 0;  // 0 Include, 1 Remove
  bool showGloms = false;
  int memoryMatchLevel = 85;
};

}  // namespace ej
