/*
 * Connects the currency page's widgets to a CurrencyState, which holds the texts and does the
 * arithmetic. FieldsIn copies the widgets into the state, the state works, and FieldsOut shows
 * what changed. Choosing a currency or pressing the button first takes the rates from their fields
 * and then converts; typing an amount or a rate has no handler here. The state's records must
 * exist before rates can be taken, so OnInitDialog builds them first and OnCancel frees them after
 * saving.
 */
#include "interp/quickref/currency_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "interp/common/dib_static.h"
#include "interp/quickref/control_ids.h"
#include "interp/quickref/number_edit.h"

namespace quickref {
namespace {

constexpr int kRatePicture = 314;

QString Qt8(const std::string& text) { return QString::fromStdString(text); }

// Items are added in the order of kCurrencies, so a list index is also a currency index. The
// user's item comes last, at kUserCurrency, and needs its text passed in because its table entry
// is empty.
void FillList(QComboBox* list, const QString& userItem) {
  for (int i = 0; i < kUserCurrency; ++i) list->addItem(QString::fromUtf8(kCurrencies[i].listText));
  list->addItem(userItem);
}

}  // namespace

NewCurrencyPage::NewCurrencyPage(const PageServices& services, QWidget* parent)
    : PropertyPage(services, QStringLiteral("通貨換算"), parent) {
  amount_ = WithId(new CNumberEdit(this), 1192);
  amount_->setMaxLength(12);
  amount_->setFixedWidth(DuX(90));
  source_ = WithId(new QComboBox(this), 1193);
  convert_ = WithId(new QPushButton(QStringLiteral("⇒⇒⇒"), this), 1196);
  result_ = WithId(new CNumberEdit(this), 1212);
  result_->setReadOnly(true);
  result_->setFixedWidth(DuX(90));
  target_ = WithId(new QComboBox(this), 1213);
  const QString userItem = Qt8(UserItemText({}, {}));
  FillList(source_, userItem);
  FillList(target_, userItem);

  auto* conversion = new QGridLayout;
  conversion->addWidget(new QLabel(QStringLiteral("金額と単位を決定してください"), this), 0, 0, 1, 2);
  conversion->addWidget(amount_, 1, 0);
  conversion->addWidget(source_, 1, 1);
  conversion->addWidget(convert_, 1, 2, 3, 1, Qt::AlignVCenter);
  conversion->addWidget(new QLabel(QStringLiteral("変換したい単位を選択してください"), this), 2, 0, 1, 2);
  conversion->addWidget(result_, 3, 0);
  conversion->addWidget(target_, 3, 1);
  conversion->setColumnStretch(3, 1);

  // The rate table stands on its picture: the seven currencies in two columns, the user's own
  // below them.
  auto* table = new interp::CDibStatic(this, kRatePicture);
  table->setFixedSize(table->sizeHint());
  auto* rates = new QGridLayout(table);
  rates->setVerticalSpacing(DuY(2));
  rates->setHorizontalSpacing(DuX(2));
  for (int i = 0; i < kForeignRateFields; ++i) {
    // Index 0 is the yen, which has no rate field, so field i belongs to currency i + 1.
    const CurrencyInfo& info = kCurrencies[i + 1];
    auto* field = WithId(new CNumberEdit(table), info.rateField);
    field->setMaxLength(12);
    field->setFixedWidth(DuX(42));
    rates_[i] = field;
    // Four rows to a column group, each group made of label, field and 円, with column 3 as the
    // gap. Field 5 gives row 1 and column 4, so its edit stands in column 5.
    const int row = i % 4, column = (i / 4) * 4;
    rates->addWidget(new QLabel(QStringLiteral("1 ") + QString::fromUtf8(info.listText), table), row, column);
    rates->addWidget(field, row, column + 1);
    rates->addWidget(new QLabel(QStringLiteral("円"), table), row, column + 2);
  }
  rates->setColumnMinimumWidth(3, DuX(6));
  userCountry_ = WithId(new QLineEdit(table), 1211);
  userCountry_->setMaxLength(12);
  userCountry_->setFixedWidth(DuX(66));
  userUnit_ = WithId(new QLineEdit(table), 1214);
  userUnit_->setMaxLength(8);
  userUnit_->setFixedWidth(DuX(48));
  userRate_ = WithId(new CNumberEdit(table), 1191);
  userRate_->setMaxLength(12);
  userRate_->setFixedWidth(DuX(42));
  auto* user = new QHBoxLayout;
  user->setSpacing(2);
  user->addWidget(new QLabel(QStringLiteral("1"), table));
  user->addWidget(userUnit_);
  user->addWidget(new QLabel(QStringLiteral("（"), table));
  user->addWidget(userCountry_);
  user->addWidget(new QLabel(QStringLiteral("）"), table));
  user->addStretch();
  rates->addLayout(user, 4, 0, 1, 5);
  // Column 5 holds the rate fields of the right-hand group too, so the user's rate lines up under
  // them.
  rates->addWidget(userRate_, 4, 5);
  rates->addWidget(new QLabel(QStringLiteral("円"), table), 4, 6);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(conversion);
  layout->addSpacing(DuY(6));
  layout->addWidget(table);
  layout->addStretch();

  auto convert = [this] {
    if (!Created()) return;
    // Convert works from the records, so the rates just typed have to be taken into them first.
    UpdateRates();
    Convert();
  };
  connect(source_, &QComboBox::currentIndexChanged, this, convert);
  connect(target_, &QComboBox::currentIndexChanged, this, convert);
  connect(convert_, &QPushButton::clicked, this, convert);
  connect(userCountry_, &QLineEdit::textChanged, this, [this] { UpdateUserItem(); });
  connect(userUnit_, &QLineEdit::textChanged, this, [this] { UpdateUserItem(); });
}

// The result field is not read, since it is only ever written from the state.
void NewCurrencyPage::FieldsIn() {
  state_.amount.SetText(amount_->text().toStdString());
  for (int i = 0; i < kForeignRateFields; ++i) state_.rates[i].SetText(rates_[i]->text().toStdString());
  state_.userRate.SetText(userRate_->text().toStdString());
  state_.userCountry = userCountry_->text().toStdString();
  state_.userUnit = userUnit_->text().toStdString();
  state_.source = source_->currentIndex();
  state_.target = target_->currentIndex();
}

// A field whose text already matches is left alone. The list choices and the user's country and
// unit are not written back; LoadRates sets those itself.
void NewCurrencyPage::FieldsOut() {
  auto set = [](CNumberEdit* field, const NumberEditState& value) {
    if (field->text().toStdString() != value.Text()) field->SetText(Qt8(value.Text()));
  };
  set(amount_, state_.amount);
  set(result_, state_.result);
  for (int i = 0; i < kForeignRateFields; ++i) set(rates_[i], state_.rates[i]);
  set(userRate_, state_.userRate);
}

void NewCurrencyPage::OnInitDialog() {
  state_.shown = true;
  // UpdateRates fills only records that exist, so they are built before any rate is taken. With
  // the default settings the opening conversion turns 1 U.S. dollar at 115.0 into 115 yen.
  BuildCurrencyList();
  LoadRates();
  amount_->SetText(QStringLiteral("1"));
  result_->SetText(QStringLiteral("1"));
  UpdateRates();
  Convert();
}

void NewCurrencyPage::LoadRates() {
  state_.LoadRates(*services_.profile);
  {
    // Without the blockers a changed selection could start a conversion, and its FieldsIn would
    // copy the still unfilled rate fields over the rates just loaded.
    const QSignalBlocker b1(source_), b2(target_);
    source_->setCurrentIndex(state_.source);
    target_->setCurrentIndex(state_.target);
  }
  for (int i = 0; i < kForeignRateFields; ++i) rates_[i]->SetText(Qt8(state_.rates[i].Text()));
  userRate_->SetText(Qt8(state_.userRate.Text()));
  // Filling the user's fields rewrites the user item of both lists.
  const QString country = Qt8(state_.userCountry), unit = Qt8(state_.userUnit);
  userCountry_->setText(country);
  userUnit_->setText(unit);
  // textChanged is not emitted when a text stays the same, so the lists are brought up to date
  // here in any case.
  UpdateUserItem();
}

void NewCurrencyPage::SaveRates() {
  // Before OnInitDialog the rate fields have not been loaded, and saving them would overwrite the
  // stored rates with empty texts.
  if (!state_.shown) return;
  FieldsIn();
  state_.SaveRates(*services_.profile);
}

void NewCurrencyPage::UpdateRates() {
  FieldsIn();
  state_.UpdateRates();
  FieldsOut();
}

void NewCurrencyPage::Convert() {
  FieldsIn();
  const CurrencyState::ConvertResult result = state_.Convert();
  FieldsOut();
  // A rate of 0 (or an amount that is no number) is told only while the user sees the page.
  if (result != CurrencyState::ConvertResult::kDone && isVisible() && services_.messages)
    services_.messages->Warn(this, QString::fromUtf8(kBadRateMessage));
}

// The item is replaced by removing the last one and adding a new one, so the user's currency keeps
// index 8. Removing the selected item makes the list choose another, hence the reselection. The
// signals are blocked so that typing a name does not start conversions.
void NewCurrencyPage::UpdateUserItem() {
  state_.userCountry = userCountry_->text().toStdString();
  state_.userUnit = userUnit_->text().toStdString();
  const QString text = Qt8(state_.UpdateUserItem());
  for (QComboBox* list : {source_, target_}) {
    const QSignalBlocker blocker(list);
    const int last = list->count() - 1;
    const bool selected = list->currentIndex() == last;
    list->removeItem(last);
    list->addItem(text);
    if (selected) list->setCurrentIndex(list->count() - 1);
  }
}

void NewCurrencyPage::OnCancel() {
  // Saving comes first. Once the records are gone RateOf finds no match and answers 0 for every
  // currency.
  SaveRates();
  FreeCurrencyList();
}

}  // namespace quickref
