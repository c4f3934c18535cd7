// The view's printing: its text as it is shown, on pages with the view's margins.
#include <QMarginsF>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "editor/base/sent_editor_view.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/printing.h"

namespace editor {

namespace {

// One width for all four sides; zero or a negative value falls back to the default margin.
QMarginsF MarginsOf(int twips) {
  const double t = twips > 0 ? twips : platform::ui::kDefaultMarginTwips;
  return QMarginsF(t, t, t, t);
}

}  // namespace

// direct skips the printer dialog and uses the printer as constructed. Cancelling the dialog
// returns 0 with nothing printed.
int CSentEditorView::OnFilePrint(bool direct) {
  QPrinter printer;
  if (!direct && !platform::ui::CommonDialogs::Current().ChoosePrinter(this, &printer)) return 0;
  return platform::ui::PrintDocument(*Text().Document(), &printer, MarginsOf(PageMarginTwips()));
}

void CSentEditorView::OnFilePrintPreview() {
  QPrinter printer;
  QPrintPreviewDialog preview(&printer, this);
  // Runs while exec is under way, so printer still exists and each repaint reads the current text
  // and margin.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
    platform::ui::PrintDocument(*Text().Document(), p, MarginsOf(PageMarginTwips()));
  });
  preview.exec();
}

}  // namespace editor
