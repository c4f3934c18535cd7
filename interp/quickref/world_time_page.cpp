/*
 * Builds the world clock page and connects its controls to a WorldClockState, which holds the
 * choices. The handlers for the standard city and summer time update that state and then redraw
 * through ShowCity, which formats the texts and records the row shown as the current city.
 * OnInitDialog loads the stored choices and draws them once. The timer runs only between
 * OnSetActive and OnKillActive and renews just the time.
 */
#include "interp/quickref/world_time_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "interp/common/dib_static.h"
#include "interp/quickref/control_ids.h"

namespace quickref {
namespace {

constexpr int kMapBitmap = 329;
constexpr int kTickCommand = 32771;

}  // namespace

CWorldTime::CWorldTime(const PageServices& services, QWidget* parent)
    : PropertyPage(services, QStringLiteral("世界時計"), parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(DuX(6), DuY(7), DuX(6), DuY(4));

  // The map covers 6, 7 to 293, 145 of the page; the city buttons sit on it at their places.
  map_ = WithId(new interp::CDibStatic(this, kMapBitmap), 1072);
  map_->setFixedSize(DuX(293 - 6), DuY(145 - 7));
  layout->addWidget(map_);
  cityGroup_ = new QButtonGroup(this);
  for (int row = 0; row < kCityCount; ++row) {
    const WorldCity& c = kWorldCities[row];
    auto* button = WithId(new QRadioButton(map_), kFirstCityButton + row);
    // The buttons are children of the map, so the map's corner at 6, 7 is taken off the page
    // position: a buttonX of 106 lies 100 dialog units inside the map.
    button->setGeometry(DuX(c.buttonX - 6), DuY(c.buttonY - 7), DuX(8) + 2, DuY(8));
    button->setToolTip(QString::fromUtf8(c.tip));
    button->setFocusPolicy(Qt::TabFocus);
    cityGroup_->addButton(button, row);
    cities_[row] = button;
    // `clicked` comes from the user's action and not from setChecked, which is why OnInitDialog
    // calls OnCityButton itself.
    connect(button, &QRadioButton::clicked, this, [this, row] { OnCityButton(row); });
  }

  auto* info = new QGridLayout;
  info->setHorizontalSpacing(DuX(6));
  flag_ = WithId(new interp::CDibStatic(this), 1073);
  flag_->setFixedSize(48, 32);
  country_ = WithId(new QLabel(this), 1080);
  city_ = WithId(new QLabel(this), 1075);
  difference_ = WithId(new QLabel(this), 1176);
  time_ = WithId(new QLabel(this), 1030);
  QFont big = time_->font();
  big.setPointSizeF(big.pointSizeF() * 1.25);
  big.setBold(true);
  time_->setFont(big);
  city_->setFont(big);
  info->addWidget(flag_, 0, 0, 2, 1, Qt::AlignTop);
  auto* names = new QHBoxLayout;
  names->setSpacing(DuX(8));
  names->addWidget(country_);
  names->addWidget(city_);
  names->addStretch();
  names->addWidget(difference_);
  info->addLayout(names, 0, 1);
  info->addWidget(time_, 1, 1);
  info->setColumnStretch(1, 1);
  layout->addLayout(info);

  auto* standardRow = new QHBoxLayout;
  standardRow->addWidget(new QLabel(QStringLiteral("コンピュータの時間を"), this));
  standard_ = WithId(new QComboBox(this), 1160);
  for (const WorldCity& c : kWorldCities) standard_->addItem(QString::fromUtf8(c.city));
  standardRow->addWidget(standard_);
  standardRow->addWidget(new QLabel(QStringLiteral("時間としてあつかう"), this));
  standardRow->addStretch();
  summer_ = WithId(new QPushButton(this), 1121);
  summer_->setCheckable(true);
  summer_->setToolTip(QStringLiteral("夏時間／標準時間 の切り替え"));
  standardRow->addWidget(summer_);
  layout->addLayout(standardRow);
  layout->addStretch();

  // Connected after the list is filled, because adding the first item already changes the current
  // index and would make row 0 the standard city.
  connect(standard_, &QComboBox::currentIndexChanged, this, [this](int index) { OnStandardCity(index); });
  connect(summer_, &QPushButton::clicked, this, [this] { OnSummerTime(); });
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] { OnTick(); });
  timer_.setProperty("commandId", kTickCommand);
}

void CWorldTime::OnInitDialog() {
  // Without this mark SaveSettings would write nothing and the user's choices would be lost.
  state_.MarkShown();
  map_->SetBitmapId(kMapBitmap);
  LoadSettings();
  QAbstractButton* button = cities_[state_.City()];
  button->setChecked(true);
  OnCityButton(state_.City());
  // The neutral caption stays until the first click; OnSummerTime then sets the one that names the
  // opposite state. setChecked does not emit `clicked`, so restoring the state leaves this caption
  // alone.
  summer_->setText(QStringLiteral("夏時間"));
  summer_->setChecked(state_.Summer());
}

void CWorldTime::LoadSettings() {
  state_.LoadSettings(*services_.profile);
  // The blocker keeps setCurrentIndex from reaching OnStandardCity by signal. The direct call
  // below then runs it exactly once, even if the index did not change.
  const QSignalBlocker blocker(standard_);
  standard_->setCurrentIndex(state_.StandardCity());
  OnStandardCity(state_.StandardCity());
}

// A page never shown in this run leaves the stored values as they are (the state knows).
void CWorldTime::SaveSettings() { state_.SaveSettings(*services_.profile); }

// A nonzero `timeOnly` leaves country, city and difference untouched, as the tick every second
// needs only the time.
void CWorldTime::ShowCity(int row, int timeOnly) {
  const CityTimeText text = FormatCityTime(services_.now(), state_.BaseOffset(), state_.Summer(), row);
  if (!timeOnly) {
    country_->setText(QString::fromStdString(text.country));
    city_->setText(QString::fromStdString(text.city));
    difference_->setText(QString::fromStdString(text.difference));
  }
  time_->setText(QString::fromStdString(text.time));
  state_.ChooseCity(row);
}

void CWorldTime::OnCityButton(int row) {
  if (!IsCityRow(row)) return;
  ShowCity(row, 0);
  flag_->SetBitmapId(kWorldCities[row].flagBitmap);
}

// A row outside the table, such as the -1 of an empty selection, is ignored by the state, and the
// redraw shows the old choice.
void CWorldTime::OnStandardCity(int index) {
  state_.SetStandardCity(index);
  ShowCity(state_.City(), 0);
}

void CWorldTime::OnSummerTime() {
  // The button has already toggled when `clicked` arrives, so isChecked gives the new state.
  state_.SetSummer(summer_->isChecked());
  summer_->setText(QString::fromUtf8(state_.SummerCaption()));
  ShowCity(state_.City(), 0);
}

void CWorldTime::OnSetActive() {
  // Starting a running timer again would restart its interval and delay the next tick.
  if (!timer_.isActive()) timer_.start();
}

void CWorldTime::OnKillActive() { timer_.stop(); }

}  // namespace quickref
