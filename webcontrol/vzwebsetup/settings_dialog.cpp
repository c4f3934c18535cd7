/*
 * Edits a ProxySettings through two copies: loaded_, as read when the dialog opens, and current_,
 * which follows the widgets. OnInitDialog fills both from the autostart entry and the store, and
 * Fill shows them. A user's edit then runs Changed, which reads the widgets back into current_ and
 * lets UpdateControls set what is enabled, "OK" included. OnOK writes current_ to the store and
 * after that applies the run switch through the shared ProxyServerControl.
 */
#include "webcontrol/vzwebsetup/settings_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <climits>

#include "platform/text/cp932.h"
#include "platform/ui/help.h"
#include "platform/ui/message_boxes.h"

namespace websetup {

namespace ui = platform::ui;

namespace {

// The settings keep code page 932 bytes while Qt works in Unicode, so text is converted here on
// its way to a field and by ToStored on its way back.
QString FromStored(const std::string& cp932) {
  return QString::fromStdString(platform::text::Cp932ToUtf8(cp932));
}
std::string ToStored(const QString& text) { return platform::text::Utf8ToCp932(text.toStdString()); }

// A number field's value as the dialog takes it: the signed integer typed, 0 for anything else.
int32_t NumberOf(const QLineEdit* edit) {
  // toInt clears ok for empty text, a lone "-" or a number outside int, and those give 0; " -5 "
  // gives -5 because the blanks are trimmed first.
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  return ok ? value : 0;
}

template <class W>
W* WithId(W* widget, int id) {
  // UpdateControls looks widgets up by this id through Control(), so a widget it handles has to
  // pass through here.
  ui::SetControlId(widget, id);
  return widget;
}

QLineEdit* NumberField(int id) {
  auto* edit = WithId(new QLineEdit, id);
  // The validator spans the whole int range, so negative numbers can be typed. It still lets
  // unfinished input such as "" or "-" stand in the field, which NumberOf turns into 0.
  edit->setValidator(new QIntValidator(INT_MIN, INT_MAX, edit));
  edit->setMaximumWidth(90);
  return edit;
}

}  // namespace

CProxySettingsDlg::CProxySettingsDlg(ProxyServerControl& control, QWidget* parent)
    : ui::Dialog(parent), control_(control) {
  // The widgets do not exist until Build has run, so it comes first.
  Build();
  WireControls();
}

void CProxySettingsDlg::Build() {
  setWindowTitle(QString::fromUtf8(kDialogTitle));
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);

  auto* proxy = new QGroupBox(QStringLiteral("ホームページ翻訳プロキシ"));
  auto* proxyLayout = new QGridLayout(proxy);
  enable_ = WithId(new QCheckBox(QStringLiteral("ホームページ翻訳を有効にする")), IDC_ENABLE);
  port_ = NumberField(IDC_PORT);
  useOuter_ = WithId(new QCheckBox(QStringLiteral("リモートプロキシサーバを使用する")), IDC_USE_OUTER);
  proxyLayout->addWidget(enable_, 0, 0, 1, 3);
  proxyLayout->addWidget(WithId(new QLabel(QStringLiteral("ポート：")), IDC_PORT_LABEL), 1, 0);
  proxyLayout->addWidget(port_, 1, 1);
  proxyLayout->setColumnStretch(2, 1);
  proxyLayout->addWidget(useOuter_, 2, 0, 1, 3);
  layout->addWidget(proxy);

  auto* outer = new QGroupBox(QStringLiteral("リモートプロキシサーバ"));
  auto* outerLayout = new QGridLayout(outer);
  outerName_ = WithId(new QLineEdit, IDC_OUTER_NAME);
  outerPort_ = NumberField(IDC_OUTER_PORT);
  outerExclude_ = WithId(new QLineEdit, IDC_OUTER_EXCLUDE);
  outerLayout->addWidget(WithId(new QLabel(QStringLiteral("プロキシサーバ：")), IDC_OUTER_NAME_LABEL), 0, 0);
  outerLayout->addWidget(outerName_, 0, 1);
  outerLayout->addWidget(WithId(new QLabel(QStringLiteral("ポート：")), IDC_OUTER_PORT_LABEL), 0, 2);
  outerLayout->addWidget(outerPort_, 0, 3);
  outerLayout->addWidget(
      WithId(new QLabel(QStringLiteral("プロキシサーバをバイパスするドメイン：")), IDC_OUTER_EXCLUDE_LABEL),
      1, 0, 1, 4);
  outerLayout->addWidget(outerExclude_, 2, 0, 1, 4);
  outerLayout->setColumnStretch(1, 1);
  layout->addWidget(outer);

