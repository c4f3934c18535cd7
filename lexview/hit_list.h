// The hit list's logic (the view CDoubleList draws it): the lookup dispatched by direction,
// the column set of each direction with the widths the user gave it, the rows, the detail texts
// of a row, the speech text, the context menu's items and the sort. The view supplies what
// only a window has through HitListHost.
#pragma once

#include <string>
#include <vector>

#include "lexview/hit_texts.h"

namespace tzclient {
class CTirunDictionaries;
}

namespace lexview {

class CEJDictionary;

enum ListMode { kModeEtoJ = 0, kModeJtoE = 1, kModeNone = 2 };

// The detail request of a row, posted to the list (WM_USER+1 and WM_USER+2).
enum class DetailKind { kEtoJ = 1, kJtoE = 2 };

struct ColumnDef {
  std::string text;  // code page 932
  int width = 100;
};

// At most this many translations of a row go into its context menu.
inline constexpr size_t kMenuTranslationLimit = 69;
// One hit's text in the detail pane.
inline constexpr size_t kDetailLimit = 32767;

class HitListHost {
 public:
  virtual ~HitListHost() = default;
  // The widths of the columns the view shows now (to keep them for the direction's next use).
  virtual std::vector<int> ShownColumnWidths() const { return {}; }
  // The columns or the rows were replaced; the view redraws them from the list.
  virtual void ColumnsChanged() {}
  virtual void RowsChanged() {}
  // Posts the detail request of `row`, handled later by HitList::ShowDetail.
  virtual void PostDetail(DetailKind kind, int row) = 0;
  // The detail pane; there is one only with the E-to-J dictionaries.
  virtual bool HasDetailPane() const { return false; }
  virtual void SetDetailText(const std::string& /*cp932*/) {}
  // A lookup that listed something: its word goes into the word box's history.
  virtual void AddToHistory(const std::string& /*word*/) {}
  // The profile's "MaxCount" of section "EtoJOption".
  virtual int MaxCount() const { return 40; }
  virtual void ShowWaitCursor(bool /*on*/) {}
  virtual void Beep() {}
};

class HitList {
 public:
  explicit HitList(HitListHost& host);

  // The dictionaries the browser holds (either may be null); sets the first columns: one
  // direction alone shows its columns at once, both show none until the first lookup.
  void SetDictionaries(CEJDictionary* ej, tzclient::CTirunDictionaries* je);
  // Forgets the dictionaries (they are being shut down): every later lookup does nothing.
  void DropDictionaries() { ej_ = nullptr, je_ = nullptr; }

  int Mode() const { return mode_; }
  // The columns of the current mode (none before the first lookup with both directions).
  std::vector<ColumnDef> Columns() const;
  const std::vector<RowData>& Rows() const { return rows_; }
  int Selected() const { return selected_; }
  // Selects a row (-1: none) without posting anything.
  void Select(int row);
  // The detail request that goes with the current mode.
  DetailKind ModeDetail() const { return mode_ == kModeEtoJ ? DetailKind::kEtoJ : DetailKind::kJtoE; }

  // Empties the list and looks `word` up in the direction its bytes choose: 1 when it listed
  // rows (or the word is empty), 0 when nothing was found or that direction is missing.
  int Lookup(const std::string& word);
  int LookupEtoJ(const std::string& word);
  int LookupJtoE(const std::string& word);

  // The detail texts of a row, written into the detail pane by ShowDetail.
  std::string EtoJDetail(int row);
  std::string JtoEDetail(int row);
  void ShowDetail(DetailKind kind, int row);

  // What the speech command reads from the list: the selected headword (E-to-J) or every
  // translation of the selected row, each followed by ",".
  std::string SpeechText() const;
  // The context menu of a row: its headword, then (J-to-E) its translations.
  std::vector<std::string> MenuItems(int row) const;
  // Sorts ascending by `column`; false (and a beep) on the columns that do not sort.
  bool SortBy(int column);

  void Clear();

 private:
  void StoreShownWidths();

  HitListHost& host_;
  CEJDictionary* ej_ = nullptr;
  tzclient::CTirunDictionaries* je_ = nullptr;
  int mode_ = kModeNone;
  std::vector<ColumnDef> eToJColumns_;
  std::vector<ColumnDef> jToEColumns_;
  std::vector<RowData> rows_;
  int selected_ = -1;
};

}  // namespace lexview
