// CTirunProperties: the J-to-E settings object ("ZorvTzsettings.Properties", in-process or a
// local server) and its property frame. The frame's operations show no box: a failure is thrown
// as a `long` holding the HRESULT.
#pragma once

#include <QPoint>

#include "clients/tzclient/client_core.h"
#include "platform/com/property_pages.h"
#include "settings/tz/tz_properties_itf.h"

class QWidget;

namespace tzclient {

class CTirunProperties {
 public:
  CTirunProperties();
  virtual ~CTirunProperties() = default;
  CTirunProperties(const CTirunProperties&) = default;
  CTirunProperties& operator=(const CTirunProperties&) = default;

  virtual int tzInitialize();
  virtual void tzTerminate();

  // *object := the settings object (no extra reference) and its page list, which the caller
  // frees with tzReleasePropertyPages. Throws E_NOINTERFACE without a settings object, or the
  // failure of the query or of GetPages.
  void tzSpecifyPropertyPages(platform::com::IUnknown** object, platform::com::CAUUID* pages);
  void tzReleasePropertyPages(platform::com::CAUUID* pages);
  // The settings' property frame with every page, modal, over the settings object: owned by
  // `parent`'s native window (or none), its top-left corner at `position`, titled `caption`
  // (code page 932). Throws the frame's failure.
  void tzShowPropertyPage(QWidget* parent, const QPoint& position, const char* caption);

 protected:
  tzsettings::ITZProperties* Properties() const { return InterfaceOf<tzsettings::ITZProperties>(core_); }

 private:
  ClientCore core_;
};

}  // namespace tzclient
