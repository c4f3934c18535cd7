/*
 * Keeps the state and rules of the entry dialog apart from its widgets. A record is loaded, the
 * setters and selections change it, and Accept checks it and builds the record to store. Changes
 * to the texts, kind or sub-kind lead to UpdateCandidates, which asks the engine which inflected
 * forms the Japanese can have. The lists are handled by row, while records hold codes, and the
 * tables here translate between the two. Texts are CP932, so literals go through Sjis before they
 * are compared or stored.
 */
#include "wordbook/editor/entry_dialog_model.h"

#include "engine/dictionary/forms/form_rules.h"
#include "wordbook/entry_group.h"
#include "wordbook/inflection.h"

namespace wordbook {

namespace {

// The box types and answers the dialog uses (the programs' MB_* and ID* values).
constexpr uint32_t kInformation = 0x40;
constexpr uint32_t kQuestionYesNo = 0x20 | 0x4;
constexpr int kYes = 6;

// The index is the row in KindListTexts and the value is the record's kind, so both orders must
// change together: row 1, 動詞, is kind 4 and row 4, 前置詞, is kind 6.
constexpr int kKindOfPosition[] = {3, 4, 1, 2, 6, 5, 7};
// Rows follow VerbTypeListTexts: row 0, 自・他動詞, is type 2, row 1, 他動詞, is 0 and row 2, 自動詞, is 1.
constexpr int kVerbTypeOfPosition[] = {2, 0, 1};

std::vector<std::string> SjisList(std::initializer_list<const char*> texts) {
  std::vector<std::string> out;
  for (const char* t : texts) out.push_back(Sjis(t));
  return out;
}

}  // namespace

const std::vector<std::string>& KindListTexts() {
  static const std::vector<std::string> texts =
      SjisList({"名詞", "動詞", "形容詞", "副詞", "前置詞", "接続詞", "前置詞句"});
  return texts;
}

int KindOfPosition(int position) { return position >= 0 && position < 7 ? kKindOfPosition[position] : 0; }

int PositionOfKind(int kind) {
  for (int p = 0; p < 7; ++p)
    if (kKindOfPosition[p] == kind) return p;
  return -1;
}

const std::vector<std::string>& VerbTypeListTexts() {
  static const std::vector<std::string> texts = SjisList({"自・他動詞", "他動詞", "自動詞"});
  return texts;
}

const std::vector<std::string>& PrepositionTypeListTexts() {
  static const std::vector<std::string> texts = SjisList({"形容詞的用法", "副詞的用法"});
  return texts;
}

int VerbTypeOfPosition(int position) {
  return position >= 0 && position < 3 ? kVerbTypeOfPosition[position] : 2;
}

// An unknown type falls back to row 0, which is type 2, the same fallback that VerbTypeOfPosition
// uses for a row out of range.
int PositionOfVerbType(int verbType) {
  for (int p = 0; p < 3; ++p)
    if (kVerbTypeOfPosition[p] == verbType) return p;
  return 0;
}

const std::vector<std::string>& ParticleTexts() {
  static const std::vector<std::string> texts =
      SjisList({"を", "に", "から", "と", "で", "へ", "まで", "より", "の", "が"});
  return texts;
}

// A prepositional phrase, kind 7, takes adjective endings like kind 1. prepositionType counts for
// kind 6 alone, and an unknown kind is treated as a noun.
int EndingCategoryOf(int kind, int prepositionType) {
  using namespace ej::word_kind;
  switch (kind) {
    case 1:
    case 7:
      return kAdjective;
    case 2:
      return kAdverb;
    case 3:
      return kNoun;
    case 4:
      return kVerb;
    case 5:
      return kConjunction;
    case 6:
      return prepositionType == 1 ? kPrepositionAdverbial : kPrepositionAdjectival;
    default:
      return kNoun;
  }
}

// A text that is not in the list selects the second item, or nothing (-1) when there are fewer
// than two. With "かえた" and "かえった", an unknown text gives 1.
int SelectTextIndex(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return items.size() > 1 ? 1 : -1;
}

// When valid is false, the single item is a notice to show in the box and not a form that may be
// stored. Exceptions from the engine become status -1 and end as the error notice.
PastCandidates LookupPastCandidates(int category, const std::string& japanese) {
  PastCandidates out;
  if (japanese.empty()) {
    out.items = {"  "};
    return out;
  }
  ej::CodedEntryLookup found;
  int status = 0;
  try {
    status = ej::LookupCodedEntry(found, category, japanese);
  } catch (...) {
    status = -1;
  }
  if (status == ej::kNoFormRule) {
    out.items = {Sjis("不正語尾")};
  } else if (status != 0) {
    out.items = {Sjis("エラー")};
  } else if (found.severalForms == 0) {
    out.items = {Sjis("自動推定")};
  } else {
    // The list ends at the engine's count, the array's size or the first empty form, whichever
    // comes first. If nothing was collected, the automatic notice takes its place.
    for (size_t i = 0; i < found.baseFormCount && i < found.baseForms.size(); ++i) {
      if (found.baseForms[i].empty()) break;
      out.items.push_back(found.baseForms[i]);
    }
    out.valid = !out.items.empty();
    if (!out.valid) out.items = {Sjis("自動推定")};
  }
  return out;
}

bool JapaneseEndingAccepted(int category, const std::string& japanese) {
  ej::CodedEntryLookup found;
  try {
    return ej::LookupCodedEntry(found, category, japanese) == 0;
  } catch (...) {
    return false;
  }
}

EntryDialogModel EntryDialogModel::ForNew(const std::string& word) {
  ej::UDEntryGroupInfo_EX record;
  record.kind = 3;
  record.forms[0] = word;
  EntryDialogModel model;
  model.isNew_ = true;
  model.Load(record);
  return model;
}

EntryDialogModel EntryDialogModel::ForChange(const ej::UDEntryGroupInfo_EX& record) {
  EntryDialogModel model;
  model.isNew_ = false;
  model.Load(record);
  return model;
}

// Fields are set directly, and loading_ must be false again before UpdateCandidates, which
// otherwise returns at once. past_ is emptied first so that a choice from an earlier record is not
// carried over.
void EntryDialogModel::Load(const ej::UDEntryGroupInfo_EX& record) {
  loading_ = true;
  headword_ = record.forms[0];
  for (size_t i = 0; i < 4; ++i) forms_[i] = record.forms[i + 1];
  japanese_ = record.japanese;
  kindPosition_ = PositionOfKind(record.kind);
  subKindPosition_ = 0;
  if (record.kind == 4) subKindPosition_ = PositionOfVerbType(record.verbType);
  if (record.kind == 6) subKindPosition_ = record.prepositionType == 1 ? 1 : 0;
  loading_ = false;
  past_ = {};
  pastSelected_ = -1;
  UpdateCandidates();
  // The stored past or base verb among the candidates; one that is no longer offered gives way
  // to the combo box's rule.
  if (past_.valid) pastSelected_ = SelectTextIndex(past_.items, record.caseFrame);
  // A particle that is not in the list leaves row 0, "を", selected.
  particleSelected_ = 0;
  const std::vector<std::string>& particles = ParticleTexts();
  for (size_t i = 0; i < particles.size(); ++i)
    if (particles[i] == record.particle) particleSelected_ = static_cast<int>(i);
  priority_ = record.priority >= 0 && record.priority <= 2 ? record.priority : 0;
}

int EntryDialogModel::Category() const {
  return EndingCategoryOf(Kind(), Kind() == 6 ? subKindPosition_ : 0);
}

void EntryDialogModel::UpdateCandidates() {
  if (loading_) return;
  // The old choice has to be read before past_ is replaced. A notice is not remembered as text,
  // because it is no real form.
  const bool selected = pastSelected_ >= 0 && static_cast<size_t>(pastSelected_) < past_.items.size();
  const std::optional<std::string> rememberedText =
      past_.valid && selected ? std::optional<std::string>(past_.items[static_cast<size_t>(pastSelected_)])
                              : std::nullopt;
  // If the old text is gone, the row before the old one is tried: row 1 becomes row 0, and row 0
  // stays. When that row is beyond the new list, nothing is selected.
  const int rememberedIndex = pastSelected_ > 0 ? pastSelected_ - 1 : 0;
  past_ = LookupPastCandidates(Category(), japanese_);
  if (!past_.valid) {
    pastSelected_ = 0;
    return;
  }
  pastSelected_ = -1;
  if (rememberedText)
    for (size_t i = 0; i < past_.items.size(); ++i)
      if (past_.items[i] == *rememberedText) pastSelected_ = static_cast<int>(i);
  if (pastSelected_ < 0 && static_cast<size_t>(rememberedIndex) < past_.items.size())
    pastSelected_ = rememberedIndex;
}

const std::vector<std::string>& EntryDialogModel::SubKindItems() const {
  static const std::vector<std::string> none;
  if (Kind() == 4) return VerbTypeListTexts();
  if (Kind() == 6) return PrepositionTypeListTexts();
  return none;
}

bool EntryDialogModel::FormVisible(int slot) const {
  if (Kind() == 3) return slot == 1;
  return Kind() == 4 && slot >= 1 && slot <= 4;
}

std::string EntryDialogModel::FormLabel(int slot) const {
  if (Kind() == 3) return slot == 1 ? Sjis("複数形") : std::string();
  if (Kind() != 4) return {};
  static const char* const labels[] = {"過去形", "過去分詞形", "三単現", "～ｉｎｇ形"};
  return slot >= 1 && slot <= 4 ? Sjis(labels[slot - 1]) : std::string();
}

bool EntryDialogModel::PastVisible() const { return Kind() == 1 || Kind() == 4 || Kind() == 7; }

std::string EntryDialogModel::PastLabel() const {
  if (Kind() == 4) return Sjis("過去形");
  if (Kind() == 1 || Kind() == 7) return Sjis("活用形");
  return {};
}

// Type 1 is the intransitive verb, which takes no particle here.
bool EntryDialogModel::ParticleEnabled() const {
  return Kind() == 4 && VerbTypeOfPosition(subKindPosition_) != 1;
}

bool EntryDialogModel::InflectEnabled() const { return (Kind() == 3 || Kind() == 4) && !headword_.empty(); }

void EntryDialogModel::SetHeadword(const std::string& text) {
  headword_ = text;
  UpdateCandidates();
}

void EntryDialogModel::SetForm(int slot, const std::string& text) {
  if (slot < 1 || slot > 4) return;
  forms_[static_cast<size_t>(slot - 1)] = text;
  UpdateCandidates();
}

void EntryDialogModel::SetJapanese(const std::string& text) {
  japanese_ = text;
  UpdateCandidates();
}

// Selecting the same kind again returns early, so the forms typed so far survive. Otherwise the
// headword must be rescued before the forms are cleared.
void EntryDialogModel::SelectKind(int position) {
  if (KindOfPosition(position) == Kind()) return;
  // The word typed so far stays: the first form filled becomes the headword.
  if (headword_.empty())
    for (const std::string& form : forms_)
      if (!form.empty()) {
        headword_ = form;
        break;
      }
  for (std::string& form : forms_) form.clear();
  kindPosition_ = position;
  subKindPosition_ = 0;  // a verb starts as 自・他動詞, a preposition as 形容詞的用法
  UpdateCandidates();
}

void EntryDialogModel::SelectSubKind(int position) {
  subKindPosition_ = position;
  UpdateCandidates();
}

void EntryDialogModel::Inflect(const Inflector& inflect) {
  // The copy is needed because headword_ is overwritten first, while the other forms must still be
  // derived from the word as typed.
  const std::string h = headword_;
  if (Kind() == 3) {
    headword_ = inflect(h, form_code::kNounSingular);
    forms_[0] = inflect(h, form_code::kNounPlural);
  } else if (Kind() == 4) {
    headword_ = inflect(h, form_code::kVerbBase);
    forms_[0] = inflect(h, form_code::kVerbPast);
    forms_[1] = inflect(h, form_code::kVerbPastParticiple);
    forms_[2] = inflect(h, form_code::kVerbThirdPerson);
    forms_[3] = inflect(h, form_code::kVerbIng);
  } else {
    return;
  }
  UpdateCandidates();
}

// Only fields that the kind uses are filled, so leftovers from another kind do not reach the
// record.
ej::UDEntryGroupInfo_EX EntryDialogModel::BuildRecord() const {
  ej::UDEntryGroupInfo_EX r;
  r.kind = Kind();
  r.forms[0] = headword_;
  // Checking valid keeps a notice such as 自動推定 out of caseFrame, which then stays empty.
  const bool pastChosen =
      past_.valid && pastSelected_ >= 0 && static_cast<size_t>(pastSelected_) < past_.items.size();
  const std::string past = pastChosen ? past_.items[static_cast<size_t>(pastSelected_)] : std::string();
  if (r.kind == 3) r.forms[1] = forms_[0];
  if (r.kind == 4) {
    for (size_t i = 0; i < 4; ++i) r.forms[i + 1] = forms_[i];
    r.verbType = VerbTypeOfPosition(subKindPosition_);
    const std::vector<std::string>& particles = ParticleTexts();
    if (particleSelected_ >= 0 && static_cast<size_t>(particleSelected_) < particles.size())
      r.particle = particles[static_cast<size_t>(particleSelected_)];
    r.caseFrame = past;
  }
  if (r.kind == 1 || r.kind == 7) r.caseFrame = past;
  if (r.kind == 6) r.prepositionType = subKindPosition_ == 1 ? 1 : 0;
  r.japanese = japanese_;
  r.priority = priority_ >= 0 && priority_ <= 2 ? priority_ : 0;
  return r;
}

// Returns the control that needs correcting, or nothing when the record is accepted. Checks stop
// at the first failure, and entry_ is replaced only after they have all passed.
std::optional<int> EntryDialogModel::Accept(const MessageBox& box) {
  if (headword_.empty()) {
    box(Sjis("原型が未入力です。"), kInformation);
    return entry_control::kHeadword;
  }
  ej::UDEntryGroupInfo_EX record = BuildRecord();
  // The question appears only for a phrase whose headword fails the preposition test. Yes goes on
  // to the remaining checks; another answer sends the user back to the headword.
  if (record.kind == 7 && !IsPreposition(record.forms[0]) &&
      box(Sjis("前置詞句は前置詞で始まる必要があります。このまま使いますか？"), kQuestionYesNo) != kYes)
    return entry_control::kHeadword;
  if (record.japanese.empty()) {
    box(Sjis("訳語が未入力です。"), kInformation);
    return entry_control::kJapanese;
  }
  if (!JapaneseEndingAccepted(Category(), record.japanese)) {
    box(Sjis("日本語の語尾が不正です。"), kInformation);
    return entry_control::kJapanese;
  }
  entry_ = std::move(record);
  return std::nullopt;
}

}  // namespace wordbook
