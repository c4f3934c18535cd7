// The dictionaries a job opened, kept for the next job that names the same files: opening a
// system dictionary and touching its pages again cost a short sentence ten times its
// translation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/dictionary/model/dictionary.h"

namespace ej {

// What the file system says of a file; a dictionary is reused only while its file and its
// statistics file still answer the same.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;  // -1: the file is not there
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

// One opened dictionary on lease to a job: the pool has it back when the lease ends.
struct LeasedDictionary {
  std::string key;  // the file and the learning folder it was opened with
  FileStamp stamp;
  FileStamp statisticsStamp;
  Dictionary_EX dictionary;
};

// Dictionaries on lease are used by one job only (a dictionary's statistics stream and caches
// are not shared between threads); a second job naming the same file opens its own.
class DictionaryPool {
 public:
  static constexpr std::size_t kMostIdle = 8;

  static DictionaryPool& Instance();

  // An idle dictionary of the same key whose files are unchanged, or open() made now.
  LeasedDictionary Take(const std::string& path, const std::optional<std::string>& learningFolder,
                        const std::optional<std::string>& statisticsPath,
                        const std::function<Dictionary_EX()>& open);
  void Give(LeasedDictionary leased);

  std::size_t IdleCount() const;
  std::uint64_t Opened() const;  // open() calls so far
  void Clear();

 private:
  mutable std::mutex lock_;
  std::vector<LeasedDictionary> idle_;  // oldest first
  std::uint64_t opened_ = 0;
};

// The dictionaries of one EngineConfig; copies share it, and the last one gives them back.
class DictionaryLease {
 public:
  DictionaryLease() = default;
  DictionaryLease(const DictionaryLease&) = delete;
  DictionaryLease& operator=(const DictionaryLease&) = delete;
  ~DictionaryLease();

  void Add(LeasedDictionary leased) { held_.push_back(std::move(leased)); }

 private:
  std::vector<LeasedDictionary> held_;
};

}  // namespace ej
