/*
 * Connects the calendar page's controls to its state and month grid. Year, month and country
 * handlers first update the state, then BuildCalendar computes the month, replaces the tool tips
 * and hands the cells to the grid widget. The two year lists are two views of one index and are
 * kept equal. Until OnInitDialog has run, no day tips are accepted and the state has no current
 * date.
 */
#include "interp/quickref/calendar_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>
#include <ctime>

#include "interp/common/dib_static.h"
#include "interp/quickref/calendar_grid.h"
#include "interp/quickref/control_ids.h"

namespace quickref {
namespace {

constexpr int kPictureBitmap = 266;
// Bitmap ids by zero-based month. They are not in numeric order, so the table cannot be replaced
// by a base plus the month.
constexpr int kMonthTitles[12] = {245, 244, 248, 241, 249, 247, 246, 242, 252, 251, 250, 243};
constexpr int kMonthIcons[12] = {188, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200};
constexpr int kFirstMonthButton = 1094;

}  // namespace

CNewMeasurePage::CNewMeasurePage(const PageServices& services, QWidget* parent)
    : PropertyPage(services, QStringLiteral("カレンダー"), parent) {
  picture_ = WithId(new interp::CDibStatic(this, kPictureBitmap), 1088);
  picture_->setFixedSize(84, 72);
  westernYears_ = WithId(new QComboBox(this), 1029);
  japaneseYears_ = WithId(new QComboBox(this), 1030);
  // Both lists are filled in the same order, so one index means the same year in each; index 28 is
  // 1999 in both.
  for (int i = 0; i < kYearCount; ++i) {
    westernYears_->addItem(QString::fromStdString(WesternYearText(i)));
    japaneseYears_->addItem(QString::fromStdString(JapaneseYearText(i)));
  }
  westernYears_->setToolTip(QStringLiteral("西暦"));
  japaneseYears_->setToolTip(QStringLiteral("和暦"));
  countries_ = WithId(new QComboBox(this), 1116);
  for (const char* text : kCountryListTexts) countries_->addItem(QString::fromUtf8(text));
  countries_->setToolTip(QStringLiteral("各国の祝祭日を表示（移動休日は除く）"));

  auto* monthButtons = new QGridLayout;
  monthButtons->setSpacing(2);
  for (int m = 0; m < 12; ++m) {
    auto* button = WithId(new QToolButton(this), kFirstMonthButton + m);
    button->setIconSize(QSize(32, 32));
    button->setToolTip(QStringLiteral("押された月のカレンダーを表示"));
    // Four buttons to a row: month index 7 lands in row 1, column 3.
    monthButtons->addWidget(button, m / 4, m % 4);
    months_[m] = button;
    connect(button, &QToolButton::clicked, this, [this, m] { OnMonthButton(m); });
  }

  monthTitle_ = WithId(new interp::CDibStatic(this), 1115);
  monthTitle_->setFixedSize(168, 36);
  grid_ = WithId(new CCalendarGrid(this), 1089);
  grid_->setFixedSize(grid_->sizeHint());

  auto* left = new QVBoxLayout;
  auto* years = new QGridLayout;
  years->addWidget(picture_, 0, 0, 2, 1);
  years->addWidget(westernYears_, 0, 1);
  years->addWidget(japaneseYears_, 1, 1);
  left->addLayout(years);
  left->addLayout(monthButtons);
  left->addWidget(countries_);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(monthTitle_, 0, Qt::AlignHCenter);
  right->addWidget(grid_);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);

  // Connected only after the lists are filled, because adding the first item to an empty combo box
  // changes its current index and would call these handlers during construction.
  connect(westernYears_, &QComboBox::currentIndexChanged, this, [this](int index) { OnYearSelected(index); });
  connect(japaneseYears_, &QComboBox::currentIndexChanged, this,
          [this](int index) { OnYearSelected(index); });
  connect(countries_, &QComboBox::currentIndexChanged, this, [this](int index) { OnCountry(index); });
}

