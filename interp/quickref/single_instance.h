// One running quick reference per user session. The first start holds the instance lock named
// like its class ("ZorvVtquickref", a file lock in the session folder, let go when the process
// ends however it ends) and listens on a socket beside it; a later start asks it to show itself
// and ends. Only this user's processes can reach the folder.
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace quickref {

/// A request read from a later start: "Show" and a line end, nothing else.
enum class HandOverRequest { kShow, kUnknown };
HandOverRequest ParseHandOver(const QByteArray& bytes);

class SingleInstance {
 public:
  explicit SingleInstance(QString name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  /// True when this process is the first and now holds the lock; false when another holds it,
  /// or the session folder cannot be used (*error says which).
  bool Acquire(std::string* error);
  /// Serves hand-overs from later starts: `onShow` runs on this thread for each.
  bool Listen(std::function<void()> onShow, std::string* error);
  /// From a later start: asks the running instance to show itself; true when it answered.
  static bool HandOver(const QString& name, int timeoutMs, std::string* error);

 private:
  static bool Paths(const QString& name, QString* lock, QString* socket, std::string* error);

  QString name_;
  int lockFd_ = -1;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace quickref
