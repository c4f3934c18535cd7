// CVelzaPref: the E-to-J settings client. It holds the settings object
// ("ZorvVzsettings.Properties"), reads its dictionary list and shows its property pages.
//
// Text is code page 932. Every operation runs on the calling thread, which must be in a
// single-threaded apartment with a message loop; failures are shown with ShowComError and
// thrown as a `long` holding the HRESULT (com_error.h).
#pragma once

#include <QPoint>
#include <string>
#include <vector>

#include "platform/com/property_pages.h"
#include "platform/com/unknown.h"
#include "settings/vz/vz_properties_itf.h"

class QWidget;

namespace vzclient {

class CVelzaPref {
 public:
  // Joins the thread to a single-threaded apartment (counted: the destructor leaves it).
  CVelzaPref();
  // A copy shares the settings object, with a reference of its own, and joins the apartment
  // itself.
  CVelzaPref(const CVelzaPref& other);
  CVelzaPref& operator=(const CVelzaPref& other);
  virtual ~CVelzaPref();

  // Creates the settings object; nothing when one is held.
  void vzInitializePreferences();
  // Releases the settings object; nothing when none is held.
  void vzTerminatePreferences();
  // The dictionary files the settings name, in their order.
  std::vector<std::string> vzGetDictionaries();
  // *object := the settings object (no extra reference) and its page list, which the caller
  // frees with vzReleasePropertyPages.
  void vzSpecifyPropertyPages(platform::com::IUnknown** object, platform::com::CAUUID* pages);
  void vzReleasePropertyPages(platform::com::CAUUID* pages);
  // The settings' property frame, modal, over the settings object: owned by `parent`'s native
  // window (or the nearest ancestor's; none when no ancestor has one) with its top-left corner
  // at `position` in the owner's coordinates (the screen's without an owner), titled `caption`
  // (code page 932); every page, or only the first when `allPages` is false. Returns when the
  // frame is closed, whichever way.
  void vzShowPropertyPage(QWidget* parent, const QPoint& position, const char* caption, bool allPages);

 protected:
  // The frame's logic works with the frame's own engine client.
  friend class VelzaFrameLogic;
  // The settings object, or null before vzInitializePreferences.
  vzsettings::IVZProperties* Preferences() const { return settings_.get(); }

 private:
  platform::com::ComPtr<vzsettings::IVZProperties> settings_;
};

}  // namespace vzclient
