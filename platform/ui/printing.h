// Printing a text document: page by page on a QPrinter (a real printer, or a PDF file in tests)
// with the programs' margins (720 twips, half an inch, on every side unless given).
#pragma once

#include <QMarginsF>

class QPrinter;
class QTextDocument;

namespace platform::ui {

inline constexpr double kDefaultMarginTwips = 720;

// Prints `document` on `printer`; the number of pages printed (0 when the printer failed).
int PrintDocument(const QTextDocument& document, QPrinter* printer,
                  QMarginsF marginsTwips = {kDefaultMarginTwips, kDefaultMarginTwips, kDefaultMarginTwips,
                                            kDefaultMarginTwips});

}  // namespace platform::ui
