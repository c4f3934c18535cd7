/*
 * Turns lexicon texts or source models into bytes, and bytes into dictionaries opened by the
 * engine's reader, for use inside running tests. OpenLexicon chains the steps: compile, write a
 * temporary file, open it. The file names are gathered in one shared list, which an exit handler
 * walks to delete them.
 */
#include "dictc/fixture_dictionary.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "dictc/engine_resolver.h"
#include "engine/dictionary/compiled/compiled_dictionary.h"
#include "engine/dictionary/model/headword_compare.h"

namespace dictc::testing {
namespace {

// Never destroyed, so that the exit handler that removes the files can still read it.
std::vector<std::string>& TempFiles() {
  static auto* files = new std::vector<std::string>;
  return *files;
}

void RemoveTempFiles() {
  for (const auto& f : TempFiles()) ::unlink(f.c_str());
}

std::string Report(const std::vector<Diagnostic>& errors) {
  std::string s;
  for (const auto& d : errors) s += "line " + std::to_string(d.line) + ": " + d.message + "\n";
  return s;
}

}  // namespace

std::vector<std::uint8_t> CompileOrFail(std::string_view lex_text) {
  EngineLexResolver resolver;
  WriteResult r = CompileLexicon(lex_text, resolver);
  // EXPECT is used because the ASSERT macros need a function that returns void; the test is marked
  // as failed but runs on.
  EXPECT_TRUE(r.errors.empty()) << Report(r.errors);
  return r.bytes;
}

std::vector<std::uint8_t> WriteOrFail(const LexiconSource& source) {
  WriteResult r = WriteCompiledDictionary(source, &ej::HeadwordCompare);
  EXPECT_TRUE(r.errors.empty()) << Report(r.errors);
  return r.bytes;
}

std::string WriteTempFile(const std::vector<std::uint8_t>& bytes, const std::string& suffix) {
  static std::once_flag once;
  std::call_once(once, [] { std::atexit(RemoveTempFiles); });
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/quorel-fixture-XXXXXX" + suffix;
  // mkstemps fills in the XXXXXX in place, so it needs a writable copy ending in NUL, and the
  // suffix length to find the pattern.
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    ADD_FAILURE() << "cannot create a temporary file";
    return {};
  }
  std::size_t done = 0;
  // A single write may take fewer bytes than asked, so the rest is sent again from done.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  TempFiles().emplace_back(name.data());
  return name.data();
}

ej::Dictionary_EX OpenBytes(const std::vector<std::uint8_t>& bytes) {
  std::string path = WriteTempFile(bytes);
  // Closed here if opening throws; on success it stays open for the dictionary.
  int fd = ::open(path.c_str(), O_RDONLY);
  try {
    return ej::OpenCompiledDictionary(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
}

ej::Dictionary_EX OpenLexicon(std::string_view lex_text) { return OpenBytes(CompileOrFail(lex_text)); }

std::vector<std::string> Headwords(ej::ForwardIterator<ej::Entry_EX> it) {
  std::vector<std::string> out;
  for (; !it.AtEnd(); it.Advance()) out.push_back(it.Current().Headword());
  return out;
}

}  // namespace dictc::testing
