// The word list window of the analyzer: the user's own words one per line, filtered by class
// and sorted, with the commands that register, modify, delete, find, merge, import and print.
// It is the registrar's host: its questions are message boxes, its forms the registration
// dialogs.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <string>

#include "classic/analyzer/dictionary_settings.h"
#include "classic/analyzer/editor/noun_csv_import.h"
#include "classic/analyzer/editor/word_list_view.h"
#include "classic/analyzer/editor/word_registrar.h"
#include "classic/analyzer/editor/word_search.h"

namespace classic {

class EngineProfile;

/// What the window works on: the analyzer's table and settings, the profile, and the folder of
/// "print.set".
struct WordListContext {
  UserWordDictionary& table;
  UserDictionarySettings& settings;
  const EngineProfile& profile;
  std::string directory;
  /// Writes the settings to the profile (after new, open, save as and merge).
  std::function<void()> writeSettings;
  /// Tells that the window has closed (the analyzer announces it).
  std::function<void()> closed = {};
};

class WordLinesWidget;

class WordListWindow : public QMainWindow, public RegistrationHost {
  Q_OBJECT

 public:
  explicit WordListWindow(WordListContext context, QWidget* parent = nullptr);
  ~WordListWindow() override;

  /// Shows the window (COND USER_DIC becomes "ACTIVE").
  void Open();
  /// Asks to save; 1 closed, -1 the user cancelled. With `revert`, declined changes are
  /// dropped by loading the file again.
  int Close(bool revert);

  /// A command of the menu or of a button.
  void OnCommand(int id);

  WordListView& View() { return view_; }
  WordRegistrar& Registrar() { return registrar_; }
  QLineEdit* SearchField() const { return search_; }
  WordLinesWidget* Lines() const { return lines_; }
  QScrollBar* ScrollBar() const { return scroll_; }
  SearchMethod Method() const { return method_; }
  /// The analyzer's shutdown: closes without dropping changes.
  bool ShutDown() { return Close(false) == 1; }

  /// The table was replaced (new, open, merge): list it again from the top.
  void Reload();
  /// Updates the count, the title, the scroll bar and the list.
  void Refresh();

  // RegistrationHost
  bool Ask(const std::string& utf8, Question kind) override;
  void Tell(const std::string& utf8, bool warning = false) override;
  bool EditForm(WordEntry& form, RegistrationSession& session) override;

  /// The search text kept across openings of the window.
  static QString& LastSearch();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void Layout();
  void SetFilter(int filter);
  void SetOrder(int order);
  void Search();
  void SearchSettings();
  void Merge();
  void ImportCsv();
  void SetNounDefaults();
  void Print(bool setupOnly);
  /// 1 saved or nothing to save, 2 declined, 0 cancelled.
  int AskSave();
  /// 1 saved, 0 nothing written, -1 failed; mode 1 always asks for a name.
  int Save(int mode);
  void NewTable();
  void OpenFile();
  void RestoreDefaultButton();
  std::string CurrentPath() const;

  WordListContext context_;
  WordListView view_;
  WordRegistrar registrar_;
  SearchMethod method_ = SearchMethod::kPrefix;
  QLabel* countLabel_;
  QLabel* count_;
  QPushButton* modify_;
  QPushButton* delete_;
  QPushButton* search_button_;
  QPushButton* settings_;
  QLineEdit* search_;
  QLabel* classLabel_;
  QLabel* sortLabel_;
  QComboBox* classes_;
  QComboBox* order_;
  WordLinesWidget* lines_;
  QScrollBar* scroll_;
  std::vector<QAction*> filterActions_;
  std::vector<QAction*> orderActions_;
  bool open_ = false;
};

/// The lines of the list: headword, class and English in three columns, the selection in the
/// highlight colours; a click selects, a held button drags the selection, a double click
/// modifies.
class WordLinesWidget : public QWidget {
  Q_OBJECT

 public:
  WordLinesWidget(WordListView& view, QWidget* parent);
  int LineHeight() const;
  int VisibleLines() const { return std::max(1, height() / LineHeight()); }
  /// The texts of a line as the list shows them.
  static QStringList Columns(const UserWord& word);

 signals:
  void SelectionChanged();
  void Activated();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Drag();
  WordListView& view_;
  QTimer drag_;
};

}  // namespace classic
