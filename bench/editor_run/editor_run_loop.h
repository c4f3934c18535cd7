// The timed part of an editor's translation run, shared by the two directions' benches: the
// text is put in and selected outside the timing, the run started and driven by the main
// frame's idle processing until it has nothing more to do.
#pragma once

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <string>

template <class Frame, class View>
void TimeEditorRuns(benchmark::State& state, Frame& frame, View* view, const std::string& text) {
  for (auto _ : state) {
    state.PauseTiming();
    view->SetWindowText(text);
    view->SetSel(0, -1);
    state.ResumeTiming();
    view->StartRun();
    // The main frame's idle processing: called again while it answers true.
    QEventLoop loop;
    QTimer idle;
    QObject::connect(&idle, &QTimer::timeout, [&] {
      if (frame.ContinueTranslation() == 0) loop.quit();
    });
    idle.start(0);
    loop.exec();
  }
}
