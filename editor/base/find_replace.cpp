/*
 * Searches code page 932 text by character, and runs the modeless dialog that drives the search.
 * The dialog and the view share one FindState: a button first copies the controls into it, then
 * emits a signal, and the view's handler reads it to search, select or replace. FindInText works
 * on byte offsets, and the view uses these directly as selection positions. The view keeps a
 * pointer to the open dialog and must drop it when the dialog closes, because the dialog deletes
 * itself.
 */
#include "editor/base/find_replace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "editor/base/sent_editor_view.h"
#include "platform/text/cp932.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/text.h"

namespace editor {

namespace ui = platform::ui;

namespace {

// The start of every character of text, and its length.
std::vector<int> CharStarts(std::string_view text) {
  // For a one-byte, a two-byte and a one-byte character the result is 0, 1, 3, 4. The closing
  // entry is the text's length, so character i spans starts[i] to starts[i + 1], and an empty text
  // still gives one entry.
  std::vector<int> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(static_cast<int>(i));
    // A lead byte with nothing after it counts as one character, which keeps the walk inside the
    // text.
    i += platform::text::IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  starts.push_back(static_cast<int>(text.size()));
  return starts;
}

bool IsWordByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The characters of `what` at `pos` of `text`, which starts a character there.
bool MatchesAt(std::string_view text, int pos, std::string_view what, bool matchCase) {
  if (pos + what.size() > text.size()) return false;
  for (size_t i = 0; i < what.size();) {
    const bool twoBytes =
        platform::text::IsCp932LeadByte(static_cast<unsigned char>(what[i])) && i + 1 < what.size();
    // Two-byte characters are compared exactly even when case is ignored. A trail byte can have
    // the value of an ASCII letter, and folding it would make different characters equal.
    if (twoBytes) {
      if (text[pos + i] != what[i] || text[pos + i + 1] != what[i + 1]) return false;
      i += 2;
      continue;
    }
    const char a = text[pos + i], b = what[i];
    if (matchCase ? a != b : Fold(a) != Fold(b)) return false;
    ++i;
  }
  return true;
}

}  // namespace

int FindInText(std::string_view text, const FindState& state, int from, bool down) {
  const std::string_view what = state.what;
  if (what.empty()) return -1;
  const std::vector<int> starts = CharStarts(text);
  const int n = static_cast<int>(what.size());
  // A whole word has no letter, digit or underscore beside it (a two-byte character is none).
  auto isWordChar = [&](size_t index) {
    // The closing entry is no character, so the end of the text counts as a word boundary.
    return index + 1 < starts.size() && starts[index + 1] - starts[index] == 1 &&
           IsWordByte(text[starts[index]]);
  };
  auto found = [&](size_t index) {
    const int pos = starts[index];
    // The starts ascend, so this finds the first boundary at or after the match's end. With starts
    // 0, 1, 3 and a two-byte search at 0, the end is 2 but the boundary found is 3, so the match
    // is refused.
    const auto last = std::lower_bound(starts.begin(), starts.end(), pos + n);
    // The match must end on a character boundary too.
    if (last == starts.end() || *last != pos + n) return false;
    if (!MatchesAt(text, pos, what, state.matchCase)) return false;
    // `last` is the entry of the character right after the match, so its index serves for the
    // neighbour test.
    if (state.wholeWord && ((index > 0 && isWordChar(index - 1)) || isWordChar(last - starts.begin())))
      return false;
    return true;
  };
  if (down) {
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
      if (starts[i] >= from && found(i)) return starts[i];
    }
  } else {
    // Begins at the last real character, skipping the closing entry. The decrement inside the test
    // lets the unsigned index reach 0 without wrapping.
    for (size_t i = starts.size() - 1; i-- > 0;) {
      if (starts[i] + n <= from && found(i)) return starts[i];
    }
  }
  return -1;
}

// The sizes must agree first, so that MatchesAt covers the whole candidate and not just its
// beginning. Only the case option matters here, as the candidate comes without neighbours.
bool IsMatch(std::string_view candidate, const FindState& state) {
  return !state.what.empty() && candidate.size() == state.what.size() &&
         MatchesAt(candidate, 0, state.what, state.matchCase);
}