  auto* choices = new QHBoxLayout;
  // Builds one titled box of radio buttons and appends it to the `choices` row. The returned group
  // belongs to the dialog, not to the box.
  auto radioGroup = [&](const char* title, std::initializer_list<std::pair<int, QString>> buttons) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    auto* boxLayout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    for (const auto& [id, text] : buttons) {
      auto* radio = WithId(new QRadioButton(text), id);
      // The control id doubles as the group id, so checkedId() in Changed and group->id() in
      // Select speak in IDC_ values.
      group->addButton(radio, id);
      boxLayout->addWidget(radio);
    }
    boxLayout->addStretch(1);
    choices->addWidget(box);
    return group;
  };
  browser_ = radioGroup("いつもお使いのブラウザ", {{IDC_IE, QStringLiteral("Internet Explorer")},
                                                   {IDC_NETSCAPE, QStringLiteral("Netscape Navigator")}});
  initial_ = radioGroup("自動翻訳", {{IDC_NO_TRANSLATION, QStringLiteral("しない")},
                                     {IDC_ENGLISH_AND_JAPANESE, QStringLiteral("英和文")},
                                     {IDC_JAPANESE, QStringLiteral("和文")}});
  layout->addLayout(choices);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = WithId(new QPushButton(QStringLiteral("OK")), ui::IDOK);
  ok_->setDefault(true);
  buttons->addWidget(ok_);
  buttons->addWidget(WithId(new QPushButton(QStringLiteral("キャンセル")), ui::IDCANCEL));
  buttons->addWidget(WithId(new QPushButton(QStringLiteral("ヘルプ")), IDHELP_BUTTON));
  layout->addLayout(buttons);

  // clicked and idClicked stay silent when code calls setChecked, but textChanged also fires on
  // setText. That is why Fill has to raise filling_.
  for (QCheckBox* box : {enable_, useOuter_}) connect(box, &QCheckBox::clicked, this, [this] { Changed(); });
  for (QLineEdit* edit : {port_, outerName_, outerPort_, outerExclude_})
    connect(edit, &QLineEdit::textChanged, this, [this] { Changed(); });
  for (QButtonGroup* group : {browser_, initial_})
    connect(group, &QButtonGroup::idClicked, this, [this] { Changed(); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] { ShowHelp(); });
}

// Starts from the defaults, so a value missing from the store keeps its default, such as port
// 8080. The autostart entry supplies translationEnabled, which the store does not hold. current_
// is copied before Fill, so the two are equal and "OK" starts disabled.
bool CProxySettingsDlg::OnInitDialog() {
  canSwitch_ = ProxyServerControl::RunEntryName().has_value();
  loaded_ = ProxySettings{};
  loaded_.translationEnabled = control_.RunEntryExists() ? 1 : 0;
  webgate::RARuzad2MainPrefFile store;
  LoadStoredSettings(store, loaded_);
  current_ = loaded_;
  Fill();
  return true;
}

