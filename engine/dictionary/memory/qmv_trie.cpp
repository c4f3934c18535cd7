// The two key tries of an archive: PATRICIA tries whose nodes are the archive's cells.
//
// A link from P to C is a down link when C tests a higher bit than P, otherwise an up link, which
// ends a search. Every record has one node in each trie and is reached by exactly one up link
// (or self link); one node of a non-empty trie tests no bit (kNoBit) and holds a self link.
#include <bit>
#include <vector>

#include "engine/dictionary/memory/qmv_file.h"
#include "engine/dictionary/memory/sentence_text.h"

namespace ej {

using namespace tma;

namespace {

// Longest source kept: the first differing bit of two keys must stay below kNoBit.
constexpr std::size_t kMaxKeyBytes = (kNoBit / 8) - 1;

// Forward order takes bytes from the front, high bit first; backward order takes them from the
// end, low bit first. For "A" (0x41), bit 1 is 1 forward and 0 backward. Positions past the key
// read as 0, so a short key behaves as if padded with zero bytes.
int Bit(const std::string& key, std::uint32_t i, TrieDirection d) {
  const std::size_t byte = i / 8;
  if (byte >= key.size()) return 0;
  const auto b =
      static_cast<unsigned char>(d == TrieDirection::kForward ? key[byte] : key[key.size() - 1 - byte]);
  return d == TrieDirection::kForward ? (b >> (7 - i % 8)) & 1 : (b >> (i % 8)) & 1;
}

// The first bit in which two keys differ in the trie's bit order, -1 when they are equal.
long FirstDifference(const std::string& a, const std::string& b, TrieDirection d) {
  const bool fwd = d == TrieDirection::kForward;
  std::size_t j = 0;
  auto at = [fwd](const std::string& s, std::size_t k) -> unsigned char {
    if (k >= s.size()) return 0;
    return static_cast<unsigned char>(fwd ? s[k] : s[s.size() - 1 - k]);
  };
  while (j < a.size() && j < b.size() && at(a, j) == at(b, j)) ++j;
  if (j >= a.size() && j >= b.size()) return -1;
  // x is not zero: where one key has ended the other still has a byte, and ValidatePair admits no
  // zero byte. The zeros before its first set bit count the equal bits. "A" and "C" differ by
  // 0x02, giving 6 forward and 1 backward; "A" and "AB" give 8 + 1 = 9 forward.
  const auto x = static_cast<unsigned char>(at(a, j) ^ at(b, j));
  const int pos = fwd ? std::countl_zero(x) : std::countr_zero(x);
  return static_cast<long>(8 * j + static_cast<std::size_t>(pos));
}

// Records keep the letter case of their source but keys are upper-cased, so "Hello" and "HELLO"
// are two texts with one key.
std::string KeyOf(const std::string& source) { return tm::Normalised(source, true); }

std::uint32_t NodeFieldOffset(TrieDirection d) {
  return d == TrieDirection::kForward ? record::kForward : record::kBackward;
}

// The locks of one operation: a lookup reads, a change reads and writes.
class ReadGuard {
 public:
  explicit ReadGuard(SimpleFileLock_& lock) : set_(&lock, LockKind::kRead) {}

 private:
  FileLockSet set_;
};

class WriteGuard {
 public:
  explicit WriteGuard(SimpleFileLock_& lock)
      : read_(&lock, LockKind::kRead), write_(&lock, LockKind::kWrite) {}

 private:
  FileLockSet read_;
  FileLockSet write_;  // released first
};

// Runs f inside one update bracket of the file.
template <class F>
auto InUpdate(QMV_File& file, F&& f) {
  // Brackets nest: AddPair can run ReplacePair, which can run RemovePair, each with its own
  // bracket on the same file. An exception from an inner step passes through AbandonUpdate at each
  // level on its way out.
  file.BeginUpdate();
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      file.EndUpdate();
    } else {
      auto r = f();
      file.EndUpdate();
      return r;
    }
  } catch (...) {
    file.AbandonUpdate();
    throw;
  }
}

}  // namespace

// Tree surgery on one trie, one file.
class QMVTrie {
 public:
  // The cell table does not change while a QMVTrie works (cells are allocated before), so its
  // bounds are read once.
  QMVTrie(QMV_File& f, TrieDirection d)
      : f_(f), d_(d), start_(f.CellStart()), end_(f.CellEnd()), limit_(f.CellCount() + 1) {}

