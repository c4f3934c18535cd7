/*
 * Runs dictionary lookups and holds the rows, columns, mode and selection that the view shows.
 * Lookup empties the list, picks a direction from the word's bytes, switches the columns if the
 * mode changes and fills the rows from one dictionary. It does not build the detail text: it posts
 * a request through the host, and ShowDetail later reads the row and queries the E-to-J
 * dictionary. The rows may have changed by then, so the row index is checked again. The dictionary
 * pointers are borrowed and must be dropped before their objects go away.
 */
#include "lexview/hit_list.h"

#include <algorithm>

#include "clients/tzclient/tirun_dictionaries.h"
#include "lexview/ej_dictionary.h"
#include "lexview/lookup_text.h"
#include "platform/text/cp932.h"

namespace lexview {

namespace {

using platform::text::Utf8ToCp932;

// A server that never says "no more" must not fill the list for ever.
constexpr int kRowLimit = 32767;
constexpr size_t kHeadwordLimit = 2047;

std::string NotInEtoJ(const std::string& word) {
  return word + "\r\n" + Utf8ToCp932("    《英和辞書にありません》\r\n\r\n");
}

std::string NotInJtoE(const std::string& word) {
  return word + "\r\n" + Utf8ToCp932("    《和英辞書にありません》\r\n\r\n");
}

}  // namespace

// Keeps a reference to the host, which must outlive the list.
HitList::HitList(HitListHost& host)
    : host_(host),
      eToJColumns_{{Utf8ToCp932("見出し語"), 100}, {Utf8ToCp932("辞書名"), 100}},
      jToEColumns_{{Utf8ToCp932("見出し語"), 100},
                   {Utf8ToCp932("品詞"), 60},
                   {Utf8ToCp932("訳語"), 200},
                   {Utf8ToCp932("辞書名"), 100}} {}

void HitList::SetDictionaries(CEJDictionary* ej, tzclient::CTirunDictionaries* je) {
  ej_ = ej;
  je_ = je;
  mode_ = ej && !je ? kModeEtoJ : je && !ej ? kModeJtoE : kModeNone;
  host_.ColumnsChanged();
}

std::vector<ColumnDef> HitList::Columns() const {
  if (mode_ == kModeEtoJ) return eToJColumns_;
  if (mode_ == kModeJtoE) return jToEColumns_;
  return {};
}

// An index outside the rows deselects, so selected_ is either -1 or a valid row. SortBy indexes
// with it on that assumption.
void HitList::Select(int row) { selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1; }

void HitList::Clear() {
  rows_.clear();
  selected_ = -1;
  host_.RowsChanged();
}

// Has to run before mode_ changes, since mode_ tells which column set the host's widths belong to.
// A host that returns no widths leaves the stored ones as they were.
void HitList::StoreShownWidths() {
  std::vector<ColumnDef>* columns = mode_ == kModeEtoJ   ? &eToJColumns_
                                    : mode_ == kModeJtoE ? &jToEColumns_
                                                         : nullptr;
  if (!columns) return;
  const std::vector<int> widths = host_.ShownColumnWidths();
  for (size_t i = 0; i < columns->size() && i < widths.size(); ++i) (*columns)[i].width = widths[i];
}

int HitList::Lookup(const std::string& word) {
  // Emptying comes first, so a lookup in a missing direction still leaves a blank list.
  Clear();
  int result = 0;
  if (IsJapaneseWord(word)) {
    if (!je_) return 0;
    if (mode_ != kModeJtoE) {
      StoreShownWidths();
      mode_ = kModeJtoE;
      host_.ColumnsChanged();
    }
    result = LookupJtoE(word);
  } else {
    if (!ej_) return 0;
    if (mode_ != kModeEtoJ) {
      StoreShownWidths();
      mode_ = kModeEtoJ;
      host_.ColumnsChanged();
    }
    result = LookupEtoJ(word);
  }
  // An empty word also gives 1 and must stay out of the history.
  if (result == 1 && !word.empty()) host_.AddToHistory(word);
  return result;
}

// Appends to rows_ without emptying it or setting the mode; Lookup does both before calling.
int HitList::LookupEtoJ(const std::string& word) {
  if (word.empty()) return 1;
  if (!ej_) return 0;
  host_.ShowWaitCursor(true);
  const int found = ej_->Search(word, host_.MaxCount(), 1);
  if (found <= 0) {
    host_.ShowWaitCursor(false);
    if (host_.HasDetailPane()) host_.SetDetailText(NotInEtoJ(word));
    return 0;
  }
  std::string headword;
  // Each hit brings its dictionary's type, from which the label is made; -1 ends the run.
  for (short type = ej_->NextHit(headword); type != -1; type = ej_->NextHit(headword)) {
    std::string path;
    ej_->GetDictionaryName(type, path, 260);
    rows_.push_back({headword, EtoJDictionaryLabel(type, path), "", ""});
  }
  selected_ = rows_.empty() ? -1 : 0;
  host_.RowsChanged();
  host_.ShowWaitCursor(false);
  if (!rows_.empty()) host_.PostDetail(DetailKind::kEtoJ, 0);
  return 1;
}

int HitList::LookupJtoE(const std::string& word) {
  if (word.empty()) return 1;
  if (!je_) return 0;
  if (je_->tzFindEntry(word.c_str(), 1) != 1) {
    if (ej_ && host_.HasDetailPane()) host_.SetDetailText(NotInJtoE(word));
    return 0;
  }
  host_.ShowWaitCursor(true);
  std::string headword, dictionary, part, english;
  // The size test stands first, so no further entry is fetched once the limit is reached.
  while (static_cast<int>(rows_.size()) < kRowLimit &&
         je_->tzNextEntry(headword, dictionary, part, english) == 1)
    rows_.push_back({headword, part, ConvertTranslations(english), JtoEDictionaryLabel(dictionary)});
  selected_ = rows_.empty() ? -1 : 0;
  host_.RowsChanged();
  host_.ShowWaitCursor(false);
  // Posted also when no entry followed: the detail request of a missing row does nothing.
  host_.PostDetail(DetailKind::kJtoE, 0);
  return 1;
}

std::string HitList::EtoJDetail(int row) {
  if (!ej_ || row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const std::string headword = CutAtCharacter(rows_[static_cast<size_t>(row)][0], kHeadwordLimit);
  std::string text, buffer;
  // The position is set once per headword; the loop then joins the pieces until -1.
  ej_->PositionAt(headword, 40);
  while (ej_->NextDetail(headword, buffer, kDetailLimit) != -1) text += buffer;
  return text;
}

// Writes the dictionary label, the headword, the part of speech in brackets and the translations,
// then looks each translation up in the E-to-J dictionary. That is why it needs ej_ although the
// row came from the J-to-E one. A translation without any detail gets the not-found text instead.
std::string HitList::JtoEDetail(int row) {
  if (!ej_ || row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const RowData& data = rows_[static_cast<size_t>(row)];
  std::string text = data[3] + "\r\n" + data[0] + Utf8ToCp932("【") + data[1] + Utf8ToCp932("】\r\n") +
                     "    " + WithoutTrailingComma(data[2]) + "\r\n\r\n";
  for (const std::string& item : SplitTranslationItems(data[2])) {
    ej_->PositionAt(item, 40);
    std::string buffer;
    bool any = false;
    while (ej_->NextDetail(item, buffer, kDetailLimit) != -1) {
      text += buffer;
      any = true;
    }
    if (!any) text += NotInEtoJ(item);
  }
  return text;
}

void HitList::ShowDetail(DetailKind kind, int row) {
  if (!ej_ || !host_.HasDetailPane() || row < 0 || row >= static_cast<int>(rows_.size())) return;
  // E-to-J rows have this field empty, so a J-to-E request that arrives after the list changed
  // direction stops here too.
  if (kind == DetailKind::kJtoE && rows_[static_cast<size_t>(row)][2].empty()) return;
  host_.ShowWaitCursor(true);
  host_.SetDetailText(kind == DetailKind::kEtoJ ? EtoJDetail(row) : JtoEDetail(row));
  host_.ShowWaitCursor(false);
}

std::string HitList::SpeechText() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size())) return {};
  const RowData& data = rows_[static_cast<size_t>(selected_)];
  if (mode_ == kModeEtoJ) return data[0];
  std::string text;
  for (const std::string& item : SplitTranslationItems(data[2])) text += item + ",";
  return text;
}

