// Code page 932 texts to and from the widgets: line breaks are CR LF in the browser's texts and
// LF in Qt's.
#pragma once

#include <QString>
#include <string>

#include "platform/text/cp932.h"

namespace lexview {

inline QString ToQt(const std::string& cp932) {
  QString text = QString::fromStdU16String(platform::text::Cp932ToUtf16(cp932));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

inline std::string FromQt(QString text) {
  text.replace(QChar(0x2029), QChar('\n'));  // a selection's paragraph separators
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return platform::text::Utf16ToCp932(text.toStdU16String());
}

inline QString Jp(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace lexview
