/*
 * Gives the archive tests temporary directories and a second, independent reading of the file
 * format. The helpers work on the raw bytes of a file, with numbers stored high byte first, and do
 * not call the library they help to test. The checker first follows the chain of records, then
 * uses that list to verify both tries and the two free lists, so the order of its steps matters.
 * Other helpers list the stored sources and build an archive in the older format.
 */
#include "tm_test_support.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace tmtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  // mkdtemp replaces the six X in place, so it needs a writable buffer of its own.
  std::string tmpl = (fs::temp_directory_path() / "tm-test-XXXXXX").string();
  path_ = ::mkdtemp(tmpl.data());
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports a failure there instead of throwing, which must not
  // happen in a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
  // directory_iterator promises no order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened gives an empty vector, which the checker then reports as shorter
// than a header.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void CreateEmpty(const std::string& path) { WriteBytes(path, {}); }

// High byte first: 00 00 01 02 reads as 258. Each byte is widened before the shift, since a byte
// of 0x80 or more moved by 24 would not fit a signed int. The caller makes sure that four bytes
// exist at that offset.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
void PutU32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v >> 24);
  b[at + 1] = static_cast<unsigned char>(v >> 16);
  b[at + 2] = static_cast<unsigned char>(v >> 8);
  b[at + 3] = static_cast<unsigned char>(v);
}
void PutU16(std::vector<unsigned char>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<unsigned char>(v >> 8);
  b[at + 1] = static_cast<unsigned char>(v);
}

namespace {

std::string KeyOf(const std::string& source) {
  // Written apart from the library: collapse white space, upper-case one-byte letters.
  std::string out;
  // Set when white space was seen but not yet written. It is set only after some output, which
  // drops leading space, and written only before the next character, which drops trailing space:
  // "Trim  me " becomes "TRIM ME".
  bool space = false;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 < source.size()) {
      // The full-width space, 0x81 0x40, counts as white space. Other two-byte characters are
      // copied whole, so a second byte that looks like a letter is not upper-cased.
      if (c == 0x81 && static_cast<unsigned char>(source[i + 1]) == 0x40) {
        space = !out.empty();
        ++i;
        continue;
      }
      if (space) out.push_back(' ');
      space = false;
      out.append(source, i, 2);
      ++i;
      continue;
    }
    if (std::isspace(c)) {
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(static_cast<char>(std::toupper(c)));
  }
  return out;
}

// Forward order runs from the top bit of the first byte, backward order from the low bit of the
// last byte towards the front. Beyond the key the answer is 0. For bit 17, "ABC" gives byte 2,
// 0x43 shifted right by 6, so 1; "AB" has no byte 2 and gives 0.
int BitOf(const std::string& key, std::uint32_t i, bool forward) {
  const std::size_t byte = i / 8;
  if (byte >= key.size()) return 0;
  const auto b = static_cast<unsigned char>(forward ? key[byte] : key[key.size() - 1 - byte]);
  return forward ? (b >> (7 - i % 8)) & 1 : (b >> (i % 8)) & 1;
}

std::string SourceAt(const std::vector<unsigned char>& b, std::uint32_t record) {
  const std::uint16_t off = U16(b, record + 16);
  return std::string(reinterpret_cast<const char*>(&b[record + off]));
}

}  // namespace

