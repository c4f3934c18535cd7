/*
 * Shows the components and their versions, and runs the collection and the repair behind a
 * progress dialog. RunProgress opens that dialog, whose worker goes through the checker's own list
 * by reference and posts each step and its end back to the dialog. End closes it, and its finished
 * signal leads to Ended, which frees it before ShowResults reads the list. A stopped run skips the
 * results and closes the checker.
 */
#include "shell/verdeck/verdeck_dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/com/apartment.h"
#include "platform/desktop/services.h"
#include "platform/text/cp932.h"
#include "platform/ui/icons.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/report_model.h"
#include "shell/verdeck/repair.h"

namespace shell::verdeck {

namespace ui = platform::ui;

namespace {

constexpr char16_t kStopped[] = u"処理途中で中止されました。再度、実行して終了までそのままお待ち下さい。";

QPushButton* Button(const QString& text, int id, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  ui::SetControlId(b, id);
  return b;
}

// The work on one entry of the collection: a found one is asked for its version.
void CollectOne(VersionEntry& entry) {
  if (!entry.found) return;
  // Joined and left for each entry because COM belongs to the calling thread, here the worker's.
  // GetEntryVersion holds its interface pointer in a local, so it is released before
  // CoUninitialize.
  platform::com::CoInitializeEx(nullptr, platform::com::COINIT_APARTMENTTHREADED);
  GetEntryVersion(entry);
  platform::com::CoUninitialize();
}

}  // namespace

ProgressDialog::ProgressDialog(VersionList& list, bool collect, QWidget* parent)
    : Dialog(parent), list_(list), collect_(collect) {
  setWindowTitle(collect ? QStringLiteral("バージョン情報を作成中．．．")
                         : QStringLiteral("コンポーネント情報を修復中．．．"));
  auto* layout = new QVBoxLayout(this);
  bar_ = new QProgressBar(this);
  ui::SetControlId(bar_, 1001);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  if (!collect) {
    auto* note =
        new QLabel(QStringLiteral("「中止」した場合、正常に修復が行えなくなる可能性があります。"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(Button(QStringLiteral("中止(&S)"), 1003, this));
  layout->addLayout(row);
  resize(320, collect ? 90 : 120);
}

// The worker goes first, while the dialog is still whole: its callbacks use `this`, and destroying
// it waits for its thread.
ProgressDialog::~ProgressDialog() { worker_.reset(); }

bool ProgressDialog::OnInitDialog() {
  if (collect_) {
    // Assigns through the reference, so the checker's own list is replaced, not a copy of it.
    list_ = CollectEntries();
    if (list_.empty()) {
      ui::AfxMessageBox(QStringLiteral("コンポーネントはインストールされていません。"));
      // Posted so that the dialog ends only after OnInitDialog has returned. IDOK makes the
      // checker show its text for an empty list; IDCANCEL would be taken for a stopped run.
      QTimer::singleShot(0, this, [this] { EndDialog(ui::IDOK); });
      return true;
    }
  }
  // One step for each entry: with 5 entries the bar runs from 0 to 5. The repair also steps over
  // the entries that RepairEntry leaves alone.
  bar_->setRange(0, static_cast<int>(list_.size()));
  bar_->setValue(0);
  std::function<void(VersionEntry&)> work;
  if (collect_) {
    work = &CollectOne;
  } else {
    // Looked up once for the whole run and captured by value, since the work is still called after
    // this function has returned.
    const std::string tool = RegistrationToolPath();
    work = [tool](VersionEntry& e) { RepairEntry(e, tool); };
  }
  worker_ = std::make_unique<VersionWorker>(
      list_, std::move(work),
      [this] {
        // Widgets may be touched only on their own thread, so the worker's callbacks post their
        // calls here. Posted calls keep their order, so End runs after the steps posted before it.
        QMetaObject::invokeMethod(
            this, [this] { Step(); }, Qt::QueuedConnection);
      },
      [this](bool stopped) {
        QMetaObject::invokeMethod(
            this, [this, stopped] { End(stopped); }, Qt::QueuedConnection);
      });
  worker_->Start();
  return true;
}

void ProgressDialog::OnCommand(int id) {
  // Stop only asks: the entry in hand is finished first, and the dialog stays open until End
  // arrives. Without a worker, as after an empty collection, the command does nothing.
  if (id == 1003 && worker_) worker_->Stop();
}

void ProgressDialog::Step() { bar_->setValue(bar_->value() + 1); }

void ProgressDialog::End(bool stopped) {
  worker_.reset();  // the thread has reported its end: it is joined at once
  EndDialog(stopped ? ui::IDCANCEL : ui::IDOK);
}

DetailsDialog::DetailsDialog(const std::string& text, QWidget* parent) : Dialog(parent) {
  setWindowTitle(QStringLiteral("詳細ウィンドウ"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 5, 6, 6);
  text_ = new QTextEdit(this);
  ui::SetControlId(text_, 1004);
  text_->setReadOnly(true);
  // The editor works with plain "\n" line ends; the copy command puts the "\r\n" back.
  text_->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  layout->addWidget(text_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(Button(QStringLiteral("コピー(&C)"), 1005, this));
  row->addWidget(Button(QStringLiteral("閉じる(&X)"), ui::IDCANCEL, this));
  layout->addLayout(row);
  resize(460, 380);
}

void DetailsDialog::OnCommand(int id) {
  if (id != 1005) return;
  // The whole text, whatever is selected; the selection stays.
  std::string bytes =
      platform::text::Utf8ToCp932(text_->toPlainText().replace('\n', QStringLiteral("\r\n")).toStdString());
  // CF_TEXT holds code page bytes, not UTF-8, hence the conversion to CP932 above. "a\nb" in the
  // window is written as "a\r\nb".
  auto clipboard = platform::desktop::OpenClipboard();
  if (!clipboard->Write({{platform::desktop::CF_TEXT, bytes}}))
    ui::AfxMessageBox(QStringLiteral("クリップボードに書き込めませんでした。"));
}

VersionCheckerDialog::VersionCheckerDialog(QWidget* parent) : Dialog(parent) {
  setWindowTitle(QStringLiteral("Quorelバージョンチェッカー"));
  setWindowIcon(ui::Icon(QStringLiteral("quorel")));
  auto* layout = new QVBoxLayout(this);
  install_ = new QListWidget(this);
  ui::SetControlId(install_, 1006);
  install_->setMaximumHeight(64);
  layout->addWidget(install_);
  model_ = new ui::ReportModel<Row>(
      {{QStringLiteral("名称"), 290}, {QStringLiteral("バージョン"), 80}},
      [](const Row& r, int column) { return column == 0 ? r.title : r.version; }, {}, this);
  view_ = new QTreeView(this);
  ui::SetControlId(view_, 1000);
  view_->setModel(model_);
  ui::SetUpReportView(view_, model_);
  layout->addWidget(view_, 1);
  status_ = new QLabel(this);
  ui::SetControlId(status_, 1001);
  status_->setMinimumHeight(36);
  status_->setWordWrap(true);
  layout->addWidget(status_);
  auto* row = new QHBoxLayout;
  repair_ = Button(QStringLiteral("修復(&R)"), 1003, this);
  details_ = Button(QStringLiteral("詳細(&V)..."), 1002, this);
  repair_->hide();
  details_->hide();
  row->addWidget(repair_);
  row->addWidget(details_);
  row->addStretch();
  row->addWidget(Button(QStringLiteral("閉じる(&X)"), ui::IDCANCEL, this));
  layout->addLayout(row);
  resize(420, 360);
}

VersionCheckerDialog::~VersionCheckerDialog() = default;

bool VersionCheckerDialog::OnInitDialog() {
  for (const std::string& line : InstallInformation()) install_->addItem(QString::fromStdString(line));
  // Posted, so the collection starts from the event loop once the opening of this dialog is done.
  QTimer::singleShot(0, this, [this] { OnCommand(2001); });
  return true;
}

void VersionCheckerDialog::OnCommand(int id) {
  switch (id) {
    case 2001:
      Collect();
      break;
    case 1003:
      // Posted so that the button's click handler has returned before the repair opens its dialog.
      // The progress dialog uses the same id 1003 for its stop button, but handles it in its own
      // OnCommand.
      QTimer::singleShot(0, this, [this] { OnCommand(2002); });
      break;
    case 2002:
      Repair();
      break;
    case 1002: {
      DetailsDialog details(DetailsText(list_), this);
      details.DoModal();
      break;
    }
    default:
      Dialog::OnCommand(id);
  }
}

void VersionCheckerDialog::Collect() {
  model_->SetRows({});
  RunProgress(true);
}

void VersionCheckerDialog::Repair() { RunProgress(false); }

void VersionCheckerDialog::RunProgress(bool collect) {
  // One run at a time: a request during a run is dropped, not queued. Two workers would otherwise
  // write to the same list.
  if (progress_) return;
  progress_ = std::make_unique<ProgressDialog>(list_, collect, this);
  // Create returns while the run goes on, so the modality is what keeps the user out of the
  // checker while the worker changes the entries.
  progress_->setWindowModality(Qt::ApplicationModal);
  connect(progress_.get(), &QDialog::finished, this, [this, collect](int code) {
    // Freed once its own signal is over.
    QTimer::singleShot(0, this, [this, collect, code] { Ended(collect, code); });
  });
  if (!progress_->Create()) progress_.reset();
}

void VersionCheckerDialog::Ended(bool collect, int code) {
  // Freed before anything else, so Busy is false and a new run is possible by the time the results
  // show.
  progress_.reset();
  if (code != ui::IDOK) {
    ui::AfxMessageBox(QString::fromUtf16(kStopped));
    EndDialog(ui::IDCANCEL);
    return;
  }
  if (!collect) model_->SetRows({});
  // Repair is offered only after a collection. If a repair deletes the key of the one faulty
  // entry, CountFaulty still gives 1: the details button stays and the repair button goes.
  ShowResults(collect);
}

void VersionCheckerDialog::ShowDetailsModeless() {
  // The window takes a copy of the text as it is now and deletes itself on closing; if still open,
  // it goes with its parent.
  auto* details = new DetailsDialog(DetailsText(list_), this);
  details->setAttribute(Qt::WA_DeleteOnClose);
  details->Create();
}

void VersionCheckerDialog::ShowResults(bool repairAllowed) {
  std::vector<Row> rows;
  // Faulty entries get no row here; they appear only in the details text.
  for (const auto& e : list_)
    if (e->found) rows.push_back({QString::fromStdString(e->title), QString::fromStdString(e->version)});
  model_->SetRows(std::move(rows));
  status_->setText(
      QString::fromStdString(ResultText(list_)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  const bool faulty = CountFaulty(list_) > 0;
  details_->setVisible(faulty);
  details_->setEnabled(faulty);
  repair_->setVisible(faulty && repairAllowed);
  repair_->setEnabled(faulty && repairAllowed);
}

}  // namespace shell::verdeck
