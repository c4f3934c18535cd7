// ui_sample: the GUI layer's sample program. `--scenario NAME` shows one of its windows for a
// picture (frame, menu, dialog, properties, message-box, protected) or runs a step the tests
// use across runs (move: place the frame and close; report: print the placement and close).
// `--self-test` does its main acts once and exits 0 when each did what it should.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/placement.h"
#include "platform/ui/property_frame.h"
#include "platform/ui/rich_text_view.h"
#include "platform/ui/sample/sample_frame.h"
#include "platform/ui/text.h"

namespace ui = platform::ui;
namespace sample = platform::ui::sample;

namespace {

// Runs the sample frame, with a named scenario or the self-test on request. The scenarios capture
// the frame as a raw pointer, so it has to live from InitInstance until ExitInstance.
class SampleApp : public ui::Application {
 public:
  using Application::Application;

 protected:
  bool InitInstance() override {
    if (!InitializeCom()) return false;
    frame_ = std::make_unique<sample::SampleFrame>();
    SetMainWindow(frame_.get());
    if (!frame_->isVisible()) frame_->show();
    AddScenarios();
    // The zero timer lets InitInstance return first; the checks then run from the event loop, and
    // their result becomes the exit code.
    if (CommandLine().selfTest) QTimer::singleShot(0, this, [this] { exit(SelfTest() ? 0 : 1); });
    return true;
  }

  int ExitInstance(int code) override {
    // The frame goes while the application object still exists, since widgets must not outlive it.
    frame_.reset();
    return code;
  }

 private:
  void AddScenarios() {
    sample::SampleFrame* f = frame_.get();
    AddScenario("frame", [] {});
    AddScenario("menu", [f] {
      QMenuBar* bar = f->menuBar();
      QMenu* m = f->EditMenu();
      m->popup(bar->mapToGlobal(bar->actionGeometry(m->menuAction()).bottomLeft()));
    });
    AddScenario("dialog", [f] { f->OpenGreetingOptions(false); });
    AddScenario("properties", [f] { f->OpenProperties(false); });
    // The question is modal, so the command waits for the timer and the scenario returns before
    // the box opens.
    AddScenario("message-box",
                [f] { QTimer::singleShot(0, f, [f] { f->Commands().Execute(sample::ID_CLEAR_TEXT); }); });
    AddScenario("protected", [f] { TypeInto(f, f->Text().LineIndex(1) + 4, "x"); });
    AddScenario("move", [f] {
      f->setGeometry(120, 90, 600, 400);
      // Closing later lets the scenario return first; closeEvent then stores the geometry, which a
      // report run can read.
      QTimer::singleShot(0, f, [f] { f->close(); });
    });
    AddScenario("report", [f] {
      std::printf("%s\n", ui::FormatPlacement(ui::GetWindowPlacement(f)).c_str());
      std::fflush(stdout);
      QTimer::singleShot(0, f, [f] { f->close(); });
    });
  }

  // A key typed at byte position `pos` of the frame's text, as the user types it.
  static void TypeInto(sample::SampleFrame* f, int pos, const QString& key) {
    f->Text().SetSel(pos, pos);
    // Key_unknown matches none of the view's special keys, so keyPressEvent goes on to the text.
    // sendEvent is synchronous: the edit or refusal is done on return.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QCoreApplication::sendEvent(f->View(), &press);
  }

  bool Check(bool ok, const char* what) {
    // A failure sticks in passed_, yet later checks still run; the returned value lets a caller
    // skip steps that need this one.
    if (!ok) std::fprintf(stderr, "ui_sample self-test: %s\n", what);
    passed_ = passed_ && ok;
    return ok;
  }

  bool SelfTest() {
    sample::SampleFrame* f = frame_.get();
    ui::ScriptedMessageBoxes boxes;
    std::string before = f->Text().Text();
    f->Text().SetSel(0, 0);
    f->Commands().Execute(sample::ID_INSERT_GREETING);
    Check(f->Text().Text() == ui::ToCp932(f->Greeting()) + "\r\n" + before, "the greeting is inserted");

    before = f->Text().Text();
    TypeInto(f, f->Text().LineIndex(2) + 4, "x");
    Check(f->Text().Text() == before && f->Refusals() == 1, "a key in the protected run is refused");

    f->OpenProperties(false);
    ui::PropertyFrame* p = f->Properties();
    if (Check(p != nullptr, "the property frame opens")) {
      if (auto* size = p->findChild<QSpinBox*>("textSize")) size->setValue(16);
      Check(p->ApplyAll() && f->Settings().textSize == 16, "the page's Apply reaches the settings");
      p->close();
    }

    // The answer is queued first because the command asks while Execute runs.
    boxes.Answer(ui::IDYES);
    f->Commands().Execute(sample::ID_CLEAR_TEXT);
    Check(boxes.Boxes().size() == 1 && f->Text().Length() == 0, "clearing asks and clears");
    f->Commands().UpdateAll();
    Check(!f->Commands().FindAction(sample::ID_CLEAR_TEXT)->isEnabled(),
          "nothing to clear greys the command");
    return passed_;
  }

  std::unique_ptr<sample::SampleFrame> frame_;
  bool passed_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  SampleApp app(argc, argv, "ui_sample");
  return app.Run();
}