// ---- the dialog ----

FindReplaceDialog::FindReplaceDialog(FindState& state, bool findOnly, QWidget* parent)
    : QDialog(parent), state_(state), findOnly_(findOnly) {
  setWindowTitle(findOnly ? QStringLiteral("検索") : QStringLiteral("置換"));
  // Closing destroys the dialog, so a pointer to it must be cleared by then.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  auto* fields = new QGridLayout;
  what_ = new QLineEdit;
  auto* whatLabel = new QLabel(QStringLiteral("検索する文字列(&N):"));
  whatLabel->setBuddy(what_);
  fields->addWidget(whatLabel, 0, 0);
  fields->addWidget(what_, 0, 1);
  // with_ stays null in a find-only dialog, as up_ and down_ do in a replace dialog; the later
  // null tests rely on this.
  if (!findOnly) {
    with_ = new QLineEdit;
    auto* withLabel = new QLabel(QStringLiteral("置換後の文字列(&P):"));
    withLabel->setBuddy(with_);
    fields->addWidget(withLabel, 1, 0);
    fields->addWidget(with_, 1, 1);
  }
  wholeWord_ = new QCheckBox(QStringLiteral("単語単位で探す(&W)"));
  matchCase_ = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"));
  auto* options = new QVBoxLayout;
  options->addWidget(wholeWord_);
  options->addWidget(matchCase_);
  auto* lower = new QHBoxLayout;
  lower->addLayout(options);
  if (findOnly) {
    auto* direction = new QGroupBox(QStringLiteral("方向"));
    up_ = new QRadioButton(QStringLiteral("上へ(&U)"));
    down_ = new QRadioButton(QStringLiteral("下へ(&D)"));
    auto* directions = new QHBoxLayout(direction);
    directions->addWidget(up_);
    directions->addWidget(down_);
    lower->addWidget(direction);
  }
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(lower);
  left->addStretch();

  auto* buttons = new QVBoxLayout;
  findNext_ = new QPushButton(QStringLiteral("次を検索(&F)"));
  findNext_->setDefault(true);
  buttons->addWidget(findNext_);
  if (!findOnly) {
    replace_ = new QPushButton(QStringLiteral("置換して次に(&R)"));
    replaceAll_ = new QPushButton(QStringLiteral("すべて置換(&A)"));
    buttons->addWidget(replace_);
    buttons->addWidget(replaceAll_);
  }
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);

  connect(what_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  // ToState must come before the signal, because the view's handler reads the shared state and not
  // the controls.
  connect(findNext_, &QPushButton::clicked, this, [this] {
    ToState();
    emit FindNext();
  });
  if (replace_) {
    connect(replace_, &QPushButton::clicked, this, [this] {
      ToState();
      emit ReplaceCurrent();
    });
    connect(replaceAll_, &QPushButton::clicked, this, [this] {
      ToState();
      emit ReplaceAll();
    });
  }
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  FromState();
}

FindReplaceDialog::~FindReplaceDialog() = default;

void FindReplaceDialog::FromState() {
  what_->setText(ui::FromCp932(state_.what));
  if (with_) with_->setText(ui::FromCp932(state_.with));
  wholeWord_->setChecked(state_.wholeWord);
  matchCase_->setChecked(state_.matchCase);
  if (down_) {
    down_->setChecked(state_.down);
    up_->setChecked(!state_.down);
  }
  // Needed although textChanged is connected: setting an empty text on an empty field emits no
  // change, and the buttons would stay enabled.
  UpdateButtons();
}

void FindReplaceDialog::ToState() {
  state_.what = ui::ToCp932(what_->text());
  if (with_) state_.with = ui::ToCp932(with_->text());
  state_.wholeWord = wholeWord_->isChecked();
  state_.matchCase = matchCase_->isChecked();
  // The replace dialog always searches forward.
  state_.down = down_ ? down_->isChecked() : true;
}

