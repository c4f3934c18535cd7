// The small dialogs of the word list window: the search method and the merge of two user word
// dictionaries.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "classic/analyzer/editor/word_search.h"
#include "platform/ui/dialog.h"

namespace classic {

class SearchMethodDialog : public platform::ui::Dialog {
  Q_OBJECT

 public:
  SearchMethodDialog(SearchMethod method, QWidget* parent);
  SearchMethod Method() const { return method_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  SearchMethod method_;
  QButtonGroup* buttons_;
};

/// The file name a merge dialog shows for a path: the part behind the last "/", "\" or ":",
/// at most 20 bytes of it.
QString MergeShownName(const std::string& path);

class MergeDialog : public platform::ui::Dialog {
  Q_OBJECT

 public:
  MergeDialog(std::string current, QWidget* parent);
  const std::string& Added() const { return added_; }
  const std::string& Output() const { return output_; }
  bool PreferAdded() const { return preferAdded_; }
  /// Runs the merge on OK; true when it closed the dialog. Set by the window.
  std::function<int()> merge;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  void Update();
  std::string current_;
  std::string added_;
  std::string output_;
  bool preferAdded_ = false;
  QLabel* currentName_;
  QLabel* addedName_;
  QLabel* outputName_;
  QPushButton* choose_;
  QPushButton* ok_;
  QButtonGroup* priority_;
};

}  // namespace classic
