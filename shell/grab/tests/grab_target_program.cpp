// The program the X11 test grabs from: a window with a field whose text is selected, as a user
// leaves it before pressing a hot key. Says "ready <X window>" once shown, and ends when its
// standard input closes.
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLineEdit field(QString::fromUtf8(argc > 1 ? argv[1] : "selected text"));
  field.setWindowTitle(QStringLiteral("grab target"));
  field.resize(400, 60);
  field.show();
  field.selectAll();
  field.activateWindow();
  QTimer::singleShot(200, [&] {
    std::printf("ready %llu\n", static_cast<unsigned long long>(field.winId()));
    std::fflush(stdout);
  });
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char c;
    if (read(STDIN_FILENO, &c, 1) <= 0) app.quit();
  });
  return app.exec();
}
