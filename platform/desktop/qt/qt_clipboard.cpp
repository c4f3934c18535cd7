/*
 * Reads and writes the desktop clipboard as typed bytes and tells listening windows when it
 * changes. Writes go through Qt; reads go to the X11 selection when Foreign gives a reader, and to
 * Qt's own data otherwise. Both read methods make that choice anew on each call, since the owner
 * may have changed in between.
 */
#include "platform/desktop/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/desktop/desktop_codes.h"
#include "platform/desktop/x11/x11_selection.h"

namespace platform::desktop {

QtClipboard::QtClipboard() {
  // context_ ties the connection to this object's life, so the lambda's `this` cannot outlive it.
  // Windows that have gone are dropped here, just before posting.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &context_, [this] {
    std::erase_if(listeners_, [](HWND w) { return !platform::win::IsWindow(w); });
    for (HWND w : listeners_) platform::win::PostMessage(w, WM_CLIPBOARDUPDATE, 0, 0);
  });
}

QtClipboard::~QtClipboard() = default;

bool QtClipboard::AddListener(HWND window) {
  if (!platform::win::IsWindow(window)) return false;
  // Adding a window twice succeeds but keeps one entry, so it gets one message per change.
  if (std::find(listeners_.begin(), listeners_.end(), window) == listeners_.end())
    listeners_.push_back(window);
  return true;
}

bool QtClipboard::RemoveListener(HWND window) { return std::erase(listeners_, window) > 0; }

bool QtClipboard::WriteMime(const MimeData& data) {
  auto* mime = new QMimeData;
  for (const auto& [type, bytes] : data) {
    mime->setData(QString::fromStdString(type),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Qt offers "text/plain" to other programs as UTF8_STRING, STRING and TEXT.
    if (type == kUtf8TextMime)
      mime->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  // The clipboard takes ownership of `mime`, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
  return true;
}

x11::SelectionReader* QtClipboard::Foreign() {
  // Null means "read through Qt": either this is not X11 or the data is our own.
  if (QGuiApplication::platformName() != "xcb" || QGuiApplication::clipboard()->ownsClipboard())
    return nullptr;
  if (!triedReader_) {
    // Set before the attempt, so a connection that fails to open is not tried again at each read.
    triedReader_ = true;
    if (auto x = x11::XConnection::Open()) reader_ = std::make_unique<x11::SelectionReader>(x);
  }
  return reader_.get();
}

std::optional<std::string> QtClipboard::ReadMime(const std::string& type) {
  if (x11::SelectionReader* reader = Foreign()) return reader->Read(type);
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  QString format = QString::fromStdString(type);
  // A format that is not held gives nullopt, while one held with no bytes gives an empty string.
  if (!mime || !mime->hasFormat(format)) return std::nullopt;
  QByteArray bytes = mime->data(format);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> QtClipboard::MimeTypes() {
  if (x11::SelectionReader* reader = Foreign()) return reader->Types();
  std::vector<std::string> types;
  if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)) {
    for (const QString& format : mime->formats()) types.push_back(format.toStdString());
  }
  return types;
}

}  // namespace platform::desktop
