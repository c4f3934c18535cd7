// Dictionaries of the tests' own behind the browser's wrappers: an E-to-J client whose hits and
// details are a table, and a J-to-E client whose entries are a table.
#pragma once

#include <string>
#include <vector>

#include "clients/vzclient/velza_dictionary.h"
#include "lexview/je_dictionary.h"
#include "platform/text/cp932.h"

namespace lexview::testing {

// The dictionaries speak CP932 while test sources are UTF-8, so J converts a literal on its way in
// and U converts a result back before it is compared.
inline std::string J(const char* utf8) { return platform::text::Utf8ToCp932(utf8); }
inline std::string U(const std::string& cp932) { return platform::text::Cp932ToUtf8(cp932); }

// Rows may share a headword: each is a hit of its own, with its own kind and path.
struct EjHit {
  std::string headword;
  int kind;  // 0 system, 1 user, other: technical
  std::string path;
  std::string detail;
};

// A search leaves its hits in last_, and vzGetDetail takes an index into them. The next search
// renumbers everything, so details have to be fetched before it.
class FakeVelza final : public vzclient::CVelzaDictionary {
 public:
  explicit FakeVelza(std::vector<EjHit> entries, bool failInit = false)
      : entries_(std::move(entries)), failInit_(failInit) {}
  void vzInitializeDictionary() override {
    // A bare integer is thrown, not an exception class, so a handler for std::exception does not
    // see it.
    if (failInit_) throw 0x80004005L;
  }
  void vzTerminateDictionary() override { ++terminated; }
  int vzGetEntry(const char* word, int maxCount, std::vector<std::string>& hits, int prefix) override {
    searches.push_back({word, prefix});
    last_.clear();
    hits.clear();
    const std::string w = word;
    for (const EjHit& e : entries_) {
      // With prefix set, "translat" finds both "translation" and "translator"; with 0 it finds
      // neither. Bytes are compared, so case counts.
      const bool match = prefix ? e.headword.compare(0, w.size(), w) == 0 : e.headword == w;
      if (match && static_cast<int>(last_.size()) < maxCount) last_.push_back(e);
    }
    for (const EjHit& e : last_) hits.push_back(e.headword);
    return static_cast<int>(hits.size());
  }
  int vzGetDetail(unsigned index, int& kind, std::string& path, std::string& detail) override {
    // Past the last hit the outputs keep their old values, so the caller has to look at the result
    // first.
    if (index >= last_.size()) return 0;
    kind = last_[index].kind;
    path = last_[index].path;
    detail = last_[index].detail;
    return 1;
  }

  std::vector<std::pair<std::string, int>> searches;
  int terminated = 0;

 private:
  std::vector<EjHit> entries_;
  std::vector<EjHit> last_;
  bool failInit_;
};

struct JeEntry {
  std::string headword, dictionary, part, english;
};

// Works as a cursor: tzFindEntry collects the matches and rewinds, then tzNextEntry hands them out
// one by one until it returns 0.
class FakeTirun final : public CJEDictionary {
 public:
  explicit FakeTirun(std::vector<JeEntry> entries) : entries_(std::move(entries)) {}
  int tzInitialize() override { return 1; }
  void tzTerminate() override {}
  void tzUserDictionaryEditor() override { ++editors; }
  int editors = 0;
  // The flag is recorded for the test but does not change the match, which is by prefix either
  // way.
  int tzFindEntry(const char* word, int flag) override {
    asked.push_back({word, flag});
    found_.clear();
    next_ = 0;
    for (const JeEntry& e : entries_)
      if (e.headword.compare(0, std::string(word).size(), word) == 0) found_.push_back(e);
    return found_.empty() ? 0 : 1;
  }
  int tzNextEntry(std::string& headword, std::string& dictionary, std::string& part,
                  std::string& english) override {
    if (next_ >= found_.size()) return 0;
    const JeEntry& e = found_[next_++];
    headword = e.headword, dictionary = e.dictionary, part = e.part, english = e.english;
    return 1;
  }
  std::vector<std::pair<std::string, int>> asked;

 private:
  std::vector<JeEntry> entries_;
  std::vector<JeEntry> found_;
  size_t next_ = 0;
};

}  // namespace lexview::testing