  struct SearchEnd {
    std::uint32_t node = 0;   // where the search ends (0: no candidate)
    std::uint32_t owner = 0;  // the node whose link was followed last
  };

  // Follows the key's bits down until a link leads to a node that tests no higher bit. Bits
  // between the tested ones are not looked at, so the node found is only a candidate whose key
  // must still be compared, as Find and Insert do.
  SearchEnd Search(const std::string& key) {
    SearchEnd end;
    std::uint32_t node = f_.Root(d_);
    if (node == 0) return end;
    Cell c = Read(node);
    const std::uint32_t limit = limit_;
    for (std::uint32_t steps = 0;; ++steps) {
      if (steps > limit) throw QMV_File::QMVBadFileErrorException();
      const std::uint32_t next = c.child[Side(c, key)];
      if (next == 0) return end;
      const Cell n = Read(next);
      if (n.bit <= c.bit) {
        end.node = next;
        end.owner = node;
        return end;
      }
      node = next;
      c = n;
    }
  }

  std::string KeyOfNode(std::uint32_t node) {
    QMVMatchRecord r;
    f_.ReadRecord(f_.RecordOfNode(node), r);
    return KeyOf(r.source);
  }

  void CreateRoot(std::uint32_t n, std::uint32_t record, const std::string& key) {
    Cell c;
    c.record = record;
    c.bit = kNoBit;
    c.child[Bit(key, 0, d_)] = n;
    f_.WriteCell(n, c);
    f_.SetRoot(d_, n);
  }

  // Adds n, whose cell already holds its record, to a trie with at least one node. The key must
  // not be there yet: an equal key has no differing bit and is refused with an exception, so
  // AddPair looks it up first.
  void Insert(std::uint32_t n, const std::string& key) {
    const std::uint32_t root = f_.Root(d_);
    const SearchEnd end = Search(key);
    if (end.node == 0) throw QMV_File::QMVBadFileErrorException();
    const long diff = FirstDifference(key, KeyOfNode(end.node), d_);
    if (diff < 0 || diff >= static_cast<long>(kNoBit)) throw QMV_File::QMVBadFileErrorException();
    const auto b = static_cast<std::uint32_t>(diff);
    const int kb = Bit(key, b, d_);
    Cell nc = Read(n);
    Cell rc = Read(root);
    // The new bit comes before the root's, so n goes on top. With "A" alone, "B" differs at bit 6,
    // where it has a 1: child[1] is n's self link and child[0] leads to the old root, which still
    // tests no bit.
    if (b < rc.bit) {
      nc.parent = 0;
      nc.bit = b;
      nc.child[kb] = n;
      nc.child[1 - kb] = root;
      f_.WriteCell(n, nc);
      rc.parent = n;
      f_.WriteCell(root, rc);
      f_.SetRoot(d_, n);
      return;
    }
    std::uint32_t p = root;
    Cell pc = rc;
    const std::uint32_t limit = limit_;
    for (std::uint32_t steps = 0;; ++steps) {
      if (steps > limit) throw QMV_File::QMVBadFileErrorException();
      const std::uint32_t x = pc.child[Side(pc, key)];
      if (x == 0) break;
      const Cell xc = Read(x);
      // Goes down while the next node tests a bit not beyond b. The node without a bit is entered
      // too, although kNoBit is higher, because it has to take over b itself in the last branch
      // below.
      if (xc.bit > pc.bit && (xc.bit == kNoBit || xc.bit <= b)) {
        p = x;
        pc = xc;
        continue;
      }
      break;
    }
    // n goes between p and x on the link the key takes. With "A" and "B" stored, "C" differs from
    // "B" at bit 7: the self link of B's node now leads to n, whose child[1] is n and child[0] is
    // B's node.
    if (pc.bit != kNoBit) {
      const int side = Bit(key, pc.bit, d_);
      const std::uint32_t x = pc.child[side];
      if (x == 0) throw QMV_File::QMVBadFileErrorException();
      nc.parent = p;
      nc.bit = b;
      nc.child[kb] = n;
      nc.child[1 - kb] = x;
      f_.WriteCell(n, nc);
      pc.child[side] = n;
      f_.WriteCell(p, pc);
      Cell xc = Read(x);
      if (xc.bit > b) {
        xc.parent = n;
        f_.WriteCell(x, xc);
      }
    } else {
      // p tested no bit, so it can test b now, and n becomes the node without a bit. With "A" and
      // "B" stored, "@" differs from "A" at bit 7: A's node tests 7, with child[0] leading to n
      // and child[1] to itself.
      pc.bit = b;
      pc.child[0] = p;
      pc.child[1] = p;
      pc.child[kb] = n;
      f_.WriteCell(p, pc);
      nc.parent = p;
      nc.bit = kNoBit;
      nc.child[0] = n;
      nc.child[1] = 0;
      f_.WriteCell(n, nc);
    }
  }

