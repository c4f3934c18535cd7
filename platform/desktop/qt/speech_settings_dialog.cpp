/*
 * Builds and runs the dialog for speech rate, pitch and volume. The sliders start from the
 * engine's current settings, and nothing is stored until OK; Cancel leaves the engine as it was.
 */
#include "platform/desktop/qt/speech_settings_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace platform::desktop {
namespace {

QSlider* MakeSlider(int low, int high, int value, const char* name) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(low, high);
  slider->setValue(value);
  slider->setObjectName(name);
  slider->setMinimumWidth(220);
  return slider;
}

}  // namespace

QDialog* MakeSpeechSettingsDialog(Speech& speech, QWidget* parent) {
  // Clamped first, so that the sliders start from values within their ranges.
  SpeechSettings now = ClampSpeechSettings(speech.Settings());
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QString::fromUtf8("読み上げの設定"));
  auto* form = new QFormLayout;
  // These ranges match ClampSpeechSettings; change both together, or a chosen value would be
  // altered when it is stored.
  QSlider* rate = MakeSlider(80, 450, now.rate, "rate");
  QSlider* pitch = MakeSlider(0, 100, now.pitch, "pitch");
  QSlider* volume = MakeSlider(0, 200, now.volume, "volume");
  form->addRow(QString::fromUtf8("速さ(&S)"), rate);
  form->addRow(QString::fromUtf8("高さ(&P)"), pitch);
  form->addRow(QString::fromUtf8("音量(&V)"), volume);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  // `speech` is held by reference and must outlive the dialog. The sliders belong to the dialog
  // through its layout, so they live as long as this connection.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, &speech, rate, pitch, volume] {
    speech.SetSettings({.rate = rate->value(), .pitch = pitch->value(), .volume = volume->value()});
    dialog->accept();
  });
  return dialog;
}

bool ShowSpeechSettings(Speech& speech, QWidget* parent) {
  SpeechSettings before = speech.Settings();
  QDialog* dialog = MakeSpeechSettingsDialog(speech, parent);
  dialog->exec();
  delete dialog;
  // Compares the settings rather than the dialog's result, so OK with no slider moved counts as no
  // change.
  return !(speech.Settings() == before);
}

}  // namespace platform::desktop
