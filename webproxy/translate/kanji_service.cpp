/*
 * Detects the kanji code of a text and converts it to Shift-JIS, through a COM converter or the
 * linked codeconv. MakeKanjiService chooses once, by whether the COM constructor throws; a later
 * COM conversion failure throws to the caller and does not switch over.
 */
#include "webproxy/translate/kanji_service.h"

#include <string>

#include "platform/com/activation.h"
#include "webproxy/server/chosen_engine.h"

namespace webgate {

namespace com = platform::com;
using quorel_itf::IKanjiCodeConvert;
using quorel_itf::kByteStringVt;

namespace {

// The VARIANT only borrows the pointer, so the buffer must outlive the call it is passed to.
com::VARIANT ByteString(char* bytes) {
  com::VARIANT v{};
  v.vt = kByteStringVt;
  v.byref = bytes;
  return v;
}

}  // namespace

ComKanjiService::ComKanjiService() {
  com::CLSID clsid{};
  ThrowIfFailed(com::CLSIDFromProgID(u"ZorvVzwebconv.Version", &clsid));
  ThrowIfFailed(com::createInstance(clsid, com::CLSCTX_INPROC_SERVER, converter_));
  if (!converter_) throw ComCallError(com::E_NOINTERFACE);
  // If this throws, the destructor does not run, so Terminate only follows a successful
  // Initialize.
  ThrowIfFailed(converter_->Initialize());
}

ComKanjiService::~ComKanjiService() {
  if (converter_) converter_->Terminate();
}

short ComKanjiService::Detect(std::string_view bytes) {
  std::string input(bytes);  // NUL-terminated for the service
  int16_t code = 1;
  // Any result but S_OK, other success codes included, counts as 1.
  if (input.empty() || converter_->GetStringType(ByteString(input.data()), &code) != com::S_OK) return 1;
  return code;
}

std::string ComKanjiService::ToSjis(short code, std::string_view bytes) {
  if (bytes.empty()) return {};
  std::string input(bytes);
  // The output buffer as large as the service says the worst case needs.
  int32_t size = 0;
  ThrowIfFailed(converter_->RequireBufferSize(2, static_cast<int32_t>(input.size()), &size));
  // The extra zero byte guarantees find a NUL even when the service fills all size bytes; with
  // none, resize would get npos and throw.
  std::string output(static_cast<size_t>(size) + 1, '\0');
  com::VARIANT out = ByteString(output.data());
  com::HRESULT hr = converter_->ToSjis2(code, ByteString(input.data()), &out);
  ThrowIfFailed(hr);
  if (hr != com::S_OK) return input;  // nothing converted
  output.resize(output.find('\0'));
  return output;
}

short LinkedKanjiService::Detect(std::string_view bytes) {
  return static_cast<short>(codeconv::DetectKanjiCode(bytes));
}

std::string LinkedKanjiService::ToSjis(short code, std::string_view bytes) {
  std::string out;
  converter_.ToSjis(static_cast<codeconv::KanjiCode>(code), bytes, out);
  return out;
}

std::unique_ptr<KanjiService> MakeKanjiService() {
  try {
    return std::make_unique<ComKanjiService>();
  } catch (...) {
    return std::make_unique<LinkedKanjiService>();
  }
}

}  // namespace webgate