  // Gives the pair's record the node that owns its up link, so that the node to delete is its
  // own up-link owner. Returns the pair's node afterwards.
  std::uint32_t SwapWithOwner(std::uint32_t a) {
    const std::string ka = KeyOfNode(a);
    const std::uint32_t u = Search(ka).owner;
    if (u == 0) throw QMV_File::QMVBadFileErrorException();
    if (u == a) return a;
    const std::string ku = KeyOfNode(u);
    const std::uint32_t v = Search(ku).owner;
    Cell ac = Read(a);
    Cell uc = Read(u);
    // The records trade cells while the tree keeps its shape, so the node fields of both records
    // must follow. This changes the node number of another pair too, and a number a caller kept
    // from earlier can be out of date.
    std::swap(ac.record, uc.record);
    f_.WriteCell(a, ac);
    f_.WriteCell(u, uc);
    f_.WriteU32Field(uc.record + NodeFieldOffset(d_), u);
    f_.WriteU32Field(ac.record + NodeFieldOffset(d_), a);
    if (v == u) {
      uc = Read(u);
      // u held its own up link beside the one to a. With the records exchanged, each link must
      // lead to the other node, which amounts to swapping the two.
      std::swap(uc.child[0], uc.child[1]);
      f_.WriteCell(u, uc);
    } else {
      uc = Read(u);
      // The link that led to a must now find the same record in u, so it becomes u's self link.
      // For the same reason v's link to u moves to a.
      ReplaceLink(uc, a, u);
      f_.WriteCell(u, uc);
      Cell vc = Read(v);
      ReplaceLink(vc, u, a);
      f_.WriteCell(v, vc);
    }
    return u;
  }

  // Unlinks x, which must own its up link: one of its links is then a self link and at most one
  // leads elsewhere. SwapWithOwner brings this about. The cell itself is left for the caller to
  // free.
  void Delete(std::uint32_t x) {
    const Cell xc = Read(x);
    int realSide = -1;
    for (int s = 0; s < 2; ++s)
      if (xc.child[s] != 0 && xc.child[s] != x) {
        if (realSide >= 0) throw QMV_File::QMVBadFileErrorException();
        realSide = s;
      }
    if (realSide >= 0) {
      const std::uint32_t c = xc.child[realSide];
      Cell cc = Read(c);
      const bool down = cc.bit > xc.bit;
      if (xc.parent == 0) {
        if (!down) throw QMV_File::QMVBadFileErrorException();
        cc.parent = 0;
        f_.WriteCell(c, cc);
        f_.SetRoot(d_, c);
        return;
      }
      Cell pc = Read(xc.parent);
      ReplaceLink(pc, x, c);
      f_.WriteCell(xc.parent, pc);
      // c gets a new parent only if it hung below x. When x's link to it was an up link, c already
      // has its place higher in the trie.
      if (down) {
        cc = Read(c);
        cc.parent = xc.parent;
        f_.WriteCell(c, cc);
      }
      return;
    }
    // With nothing but a self link, x is the node without a bit. As the root it was the last node;
    // otherwise its parent C takes over that role, since C has no longer two branches to tell
    // apart.
    if (xc.parent == 0) {
      f_.SetRoot(d_, 0);
      return;
    }
    const std::uint32_t c = xc.parent;
    Cell cc = Read(c);
    const int xs = cc.child[0] == x ? 0 : 1;
    if (cc.child[xs] != x) throw QMV_File::QMVBadFileErrorException();
    const std::uint32_t other = cc.child[1 - xs];
    if (other == c) {
      cc.bit = kNoBit;
      cc.child[0] = c;
      cc.child[1] = 0;
      f_.WriteCell(c, cc);
      return;
    }
    // C leaves its place to its other child and hangs, testing no bit, below the node whose up
    // link reached it.
    const std::uint32_t e = Search(KeyOfNode(c)).owner;
    // The search above has to run before the links change, while C still tests its bit and the
    // path through it is whole.
    if (e == 0 || e == c || e == x) throw QMV_File::QMVBadFileErrorException();
    const std::uint32_t g = cc.parent;
    if (g == 0) {
      f_.SetRoot(d_, other);
    } else {
      Cell gc = Read(g);
      ReplaceLink(gc, c, other);
      f_.WriteCell(g, gc);
    }
    Cell oc = Read(other);
    if (oc.bit > cc.bit) {
      oc.parent = g;
      f_.WriteCell(other, oc);
    }
    // E is read after the writes above because it may be the node that just got a new parent. Its
    // link to C keeps its value: once C tests no bit, the same link counts as a down link.
    Cell ec = Read(e);
    ReplaceLink(ec, c, c);  // validates that E links to C
    f_.WriteCell(e, ec);
    cc = Read(c);
    cc.parent = e;
    cc.bit = kNoBit;
    cc.child[0] = c;
    cc.child[1] = 0;
    f_.WriteCell(c, cc);
  }

