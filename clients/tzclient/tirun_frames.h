// The J-to-E frame windows: a frame (normal, tool or MDI, platform/ui's Frame) that is also a
// J-to-E client. The three asynchronous ones translate in the background: AsyncTranslate hands
// the text, this window and the frame class's registered message to the server, which posts the
// message here when it is done; the frame then calls FinishTranslate, which a front end
// overrides to fetch the result (tzGetActiveText, tzGetErrorID). The three Ex frames carry the
// translation and preferences clients and add nothing.
//
// Every class can be made by name through Qt's meta-object system
// (CTirunFrameWnd::staticMetaObject.newInstance()), and tells its own class name
// (metaObject()->className()). The front end calls tzInitialize after making the window and
// tzTerminate before it goes. Closing the window does not stop a pending translation; the
// server's message then finds no window and is lost.
#pragma once

#include <string>

#include "clients/tzclient/tirun_combinations.h"
#include "clients/tzclient/tirun_translation.h"
#include "platform/ui/frame.h"

namespace tzclient {

// The numbers of the asynchronous frames' registered messages ("CTirunFrameWnd_AsyncTranslate"
// and so on), the same in every process of the user; each is registered at its first use.
platform::win::UINT FrameAsyncMessage();
platform::win::UINT MiniFrameAsyncMessage();
platform::win::UINT MdiFrameAsyncMessage();

class CTirunFrameWnd : public platform::ui::Frame, public CTirunTranslation {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CTirunFrameWnd(QWidget* parent = nullptr);
  static platform::win::UINT m_nMsg() { return FrameAsyncMessage(); }

  // 1 started, 0 not started (the server is busy, or the text is empty), -1 the call failed.
  virtual int AsyncTranslate(std::string& text);
  // The translation the server was given is done.
  virtual void FinishTranslate() {}
};

class CTirunMiniFrameWnd : public platform::ui::Frame, public CTirunTranslation {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CTirunMiniFrameWnd(QWidget* parent = nullptr);
  static platform::win::UINT m_nMsg() { return MiniFrameAsyncMessage(); }

  virtual int AsyncTranslate(std::string& text);
  virtual void FinishTranslate() {}
};

class CTirunMDIFrameWnd : public platform::ui::Frame, public CTirunTranslation {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CTirunMDIFrameWnd(QWidget* parent = nullptr);
  static platform::win::UINT m_nMsg() { return MdiFrameAsyncMessage(); }

  virtual int AsyncTranslate(std::string& text);
  virtual void FinishTranslate() {}
};

class CTirunFrameWndEx : public platform::ui::Frame, public CTirunTranslationEx {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CTirunFrameWndEx(QWidget* parent = nullptr);
};

class CTirunMiniFrameWndEx : public platform::ui::Frame, public CTirunTranslationEx {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CTirunMiniFrameWndEx(QWidget* parent = nullptr);
};

class CTirunMDIFrameWndEx : public platform::ui::Frame, public CTirunTranslationEx {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit CTirunMDIFrameWndEx(QWidget* parent = nullptr);
};

}  // namespace tzclient