// An exclusive group will not let its checked button be unchecked, so exclusivity is lifted while
// the states are set and restored afterwards. An id of -1 matches no button and clears them all.
void CProxySettingsDlg::Select(QButtonGroup* group, int id) {
  // No button is checked for a value none stands for.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

void CProxySettingsDlg::Fill() {
  // Without this flag the first setText would run Changed while the later fields are still empty:
  // setting the port to "8080" would overwrite current_.outerProxyName with "" before its own line
  // below shows it.
  filling_ = true;
  // Only the value 1 shows as ticked.
  enable_->setChecked(current_.translationEnabled == 1);
  port_->setText(QString::number(current_.port));
  useOuter_->setChecked(current_.useOuterProxy == 1);
  outerName_->setText(FromStored(current_.outerProxyName));
  outerPort_->setText(QString::number(current_.outerProxyPort));
  outerExclude_->setText(FromStored(current_.outerProxyExclude));
  Select(browser_, current_.defaultBrowser == kInternetExplorer ? IDC_IE
                   : current_.defaultBrowser == kNetscape       ? IDC_NETSCAPE
                                                                : -1);
  Select(initial_, current_.initialPageTranslation == kNoTranslation        ? IDC_NO_TRANSLATION
                   : current_.initialPageTranslation == kEnglishAndJapanese ? IDC_ENGLISH_AND_JAPANESE
                   : current_.initialPageTranslation == kJapanese           ? IDC_JAPANESE
                                                                            : -1);
  filling_ = false;
  UpdateControls();
}

// Reads every field again, whichever widget changed, so current_ depends on what the widgets show
// and not on the order of edits. Going back to the loaded values therefore makes it equal to
// loaded_ again.
void CProxySettingsDlg::Changed() {
  if (filling_) return;
  current_.translationEnabled = enable_->isChecked() ? 1 : 0;
  current_.port = NumberOf(port_);
  current_.useOuterProxy = useOuter_->isChecked() ? 1 : 0;
  current_.outerProxyName = ToStored(outerName_->text());
  current_.outerProxyPort = NumberOf(outerPort_);
  current_.outerProxyExclude = ToStored(outerExclude_->text());
  // checkedId() is -1 while no button is checked. A stored browser code without a button then
  // survives edits of other fields and is saved back unchanged.
  switch (browser_->checkedId()) {
    case IDC_IE:
      current_.defaultBrowser = kInternetExplorer;
      break;
    case IDC_NETSCAPE:
      current_.defaultBrowser = kNetscape;
      break;
    default:
      break;  // none chosen: the loaded value stays
  }
  switch (initial_->checkedId()) {
    case IDC_NO_TRANSLATION:
      current_.initialPageTranslation = kNoTranslation;
      break;
    case IDC_ENGLISH_AND_JAPANESE:
      current_.initialPageTranslation = kEnglishAndJapanese;
      break;
    case IDC_JAPANESE:
      current_.initialPageTranslation = kJapanese;
      break;
    default:
      break;
  }
  UpdateControls();
}

void CProxySettingsDlg::UpdateControls() {
  const ControlStates states = StatesOf(current_);
  // Without the proxy's class the switch cannot be applied, so it is not offered.
  enable_->setEnabled(canSwitch_);
  for (int id : {IDC_PORT, IDC_USE_OUTER, IDC_PORT_LABEL}) Control(id)->setEnabled(states.port);
  // Relies on the ids 1003 to 1008 being consecutive: the three fields of the remote proxy and
  // their three labels. An id inserted into that range would be switched along with them.
  for (int id = IDC_OUTER_NAME; id <= IDC_OUTER_PORT_LABEL; ++id) Control(id)->setEnabled(states.outerProxy);
  ok_->setEnabled(current_ != loaded_);
}

void CProxySettingsDlg::OnOK() {
  // The values first, so that a proxy the switch starts listens on the port shown here.
  webgate::RARuzad2MainPrefFile store;
  SaveStoredSettings(store, current_);
  // Without the proxy's class the values are still saved, but neither the autostart entry nor the
  // running proxy is touched.
  if (canSwitch_) {
    const bool on = current_.translationEnabled == 1;
    // A stop is needed only when translation was on and stays on with another port, for example
    // 8080 changed to 8081. With just the exclude list changed, the proxy is not stopped here.
    if (on && loaded_.translationEnabled == 1 && current_.port != loaded_.port)
      ProxyServerControl::SetRunning(0);  // listening again below, on the new port
    // Only E_ACCESSDENIED brings up the message. The dialog ends with IDOK in either case, since
    // the values are already in the store.
    if (control_.Switch(on) == platform::com::E_ACCESSDENIED)
      ui::MessageBox(this, QString::fromUtf8(kRunEntryFailed), windowTitle(),
                     ui::MB_OK | ui::MB_ICONEXCLAMATION);
  }
  EndDialog(ui::IDOK);
}

// Takes the help button out before the base class sees it; the other ids, IDOK and IDCANCEL among
// them, get the base handling.
void CProxySettingsDlg::OnCommand(int id) {
  if (id == IDHELP_BUTTON)
    ShowHelp();
  else
    ui::Dialog::OnCommand(id);
}

void CProxySettingsDlg::ShowHelp() {
  // The help file is looked for beside the running program, so the current directory plays no
  // part.
  ui::WinHelp(this, QCoreApplication::applicationDirPath() + "/" + kHelpFile, ui::HELP_FINDER);
}

}  // namespace websetup