  // In-order neighbour (forward key order) of a key; 0 at the end.
  std::uint32_t Neighbour(const std::string& key, bool next) {
    struct Step {
      std::uint32_t node;
      Cell cell;
      int side;
    };
    std::vector<Step> path;
    std::uint32_t node = f_.Root(d_);
    if (node == 0) return 0;
    Cell c = Read(node);
    const std::uint32_t limit = limit_;
    for (std::uint32_t steps = 0;; ++steps) {
      if (steps > limit) throw QMV_File::QMVBadFileErrorException();
      const int side = Side(c, key);
      path.push_back({node, c, side});
      const std::uint32_t n = c.child[side];
      if (n == 0) throw QMV_File::QMVBadFileErrorException();
      const Cell nc = Read(n);
      if (nc.bit <= c.bit) break;
      node = n;
      c = nc;
    }
    const int want = next ? 1 : 0;
    // Goes back to the deepest node where the key took the side opposite to the wanted one, and
    // enters the other side. With "A", "B" and "C" stored, the next after "A" leaves the root (bit
    // 6) by child[1], reaches C's node (bit 7) and follows child[0] to B's node.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      if (it->cell.bit == kNoBit || it->side == want) continue;
      const std::uint32_t l = it->cell.child[want];
      if (l != 0) return Extreme(it->cell.bit, l, next);
    }
    return 0;
  }

  std::uint32_t CountNodes() {
    const std::uint32_t root = f_.Root(d_);
    if (root == 0) return 0;
    std::uint32_t count = 0;
    const std::uint32_t limit = limit_ - 1;
    std::vector<std::uint32_t> stack{root};
    while (!stack.empty()) {
      const std::uint32_t n = stack.back();
      stack.pop_back();
      if (++count > limit) throw QMV_File::QMVBadFileErrorException();
      const Cell c = Read(n);
      for (std::uint32_t l : c.child) {
        if (l == 0 || l == n) continue;
        if (Read(l).bit > c.bit) stack.push_back(l);
      }
    }
    return count;
  }

 private:
  int Side(const Cell& c, const std::string& key) const {
    if (c.bit == kNoBit) return c.child[0] != 0 ? 0 : 1;
    return Bit(key, c.bit, d_);
  }

  static void ReplaceLink(Cell& c, std::uint32_t from, std::uint32_t to) {
    if (c.child[0] == from)
      c.child[0] = to;
    else if (c.child[1] == from)
      c.child[1] = to;
    else
      throw QMV_File::QMVBadFileErrorException();
  }

  // The first (leftmost) or last node in order below the link l of a node testing bit pb.
  std::uint32_t Extreme(std::uint32_t pb, std::uint32_t l, bool leftmost) {
    const std::uint32_t limit = limit_;
    for (std::uint32_t steps = 0;; ++steps) {
      if (steps > limit) throw QMV_File::QMVBadFileErrorException();
      const Cell c = Read(l);
      // An up link has arrived at its record, and the node without a bit has nothing but itself
      // below it, so both end the walk.
      if (c.bit <= pb || c.bit == kNoBit) return l;
      const std::uint32_t n = c.child[leftmost ? 0 : 1];
      if (n == 0) throw QMV_File::QMVBadFileErrorException();
      pb = c.bit;
      l = n;
    }
  }

  tma::Cell Read(std::uint32_t offset) { return f_.ReadCellWithin(offset, start_, end_); }

  QMV_File& f_;
  TrieDirection d_;
  std::uint32_t start_;
  std::uint32_t end_;
  std::uint32_t limit_;
};

