#include "interp/quickref/single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include "platform/ui/native_window.h"
#include "platform/win/messages.h"
#include "platform/win/named_mutex.h"
#include "platform/win/session_directory.h"

namespace quickref {

namespace win = platform::win;

namespace {

// What the hand-over window answers when it has brought the sheet up.
constexpr win::LRESULT kShown = 1;
// Longest window file read: a 32-bit handle in decimal and a line end.
constexpr qint64 kLongestWindowFile = 16;

}  // namespace

SingleInstance::SingleInstance(std::string name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (!published_.empty()) {
    // Gone with its window: a later start finds no file rather than a dead handle (the next
    // holder of the mutex writes its own, so only ours is taken away).
    QFile in(QString::fromStdString(published_));
    if (in.open(QIODevice::ReadOnly) && window_ &&
        ParseWindowFile(in.read(kLongestWindowFile).toStdString()) == window_->Handle()) {
      in.close();
      in.remove();
    }
  }
  window_.reset();
  if (mutex_) win::CloseHandle(mutex_);
}

bool SingleInstance::Acquire() {
  if (mutex_) return true;
  win::HANDLE h = win::CreateMutex(true, name_);
  if (!h) return true;
  if (win::GetLastError() == win::ERROR_ALREADY_EXISTS) {
    win::CloseHandle(h);
    return false;
  }
  mutex_ = h;
  return true;
}

bool SingleInstance::Listen(std::function<void()> onShow) {
  const win::UINT show = win::RegisterWindowMessage(MessageName(name_));
  if (show == 0) return false;
  window_ = std::make_unique<platform::ui::NativeWindow>(nullptr, name_);
  if (window_->Handle() == win::HWND_NULL) {
    window_.reset();
    return false;
  }
  window_->On(show, [onShow = std::move(onShow)](win::WPARAM, win::LPARAM) {
    if (onShow) onShow();
    return kShown;
  });
  // Only the mutex's holder publishes: a start that runs without one (no session) has no file.
  const std::string file = mutex_ ? WindowFile(name_) : std::string();
  if (file.empty()) return true;
  QSaveFile out(QString::fromStdString(file));
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(QByteArray::number(win::toLong(window_->Handle())) + '\n');
  if (!out.commit()) return false;
  published_ = file;
  return true;
}

std::string SingleInstance::WindowFile(const std::string& name) {
  std::string dir, error;
  if (!platform::win::ipc::SessionSubdirectory("instances", &dir, &error)) return {};
  return dir + "/" + name;
}

win::HWND SingleInstance::ParseWindowFile(const std::string& text) {
  std::string digits = text;
  if (digits.empty() || digits.back() != '\n') return win::HWND_NULL;
  digits.pop_back();
  if (digits.empty() || digits.size() > 10) return win::HWND_NULL;
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return win::HWND_NULL;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > UINT32_MAX) return win::HWND_NULL;
  return static_cast<win::HWND>(static_cast<uint32_t>(value));
}

bool SingleInstance::HandOver(const std::string& name, int timeoutMs) {
  const win::UINT show = win::RegisterWindowMessage(MessageName(name));
  if (show == 0) return false;
  QElapsedTimer clock;
  clock.start();
  const std::string file = WindowFile(name);
  if (file.empty()) return false;
  // The first start may hold the mutex and not yet have written its window (or an instance that
  // died left an old one): try again until the deadline.
  for (;;) {
    QFile in(QString::fromStdString(file));
    if (in.open(QIODevice::ReadOnly)) {
      const win::HWND running = ParseWindowFile(in.read(kLongestWindowFile).toStdString());
      if (running != win::HWND_NULL && win::IsWindow(running) &&
          win::SendMessage(running, show, 0, 0) == kShown)
        return true;
    }
    if (clock.elapsed() >= timeoutMs) return false;
    QThread::msleep(50);
  }
}

}  // namespace quickref