// Expects a closed archive and returns one message for each broken rule, so an empty result means
// that all checks passed. A broken record chain ends the check early, because the later steps
// depend on the record list.
std::vector<std::string> CheckArchiveInvariants(const std::string& path) {
  std::vector<std::string> errors;
  const std::vector<unsigned char> b = ReadBytes(path);
  auto fail = [&](const std::string& e) { errors.push_back(e); };
  if (b.size() < 48) return {"file shorter than a header"};
  if (U16(b, 4) != 4) fail("format is not 4");
  if (U16(b, 8) != 0) fail("updating flag is set");
  if (U32(b, 40) != b.size()) fail("length differs from the file size");
  const std::uint32_t cellStart = U32(b, 12), cellEnd = U32(b, 16);
  auto isCell = [&](std::uint32_t c) {
    return c >= cellStart && c + 20 <= cellEnd && (c - cellStart) % 20 == 0;
  };
  // A cell has five 32-bit words: record, parent, two links and the bit to test. In a free cell,
  // word 1 is the link to the next free one.
  auto word = [&](std::uint32_t c, int w) { return U32(b, c + 4 * w); };

  // Record chain from cellEnd to the end.
  std::map<std::uint32_t, bool> records;  // offset -> in use
  for (std::uint64_t r = cellEnd; r < b.size();) {
    const std::uint16_t size = U16(b, r);
    // The minimum size also keeps the loop moving, since a size of 0 would stay at the same record
    // for good.
    if (size < 28 || r + size > b.size()) {
      fail("record chain broken at " + std::to_string(r));
      return errors;
    }
    records[static_cast<std::uint32_t>(r)] = U16(b, r + 2) == 1;
    r += size;
  }
  std::size_t inUse = 0;
  for (auto& [r, used] : records) inUse += used;
  if (U32(b, 44) != inUse) fail("recordCount differs from the records in use");

  std::set<std::uint32_t> usedCells;
  for (int dir = 0; dir < 2; ++dir) {
    const bool forward = dir == 0;
    const std::string name = forward ? "forward" : "backward";
    const std::uint32_t root = U32(b, forward ? 20 : 24);
    if (inUse == 0) {
      if (root != 0) fail(name + " root of an empty archive");
      continue;
    }
    if (!isCell(root)) {
      fail(name + " root is no cell");
      continue;
    }
    if (word(root, 1) != 0) fail(name + " root has a parent");
    std::size_t nodes = 0, noBit = 0;
    std::map<std::uint32_t, int> upLinksTo;
    // A link to a cell with a greater bit leads down, any other leads back up. The bit grows with
    // each step down, so the recursion ends even on damaged links.
    std::function<void(std::uint32_t)> walk = [&](std::uint32_t n) {
      ++nodes;
      usedCells.insert(n);
      const std::uint32_t bit = word(n, 4);
      const std::uint32_t rec = word(n, 0);
      if (!records.count(rec) || !records[rec])
        fail(name + " node without a record in use");
      else if (U32(b, rec + (forward ? 4 : 8)) != n)
        fail(name + " record does not name its node");
      if (bit == 0xFFFF) {
        ++noBit;
        // The node without a bit links to itself on one side and has 0 on the other. Which side
        // depends on the first bit of its key, so both forms pass.
        if (word(n, 2) != n || word(n, 3) != 0) {
          if (!(word(n, 2) == 0 && word(n, 3) == n)) fail(name + " no-bit node without its one self link");
        }
        upLinksTo[n]++;
        return;
      }
      for (int s = 0; s < 2; ++s) {
        const std::uint32_t l = word(n, 2 + s);
        if (!isCell(l)) {
          fail(name + " link is no cell");
          continue;
        }
        if (word(l, 4) > bit) {
          if (word(l, 1) != n) fail(name + " parent word does not match its down link");
          walk(l);
        } else {
          upLinksTo[l]++;
        }
      }
    };
    walk(root);
    if (noBit != 1) fail(name + " trie has " + std::to_string(noBit) + " nodes without bit");
    if (nodes != inUse)
      fail(name + " trie has " + std::to_string(nodes) + " nodes for " + std::to_string(inUse) + " records");
    // With n nodes, n - 1 of them have two links each. Taking off the n - 1 down links and adding
    // the one self link leaves n up links for n nodes, so if no node is reached twice, none is
    // missed.
    for (auto& [n, count] : upLinksTo)
      if (count != 1) fail(name + " node reached by " + std::to_string(count) + " up links");
    // Every stored key is found by a search.
    for (auto& [r, used] : records) {
      if (!used) continue;
      const std::string key = KeyOf(SourceAt(b, r));
      // Follows the key's bits until a link no longer leads to a greater bit; the node reached
      // there must hold this very record. A lone node links to itself, its bit is not greater, and
      // the search ends at once.
      std::uint32_t n = root, steps = 0;
      while (steps++ < 100000) {
        const std::uint32_t bit = word(n, 4);
        const std::uint32_t next =
            bit == 0xFFFF ? (word(n, 2) ? word(n, 2) : word(n, 3)) : word(n, 2 + BitOf(key, bit, forward));
        if (!isCell(next)) break;
        if (word(next, 4) <= bit) {
          n = next;
          break;
        }
        n = next;
      }
      if (word(n, 0) != r) fail(name + " search for a stored key ends elsewhere");
    }
  }
  // Free cells: a list through word 1 of cells not used by a trie.
  std::set<std::uint32_t> seen;
  for (std::uint32_t c = U32(b, 32); c != 0; c = word(c, 1)) {
    // A cell met twice would mean a loop, and a cell that a trie still uses must not be handed out
    // again.
    if (!isCell(c) || !seen.insert(c).second || usedCells.count(c)) {
      fail("free-cell list broken");
      break;
    }
  }
  // Free records: sorted by size, each free.
  std::uint16_t lastSize = 0;
  seen.clear();
  for (std::uint32_t r = U32(b, 36); r != 0; r = U32(b, r + 4)) {
    // count comes first because records[r] would otherwise insert an unknown offset. Equal sizes
    // may follow each other; only a smaller one breaks the order.
    if (!records.count(r) || records[r] || !seen.insert(r).second || U16(b, r) < lastSize) {
      fail("free-record list broken");
      break;
    }
    lastSize = U16(b, r);
  }
  return errors;
}