// ---- QMV_File operations on pairs ----

bool QMV_File::ValidatePair(QMVMatchRecord& pair) {
  // The source and the translations are cleaned in place, so the caller's record can change even
  // when the result is false.
  tm::Normalise(pair.source, false);
  if (pair.source.empty() || tm::IsBlank(pair.source) || pair.source.size() > kMaxKeyBytes) return false;
  // Bit reads positions past the end as 0, so the tries could not tell a key ending in zero bytes
  // from the shorter one.
  if (pair.source.find('\0') != std::string::npos) return false;
  for (std::string& t : pair.translation) {
    tm::TrimSpaces(t);
    if (t.find('\0') != std::string::npos) return false;
  }
  if (pair.translation[0].empty() && pair.translation[1].empty() && pair.translation[2].empty()) return false;
  return NeededSize(pair) <= kMaxRecordSize;
}

// Each cell is written with its record first, because Insert reads it back and fills in the links.
// cb is 0 when the backward trie already holds the key; the record then has a forward node alone.
void QMV_File::LinkRecord(std::uint32_t cf, std::uint32_t cb, std::uint32_t r, const std::string& key) {
  InUpdate(*this, [&] {
    QMVTrie forward(*this, TrieDirection::kForward);
    QMVTrie backward(*this, TrieDirection::kBackward);
    if (ForwardRoot() == 0) {
      forward.CreateRoot(cf, r, key);
    } else {
      Cell c;
      c.record = r;
      WriteCell(cf, c);
      forward.Insert(cf, key);
    }
    if (cb == 0) return;
    if (BackwardRoot() == 0) {
      backward.CreateRoot(cb, r, key);
    } else {
      Cell c;
      c.record = r;
      WriteCell(cb, c);
      backward.Insert(cb, key);
    }
  });
}

std::uint32_t QMV_File::SearchCandidate(const std::string& key, TrieDirection direction) {
  return QMVTrie(*this, direction).Search(key).node;
}

std::uint32_t QMV_File::UpLinkOwner(std::uint32_t, const QMVMatchRecord& pair, TrieDirection d) {
  return QMVTrie(*this, d).Search(KeyOf(pair.source)).owner;
}

namespace {
void TakeStored(QMVMatchRecord& pair, QMVMatchRecord&& stored) {
  QMVDictionary* dict = pair.sourceDictionary;
  pair = std::move(stored);
  pair.sourceDictionary = dict;
}
}  // namespace

// On a miss in a non-empty trie, pair still receives the candidate's record, and the return value
// alone tells this from a hit. query is left in its normalised form.
bool QMV_File::Find(std::string& query, QMVMatchRecord& pair, TrieDirection direction) {
  tm::Normalise(query, true);
  if (query.empty()) return false;
  RequireOpen();
  ReadGuard lock(*this);
  const std::uint32_t node = SearchCandidate(query, direction);
  if (node == 0) return false;
  QMVMatchRecord stored;
  ReadRecord(RecordOfNode(node), stored);
  const bool equal = KeyOf(stored.source) == query;
  TakeStored(pair, std::move(stored));
  return equal;
}

std::uint32_t QMV_File::AddPair(QMVMatchRecord& pair) {
  if (!ValidatePair(pair)) return 0;
  RequireOpen();
  WriteGuard lock(*this);
  const std::string key = KeyOf(pair.source);
  const std::uint32_t forward = InUpdate(*this, [&]() -> std::uint32_t {
    std::string query = key;
    QMVMatchRecord found;
    bool inBackward = false;
    if (ForwardRoot() != 0) {
      if (Find(query, found, TrieDirection::kForward)) {
        // An equal key updates the stored pair instead of adding a second one, and translations
        // left empty keep their stored text. ReplacePair may remove and add the pair again, so the
        // node returned is read from pair afterwards.
        for (int i = 0; i < 3; ++i)
          if (pair.translation[i].empty()) pair.translation[i] = found.translation[i];
        pair.forwardNode = found.forwardNode;
        pair.backwardNode = found.backwardNode;
        ReplacePair(pair);
        return pair.forwardNode;
      }
      query = key;
      inBackward = Find(query, found, TrieDirection::kBackward);
    }
    // Cells first: growing the cell table moves records, and a record not yet linked to its
    // nodes could not be followed.
    const std::uint32_t cf = AllocateCell();
    const std::uint32_t cb = inBackward ? 0 : AllocateCell();
    QMVMatchRecord stored = pair;
    stored.forwardNode = cf;
    stored.backwardNode = cb;
    const std::uint32_t r = AllocateRecord(stored);
    LinkRecord(cf, cb, r, key);
    return cf;
  });
  QMVMatchRecord stored;
  ReadRecord(RecordOfNode(forward), stored);
  TakeStored(pair, std::move(stored));
  return forward;
}

