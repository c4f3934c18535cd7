// The editor's import and export runs: a text file into the open user dictionary, an old user
// dictionary through the exporter vzmigrate (in its own process, writing into a sink of ours),
// and the dictionary out to a text file. An import reports the change of the dictionary's group
// count and gathers its warnings in a log of bounded size.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "migrate/vzmigrate/migrate_interfaces.h"
#include "platform/com/com_object.h"
#include "wordbook/ud_importer.h"
#include "wordbook/user_dict_editor_doc.h"
#include "wordbook/user_dict_entry_cache.h"

namespace wordbook {

// The size at which an import's log stops taking warnings.
inline constexpr std::size_t kImportLogLimit = 32000;

// Appends each warning and CR LF to `log` while the log is shorter than `limit` (the warning that
// crosses it stays whole); End adds "これ以上のエラーは無視します。" once when the limit was reached.
class UDErrLogWarner final : public Dictionary_UDImporter::WarningCallback {
 public:
  UDErrLogWarner(std::size_t limit, std::string* log) : limit_(limit), log_(log) {}
  void Warning(const std::string& text) override;
  void End();

 private:
  std::size_t limit_;
  std::string* log_;
  bool ended_ = false;
};

// Paths are file names as the file system writes them.
// Imports the lines of `in` with `flag` (0 text files, 1 an old dictionary's text), reloads the
// cache, and answers how many groups the dictionary gained.
int ImportTextStream(UserDictEntryCache& cache, std::istream& in, int flag, std::string& log);
// A file that cannot be opened imports nothing (0, no message).
int ImportTextFile(UserDictEntryCache& cache, const std::string& path, std::string& log);
// Writes the dictionary to `path` (truncated); false when the file cannot be written.
bool ExportTextFile(const UserDictEntryCache& cache, const std::string& path);

// Hands a sink its stream. Only ever used inside this process: the interface has no proxy, so
// the pointer can never be sent to another one.
struct IPassInVoidStarHack : platform::com::IUnknown {
  static constexpr platform::com::IID iid = platform::com::guid("{63E4E512-B19D-11D1-A563-006097780F96}");
  virtual platform::com::HRESULT PassInVoidStar(void* stream) = 0;
};

inline constexpr platform::com::CLSID CLSID_CharSinkIntoStrStream =
    platform::com::guid("{63E4E511-B19D-11D1-A563-006097780F96}");

// The sink the exporter writes into: each text, in code page 932, appended to the stream.
class CCharSinkIntoStrStream final
    : public platform::com::ComObject<CCharSinkIntoStrStream, platform::com::DualImpl<vzmigrate::ICharSink>,
                                      IPassInVoidStarHack> {
 public:
  platform::com::HRESULT WriteCharacters(platform::com::BSTR text) override;
  platform::com::HRESULT PassInVoidStar(void* stream) override;

 private:
  std::ostream* stream_ = nullptr;
};

// Runs the exporter on the old dictionary at `path` (a file name as the file system writes it)
// into `stream`: S_OK, or the
// first failing result (the class not registered, the server gone, E_FAIL for a dictionary it
// cannot read).
platform::com::HRESULT RunExporter(std::ostream& stream, const std::string& path);

// The old import: the exporter's text imported with flag 1. A failed export shows
// "Velza95！以前のユーザ辞書のインポートに失敗しました。[0x%08lx]" and imports nothing (0).
int ImportOldDictionary(UserDictEntryCache& cache, const std::string& path, std::string& log,
                        EditorMessages& messages);

}  // namespace wordbook
