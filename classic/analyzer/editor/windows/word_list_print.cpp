/*
 * Prints the word list page by page and turns a printer's settings into storable text and back.
 * PrintWordList takes copies, collation and range from the printer, expands them into one sequence
 * of pages, and draws each page with the same column texts as the window's list. Between pages it
 * asks the caller's abort function and lets events run, which is how the flag of PrintAbortDialog
 * gets set during a job. The two settings functions share one format of "key=value" lines, so
 * their keys and value codes must change together.
 */
#include "classic/analyzer/editor/windows/word_list_print.h"

#include <QApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <sstream>

#include "classic/analyzer/editor/windows/word_list_window.h"
#include "platform/ui/dialog.h"

namespace classic {

namespace {

QString Ut(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Page size and duplex are stored as the numbers of Qt's enumerations, orientation as 1 for
// landscape. The driver and port of the names block stay empty, as only the device name is used on
// reading.
PrintSettings PrinterSettings(const QPrinter& printer) {
  std::ostringstream mode;
  mode << "copies=" << printer.copyCount() << "\n"
       << "collate=" << (printer.collateCopies() ? 1 : 0) << "\n"
       << "orientation=" << (printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0) << "\n"
       << "page=" << static_cast<int>(printer.pageLayout().pageSize().id()) << "\n"
       << "duplex=" << static_cast<int>(printer.duplex()) << "\n"
       << "color=" << (printer.colorMode() == QPrinter::Color ? 1 : 0) << "\n";
  return {mode.str(), DeviceNamesBlock("", printer.printerName().toStdString(), "")};
}

void ApplyPrinterSettings(const PrintSettings& s, QPrinter* printer) {
  std::string driver, device, port;
  // A stored printer that is no longer installed gives a null QPrinterInfo and is passed over,
  // which keeps the current one. The name comes first so that the mode lines below apply to the
  // chosen printer.
  if (ReadDeviceNames(s.deviceNames, &driver, &device, &port) && !device.empty() &&
      !QPrinterInfo::printerInfo(QString::fromStdString(device)).isNull())
    printer->setPrinterName(QString::fromStdString(device));
  std::istringstream in(s.deviceMode);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    // For "copies=3" the key is "copies" and v is 3. Text that is no number gives 0, which the
    // copies check rejects but which means portrait for orientation.
    const int v = std::atoi(line.c_str() + eq + 1);
    if (key == "copies" && v >= 1 && v <= 9999) printer->setCopyCount(v);
    if (key == "collate") printer->setCollateCopies(v != 0);
    if (key == "orientation") printer->setPageOrientation(v ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (key == "page" && v >= 0 && v <= QPageSize::LastPageSize)
      printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(v)));
    if (key == "duplex" && v >= 0 && v <= QPrinter::DuplexShortSide)
      printer->setDuplex(static_cast<QPrinter::DuplexMode>(v));
    if (key == "color") printer->setColorMode(v ? QPrinter::Color : QPrinter::GrayScale);
  }
}

// The page count reaches printed on success, abort and page failure, but is left untouched when
// the job cannot start.
PrintResult PrintWordList(const WordListView& view, QPrinter* printer, const std::string& documentName,
                          const std::function<bool()>& aborted, int* printed) {
  const int copies = std::max(1, printer->copyCount());
  const bool collate = printer->collateCopies();
  const int from = printer->fromPage();
  const int to = printer->toPage();
  // The copies were read above and are expanded by PrintOrder; leaving the count on the printer
  // would multiply them again.
  printer->setCopyCount(1);
  printer->setDocName(QString::fromStdString(documentName));
  QPainter p;
  if (!p.begin(printer)) return PrintResult::kCannotStart;
  QFont font(Ut("ＭＳ Ｐゴシック"));
  font.setPointSize(9);
  p.setFont(font);
  // Measured against the printer, so line height and column widths are in its pixels and not the
  // screen's.
  const QFontMetrics m(p.font(), printer);
  const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
  PrintPageLayout layout{page.width(), page.height(), m.height() + m.leading()};
  const int per = layout.LinesPerPage();
  const int classWidth = m.horizontalAdvance(Ut("文頭接続詞"));
  const std::vector<int> order = PrintOrder(layout.Pages(view.Count()), copies, collate, from, to);
  int done = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (aborted && aborted()) {
      p.end();
      if (printed) *printed = done;
      return PrintResult::kAborted;
    }
    // begin has already opened the first page, so a new one is asked for only from the second on.
    if (k > 0 && !printer->newPage()) {
      p.end();
      if (printed) *printed = done;
      return PrintResult::kPageFailed;
    }
    const int first = order[k] * per;
    for (int i = 0; i < per && first + i < view.Count(); ++i) {
      const QStringList c = WordLinesWidget::Columns(view.Word(first + i));
      const int y = layout.Top() + i * layout.lineHeight;
      const int english = layout.EnglishColumn(classWidth);
      // Qt clips text to its rectangle, so a long headword is cut and does not run into the class
      // column.
      p.drawText(QRect(layout.HeadwordColumn(), y, layout.ClassColumn() - layout.HeadwordColumn(),
                       layout.lineHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, c[0]);
      p.drawText(QRect(layout.ClassColumn(), y, english - layout.ClassColumn(), layout.lineHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, c[1]);
      p.drawText(QRect(english, y, layout.Right() - english, layout.lineHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, c[2]);
    }
    ++done;
    // Lets clicks and repaints through; without it the abort flag could not change while the job
    // runs.
    QApplication::processEvents();
  }
  p.end();
  if (printed) *printed = done;
  return PrintResult::kPrinted;
}

PrintAbortDialog::PrintAbortDialog(const QString& documentName, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Ut("印刷"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Ut("ユーザー単語辞書データ"), this));
  auto* name = new QLabel(documentName, this);
  platform::ui::SetControlId(name, 402);
  layout->addWidget(name);
  layout->addWidget(new QLabel(Ut("を印刷スプーラに"), this));
  layout->addWidget(new QLabel(Ut("送信中..."), this));
  auto* cancel = new QPushButton(Ut("ｷｬﾝｾﾙ"), this);
  layout->addWidget(cancel);
  cancel->setFocus();
  // Only sets the flag. PrintWordList looks at it before each page, so a page already begun is
  // finished.
  connect(cancel, &QPushButton::clicked, this, [this] { aborted_ = true; });
}

}  // namespace classic
