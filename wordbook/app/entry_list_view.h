// CVZUserDictEditorView, the editor's one window: the user dictionary as a list of three columns
// (headword, part of speech, Japanese), one row per group of the entry cache, with the editor's
// commands: new, change, delete, import, old import, export, font, and the word handed over by
// another program.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/command_table.h"
#include "platform/ui/profile.h"
#include "wordbook/editor/entry_dialog_model.h"
#include "wordbook/user_dict_entry_cache.h"

namespace wordbook {

class CVZUserDictEditorView : public QTreeWidget {
  Q_OBJECT

 public:
  // Runs the entry dialog on a model: the record accepted, or nothing on cancel. Tests replace it.
  using DialogRunner = std::function<std::optional<ej::UDEntryGroupInfo_EX>(EntryDialogModel)>;

  CVZUserDictEditorView(UserDictEntryCache& cache, std::string systemDictionaryPath,
                        platform::ui::Profile& profile, QWidget* parent = nullptr);
  ~CVZUserDictEditorView() override;

  platform::ui::CommandTable& Commands() { return commands_; }
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

  // The columns with their widths, the rows in headword order, the first selected.
  void OnInitialUpdate();
  void Fill();
  void SortBy(int column);
  // Selects exactly the rows whose headword is `word` in any letter case; whether any was.
  bool SelectMatching(const std::string& word);
  // A word from another program (code page 932): kept, and looked up once the loop runs.
  void SetPendingWord(const std::string& word);
  const std::string& PendingWord() const { return pending_; }

  // The rows' records, in list order, and the selected rows.
  std::vector<const ej::UDEntryGroupInfo_EX*> Rows() const;
  std::vector<int> SelectedRows() const;
  void SelectOnly(int row);

  void OnNew();
  void OnChange();
  void OnDelete();
  void OnImport();
  void OnImportOld();
  void OnExport();
  void OnFont();
  void OnLookUpPendingWord();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QTreeWidgetItem* MakeItem(const ej::UDEntryGroupInfo_EX* record) const;
  void ApplyFont();
  void AfterImport(int count, const std::string& log);
  std::optional<ej::UDEntryGroupInfo_EX> RunDialog(EntryDialogModel model);

  UserDictEntryCache& cache_;
  std::string systemDictionaryPath_;
  platform::ui::Profile& profile_;
  platform::ui::CommandTable commands_;
  DialogRunner runDialog_;
  std::string pending_;
};

}  // namespace wordbook