std::vector<std::string> HitList::MenuItems(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const RowData& data = rows_[static_cast<size_t>(row)];
  std::vector<std::string> items{data[0]};
  if (mode_ == kModeJtoE) {
    std::vector<std::string> translations = SplitTranslationItems(data[2]);
    // The headword is already in the menu, so it holds at most 70 entries.
    if (translations.size() > kMenuTranslationLimit) translations.resize(kMenuTranslationLimit);
    items.insert(items.end(), translations.begin(), translations.end());
  }
  return items;
}

bool HitList::SortBy(int column) {
  // The translations, column 2, do not sort, and E-to-J rows use only columns 0 and 1.
  const bool sorts = (mode_ == kModeJtoE && column >= 0 && column <= 3 && column != 2) ||
                     (mode_ == kModeEtoJ && column >= 0 && column < 2);
  if (!sorts) {
    host_.Beep();
    return false;
  }
  const RowData* selected = selected_ >= 0 ? &rows_[static_cast<size_t>(selected_)] : nullptr;
  // A copy is needed because sorting moves the rows, after which the pointer would refer to
  // another one.
  const RowData keep = selected ? *selected : RowData{};
  // Being stable, the sort keeps equal rows in their earlier order: sorting by label and then by
  // headword leaves the labels ordered within each headword.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [column](const RowData& a, const RowData& b) { return CompareRows(&a, &b, column) < 0; });
  if (selected) {
    // The selection stays on the same row.
    auto it = std::find(rows_.begin(), rows_.end(), keep);
    // Among identical rows the first becomes the selected one.
    selected_ = it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
  }
  host_.RowsChanged();
  return true;
}

}  // namespace lexview
