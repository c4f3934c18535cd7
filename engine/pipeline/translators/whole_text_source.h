// A source that hands out one whole text in memory on its first read and then the end of the
// input: what a tool that translates a text it already holds gives the translators.
#pragma once

#include <string>
#include <utility>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/com_object.h"

namespace ej {

class WholeTextSource : public ComObject<WholeTextSource, DualImpl<ITranslationSource>> {
 public:
  void SetText(std::u16string text) {
    text_ = std::move(text);
    given_ = false;
  }
  HRESULT ReadCharacters(BSTR* data) override {
    *data = Bstr(given_ ? std::u16string() : text_).Detach();
    given_ = true;
    return S_OK;
  }

 private:
  std::u16string text_;
  bool given_ = false;
};

}  // namespace ej
