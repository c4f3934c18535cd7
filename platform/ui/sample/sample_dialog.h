// The sample's dialog from its Designer form: the greeting the frame inserts, found by control
// id, and whether a line end follows it.
#pragma once

#include <QString>
#include <memory>

#include "platform/ui/dialog.h"

namespace Ui {
class SampleDialog;
}

namespace platform::ui::sample {

inline constexpr int IDC_GREETING = 1001;
inline constexpr int IDC_NEW_LINE = 1002;

class SampleDialog : public Dialog {
  Q_OBJECT

 public:
  explicit SampleDialog(QWidget* parent = nullptr);
  ~SampleDialog() override;

  // In: the values shown when the dialog opens; out: what OK took.
  QString greeting;
  bool newLine = true;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  std::unique_ptr<Ui::SampleDialog> form_;
};

}  // namespace platform::ui::sample