// A multiset, so a source stored twice shows up twice. Reading stops quietly at a damaged record
// and returns what was found before it.
std::multiset<std::string> StoredSources(const std::string& path) {
  std::multiset<std::string> out;
  const std::vector<unsigned char> b = ReadBytes(path);
  if (b.size() < 48) return out;
  for (std::uint64_t r = U32(b, 16); r + 28 <= b.size();) {
    const std::uint16_t size = U16(b, r);
    if (size < 28 || r + size > b.size()) break;
    if (U16(b, r + 2) == 1) {
      const std::uint16_t off = U16(b, r + 16);
      if (off < size) out.insert(std::string(reinterpret_cast<const char*>(&b[r + off])));
    }
    r += size;
  }
  return out;
}

// The records follow the 48-byte header directly. With freeAfterFirst, an extra record goes in
// behind the first one and its offset into the header; an empty list of records gets no extra one.
std::vector<unsigned char> OldFormatArchive(const std::vector<std::pair<std::string, std::string>>& records,
                                            bool freeAfterFirst) {
  std::vector<unsigned char> b(48, 0);
  b[0] = '0';
  b[1] = '.';
  b[2] = '3';
  b[3] = ' ';
  PutU16(b, 4, 3);
  PutU16(b, 6, 2);
  PutU32(b, 16, 48);
  auto add = [&](const std::string& src, const std::string& t1, bool inUse) {
    const std::size_t at = b.size();
    // 20 fixed bytes, the two texts and four terminating zeros; the last two strings are empty.
    // "Hi" with "yo" takes 28 bytes, with strings at 20, 23, 26 and 27. resize fills with zeros,
    // so the terminators need no writing. The size must fit 16 bits.
    const std::size_t size = 20 + src.size() + t1.size() + 4;
    b.resize(at + size, 0);
    PutU16(b, at, static_cast<std::uint16_t>(size));
    PutU16(b, at + 2, inUse ? 1 : 0);
    const std::uint16_t s0 = 20, s1 = static_cast<std::uint16_t>(s0 + src.size() + 1);
    const std::uint16_t s2 = static_cast<std::uint16_t>(s1 + t1.size() + 1);
    PutU16(b, at + 12, s0);
    PutU16(b, at + 14, s1);
    PutU16(b, at + 16, s2);
    PutU16(b, at + 18, static_cast<std::uint16_t>(s2 + 1));
    std::copy(src.begin(), src.end(), b.begin() + static_cast<long>(at + s0));
    std::copy(t1.begin(), t1.end(), b.begin() + static_cast<long>(at + s1));
    return at;
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    add(records[i].first, records[i].second, true);
    if (i == 0 && freeAfterFirst) {
      // Marked in use in its own flag but listed as free: the list decides.
      const std::size_t at = add("Stale record", "stale", true);
      PutU32(b, 32, static_cast<std::uint32_t>(at));
    }
  }
  return b;
}

}  // namespace tmtest
