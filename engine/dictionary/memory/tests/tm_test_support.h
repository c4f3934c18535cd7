// Fixtures for the translation-memory tests: temporary folders, Shift-JIS text, pairs, and an
// independent reader of archive bytes that checks the trie invariants without the library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/dictionary/memory/match_record.h"
#include "platform/text/cp932.h"

namespace tmtest {

// Shift-JIS bytes of a UTF-8 literal.
inline std::string Sj(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }

inline ej::QMVMatchRecord Pair(const std::string& source, const std::string& t1, const std::string& t2 = "",
                               const std::string& t3 = "") {
  ej::QMVMatchRecord p;
  p.source = source;
  p.translation[0] = t1;
  p.translation[1] = t2;
  p.translation[2] = t3;
  return p;
}

class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void CreateEmpty(const std::string& path);

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at);
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at);
void PutU32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v);
void PutU16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v);

// Checks, from the raw bytes of a format-4 archive, what every consistent archive must hold:
// each trie has exactly one node testing no bit, parent words match the down links, bit indices
// rise along down links, every up link ends at a node whose record the search would find, each
// in-use record has one node in each trie pointing back at it, recordCount equals the nodes of
// the forward trie, and the free-cell list and record chain are sound. Returns the failures.
std::vector<std::string> CheckArchiveInvariants(const std::string& path);

// The sources of the in-use records of an archive, read from its bytes.
std::multiset<std::string> StoredSources(const std::string& path);

// Builds a format-3 archive with the given (source, translation 1) records; `freeAfter` adds a
// free record after the first one.
std::vector<unsigned char> OldFormatArchive(const std::vector<std::pair<std::string, std::string>>& records,
                                            bool freeAfterFirst = false);

}  // namespace tmtest
