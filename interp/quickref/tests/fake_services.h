// Page services for tests: message boxes that only note their texts, a help viewer that notes
// the file asked for, a fixed clock.
#pragma once

#include <QStringList>
#include <ctime>

#include "interp/quickref/page_services.h"

namespace quickref::testing {

class NotedMessages : public MessageBoxes {
 public:
  void Warn(QWidget*, const QString& text) override { texts << text; }
  QStringList texts;
};

class NotedHelp : public HelpViewer {
 public:
  bool Open(const QString& path, QWidget*) override {
    opened << path;
    return answer;
  }
  QStringList opened;
  bool answer = true;
};

struct FakeServices {
  explicit FakeServices(ProfileStore& profile, std::time_t now = 946598703 /* 1999-12-31 00:05:03 UTC */) {
    services.profile = &profile;
    services.messages = &messages;
    services.help = &help;
    services.now = [now] { return now; };
  }
  NotedMessages messages;
  NotedHelp help;
  PageServices services;
};

}  // namespace quickref::testing
