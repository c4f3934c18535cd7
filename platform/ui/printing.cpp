/*
 * Lays out a private copy of the document for the printer's resolution and page size, then paints
 * it one page-high slice at a time.
 */
#include "platform/ui/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

namespace platform::ui {

int PrintDocument(const QTextDocument& document, QPrinter* printer, QMarginsF marginsTwips) {
  // A twip is 1/20 point.
  QMarginsF points(marginsTwips.left() / 20, marginsTwips.top() / 20, marginsTwips.right() / 20,
                   marginsTwips.bottom() / 20);
  printer->setPageMargins(points, QPageLayout::Point);
  std::unique_ptr<QTextDocument> copy(document.clone());
  QPainter painter;
  if (!painter.begin(printer)) return 0;
  QRectF page = printer->pageRect(QPrinter::DevicePixel);
  copy->documentLayout()->setPaintDevice(printer);
  copy->setPageSize(QSizeF(page.width(), page.height()));
  int pages = copy->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) printer->newPage();
    painter.save();
    // The layout is one tall column, so page i starts i page heights down: with height 1000, i = 2
    // shows 2000 to 3000, moved up by 2000.
    painter.translate(0, -page.height() * i);
    copy->drawContents(&painter, QRectF(0, page.height() * i, page.width(), page.height()));
    painter.restore();
  }
  painter.end();
  return pages;
}

}  // namespace platform::ui
