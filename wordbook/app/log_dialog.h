// CLogDialog: the warnings of an import in a read-only text box.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace wordbook {

class CLogDialog : public platform::ui::Dialog {
  Q_OBJECT

 public:
  // `log` is code page 932, lines ending in CR LF.
  explicit CLogDialog(std::string log, QWidget* parent = nullptr);

 protected:
  bool OnInitDialog() override;

 private:
  std::string log_;
};

}  // namespace wordbook
