// The explanation texts the registration dialogs show for the control under the mouse.
#pragma once

#include <vector>

namespace classic {

struct Explanation {
  int control;
  const char* variant;  // "" for every dialog of the template, else the class it belongs to
  const char* text;     // UTF-8
};

const std::vector<Explanation>& NounExplanations();
const std::vector<Explanation>& VerbExplanations();
const std::vector<Explanation>& AdjectiveExplanations();
const std::vector<Explanation>& AdverbExplanations();
const std::vector<Explanation>& DeterminerExplanations();
const std::vector<Explanation>& ConjunctionExplanations();
const std::vector<Explanation>& CounterExplanations();

}  // namespace classic
