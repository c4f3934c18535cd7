// Printing the word list on a QPrinter: the lines in display order, page by page in the order
// the copies, collation and page range ask for, under an abort dialog; and the printer choice
// kept in "print.set" between runs.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "classic/analyzer/editor/word_list_printing.h"
#include "classic/analyzer/editor/word_list_view.h"

class QPrinter;

namespace classic {

/// The settings blocks of a printer, and a printer set from blocks (empty blocks leave the
/// default printer).
PrintSettings PrinterSettings(const QPrinter& printer);
void ApplyPrinterSettings(const PrintSettings& settings, QPrinter* printer);

enum class PrintResult { kPrinted, kCannotStart, kPageFailed, kAborted };

/// Prints the list; `aborted` is asked between pages. The printer's copies, collation and page
/// range decide the pages (the printer itself then makes one copy). `pages`, when given,
/// receives the number of pages printed.
PrintResult PrintWordList(const WordListView& view, QPrinter* printer, const std::string& documentName,
                          const std::function<bool()>& aborted = {}, int* pages = nullptr);

/// The abort dialog shown while a job runs: its cancel button sets the abort flag.
class PrintAbortDialog : public QDialog {
  Q_OBJECT

 public:
  PrintAbortDialog(const QString& documentName, QWidget* parent);
  bool Aborted() const { return aborted_; }

 private:
  bool aborted_ = false;
};

}  // namespace classic
