// The program's help and message boxes on screen. A help file of the pages ("VTET_....HLP")
// is shown from an HTML page of the same name: one beside the program when there is one, else
// the one built into it.
#pragma once

#include <QPointer>

#include "interp/quickref/page_services.h"

class QDialog;
class QTextBrowser;

namespace quickref {

class HtmlHelp : public HelpViewer {
 public:
  bool Open(const QString& path, QWidget* owner) override;
  /// The HTML page that stands for a help file, or an empty text when there is none.
  static QString PageFor(const QString& path);

 private:
  QPointer<QDialog> window_;
  QTextBrowser* browser_ = nullptr;
};

class QtMessageBoxes : public MessageBoxes {
 public:
  void Warn(QWidget* owner, const QString& text) override;
};

}  // namespace quickref
