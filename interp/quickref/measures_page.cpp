/*
 * Lays out four converters and a thermometer and ties them to a window-free state object that does
 * the arithmetic. Arrow buttons and unit lists share one path: widget contents are copied into the
 * state, one state method runs, and the texts are copied back. The slider goes straight to
 * ShowTemperature, since it touches no value field. The constructor only builds and connects;
 * OnInitDialog sets the starting values with the lists' and slider's signals blocked.
 */
#include "interp/quickref/measures_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "interp/quickref/control_ids.h"
#include "interp/quickref/thermometer.h"

namespace quickref {
namespace {

// A field of the number style: only digits can be typed (pasted and program-set texts are
// not filtered, as with such fields elsewhere).
class DigitsOnly : public QObject {
 public:
  using QObject::QObject;
  // Returning true swallows the key before the field sees it. Keys held with Ctrl or Alt pass, so
  // shortcuts keep working, and so do control characters such as backspace, which are not
  // printable. A typed "." is printable but no digit, so it is dropped.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
          text[0].isPrint() && !(text[0] >= u'0' && text[0] <= u'9'))
        return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

QLineEdit* ValueField(QWidget* parent, int id) {
  auto* field = WithId(new QLineEdit(parent), id);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(DuX(48));
  return field;
}

// Items are added in the order of names, because the state takes the chosen index as the unit's
// enum value.
QComboBox* UnitList(QWidget* parent, int id, const char* const* names, int count) {
  auto* list = WithId(new QComboBox(parent), id);
  for (int i = 0; i < count; ++i) list->addItem(QString::fromUtf8(names[i]));
  list->setFixedWidth(DuX(56));
  return list;
}

QPushButton* Arrow(QWidget* parent, int id, const char* text) {
  auto* button = WithId(new QPushButton(QString::fromUtf8(text), parent), id);
  button->setFixedWidth(DuX(16));
  return button;
}

// One converter: left field and unit, the two buttons, right field and unit.
QGroupBox* Converter(QWidget* parent, const char* title, QLineEdit* left, QWidget* leftUnit,
                     QPushButton* toRight, QPushButton* toLeft, QLineEdit* right, QWidget* rightUnit) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  auto* row = new QHBoxLayout(box);
  row->setSpacing(DuX(3));
  row->addWidget(left);
  row->addWidget(leftUnit);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(2);
  arrows->addWidget(toRight);
  arrows->addWidget(toLeft);
  // The arrow buttons were created with the page as parent; joining their layout to the box's row
  // moves them under the box.
  row->addLayout(arrows);
  row->addWidget(right);
  row->addWidget(rightUnit);
  return box;
}

QLabel* UnitLabel(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedWidth(DuX(56));
  return label;
}

}  // namespace

CMeasuresPage::CMeasuresPage(const PageServices& services, QWidget* parent)
    : PropertyPage(services, QStringLiteral("度量衡"), parent) {
  lengthImperial_ = ValueField(this, 1020);
  // The field is the filter's parent, so the two are deleted together.
  lengthImperial_->installEventFilter(new DigitsOnly(lengthImperial_));
  lengthMetric_ = ValueField(this, 1021);
  weightImperial_ = ValueField(this, 1025);
  weightMetric_ = ValueField(this, 1026);
  areaAcres_ = ValueField(this, 1031);
  areaKm2_ = ValueField(this, 1035);
  volumeGallons_ = ValueField(this, 1036);
  volumeLitres_ = ValueField(this, 1039);
  lengthImperialUnits_ = UnitList(this, 1015, kImperialLengthNames, kImperialLengthUnits);
  lengthMetricUnits_ = UnitList(this, 1017, kMetricLengthNames, kMetricLengthUnits);
  weightImperialUnits_ = UnitList(this, 1016, kImperialWeightNames, kWeightUnits);
  weightMetricUnits_ = UnitList(this, 1019, kMetricWeightNames, kWeightUnits);

  struct Button {
    int id;
    const char* text;
    void (MeasuresState::*step)();
  };
  // Each pair is to metric, then to imperial, and the order fixes the indices used below: made[0]
  // and made[1] go to length, made[2] and made[3] to weight, and so on. A row moved here would put
  // its button in another converter's box.
  const Button buttons[] = {
      {1022, "→", &MeasuresState::LengthToMetric}, {1023, "←", &MeasuresState::LengthToImperial},
      {1027, "→", &MeasuresState::WeightToMetric}, {1028, "←", &MeasuresState::WeightToImperial},
      {1033, "→", &MeasuresState::AreaToMetric},   {1034, "←", &MeasuresState::AreaToImperial},
      {1037, "→", &MeasuresState::VolumeToMetric}, {1038, "←", &MeasuresState::VolumeToImperial},
  };
  QPushButton* made[8];
  for (int i = 0; i < 8; ++i) {
    made[i] = Arrow(this, buttons[i].id, buttons[i].text);
    // A local copy lets the lambda hold the member pointer by value; the table is gone once the
    // constructor returns.
    auto step = buttons[i].step;
    connect(made[i], &QPushButton::clicked, this, [this, step] { Run([&] { (state_.*step)(); }); });
  }

  auto* converters = new QVBoxLayout;
  converters->addWidget(Converter(this, "長さ", lengthImperial_, lengthImperialUnits_, made[0], made[1],
                                  lengthMetric_, lengthMetricUnits_));
  converters->addWidget(Converter(this, "重さ", weightImperial_, weightImperialUnits_, made[2], made[3],
                                  weightMetric_, weightMetricUnits_));
  converters->addWidget(Converter(this, "面積", areaAcres_, UnitLabel(this, "Acre\n（ｴｰｶｰ）"), made[4],
                                  made[5], areaKm2_, UnitLabel(this, "K㎡")));
  converters->addWidget(Converter(this, "容積", volumeGallons_, UnitLabel(this, "Gallon US\n（米ｶﾞﾛﾝ）"),
                                  made[6], made[7], volumeLitres_, UnitLabel(this, "Liter")));

  auto* temperature = new QGroupBox(QStringLiteral("気温"), this);
  auto* t = new QGridLayout(temperature);
  slider_ = WithId(new QSlider(Qt::Vertical, temperature), 1081);
  slider_->setTickPosition(QSlider::NoTicks);
  // 0 stands at the top (70 °C) and the up key moves toward it, as the scale reads.
  slider_->setInvertedAppearance(true);
  slider_->setInvertedControls(true);
  thermometer_ = WithId(new CThermoMeter(temperature), 1113);
  thermometer_->setFixedSize(90, 230);
  celsius_ = WithId(new QLabel(temperature), 1091);
  fahrenheit_ = WithId(new QLabel(temperature), 1092);
  celsius_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fahrenheit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->addWidget(slider_, 0, 0);
  t->addWidget(thermometer_, 0, 1, 1, 2);
  t->addWidget(celsius_, 1, 1);
  t->addWidget(new QLabel(QStringLiteral("C（摂氏）"), temperature), 1, 2);
  t->addWidget(fahrenheit_, 2, 1);
  t->addWidget(new QLabel(QStringLiteral("F（華氏）"), temperature), 2, 2);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(converters, 1);
  layout->addWidget(temperature);

  auto unitChanged = [this](QComboBox* list, void (MeasuresState::*changed)(int)) {
    // Connected after the lists are filled, so adding the first item, which selects it, does not
    // reach the handler. When the signal arrives, the list already has its new index.
    connect(list, &QComboBox::currentIndexChanged, this, [this, changed](int index) {
      if (Created()) Run([&] { (state_.*changed)(index); });
    });
  };
  unitChanged(lengthImperialUnits_, &MeasuresState::LengthImperialUnitChanged);
  unitChanged(lengthMetricUnits_, &MeasuresState::LengthMetricUnitChanged);
  unitChanged(weightImperialUnits_, &MeasuresState::WeightImperialUnitChanged);
  unitChanged(weightMetricUnits_, &MeasuresState::WeightMetricUnitChanged);
  // Every move of the slider, by key, mouse or wheel, shows its temperature.
  connect(slider_, &QSlider::valueChanged, this, [this](int pos) { ShowTemperature(pos); });
}

