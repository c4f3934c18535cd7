// The entry dialog of the user dictionary editor without its widgets: which fields a part of
// speech shows, the list positions and what they mean, the Japanese past or base-verb
// candidates, the form button, and the checks before the dialog closes. The dialog widget
// shows a model and sends the user's changes to it; tests drive the model alone.
//
// Texts are code page 932, as the dictionary holds them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/dictionary/user/user_groups.h"

namespace wordbook {

// The control ids of the dialog's fields.
namespace entry_control {
inline constexpr int kHeadword = 1002;
inline constexpr int kKind = 1003;
inline constexpr int kSubKind = 1004;
inline constexpr int kInflect = 1005;
inline constexpr int kFormLabel1 = 1006;
inline constexpr int kForm1 = 1007;
inline constexpr int kFormLabel2 = 1008;
inline constexpr int kForm2 = 1009;
inline constexpr int kFormLabel3 = 1010;
inline constexpr int kForm3 = 1011;
inline constexpr int kFormLabel4 = 1012;
inline constexpr int kForm4 = 1013;
inline constexpr int kJapanese = 1016;
inline constexpr int kPast = 1017;
inline constexpr int kPastLabel = 1018;
inline constexpr int kParticle = 1019;
inline constexpr int kParticleLabel = 1020;
inline constexpr int kPriorityNormal = 1021;
inline constexpr int kPriorityKind = 1022;
inline constexpr int kPriorityFirst = 1023;
}  // namespace entry_control

// The part-of-speech list, in list order, and the kind each position stands for.
const std::vector<std::string>& KindListTexts();
int KindOfPosition(int position);  // 0 for a position outside the list
int PositionOfKind(int kind);      // -1 for a kind the list lacks
// The verb-kind list (自・他動詞, 他動詞, 自動詞) and the preposition-kind list.
const std::vector<std::string>& VerbTypeListTexts();
const std::vector<std::string>& PrepositionTypeListTexts();
int VerbTypeOfPosition(int position);
int PositionOfVerbType(int verbType);
// The ten particles, を first.
const std::vector<std::string>& ParticleTexts();
// The category of the dictionary's Japanese ending rules for a kind.
int EndingCategoryOf(int kind, int prepositionType);

// The combo-box rule of the dialog: the first item equal to `text`; else the second item when the
// list has more than one; else none (-1).
int SelectTextIndex(const std::vector<std::string>& items, const std::string& text);

// What the past (or base-verb) combo box holds for a Japanese text.
struct PastCandidates {
  std::vector<std::string> items;  // the candidates, or one placeholder
  bool valid = false;              // candidates (true) or a placeholder
};
// The placeholders: "  " for an empty text, "不正語尾" when no ending rule fits, "エラー" for
// another failure, "自動推定" when the rule offers no choice.
PastCandidates LookupPastCandidates(int category, const std::string& japanese);
// Whether the ending rules of the category accept the text (the check before accepting).
bool JapaneseEndingAccepted(int category, const std::string& japanese);

class EntryDialogModel {
 public:
  // A message box the model asks for: its text and MB_* type; the answer is an ID* code.
  using MessageBox = std::function<int(const std::string& text, uint32_t type)>;
  // The English forms for the form button (Inflect of inflection.h, with the system dictionary).
  using Inflector = std::function<std::string(const std::string& word, int code)>;

  // A new entry: a noun whose headword is `word` (may be empty).
  static EntryDialogModel ForNew(const std::string& word);
  // A change of `record`.
  static EntryDialogModel ForChange(const ej::UDEntryGroupInfo_EX& record);

  bool IsNew() const { return isNew_; }
  // The control that takes the focus when the dialog opens.
  int InitialFocus() const { return isNew_ ? entry_control::kHeadword : entry_control::kKind; }

  // What the fields show.
  const std::string& Headword() const { return headword_; }
  const std::string& Form(int slot) const { return forms_[static_cast<size_t>(slot - 1)]; }  // 1 to 4
  const std::string& Japanese() const { return japanese_; }
  int KindPosition() const { return kindPosition_; }
  int Kind() const { return KindOfPosition(kindPosition_); }
  const std::vector<std::string>& SubKindItems() const;  // empty: the list is hidden
  int SubKindPosition() const { return subKindPosition_; }
  bool FormVisible(int slot) const;
  std::string FormLabel(int slot) const;
  bool PastVisible() const;
  std::string PastLabel() const;
  const std::vector<std::string>& PastItems() const { return past_.items; }
  bool PastEnabled() const { return past_.valid; }
  bool CandidatesValid() const { return past_.valid; }
  int PastSelected() const { return pastSelected_; }
  bool ParticleVisible() const { return Kind() == 4; }
  bool ParticleEnabled() const;
  int ParticleSelected() const { return particleSelected_; }
  int Priority() const { return priority_; }
  bool InflectEnabled() const;

  // The user's changes. Each edit updates the candidates.
  void SetHeadword(const std::string& text);
  void SetForm(int slot, const std::string& text);
  void SetJapanese(const std::string& text);
  void SelectKind(int position);
  void SelectSubKind(int position);
  void SelectPast(int index) { pastSelected_ = index; }
  void SelectParticle(int index) { particleSelected_ = index; }
  void SetPriority(int priority) { priority_ = priority; }
  // The form button.
  void Inflect(const Inflector& inflect);

  // "登録(&T)": the checks, with their boxes. Nothing when the entry is accepted (Entry() then
  // holds it); else the control the focus goes to, and the dialog stays.
  std::optional<int> Accept(const MessageBox& box);
  const ej::UDEntryGroupInfo_EX& Entry() const { return entry_; }

  // The record the fields describe, with zero counters.
  ej::UDEntryGroupInfo_EX BuildRecord() const;

 private:
  EntryDialogModel() = default;
  void Load(const ej::UDEntryGroupInfo_EX& record);
  void UpdateCandidates();
  int Category() const;

  bool isNew_ = true;
  bool loading_ = false;
  std::string headword_;
  std::array<std::string, 4> forms_;
  std::string japanese_;
  int kindPosition_ = 0;
  int subKindPosition_ = 0;
  PastCandidates past_;
  int pastSelected_ = -1;
  int particleSelected_ = 0;
  int priority_ = 0;
  ej::UDEntryGroupInfo_EX entry_;
};

}  // namespace wordbook
