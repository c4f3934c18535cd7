/*
 * Tracks the objects handed to peers under 64-bit ids, with a reference count per connection. add
 * raises a connection's count, release and dropPeer lower or remove it, and an entry goes away
 * with its last connection. One mutex guards both maps, which must change together; the object's
 * own reference is given up after the lock is dropped.
 */
#include <sys/random.h>

#include "platform/com/remote_internal.h"

namespace platform::com::remote {

// Call with m_ held: it reads entries_ and advances next_.
uint64_t ExportTable::newId() {
  for (;;) {
    uint64_t id = 0;
    if (sequential_) {
      id = next_++;
    } else if (getrandom(&id, sizeof id, 0) != static_cast<ssize_t>(sizeof id)) {
      continue;  // interrupted; the kernel's pool never runs dry once the system is up
    }
    // 0 is the process object.
    if (id != 0 && !entries_.count(id)) return id;
  }
}

uint64_t ExportTable::add(IUnknown* identity, const ApartmentRef& home, uint64_t conn) {
  std::lock_guard l(m_);
  auto it = byIdentity_.find(identity);
  uint64_t oid;
  if (it != byIdentity_.end()) {
    oid = it->second;
  } else {
    oid = newId();
    byIdentity_[identity] = oid;
    // This reference keeps the object alive, so its address cannot be reused while it is a key in
    // byIdentity_.
    entries_[oid] = Entry{ComPtr<IUnknown>(identity), home, {}};
  }
  ++entries_[oid].peerRefs[conn];
  return oid;
}

bool ExportTable::findFor(uint64_t oid, uint64_t conn, ComPtr<IUnknown>* identity, ApartmentRef* home) {
  std::lock_guard l(m_);
  auto it = entries_.find(oid);
  if (it == entries_.end() || !it->second.peerRefs.count(conn)) return false;
  *identity = it->second.identity;
  *home = it->second.home;
  return true;
}

bool ExportTable::release(uint64_t conn, uint64_t oid, uint32_t count) {
  Entry gone;
  {
    std::lock_guard l(m_);
    auto it = entries_.find(oid);
    if (it == entries_.end()) return false;
    auto p = it->second.peerRefs.find(conn);
    // With counts {7: 2, 9: 1}, release(7, oid, 2) removes connection 7 and keeps the entry for 9;
    // a count of 3 is refused with nothing changed.
    if (p == it->second.peerRefs.end() || p->second < count) return false;
    p->second -= count;
    if (p->second == 0) it->second.peerRefs.erase(p);
    if (!it->second.peerRefs.empty()) return true;
    gone = std::move(it->second);
    byIdentity_.erase(gone.identity.get());
    entries_.erase(it);
  }
  releaseAtHome(std::move(gone));
  return true;
}

void ExportTable::dropPeer(uint64_t conn) {
  std::vector<Entry> gone;
  {
    std::lock_guard l(m_);
    for (auto it = entries_.begin(); it != entries_.end();) {
      it->second.peerRefs.erase(conn);
      if (it->second.peerRefs.empty()) {
        // The key is read from the entry, so this comes before the move that empties it.
        byIdentity_.erase(it->second.identity.get());
        gone.push_back(std::move(it->second));
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& e : gone) releaseAtHome(std::move(e));
}

size_t ExportTable::size() {
  std::lock_guard l(m_);
  return entries_.size();
}

void ExportTable::useSequentialIds() {
  std::lock_guard l(m_);
  sequential_ = true;
  if (entries_.empty()) next_ = 1;
}

void ExportTable::releaseAtHome(Entry e) {
  // Detaching keeps e's destructor from releasing the object on this thread.
  IUnknown* p = e.identity.detach();
  postToApartment(e.home, [p] { p->Release(); });
}

ExportTable& exports() {
  static auto* t = new ExportTable;
  return *t;
}

}  // namespace platform::com::remote
