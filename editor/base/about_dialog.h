// The about box of the translation editor: the program's icon, its title and version (one text
// each for the E-to-J and the J-to-E build) and OK.
#pragma once

#include <QString>
#include <memory>

#include "editor/base/line_model.h"
#include "platform/ui/dialog.h"

namespace Ui {
class AboutDialog;
}

namespace editor {

class CAboutDlg : public platform::ui::Dialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(Direction build, QWidget* parent = nullptr);
  ~CAboutDlg() override;

  static QString TitleOf(Direction build);
  static QString VersionOf(Direction build);

  QString TitleText() const;
  QString VersionText() const;

 private:
  std::unique_ptr<Ui::AboutDialog> ui_;
};

}  // namespace editor
