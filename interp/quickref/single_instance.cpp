#include "interp/quickref/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/win/session_directory.h"

namespace quickref {

namespace {

constexpr qint64 kLongestRequest = 64;

}  // namespace

HandOverRequest ParseHandOver(const QByteArray& bytes) {
  QByteArray line = bytes;
  if (line.endsWith('\n')) line.chop(1);
  if (line.endsWith('\r')) line.chop(1);
  return line == "Show" ? HandOverRequest::kShow : HandOverRequest::kUnknown;
}

SingleInstance::SingleInstance(QString name) : name_(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstance::Paths(const QString& name, QString* lock, QString* socket, std::string* error) {
  std::string dir;
  if (!platform::win::ipc::SessionSubdirectory("instances", &dir, error)) return false;
  const QString base = QString::fromStdString(dir) + QLatin1Char('/') + name;
  *lock = base + QStringLiteral(".lock");
  *socket = base + QStringLiteral(".sock");
  return true;
}

bool SingleInstance::Acquire(std::string* error) {
  QString lock, socket;
  if (!Paths(name_, &lock, &socket, error)) return false;
  const int fd = ::open(lock.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open " + lock.toStdString();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    if (error) *error = "another instance is running";
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool SingleInstance::Listen(std::function<void()> onShow, std::string* error) {
  QString lock, socket;
  if (lockFd_ < 0 || !Paths(name_, &lock, &socket, error)) return false;
  // A socket left by an instance that died is ours to replace: we hold the lock.
  QLocalServer::removeServer(socket);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(socket)) {
    if (error) *error = server_->errorString().toStdString();
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, onShow] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, onShow] {
        if (!peer->canReadLine() && peer->bytesAvailable() < kLongestRequest) return;
        const QByteArray request = peer->readLine(kLongestRequest);
        if (ParseHandOver(request) == HandOverRequest::kShow) {
          onShow();
          peer->write("OK\n");
        } else {
          peer->write("?\n");
        }
        peer->flush();
        peer->disconnectFromServer();
      });
    }
  });
  return true;
}

bool SingleInstance::HandOver(const QString& name, int timeoutMs, std::string* error) {
  QString lock, socket;
  if (!Paths(name, &lock, &socket, error)) return false;
  // The first instance may hold the lock and not yet listen: try again until the deadline.
  QLocalSocket peer;
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    peer.connectToServer(socket);
    if (peer.waitForConnected(timeoutMs)) break;
    if (clock.elapsed() >= timeoutMs) {
      if (error) *error = peer.errorString().toStdString();
      return false;
    }
    QThread::msleep(50);
  }
  peer.write("Show\n");
  peer.flush();
  while (!peer.canReadLine())
    if (!peer.waitForReadyRead(timeoutMs)) {
      if (error) *error = "no answer from the running instance";
      return false;
    }
  return peer.readLine(kLongestRequest).startsWith("OK");
}

}  // namespace quickref
