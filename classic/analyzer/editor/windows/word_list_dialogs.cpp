/*
 * Builds the dialogs that choose a search method and set up a dictionary merge. Both give their
 * controls numeric ids, keep the choice in members and leave it to the window to read them back.
 * The merge dialog gathers an added and an output path through file dialogs, redraws itself in
 * Update after each command, and on OK runs the callback set by the window, whose result decides
 * whether it closes. MergeShownName shortens a path for display by counting Shift-JIS bytes.
 */
#include "classic/analyzer/editor/windows/word_list_dialogs.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "classic/analyzer/editor/registration_checks.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_boxes.h"

namespace classic {

namespace ui = platform::ui;

namespace {

QString Tx(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton* DialogButton(QWidget* parent, int id, const char* text) {
  auto* b = new QPushButton(Tx(text), parent);
  ui::SetControlId(b, id);
  return b;
}

}  // namespace

// The button ids 0 to 3 are the numeric values of SearchMethod, so the order of the names has to
// follow that enumeration.
SearchMethodDialog::SearchMethodDialog(SearchMethod method, QWidget* parent)
    : ui::Dialog(parent), method_(method) {
  setWindowTitle(Tx("ユーザー単語辞書検索設定"));
  setProperty("helpTopic", 450);
  auto* group = new QGroupBox(Tx("検索方法"), this);
  auto* g = new QVBoxLayout(group);
  buttons_ = new QButtonGroup(this);
  const char* const names[] = {"完全一致", "部分一致", "前方一致", "後方一致"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(Tx(names[i]), group);
    ui::SetControlId(b, 1200 + i);
    buttons_->addButton(b, i);
    g->addWidget(b);
  }
  auto* ok = DialogButton(this, ui::IDOK, "OK");
  ok->setDefault(true);
  auto* side = new QVBoxLayout;
  side->addWidget(ok);
  side->addWidget(DialogButton(this, ui::IDCANCEL, "キャンセル"));
  side->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(side);
}

bool SearchMethodDialog::OnInitDialog() {
  // button() returns null for an id outside 0 to 3, so the method passed in must be in that range;
  // the window clamps the stored setting for this.
  buttons_->button(static_cast<int>(method_))->setChecked(true);
  return true;
}

void SearchMethodDialog::OnOK() {
  // checkedId is -1 when no button is checked; the old method then stays.
  if (buttons_->checkedId() >= 0) method_ = static_cast<SearchMethod>(buttons_->checkedId());
  EndDialog(ui::IDOK);
}

QString MergeShownName(const std::string& path) {
  // The path is cut before the conversion because the second byte of a Shift-JIS character can
  // equal a backslash.
  const std::size_t cut = path.find_last_of("/\\:");
  std::string name = ToSjis(cut == std::string::npos ? path : path.substr(cut + 1));
  if (name.size() > 20) {
    // Whole characters only.
    std::size_t at = 0;
    while (at < name.size()) {
      const auto c = static_cast<unsigned char>(name[at]);
      // Lead bytes of two-byte characters lie in 0x81-0x9F and 0xE0-0xFC. One letter and ten kanji
      // make 21 bytes: after nine kanji at is 19, the next would reach 21, so the name is cut to
      // 19 bytes.
      const std::size_t len = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
      if (at + len > 20) break;
      at += len;
    }
    name.resize(at);
  }
  return QString::fromStdString(FromSjis(name));
}

// The output starts as the current dictionary. current_ is declared before output_, so it is
// already set when output_ copies it.
MergeDialog::MergeDialog(std::string current, QWidget* parent)
    : ui::Dialog(parent), current_(std::move(current)), output_(current_) {
  setWindowTitle(Tx("ユーザー単語辞書の結合"));
  setProperty("helpTopic", 412);
  auto* layout = new QGridLayout(this);
  // Hands the new label back through the pointer, for Update to fill. Its minimum width of 20
  // letters matches the 20 bytes MergeShownName lets through.
  const auto pathGroup = [&](const char* title, int labelId, QLabel** label, QPushButton* button) {
    auto* g = new QGroupBox(Tx(title), this);
    auto* h = new QHBoxLayout(g);
    *label = new QLabel(g);
    (*label)->setMinimumWidth(fontMetrics().horizontalAdvance(QString(20, 'M')));
    ui::SetControlId(*label, labelId);
    h->addWidget(*label, 1);
    if (button) h->addWidget(button);
    return g;
  };
  choose_ = DialogButton(this, 1300, "設定");
  layout->addWidget(pathGroup("現在の辞書", 1500, &currentName_, nullptr), 0, 0);
  layout->addWidget(pathGroup("追加する辞書", 1501, &addedName_, choose_), 1, 0);
  layout->addWidget(pathGroup("出力する辞書", 1502, &outputName_, DialogButton(this, 1301, "変更")), 2, 0);
  auto* priority = new QGroupBox(Tx("優先する辞書"), this);
  auto* pv = new QVBoxLayout(priority);
  priority_ = new QButtonGroup(this);
  auto* own = new QRadioButton(Tx("現在の辞書"), priority);
  ui::SetControlId(own, 1200);
  auto* added = new QRadioButton(Tx("追加する辞書"), priority);
  ui::SetControlId(added, 1201);
  priority_->addButton(own, 0);
  priority_->addButton(added, 1);
  pv->addWidget(own);
  pv->addWidget(added);
  layout->addWidget(priority, 3, 0);
  ok_ = DialogButton(this, ui::IDOK, "OK");
  ok_->setDefault(true);
  auto* side = new QVBoxLayout;
  side->addWidget(ok_);
  side->addWidget(DialogButton(this, ui::IDCANCEL, "キャンセル"));
  side->addStretch();
  layout->addLayout(side, 0, 1, 4, 1);
}

bool MergeDialog::OnInitDialog() {
  priority_->button(0)->setChecked(true);
  Update();
  return true;
}

void MergeDialog::Update() {
  currentName_->setText(MergeShownName(current_));
  addedName_->setText(MergeShownName(added_));
  outputName_->setText(MergeShownName(output_));
  // OK stays disabled until a dictionary to add is chosen, so OnOK has a path for the merge.
  ok_->setEnabled(!added_.empty());
  if (!added_.empty()) choose_->setText(Tx("変更(&M)"));
}

void MergeDialog::OnCommand(int id) {
  ui::FileDialogRequest request;
  request.filter = Tx("ﾕｰｻﾞｰ単語辞書(*.usd)|*.usd|すべてのﾌｧｲﾙ(*.*)|*.*||");
  request.defaultExtension = "usd";
  if (id == 1300) {
    request.flags = ui::OFN_HIDEREADONLY | ui::OFN_FILEMUSTEXIST;
    const auto r = ui::CommonDialogs::Current().ChooseFile(this, request);
    if (r.ok) added_ = r.Path().toStdString();
  } else if (id == 1301) {
    request.open = false;
    request.flags = ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT;
    // Asks again until the name is usable or the user cancels; a cancel keeps the previous output.
    for (;;) {
      const auto r = ui::CommonDialogs::Current().ChooseFile(this, request);
      if (!r.ok) break;
      const std::string path = ui::WithDefaultExtension(r.Path(), "usd").toStdString();
      // A name is good when the file exists or can be made.
      bool good = std::filesystem::exists(path);
      // Only a missing file is probed, since opening an existing one with WriteOnly would empty
      // it.
      if (!good) {
        QFile probe(QString::fromStdString(path));
        good = probe.open(QIODevice::WriteOnly);
        // The probe created the file, so it is removed again; the name is only being tested.
        if (good) probe.remove();
      }
      if (good) {
        output_ = path;
        break;
      }
      ui::MessageBox(this, Tx("ファイル名が正しくありません。\nまたは、ドライブが書き込み禁止です。"),
                     Tx("ユーザー単語辞書の結合"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    }
  }
  Update();
}

void MergeDialog::OnOK() {
  // Set before the callback runs, because the callback reads it through PreferAdded.
  preferAdded_ = priority_->checkedId() == 1;
  if (output_ == current_ &&
      ui::MessageBox(
          this, Tx("結合を実行すると、結合した結果が\n現在の辞書に上書き保存されます。\nよろしいですか？"),
          Tx("ユーザー単語辞書の結合"), ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK)
    return;
  // Zero from the callback keeps the dialog open for another try. Other results close it with
  // IDOK, a failed merge included.
  if (!merge || merge() != 0) EndDialog(ui::IDOK);
}

}  // namespace classic