bool QMV_File::ReplacePair(QMVMatchRecord& pair) {
  RequireOpen();
  WriteGuard lock(*this);
  const std::uint32_t r = RecordOfNode(pair.forwardNode);
  QMVMatchRecord stored;
  ReadRecord(r, stored);
  // The record must name the node it was reached by. A node number that is out of date is caught
  // here, before anything is changed.
  if (stored.forwardNode != pair.forwardNode) throw QMVBadFileErrorException();
  QMVMatchRecord fresh = pair;
  if (!ValidatePair(fresh)) return false;
  InUpdate(*this, [&] {
    // A changed text, even if only in letter case, is removed and added again; AddPair can then
    // merge it into a record that already has the new key.
    if (stored.source != fresh.source) {
      RemovePair(stored);
      AddPair(fresh);
      return;
    }
    fresh.forwardNode = stored.forwardNode;
    fresh.backwardNode = stored.backwardNode;
    const std::uint16_t size = ReadU16(r);
    // The key is unchanged, so the tries keep their shape. A pair needing 80 bytes in a record of
    // 64 moves to a new one and its cells are pointed there; one needing 60 is rewritten in place
    // with the size kept at 64.
    if (size < NeededSize(fresh)) {
      const std::uint32_t moved = AllocateRecord(fresh);
      FreeRecord(r);
      SetRecordCount(RecordCount() - 1);
      for (std::uint32_t node : {fresh.forwardNode, fresh.backwardNode}) {
        if (node == 0) continue;
        Cell c = ReadCell(node);
        c.record = moved;
        WriteCell(node, c);
      }
    } else {
      WriteRecord(fresh, r, size);
    }
  });
  TakeStored(pair, std::move(fresh));
  return true;
}

void QMV_File::RemovePair(QMVMatchRecord& pair) {
  RequireOpen();
  WriteGuard lock(*this);
  // Both swaps come first, then both deletions, then the freeing. Swapping and deleting read keys
  // through the cells, so the record must stay readable until both tries have let go of it.
  InUpdate(*this, [&] {
    const std::uint32_t r = RecordOfNode(pair.forwardNode);
    QMVMatchRecord stored;
    ReadRecord(r, stored);
    if (stored.forwardNode != pair.forwardNode) throw QMVBadFileErrorException();
    std::uint32_t nodes[2] = {stored.forwardNode, stored.backwardNode};
    for (int d = 0; d < 2; ++d) {
      if (nodes[d] == 0) continue;
      nodes[d] = QMVTrie(*this, static_cast<TrieDirection>(d)).SwapWithOwner(nodes[d]);
    }
    for (int d = 0; d < 2; ++d) {
      if (nodes[d] == 0) continue;
      QMVTrie(*this, static_cast<TrieDirection>(d)).Delete(nodes[d]);
    }
    for (std::uint32_t n : nodes)
      if (n != 0) FreeCell(n);
    FreeRecord(r);
    SetRecordCount(RecordCount() - 1);
  });
  pair.forwardNode = 0;
  pair.backwardNode = 0;
}

bool QMV_File::Next(QMVMatchRecord& pair) {
  RequireOpen();
  ReadGuard lock(*this);
  const std::uint32_t n = QMVTrie(*this, TrieDirection::kForward).Neighbour(KeyOf(pair.source), true);
  if (n == 0) return false;
  QMVMatchRecord stored;
  ReadRecord(RecordOfNode(n), stored);
  TakeStored(pair, std::move(stored));
  return true;
}

bool QMV_File::Previous(QMVMatchRecord& pair) {
  RequireOpen();
  ReadGuard lock(*this);
  const std::uint32_t n = QMVTrie(*this, TrieDirection::kForward).Neighbour(KeyOf(pair.source), false);
  if (n == 0) return false;
  QMVMatchRecord stored;
  ReadRecord(RecordOfNode(n), stored);
  TakeStored(pair, std::move(stored));
  return true;
}

std::uint32_t QMV_File::NodeCount() { return QMVTrie(*this, TrieDirection::kForward).CountNodes(); }

}  // namespace ej