void CNewMeasurePage::OnInitDialog() {
  picture_->SetBitmapId(kPictureBitmap);
  // Must precede the first build below, or that month would have no holiday tips.
  dayTipsEnabled_ = true;
  InitMonthButtons();
  // InitMonthButtons has set the state by now. If today's year is outside the lists, the index is
  // -1: the month buttons are disabled and neither call builds a calendar.
  OnYearSelected(state_.YearIndex());
  OnMonthButton(state_.Month());
}

void CNewMeasurePage::InitMonthButtons() {
  for (int m = 0; m < 12; ++m)
    months_[m]->setIcon(QIcon(QStringLiteral(":/bitmaps/icon%1.svg").arg(kMonthIcons[m])));
  const std::time_t now = services_.now();
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, while tm_mon is already zero-based as the state expects.
  state_.Initialise({local.tm_year + 1900, local.tm_mon, local.tm_mday});
  // Set here as well because OnMonthButton leaves the title alone when no listed year is chosen.
  monthTitle_->SetBitmapId(kMonthTitles[state_.Month()]);
  // Keeps these initial selections from running the handlers; OnInitDialog calls them explicitly
  // afterwards.
  const QSignalBlocker b1(westernYears_), b2(japaneseYears_), b3(countries_);
  japaneseYears_->setCurrentIndex(state_.YearIndex());
  westernYears_->setCurrentIndex(state_.YearIndex());
  countries_->setCurrentIndex(0);
}

void CNewMeasurePage::OnYearSelected(int index) {
  {
    // Setting either list would otherwise signal and enter this handler again. The blockers end
    // with the inner scope.
    const QSignalBlocker b1(westernYears_), b2(japaneseYears_);
    westernYears_->setCurrentIndex(index);
    japaneseYears_->setCurrentIndex(index);
  }
  state_.SelectYearIndex(index);
  // The chosen month is kept across a year change. With no year chosen nothing is rebuilt, and the
  // grid keeps its last contents.
  if (EnableMonthButtons()) BuildCalendar(state_.Year(), state_.Month());
}

int CNewMeasurePage::EnableMonthButtons() {
  const bool enabled = state_.EnableMonthButtons();
  for (QToolButton* button : months_) button->setEnabled(enabled);
  return enabled;
}

void CNewMeasurePage::OnMonthButton(int month) {
  // A refused month leaves the title and the grid as they were.
  if (!state_.ChooseMonth(month)) return;
  monthTitle_->SetBitmapId(kMonthTitles[month]);
  BuildCalendar(state_.Year(), month);
}

void CNewMeasurePage::OnCountry(int index) {
  // An empty selection arrives as -1 and must not reach the cast, which also relies on the list
  // having the order of the Country values.
  if (index < 0 || index >= kCountryCount) return;
  state_.ChooseCountry(static_cast<Country>(index));
  BuildCalendar(state_.Year(), state_.Month());
}

void CNewMeasurePage::BuildCalendar(int year, int month) {
  if (year < kFirstListYear) return;
  // Tips are only ever appended, so the previous month's must go first or they would remain over
  // the new days.
  ClearDayTips();
  // The qualifier is required: inside the class the plain name finds this member, not the free
  // function that computes the month.
  const MonthGrid grid = quickref::BuildCalendar(year, month, state_.SelectedCountry(), state_.Today());
  for (const DayTip& tip : grid.tips)
    AddDayTip(QRect(tip.x, tip.y, tip.width, tip.height), QString::fromStdString(tip.name));
  // Comes last because it repaints at once, when the tips already match the new month.
  grid_->SetMonth(grid);
}

void CNewMeasurePage::ClearDayTips() { grid_->ClearDayTips(); }

void CNewMeasurePage::AddDayTip(const QRect& rect, const QString& name) {
  if (dayTipsEnabled_ && !name.isEmpty()) grid_->AddDayTip(rect, name);
}

}  // namespace quickref