// Copies the texts and chosen units but not the state's Prev members. On a list change the unit
// read here is already the new one, so Prev alone still tells which unit the text is in;
// overwriting it here would leave the value unconverted.
void CMeasuresPage::FieldsIn() {
  state_.lengthImperial = lengthImperial_->text().toStdString();
  state_.lengthMetric = lengthMetric_->text().toStdString();
  state_.weightImperial = weightImperial_->text().toStdString();
  state_.weightMetric = weightMetric_->text().toStdString();
  state_.areaAcres = areaAcres_->text().toStdString();
  state_.areaKm2 = areaKm2_->text().toStdString();
  state_.volumeGallons = volumeGallons_->text().toStdString();
  state_.volumeLitres = volumeLitres_->text().toStdString();
  state_.lengthImperialUnit = lengthImperialUnits_->currentIndex();
  state_.lengthMetricUnit = lengthMetricUnits_->currentIndex();
  state_.weightImperialUnit = weightImperialUnits_->currentIndex();
  state_.weightMetricUnit = weightMetricUnits_->currentIndex();
}

void CMeasuresPage::FieldsOut() {
  auto set = [](QLineEdit* field, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // setText moves the cursor to the end and clears the undo history, so a field whose text did
    // not change is left alone.
    if (field->text() != value) field->setText(value);
  };
  set(lengthImperial_, state_.lengthImperial);
  set(lengthMetric_, state_.lengthMetric);
  set(weightImperial_, state_.weightImperial);
  set(weightMetric_, state_.weightMetric);
  set(areaAcres_, state_.areaAcres);
  set(areaKm2_, state_.areaKm2);
  set(volumeGallons_, state_.volumeGallons);
  set(volumeLitres_, state_.volumeLitres);
}

// The step works on state_ alone, so FieldsIn must come first or it would convert stale texts, and
// FieldsOut last or its result would not be seen.
template <class Step>
void CMeasuresPage::Run(Step step) {
  FieldsIn();
  step();
  FieldsOut();
}

void CMeasuresPage::OnInitDialog() {
  for (QComboBox* list :
       {lengthImperialUnits_, lengthMetricUnits_, weightImperialUnits_, weightMetricUnits_}) {
    // Unblocked, a return to the first unit could run the list's handler and convert texts that
    // Initialise is about to replace.
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(0);
  }
  state_.Initialise();
  FieldsOut();
  {
    const QSignalBlocker blocker(slider_);
    // Setting the range and value can emit valueChanged; with that blocked, the display is updated
    // once, by the call below.
    slider_->setRange(0, 100);
    slider_->setPageStep(10);
    slider_->setTickInterval(10);
    slider_->setValue(50);
  }
  ShowTemperature(50);
}

// Shows the state's values rather than the argument's, so a position outside 0 to 100 appears as
// the nearest end. The slider's connection makes a virtual call, so an override also receives its
// moves.
void CMeasuresPage::ShowTemperature(int sliderPos) {
  state_.ShowTemperature(sliderPos);
  celsius_->setText(QString::number(state_.temperature.celsius));
  fahrenheit_->setText(QString::number(state_.temperature.fahrenheit));
  thermometer_->SetLevel(state_.temperature.level);
}

}  // namespace quickref
