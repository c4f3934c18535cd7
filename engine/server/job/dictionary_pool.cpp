/*
 * Keeps opened dictionaries between jobs so that a later job naming the same files need not open
 * them again. Take removes a matching idle entry or opens a new one, and DictionaryLease passes
 * its entries to Give when it ends. File stamps decide whether an idle entry still fits its files.
 */
#include "engine/server/job/dictionary_pool.h"

#include <sys/stat.h>

#include "platform/files/native_path.h"

namespace ej {

FileStamp StampOf(const std::string& path) {
  FileStamp s;
  const auto native = platform::files::NativePath(path);
  struct stat st {};
  // A file that cannot be examined keeps the default stamp with size -1, which Take never accepts
  // for reuse.
  if (!native || ::stat(native->c_str(), &st) != 0) return s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.changedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

DictionaryPool& DictionaryPool::Instance() {
  static DictionaryPool* pool = new DictionaryPool;  // outlives every job, whatever ends first
  return *pool;
}

LeasedDictionary DictionaryPool::Take(const std::string& path,
                                      const std::optional<std::string>& learningFolder,
                                      const std::optional<std::string>& statisticsPath,
                                      const std::function<Dictionary_EX()>& open) {
  LeasedDictionary leased;
  leased.key = path;
  // The null character keeps path and folder apart: without it "a" with "bc" and "ab" with "c"
  // would share a key.
  leased.key.push_back('\0');
  if (learningFolder) leased.key += *learningFolder;
  // Stamped before opening: a file replaced meanwhile is opened again by the next job.
  leased.stamp = StampOf(path);
  if (statisticsPath) leased.statisticsStamp = StampOf(*statisticsPath);
  {
    std::lock_guard guard(lock_);
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (it->key != leased.key) {
        ++it;
      } else if (it->stamp == leased.stamp && it->statisticsStamp == leased.statisticsStamp &&
                 leased.stamp.size >= 0) {
        leased.dictionary = std::move(it->dictionary);
        idle_.erase(it);
        return leased;
      } else {
        it = idle_.erase(it);  // its file changed: no job will want it again
      }
    }
    ++opened_;
  }
  // Opening happens without the lock, so a slow file does not hold up other jobs. An open that
  // throws has already been counted.
  leased.dictionary = open();
  return leased;
}

void DictionaryPool::Give(LeasedDictionary leased) {
  if (leased.dictionary.IsNull()) return;
  Dictionary_EX dropped;  // closed outside the lock
  std::lock_guard guard(lock_);
  idle_.push_back(std::move(leased));
  // With eight idle entries, a ninth pushes out the one at the front, which was given back longest
  // ago.
  if (idle_.size() > kMostIdle) {
    dropped = std::move(idle_.front().dictionary);
    idle_.erase(idle_.begin());
  }
}

std::size_t DictionaryPool::IdleCount() const {
  std::lock_guard guard(lock_);
  return idle_.size();
}

std::uint64_t DictionaryPool::Opened() const {
  std::lock_guard guard(lock_);
  return opened_;
}

void DictionaryPool::Clear() {
  std::vector<LeasedDictionary> dropped;
  std::lock_guard guard(lock_);
  dropped.swap(idle_);
}

DictionaryLease::~DictionaryLease() {
  for (LeasedDictionary& leased : held_) DictionaryPool::Instance().Give(std::move(leased));
}

}  // namespace ej
