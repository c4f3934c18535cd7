// What the sheet's pages use of the program around them: the profile, message boxes, the help
// viewer and the clock. Tests hand in their own.
#pragma once

#include <QString>
#include <ctime>
#include <functional>

#include "interp/quickref/profile_store.h"

class QWidget;

namespace quickref {

inline constexpr const char* kProgramTitle = "ワールド早見表";

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  /// A message box with one OK button and the program's title.
  virtual void Warn(QWidget* owner, const QString& text) = 0;
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  /// Opens the help file at `path` at its contents, owned by `owner`; false when it cannot.
  virtual bool Open(const QString& path, QWidget* owner) = 0;
};

struct PageServices {
  ProfileStore* profile = nullptr;
  MessageBoxes* messages = nullptr;
  HelpViewer* help = nullptr;
  std::function<std::time_t()> now = [] { return std::time(nullptr); };
};

}  // namespace quickref
