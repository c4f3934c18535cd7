// The two-engine frames: an E-to-J background translation frame (CVelzaFrame) that also holds a
// J-to-E client. CVTFrameWnd translates J-to-E asynchronously: AsyncTranslate hands the text,
// this window and the registered message "CVTFrameWnd_AsyncTranslate" to the J-to-E server,
// which posts the message here when it is done; the frame then calls FinishTranslate.
// CVTFrameWndEx carries the J-to-E translation and preferences clients and adds nothing.
// Both can be made by name (staticMetaObject.newInstance()).
#pragma once

#include <string>

#include "clients/tzclient/tirun_combinations.h"
#include "clients/tzclient/tirun_preferences.h"
#include "clients/tzclient/tirun_translation.h"
#include "clients/vzclient/velza_frame.h"

namespace popup {

// The number of "CVTFrameWnd_AsyncTranslate", the same for every frame of the user.
platform::win::UINT VTFrameAsyncMessage();

class CVTFrameWnd : public vzclient::CVelzaFrame {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CVTFrameWnd(QWidget* parent = nullptr);

  // 1 started, 0 not started (the server is busy), -1 the call failed.
  virtual int AsyncTranslate(std::string& text);
  // The J-to-E translation handed to the server is done.
  virtual void FinishTranslate() {}

  tzclient::CTirunTranslation& J2E() { return tirun_; }

 protected:
  tzclient::CTirunTranslation tirun_;
};

class CVTFrameWndEx : public vzclient::CVelzaFrame {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CVTFrameWndEx(QWidget* parent = nullptr);

 protected:
  tzclient::CTirunTranslationEx tirun_;
  tzclient::CTirunPreferences preferences_;
};

}  // namespace popup
