// Fuzz target: an archive file of arbitrary bytes is opened, searched, walked, repaired and
// changed. Every failure must be one of the archive or file errors; nothing may crash or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/dictionary/memory/qmv_dictionary.h"
#include "engine/dictionary/memory/qmv_file.h"
#include "engine/dictionary/memory/sentence_matching.h"

namespace {

class AcceptingHelper : public ej::QMVFile_Helper {
 public:
  int Ask(int, const char*, const char*, const char*, const char*) override { return 1; }
};

std::string TempPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/tm_archive_fuzz." + std::to_string(::getpid()) + ".tma";
  }();
  return path;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const ej::QMVArchiveError&) {
  } catch (const ej::FileException&) {
  } catch (const ej::LockAttemptFailed&) {
  }
}

void Exercise(ej::QMV_File& file, const std::string& query) {
  for (ej::TrieDirection d : {ej::TrieDirection::kForward, ej::TrieDirection::kBackward}) {
    Guarded([&] {
      std::string q = query;
      ej::QMVMatchRecord r;
      file.Find(q, r, d);
      ej::QMVMatchCollector collector;
      if (!r.source.empty()) ej::tm::SlotMatch(q, r, ej::kKindDearu, collector);
      for (int i = 0; i < 30 && file.IsOpen() && file.Next(r); ++i) {
      }
      for (int i = 0; i < 30 && file.IsOpen() && file.Previous(r); ++i) {
      }
    });
  }
  Guarded([&] { file.NodeCount(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = TempPath();
  // The query is taken from the input's last bytes, so mutations reach the matching too.
  const std::size_t qlen = std::min<std::size_t>(size, 24);
  const std::string query(reinterpret_cast<const char*>(data + size - qlen), qlen);

  WriteFile(path, data, size);
  {
    AcceptingHelper helper;
    ej::QMV_File file(nullptr, &helper);
    Guarded([&] { file.Open(ej::FilePath(path.c_str()), false, 0); });
    if (file.IsOpen()) Exercise(file, query);
  }
  {
    AcceptingHelper helper;
    ej::QMV_File file(nullptr, &helper);
    Guarded([&] { file.Open(ej::FilePath(path.c_str()), true, 0); });
    Guarded([&] {
      if (file.IsOpen()) file.Repair(2);
    });
    if (file.IsOpen()) {
      Exercise(file, "It costs $120.");
      Guarded([&] {
        ej::QMVMatchRecord p;
        p.source = "Fuzzed sentence";
        p.translation[0] = "x";
        file.AddPair(p);
        if (file.IsOpen()) file.RemovePair(p);
      });
    }
  }
  ::unlink(path.c_str());
  // Temporary files of a conversion are removed by the library; the backup name is fixed.
  ::unlink((path.substr(0, path.size() - 4) + "35.tma").c_str());
  return 0;
}
