// Registering, modifying and deleting user words: what the registration dialogs do on OK (the
// checks, the pairing of a サ変 noun with its verb, an adjective's continuative form), how the
// words go into the table, and the modify and delete commands of the word list, which keep a
// サ変 noun and its verb together. The dialogs and questions are the host's, so the whole flow
// runs in tests without windows.
#pragma once

#include <string>

#include "classic/analyzer/editor/registration_checks.h"
#include "classic/analyzer/editor/word_list_view.h"
#include "classic/analyzer/record_codec.h"

namespace classic {

/// What one dialog of a registration works on beside its form.
struct RegistrationSession {
  RegistrationState state;
  bool modify = false;
  int oldClass = 0;
  std::string oldHeadword;  // Shift-JIS
  /// The other word of a サ変 pair (the verb of a noun, the noun of a verb), or an adjective's
  /// continuative adverb, as its dialog left it.
  WordEntry partner;
  bool partnerPrepared = false;
};

enum class Question { kYesNo, kOkCancel, kOkCancelDefaultCancel };

class RegistrationHost {
 public:
  virtual ~RegistrationHost() = default;
  /// Yes / OK: true.
  virtual bool Ask(const std::string& utf8, Question kind) = 0;
  virtual void Tell(const std::string& utf8, bool warning = false) = 0;
  /// Shows the registration dialog of `form.wordClass` over `form`; the dialog calls the
  /// registrar's Accept on OK and stays open while it answers false. True when it ended with
  /// OK (the form then holds the fields).
  virtual bool EditForm(WordEntry& form, RegistrationSession& session) = 0;
};

class WordRegistrar {
 public:
  WordRegistrar(UserWordDictionary& table, RegistrationHost& host) : table_(table), host_(host) {}
  /// The word list window while it is open: edits then keep its lines.
  void SetView(WordListView* view) { view_ = view; }

  /// OK in a dialog: the checks (one collected message), then the pairing; true when the dialog
  /// may close.
  bool Accept(WordEntry& form, RegistrationSession& session);

  /// The menu's registration commands: a class 1 to 10, or 2 for a サ変 noun with its verb.
  /// True when something was added.
  bool Register(int wordClass);
  /// The modify command: 1 done, 0 nothing changed, -1 no such line or class.
  int Modify(int line);
  /// The delete command; true when the word was removed.
  bool Delete(int line);

  /// Adds one word with a class; false (after telling why) when the table refused it.
  bool AddEntry(const WordEntry& entry, int wordClass);
  /// Adds a サ変 noun and its verb (or, when they are no longer a pair, each with its plain
  /// class), removing first the partner marked for replacement.
  bool AddSahenPair(const WordEntry& noun, const WordEntry& verb, int partnerClass);

  /// The slot of a word by headword (EUC-JP) and class: the listed lines first, then the table.
  int FindWord(std::string_view headwordEuc, int wordClass) const;
  bool RemoveWord(std::string_view headwordEuc, int wordClass);

 private:
  bool AcceptNoun(WordEntry& noun, RegistrationSession& s);
  bool AcceptVerb(WordEntry& verb, RegistrationSession& s);
  bool AcceptAdjective(WordEntry& adjective, RegistrationSession& s);
  bool OpenPartner(WordEntry& partner, int partnerClass);
  bool LoadWord(std::string_view headwordEuc, int wordClass, WordEntry* form) const;
  bool AddWords(const WordEntry& form, const RegistrationSession& s);
  void RemoveSlot(int slot);

  UserWordDictionary& table_;
  RegistrationHost& host_;
  WordListView* view_ = nullptr;
};

/// The verb of a サ変 noun (its headword and する) and the noun of a サ変 verb, Shift-JIS.
std::string SahenVerbOf(std::string_view nounSjis);
std::string SahenNounOf(std::string_view verbSjis);

}  // namespace classic
