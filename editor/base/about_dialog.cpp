/*
 * Fills the about box from the build direction it is given: the title and version come from two
 * static functions that choose between the E-to-J and the J-to-E texts.
 */
#include "editor/base/about_dialog.h"

#include <QApplication>
#include <QStyle>

#include "ui_about_dialog.h"

namespace editor {

CAboutDlg::CAboutDlg(Direction build, QWidget* parent)
    : platform::ui::Dialog(parent), ui_(std::make_unique<Ui::AboutDialog>()) {
  // Creates the widgets, so it must run before any text or icon is set.
  ui_->setupUi(this);
  ui_->title->setText(TitleOf(build));
  ui_->version->setText(VersionOf(build));
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
  ui_->icon->setPixmap(icon.pixmap(32, 32));
  WireControls();
}

// Defined here because destroying ui_ needs the complete Ui::AboutDialog, which the header only
// declares.
CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::TitleOf(Direction build) {
  return build == Direction::kEToJ ? QStringLiteral("Velza！翻訳エディタ")
                                   : QStringLiteral("Tirun！翻訳エディタ");
}

QString CAboutDlg::VersionOf(Direction build) {
  return build == Direction::kEToJ ? QStringLiteral("Version.2.0 R1") : QStringLiteral("Version.2.0 R2");
}

QString CAboutDlg::TitleText() const { return ui_->title->text(); }
QString CAboutDlg::VersionText() const { return ui_->version->text(); }

}  // namespace editor
