// The editor's connection to the ambiguity browser, an English-writing tool outside the suite:
// starts it as a local COM server, receives its events, shows it, and keeps the text it sends
// back for the main window, which it tells with command 209. Without the browser installed,
// Create simply fails; the caller decides what to say.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "editor/base/amb_browser_itf.h"
#include "platform/com/unknown.h"

namespace editor {

// Posted to the main window when the browser has sent text (read it with GetText).
inline constexpr int ID_AMB_TEXT_ARRIVED = 209;

class CAmbBrowserSink {
 public:
  // `title`: the application's title (UTF-8), the name the browser is told.
  explicit CAmbBrowserSink(std::string title);
  virtual ~CAmbBrowserSink();
  CAmbBrowserSink(const CAmbBrowserSink&) = delete;
  CAmbBrowserSink& operator=(const CAmbBrowserSink&) = delete;

  virtual bool IsCreated() const { return m_pBrowser != nullptr; }
  virtual bool IsAdvised() const { return IsCreated() && m_dwCookie != 0; }
  virtual void GetText(int& kind, std::string& text) const;
  virtual bool Advise();
  virtual bool Unadvise();
  // Starts the browser and connects to its events; true at once when already created.
  virtual bool Create();
  virtual void Destroy();
  virtual void Show();

  // ---- the browser's events ----
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnWhatIsYourName(BSTR& name);
  // Keeps the text (code page 932), restores the main window and posts it ID_AMB_TEXT_ARRIVED
  // (to a platform::ui::Frame's command table, else to a command table that is its child).
  virtual void OnTextFromServer(int kind, const std::u16string& text);

  // The window told of arriving text; the application's main window unless one is set.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  QWidget* MainWindow() const;
  // The browser's application object (null before Create).
  platform::com::IUnknown* Browser() const { return m_pBrowser.get(); }
  // The sink's dispatch part, the object the browser calls.
  platform::com::IUnknown* DispatchPart() const;

 protected:
  uint32_t m_dwCookie = 0;
  platform::com::ComPtr<IAmbBrowserApplication> m_pBrowser;
  int m_nTextKind = 0;
  std::string m_strText;

 private:
  class Dispatch;
  std::string title_;
  platform::com::ComPtr<Dispatch> dispatch_;
  QPointer<QWidget> mainWindow_;
};

}  // namespace editor
