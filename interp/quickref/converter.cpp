/*
 * Builds the sheet's window and passes activation from page to page. Every switch runs through
 * PageChanged, which deactivates the page being left before it activates the new one and does
 * nothing while the sheet is hidden. InitSheet can therefore choose the tab before the window is
 * up, and showEvent then makes the activation good. Closing runs in a fixed order: the active page
 * is deactivated, every page gets OnCancel, the place is saved, and onClosed is told last.
 */
#include "interp/quickref/converter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "interp/common/dib_static.h"
#include "interp/quickref/calendar_page.h"
#include "interp/quickref/control_ids.h"
#include "interp/quickref/currency_page.h"
#include "interp/quickref/measures_page.h"
#include "interp/quickref/world_time_page.h"

namespace quickref {
namespace {

constexpr int kAboutBitmap = 288;

// The about box: one picture, closed by a left click on it.
class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    setProperty("templateId", 100);
    auto* picture = new interp::CDibStatic(this, kAboutBitmap);
    // Clicks on the picture go to the dialog beneath it, whose mousePressEvent closes the box.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    setFixedSize(picture->sizeHint());
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) accept();
  }
};

}  // namespace

CConverter::CConverter(const PageServices& services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      services_(services) {
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setWindowIcon(QIcon(QStringLiteral(":/bitmaps/icon128.svg")));
  setModal(false);
  tabs_ = new QTabWidget(this);
  worldTime_ = new CWorldTime(services_, tabs_);
  measures_ = new CMeasuresPage(services_, tabs_);
  calendar_ = new CNewMeasurePage(services_, tabs_);
  currency_ = new NewCurrencyPage(services_, tabs_);
  // The order here is also the tab order, because PageChanged uses the tab widget's index to look
  // into pages_. The page number saved with the placement counts the same way.
  pages_ = {worldTime_, measures_, calendar_, currency_};
  for (PropertyPage* page : pages_) tabs_->addTab(page, page->Title());

  // The window manager's system menu cannot take items of ours; its two additions stand in a
  // menu at the end of the tab row.
  auto* menuButton = new QToolButton(tabs_);
  menuButton->setText(QStringLiteral("…"));
  menuButton->setPopupMode(QToolButton::InstantPopup);
  menuButton->setAutoRaise(true);
  auto* menu = new QMenu(menuButton);
  QAction* help = menu->addAction(QStringLiteral("ヘルプの表示(&H)...\tF1"));
  help->setProperty("commandId", 32);
  QAction* about = menu->addAction(QStringLiteral("バージョン情報(&A)..."));
  about->setProperty("commandId", 16);
  connect(help, &QAction::triggered, this, [this] { OnHelp(); });
  connect(about, &QAction::triggered, this, [this] { OnAbout(); });
  menuButton->setMenu(menu);
  tabs_->setCornerWidget(menuButton, Qt::TopRightCorner);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(DuX(4), DuY(4), DuX(4), DuY(4));
  layout->addWidget(tabs_);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a sheet is not sized by the user
  // Connected only after the tabs are in, so the currentChanged that the first addTab emits does
  // not arrive here.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });
}

void CConverter::InitSheet() {
  const SheetPlacement placement = LoadSheetPlacement(*services_.profile);
  // The size must be settled before the move, as centring takes half of the frame's width and
  // height.
  adjustSize();
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  // A stored place that no screen shows any more is as good as none.
  bool onScreen = false;
  // The point tested lies 20 right of and 10 below the stored corner. With a screen area starting
  // at 0,0, a sheet stored at left -15 and top 0 is tested at 5,10 and keeps its place.
  for (QScreen* s : QGuiApplication::screens())
    if (s->availableGeometry().contains(QPoint(placement.left + 20, placement.top + 10))) onScreen = true;
  if (placement.Empty() || !onScreen)
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  else
    move(placement.left, placement.top);
  SetActivePage(placement.page);
}

int CConverter::GetActiveIndex() const { return tabs_->currentIndex(); }

// An index out of range selects the first page. The tab widget emits currentChanged only for a
// real change, so when the wanted tab is already current PageChanged is called directly.
void CConverter::SetActivePage(int index) {
  if (index < 0 || index >= kPageCount) index = 0;
  if (tabs_->currentIndex() == index)
    PageChanged(index);
  else
    tabs_->setCurrentIndex(index);
}

void CConverter::PageChanged(int index) {
  // activePage_ is -1 until a page has first been activated, and it is left as it is while the
  // sheet is hidden, so the later call from showEvent still finds a change to carry out.
  if (index == activePage_ || index < 0 || !isVisible()) return;
  if (activePage_ >= 0) pages_[activePage_]->Deactivate();
  activePage_ = index;
  pages_[index]->Activate();
}

void CConverter::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The sheet already counts as visible here, so PageChanged gets past its guard. Showing it again
  // on the same tab does not activate the page twice.
  PageChanged(tabs_->currentIndex());
}

void CConverter::OnHelp() {
  const int page = GetActiveIndex();
  const QString path =
      QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(HelpFileOfPage(page));
  // A missing viewer and a viewer that cannot open the file end alike, in the warning below.
  if (services_.help && services_.help->Open(path, this)) return;
  if (services_.messages) services_.messages->Warn(this, QStringLiteral("ヘルプを起動できません。"));
}

void CConverter::OnAbout() {
  AboutBox about(this);
  about.exec();
}

void CConverter::PostClose() {
  // The zero timer fires when control is back in the event loop. With this as its context, it is
  // dropped if the sheet is destroyed first.
  QTimer::singleShot(0, this, [this] { close(); });
}

SheetPlacement CConverter::CurrentPlacement() const {
  SheetPlacement p;
  const QRect frame = frameGeometry();
  p.left = frame.left();
  p.top = frame.top();
  // The edge is one past the last pixel: left 100 and width 300 give 400, where QRect::right()
  // would give 399.
  p.right = frame.left() + frame.width();
  p.bottom = frame.top() + frame.height();
  p.page = GetActiveIndex();
  return p;
}

void CConverter::closeEvent(QCloseEvent* event) {
  // Pages are cancelled and settings saved once, even if another close event arrives. The
  // placement is read before the event is accepted, while the window still stands in its place.
  if (!closing_) {
    closing_ = true;
    if (activePage_ >= 0) pages_[activePage_]->Deactivate();
    for (PropertyPage* page : pages_) page->OnCancel();
    SaveSheetPlacement(*services_.profile, CurrentPlacement());
  }
  event->accept();
  if (onClosed) onClosed();
}

void CConverter::keyPressEvent(QKeyEvent* event) {
  // The F1 in the menu item's text is only a label, so the key is caught here. Escape goes on to
  // QDialog, which calls reject(); that is overridden to close(), so the settings are saved on
  // this way out too.
  if (event->key() == Qt::Key_F1) {
    OnHelp();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace quickref
