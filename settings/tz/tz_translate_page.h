// The J-to-E translation page: the default subject and article of a sentence without a subject
// (two drop-down lists) and whether such a sentence becomes imperative or passive. It reads the
// first settings object it is given; Apply writes every one and saves its translation values.
#pragma once

#include <cstdint>

#include "platform/com/com_object.h"
#include "platform/ui/property_page.h"
#include "settings/tz/tz_properties_itf.h"

namespace tzsettings {

ServerModule& tzsettingsModule();

class TZTranslatePreferencePage final
    : public ComObject<TZTranslatePreferencePage, platform::ui::PropertyPageImpl> {
 public:
  static ServerModule& module() { return tzsettingsModule(); }

  static constexpr int kSubject = 1093, kArticle = 1094, kImperative = 1096, kPassive = 1097;

  HRESULT Apply() override;
  HRESULT TranslateAccelerator(platform::win::MSG* msg) override;

  // What the dialog's controls report: a click on the imperative or the passive button, a
  // confirmed choice in the subject or the article list.
  void OnImperativeClicked();
  void OnPassiveClicked();
  void OnSubjectChosen(int index);
  void OnArticleChosen(int index);

  int16_t Syugo() const { return syugo_; }
  int16_t Kansi() const { return kansi_; }
  int16_t Ukemi() const { return ukemi_; }

 protected:
  QWidget* CreatePage(QWidget* parent) override;
  QString Title() const override;
  QString DocString() const override { return "Your Help String"; }
  QString HelpFile() const override { return "Je_tab1.hlp"; }
  QSize PageSize() const override;
  HRESULT OnObjectsSet() override;

 private:
  int16_t syugo_ = 0, kansi_ = 0, ukemi_ = 0;
};

}  // namespace tzsettings
