// The code conversion services a page decoder can use: the conversion server
// "ZorvVzwebconv.Version", made in this process for one page, or, where that class is not
// installed, the same conversions linked into the proxy.
#pragma once

#include <memory>

#include "codeconv/com/kanji_code_convert_itf.h"
#include "codeconv/kanji_converter.h"
#include "platform/com/unknown.h"
#include "webproxy/translate/page_decoder.h"

namespace webgate {

class ComKanjiService final : public KanjiService {
 public:
  // Finds the class by its ProgID, makes the object and initializes it; throws ComCallError
  // when it cannot.
  ComKanjiService();
  ~ComKanjiService() override;  // Terminate
  ComKanjiService(const ComKanjiService&) = delete;
  ComKanjiService& operator=(const ComKanjiService&) = delete;

  short Detect(std::string_view bytes) override;
  std::string ToSjis(short code, std::string_view bytes) override;

 private:
  platform::com::ComPtr<quorel_itf::IKanjiCodeConvert> converter_;
};

class LinkedKanjiService final : public KanjiService {
 public:
  short Detect(std::string_view bytes) override;
  std::string ToSjis(short code, std::string_view bytes) override;

 private:
  codeconv::KanjiConverter converter_;
};

// The server when it can be made, else the linked conversions.
std::unique_ptr<KanjiService> MakeKanjiService();

}  // namespace webgate
