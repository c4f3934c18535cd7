// Test support: a registration host that answers questions from a queue and fills each dialog
// by a scripted edit (an edit that answers false cancels the dialog).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "classic/analyzer/editor/word_registrar.h"
#include "classic/analyzer/tests/test_dictionary.h"

namespace classic::testing {

inline std::string S(std::string_view utf8) { return ToSjis(utf8); }

struct ScriptedHost : RegistrationHost {
  using Edit = std::function<bool(WordEntry&, RegistrationSession&)>;
  WordRegistrar* registrar = nullptr;
  std::deque<bool> answers;  // empty: yes
  std::deque<Edit> edits;    // empty: cancel
  std::vector<std::string> asked, told;
  std::vector<int> dialogs;  // the class of each dialog opened, 100 + class in mode 2

  bool Ask(const std::string& text, Question) override {
    asked.push_back(text);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Tell(const std::string& text, bool) override { told.push_back(text); }
  bool EditForm(WordEntry& form, RegistrationSession& session) override {
    dialogs.push_back(form.wordClass + (session.state.mode == 2 ? 100 : 0));
    for (;;) {
      if (edits.empty()) return false;
      Edit edit = edits.front();
      edits.pop_front();
      if (!edit(form, session)) return false;
      if (registrar->Accept(form, session)) return true;
    }
  }
};

/// Edits that fill a form.
inline ScriptedHost::Edit Noun(const char* japanese, const char* english, bool sahen = false) {
  return [=](WordEntry& f, RegistrationSession&) {
    f.headword = S(japanese);
    f.english = english;
    f.subcategory = sahen ? 1 : 0;
    f.semantics.set(11);
    return true;
  };
}
inline ScriptedHost::Edit Verb(const char* japanese, const char* english) {
  return [=](WordEntry& f, RegistrationSession&) {
    if (!japanese[0]) {
      f.english = english;
      return true;
    }
    f.headword = S(japanese);
    f.english = english;
    f.inflectionType = ConjugationChoices(ConjugationTypeOf(f.headword)).empty()
                           ? 0
                           : ConjugationChoices(ConjugationTypeOf(f.headword))[0];
    return true;
  };
}
inline ScriptedHost::Edit Keep() {
  return [](WordEntry&, RegistrationSession&) { return true; };
}
inline ScriptedHost::Edit Cancel() {
  return [](WordEntry&, RegistrationSession&) { return false; };
}

}  // namespace classic::testing
