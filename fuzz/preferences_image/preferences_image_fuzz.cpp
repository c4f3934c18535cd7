// A damaged preferences image (the registry value other programs write) must give a load
// failure, never a crash or an unbounded allocation; an image that loads saves back to an image
// that loads to the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/server/preferences/translation_preferences.h"
#include "platform/win/global_memory.h"

using namespace platform::com;

namespace {

ComPtr<IStream> streamOf(const uint8_t* data, size_t size) {
  ComPtr<IStream> s;
  if (FAILED(CreateStreamOnHGlobal(nullptr, true, s.put()))) std::abort();
  ULONG written = 0;
  if (size) s->Write(data, static_cast<ULONG>(size), &written);
  s->Seek(0, STREAM_SEEK_SET, nullptr);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto prefs = ej::TranslationPreferences::create();
  if (FAILED(prefs->Load(streamOf(data, size).get()))) return 0;
  ComPtr<IStream> saved;
  CreateStreamOnHGlobal(nullptr, true, saved.put());
  if (FAILED(prefs->Save(saved.get(), true))) std::abort();
  saved->Seek(0, STREAM_SEEK_SET, nullptr);
  auto again = ej::TranslationPreferences::create();
  if (FAILED(again->Load(saved.get())) || again->Snapshot() != prefs->Snapshot()) std::abort();
  return 0;
}
