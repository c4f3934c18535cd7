// CVelza: the E-to-J translation client. Besides the settings object of CVelzaPref it holds the
// engine ("ZorvVzcore.TranslationEngine") and translates a text synchronously.
#pragma once

#include <string>

#include "clients/vzclient/velza_pref.h"
#include "engine/server/contract/engine_interfaces.h"

namespace vzclient {

class CVelza : public CVelzaPref {
 public:
  CVelza();
  // A copy shares the engine and the settings object, with references of its own.
  CVelza(const CVelza& other);
  CVelza& operator=(const CVelza& other);
  ~CVelza() override;

  // Creates the settings object and the engine and hands the stored settings to the engine;
  // nothing when the engine is held. A failure is shown, everything made is released, and the
  // HRESULT thrown.
  void vzInitialize();
  // Releases the engine and the settings object.
  void vzTerminate();
  // Translates the whole text with the settings as stored now, and blocks until done. The
  // Japanese text, or null after a failure (shown, never thrown). The pointer stays valid until
  // the next call that fills the result text.
  const char* vzTranslate(const char* text);

 protected:
  // The frame's logic works with the frame's own engine client.
  friend class VelzaFrameLogic;
  ej::ITranslationEngine* Engine() const { return engine_.get(); }
  // The text the `const char*` answers point into (this class's and the frame's queries).
  const char* SetResultText(std::string_view text);

 private:
  std::string result_;
  platform::com::ComPtr<ej::ITranslationEngine> engine_;
};

}  // namespace vzclient
