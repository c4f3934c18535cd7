// Shared helpers of the user dictionary tests: temporary files, opened dictionaries, records.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/dictionary/base/big_endian.h"
#include "engine/dictionary/user/user_dict_file.h"

namespace ej::testing {

using Bytes = std::vector<unsigned char>;

// The temporary files of one test program, removed when it exits (with any file a test made
// beside one, named after it).
class TempFiles {
 public:
  ~TempFiles() {
    for (const std::string& path : paths_) {
      const std::filesystem::path p(path);
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(p.parent_path(), error)) {
        if (entry.path().filename().string().rfind(p.filename().string(), 0) == 0) {
          std::filesystem::remove(entry.path(), error);
        }
      }
    }
  }
  void Add(std::string path) { paths_.push_back(std::move(path)); }

 private:
  std::vector<std::string> paths_;
};

inline TempFiles& TheTempFiles() {
  static TempFiles files;
  return files;
}

inline std::string TempPath(const char* stem) {
  std::string pattern = std::string(::testing::TempDir()) + stem + "-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) {
    close(fd);
  }
  TheTempFiles().Add(pattern);
  return pattern;
}

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t WordAt(const Bytes& bytes, std::size_t at) { return ReadU32BE(bytes.data() + at); }
inline void SetWordAt(Bytes& bytes, std::size_t at, std::uint32_t value) {
  WriteU32BE(bytes.data() + at, value);
}

// A stream and the ud_t on it; the stream outlives the ud_t.
struct OpenFile {
  platform::files::BufferedFile stream;
  std::unique_ptr<ud_t> ud;
};

inline std::unique_ptr<OpenFile> OpenUd(const std::string& path, bool writable = true) {
  auto open = std::make_unique<OpenFile>();
  const int fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) {
    ADD_FAILURE() << "cannot open " << path;
    return open;
  }
  open->stream = platform::files::BufferedFile(fd, writable);
  open->stream.SetBufferSize(0);
  open->ud = std::make_unique<ud_t>(open->stream);
  return open;
}

inline udrec_t Record(const std::string& headword, const std::string& pos = "N_SING",
                      const std::string& japanese = "inu", const std::string& frame = "",
                      const std::string& flags = "N", const std::string& particle = "") {
  udrec_t r;
  r.text = {headword, pos, japanese, frame, flags, particle};
  return r;
}

// A read use and a write use for the length of a scope.
class WriteSession {
 public:
  explicit WriteSession(ud_t& ud) : ud_(ud) {
    ud_.AddReadLock();
    ud_.AddWriteLock();
  }
  ~WriteSession() {
    ud_.DropWriteLock();
    ud_.DropReadLock();
  }

 private:
  ud_t& ud_;
};

inline std::uint32_t AddOne(ud_t& ud, udrec_t record, bool refuse = true) {
  WriteSession session(ud);
  const UDStatus status = ud.AddRecord(record, refuse);
  EXPECT_EQ(status, 0) << record.text[0];
  return record.firstUnit;
}

// The headwords filed under a key, in record order.
inline std::vector<std::string> HeadwordsUnder(ud_t& ud, const std::string& headword) {
  std::vector<std::string> out;
  ud.AddReadLock();
  ud.VisitRecordsWithKey(headword, [&](const udrec_t& r) {
    out.push_back(r.text[0] + "/" + r.text[1]);
    return 0;
  });
  ud.DropReadLock();
  return out;
}

}  // namespace ej::testing
