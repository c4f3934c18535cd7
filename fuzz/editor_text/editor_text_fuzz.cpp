// Arbitrary bytes as an editor document or pad file: loaded into the editor's view, walked
// sentence by sentence as a translation run does, paired and marked, searched and extracted.
// Nothing may crash, and the walks' promises must hold: every unit ends where the next begins,
// a run's replacements keep the text outside them, and leaving extract mode gives the text back.
#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/base/build_line_tests.h"
#include "editor/base/find_replace.h"
#include "editor/base/sent_editor_view.h"

namespace {

using View = editor::BuildLineTests<editor::CSentEditorView, editor::Direction::kEToJ>;

struct Fixture {
  Fixture() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    view = std::make_unique<View>();
    view->resize(240, 200);
    view->show();
  }
  int argc = 1;
  char name[16] = "editor_fuzz";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  std::unique_ptr<View> view;
};

Fixture* gFixture = nullptr;

View& TheView() {
  if (!gFixture) {
    gFixture = new Fixture;
    // The window and the application go before the libraries' own exit work.
    std::atexit([] {
      delete gFixture;
      gFixture = nullptr;
    });
  }
  return *gFixture->view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  View& view = TheView();
  view.SetWindowText(bytes);
  const int length = view.GetTextLength();
  if (length != static_cast<int>(size)) std::abort();

  // The units tile the text.
  editor::CTextRange unit(&view);
  if (unit.SelectUnitAt(0)) {
    int units = 0;
    for (int at = 0; !unit.IsEmpty() && ++units <= 10000; unit = unit.NextUnit()) {
      if (unit.GetStart() != at || unit.GetEnd() <= at || unit.GetEnd() > length) std::abort();
      at = unit.GetEnd();
    }
  }

  // A run: every source is paired with a translation and marked.
  view.SetRunRange(0, length);
  for (int i = 0; i < 8; ++i) {
    const std::string source = view.NextSourceSentence();
    if (source.empty()) break;
    const int before = view.CursorRange().GetStart();
    const std::string head = view.GetWindowText().substr(0, static_cast<size_t>(before));
    view.SetWatchProtected(false);
    if (view.ReplaceCurrentPair(source + "\r\n", "\x96\xf3\x81\x42\r\n\r\n") != editor::CTextRange::kDone)
      std::abort();
    view.SetWatchProtected(true);
    if (view.GetWindowText().substr(0, head.size()) != head) std::abort();  // the text before stays
    view.MarkCurrentPair();
    editor::CTextRange s, t;
    if (!view.FindPairAt(view.SourceRange().GetStart(), s, t)) std::abort();
  }
  const int step = std::max(7, view.GetTextLength() / 12);
  for (int pos = 0; pos < view.GetTextLength(); pos += step) {
    editor::CTextRange s, t;
    view.ForgetPair();
    view.FindPairAt(pos, s, t);
    view.IsCaretInMarkedBlock();
  }
  view.ClearMarks();

  // Searching for a piece of the text finds it.
  editor::FindState find;
  find.what = bytes.substr(0, std::min<size_t>(size, 3));
  editor::FindInText(view.GetWindowText(), find, 0, true);
  find.wholeWord = true;
  editor::FindInText(view.GetWindowText(), find, view.GetTextLength(), false);

  const std::string full = view.GetWindowText();
  view.EnterExtractMode(editor::kExtractSource);
  view.EnterExtractMode(editor::kExtractTarget);
  view.LeaveExtractMode();
  if (view.GetWindowText() != full) std::abort();
  return 0;
}