void FindReplaceDialog::UpdateButtons() {
  const bool some = !what_->text().isEmpty();
  findNext_->setEnabled(some);
  // Both replace buttons are created together, so one test covers the two.
  if (replace_) {
    replace_->setEnabled(some);
    replaceAll_->setEnabled(some);
  }
}

// ---- the view's find and replace ----

void CSentEditorView::OnEditFindReplace(bool findOnly) {
  if (findDialog_) {
    if (findDialog_->IsFindOnly() == findOnly) {
      findDialog_->raise();
      findDialog_->activateWindow();
      return;
    }
    // The open dialog is of the other kind; only one is kept at a time.
    CloseAnyFindDialog();
  }
  // A selection within one line is what the user wants to find.
  const std::string selected = GetSelText();
  if (!selected.empty() && selected.find_first_of("\r\n") == std::string::npos) find_->what = selected;
  auto* dialog = new FindReplaceDialog(*find_, findOnly, this);
  findDialog_ = dialog;
  // Closed (Cancel, the window's close box, or the view's own close): no longer the view's.
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // The comparison keeps a late signal from an old dialog from clearing the pointer to its
    // successor.
    if (findDialog_ == dialog) findDialog_ = nullptr;
  });
  connect(dialog, &FindReplaceDialog::FindNext, this, [this] { OnEditRepeat(); });
  connect(dialog, &FindReplaceDialog::ReplaceCurrent, this, [this] {
    int start = 0, end = 0;
    GetSel(start, end);
    // Replaces only when the selection is itself a match. Otherwise the command just moves on to
    // the next match, so the first press usually selects and the second replaces.
    if (IsMatch(Text().TextRange(start, end), *find_)) Text().UserReplaceSel(find_->with, ui::EM_REPLACESEL);
    OnEditRepeat();
  });
  connect(dialog, &FindReplaceDialog::ReplaceAll, this, [this] {
    int count = 0;
    for (int from = 0;;) {
      // The text is fetched again each round, since every replacement can shift the offsets behind
      // it.
      const int at = FindInText(GetWindowText(), *find_, from, true);
      if (at < 0) break;
      SetSel(at, at + static_cast<int>(find_->what.size()));
      if (!Text().UserReplaceSel(find_->with, ui::EM_REPLACESEL)) break;
      // Continues after the inserted text, so a replacement containing the search string is not
      // searched again. Replacing "a" by "aa" at 0 goes on from 2 and the loop ends.
      from = at + static_cast<int>(find_->with.size());
      ++count;
    }
    if (count == 0) OnTextNotFound(find_->what);
  });
  dialog->show();
}

void CSentEditorView::OnEditRepeat() {
  if (find_->what.empty()) return;
  int start = 0, end = 0;
  GetSel(start, end);
  // Starts outside the selection so that the current match is not found again. With bytes 3 to 5
  // selected, down searches from 5, and up accepts matches ending at 3 or before.
  const int at = FindInText(GetWindowText(), *find_, find_->down ? end : start, find_->down);
  if (at < 0) {
    OnTextNotFound(find_->what);
    return;
  }
  SetSel(at, at + static_cast<int>(find_->what.size()));
}

void CSentEditorView::OnTextNotFound(const std::string&) { ui::MessageBeep(ui::MB_ICONHAND); }

FindReplaceDialog* CSentEditorView::FindDialog() const { return findDialog_; }

void CSentEditorView::EnableFindDialog(bool enable) {
  if (findDialog_) findDialog_->setEnabled(enable);
}

void CSentEditorView::CloseFindDialog(bool findOnly) {
  if (findDialog_ && findDialog_->IsFindOnly() == findOnly) CloseAnyFindDialog();
}

void CSentEditorView::CloseAnyFindDialog() {
  if (!findDialog_) return;
  FindReplaceDialog* dialog = findDialog_;
  // Cleared before close(), which emits finished while it runs; the handler then finds nothing
  // left to clear.
  findDialog_ = nullptr;
  dialog->close();
}

}  // namespace editor
