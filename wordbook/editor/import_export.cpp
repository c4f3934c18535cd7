/*
 * Moves entries between the open user dictionary and text. Both imports end in ImportTextStream,
 * which feeds the importer, closes the log and reloads the cache; for an old dictionary a COM
 * exporter first writes its text into a string stream through a sink object. That sink receives
 * its stream as a raw pointer before the export and gives it up afterwards. Failures come back as
 * 0, false or an HRESULT.
 */
#include "wordbook/editor/import_export.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/com/activation.h"
#include "platform/text/cp932.h"
#include "wordbook/entry_group.h"
#include "wordbook/ud_writer.h"

namespace wordbook {

using namespace platform::com;

void UDErrLogWarner::Warning(const std::string& text) {
  // The size is tested before appending: with a limit of 32000, a log of 31999 bytes still takes a
  // whole warning. Text already in the log counts too.
  if (log_->size() >= limit_) return;
  *log_ += text;
  *log_ += "\r\n";
}

void UDErrLogWarner::End() {
  if (ended_) return;
  ended_ = true;
  if (log_->size() >= limit_) *log_ += Sjis("これ以上のエラーは無視します。") + "\r\n";
}

int ImportTextStream(UserDictEntryCache& cache, std::istream& in, int flag, std::string& log) {
  if (!cache.IsOpen()) return 0;
  const std::size_t before = cache.GroupCount();
  UDErrLogWarner warner(kImportLogLimit, &log);
  try {
    Dictionary_UDImporter importer(cache.Dictionary(), &warner);
    importer.Import(in, flag);
  } catch (...) {
    // A dictionary that cannot be locked for writing imports nothing; what it took stays.
  }
  warner.End();
  cache.Reload();
  // Both counts come from the cache, so Reload has to run before the second. Casting before
  // subtracting makes a smaller count give a negative number instead of wrapping.
  return static_cast<int>(cache.GroupCount()) - static_cast<int>(before);
}

int ImportTextFile(UserDictEntryCache& cache, const std::string& path, std::string& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  return ImportTextStream(cache, in, 0, log);
}

bool ExportTextFile(const UserDictEntryCache& cache, const std::string& path) {
  if (!cache.IsOpen()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  bool written = false;
  try {
    written = ExportUserDictionary(cache.Dictionary(), out);
  } catch (...) {
    written = false;
  }
  // Closing flushes what is still buffered, so the fail() test after it also catches a write that
  // fails this late, as on a full disk.
  out.close();
  return written && !out.fail();
}

HRESULT CCharSinkIntoStrStream::WriteCharacters(BSTR text) {
  try {
    if (!stream_) return E_FAIL;
    // The length comes from the BSTR, not from a terminator, and a null BSTR counts as empty text.
    const std::u16string_view units =
        text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
    *stream_ << platform::text::Utf16ToCp932(units);
    return stream_->good() ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CCharSinkIntoStrStream::PassInVoidStar(void* stream) {
  stream_ = static_cast<std::ostream*>(stream);
  return S_OK;
}

HRESULT RunExporter(std::ostream& stream, const std::string& path) {
  vzmigrate::registerMigrateInterfaces();
  ComPtr<CCharSinkIntoStrStream> object = CCharSinkIntoStrStream::create();
  ComPtr<vzmigrate::ICharSink> sink;
  HRESULT hr = object->QueryInterface(vzmigrate::ICharSink::iid, sink.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IPassInVoidStarHack> hack;
  hr = sink->QueryInterface(IPassInVoidStarHack::iid, hack.putVoid());
  if (FAILED(hr)) return hr;
  // `&stream` is a std::ostream* even when the caller owns a stringstream. PassInVoidStar casts
  // back to exactly that type, as a pointer sent through void* requires.
  hr = hack->PassInVoidStar(&stream);
  if (FAILED(hr)) return hr;
  CLSID clsid;
  hr = CLSIDFromProgID(u"vzmigrate.Exporter", &clsid);
  if (FAILED(hr)) return hr;
  ComPtr<vzmigrate::IUserDictExporter> exporter;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                        vzmigrate::IUserDictExporter::iid, exporter.putVoid());
  if (FAILED(hr)) return hr;
  if (!exporter) return E_NOINTERFACE;
  // File names here are the file system's own (UTF-8), not code page 932.
  const Bstr bstrPath = Bstr::FromUtf8(path);
  hr = exporter->Export(sink.get(), bstrPath.Get());
  // The sink is ours to the end: the stream is not touched after the call.
  hack->PassInVoidStar(nullptr);
  return hr;
}

int ImportOldDictionary(UserDictEntryCache& cache, const std::string& path, std::string& log,
                        EditorMessages& messages) {
  std::stringstream text;
  HRESULT hr = E_FAIL;
  try {
    hr = RunExporter(text, path);
  } catch (...) {
    messages.Show(Sjis("Velza95！以前のユーザ辞書のインポートに失敗しました。"), MessageIcon::Exclamation);
    return 0;
  }
  if (FAILED(hr)) {
    char buffer[160];
    // Going through uint32_t keeps a negative HRESULT from being sign-extended where long has 64
    // bits: E_FAIL shows as 0x80004005, not 0xffffffff80004005.
    std::snprintf(buffer, sizeof buffer,
                  Sjis("Velza95！以前のユーザ辞書のインポートに失敗しました。[0x%08lx]").c_str(),
                  static_cast<unsigned long>(static_cast<uint32_t>(hr)));
    messages.Show(buffer, MessageIcon::Exclamation);
    return 0;
  }
  text.seekg(0);
  return ImportTextStream(cache, text, 1, log);
}

}  // namespace wordbook
