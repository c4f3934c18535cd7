/*
 * Works out how many lines and pages a printout takes and in which order its pages go out, and
 * turns the printer choice into bytes and back. Saving serializes the two blocks and hands them to
 * ReplaceFile; loading reads the file up to a size limit and passes the bytes to the parser.
 * Integers are written byte by byte, so the format does not depend on the machine's byte order.
 */
#include "classic/analyzer/editor/word_list_printing.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "classic/analyzer/user_word_dictionary.h"

namespace classic {

namespace {

// Blocks larger than this are no printer's settings.
constexpr std::uint32_t kBlockLimit = 1 << 20;

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t GetU32(std::string_view in, std::size_t at) {
  std::uint32_t v = 0;
  // The cast to unsigned char keeps a byte such as 0xFF from being sign-extended over the higher
  // bytes. The caller must have checked that four bytes exist at this position.
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}
void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
std::uint16_t GetU16(std::string_view in, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                    (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

int PrintPageLayout::LinesPerPage() const {
  if (lineHeight <= 0) return 1;
  // With a page height of 3000 and a line height of 50, 2880 / 50 gives 57, less one line makes
  // 56. A page too small for that still counts as one line, so Pages never divides by zero.
  return std::max(1, (pageHeight - 120) / lineHeight - 1);
}

int PrintPageLayout::Pages(int lines) const {
  const int per = LinesPerPage();
  // Rounds up: at 56 lines per page, 57 lines give (57 + 55) / 56 = 2 pages.
  return lines <= 0 ? 0 : (lines + per - 1) / per;
}

std::vector<int> PrintOrder(int pageCount, int copies, bool collate, int from, int to) {
  std::vector<int> order;
  int first = from > 0 ? from - 1 : 0;
  // An end beyond the last page is cut back: pages 2 to 9 of 5 become indexes 1 to 4. No pages at
  // all gives -1 here, and the result is empty.
  int last = to > 0 ? std::min(to, pageCount) - 1 : pageCount - 1;
  copies = std::clamp(copies, 1, 9999);
  if (first > last) return order;
  // Three pages in two copies come out as 0 1 2 0 1 2 when collated, otherwise as 0 0 1 1 2 2.
  if (collate) {
    for (int c = 0; c < copies; ++c)
      for (int p = first; p <= last; ++p) order.push_back(p);
  } else {
    for (int p = first; p <= last; ++p)
      for (int c = 0; c < copies; ++c) order.push_back(p);
  }
  return order;
}

std::string DeviceNamesBlock(std::string_view driver, std::string_view device, std::string_view port) {
  std::string out;
  // The header is four 16-bit fields: three offsets from the block's start and a zero. A driver
  // name of 7 bytes and a device name of 5 give offsets 8, 16 and 22, each counting the
  // terminators before it.
  const std::size_t base = 8;
  PutU16(out, static_cast<std::uint16_t>(base));
  PutU16(out, static_cast<std::uint16_t>(base + driver.size() + 1));
  PutU16(out, static_cast<std::uint16_t>(base + driver.size() + device.size() + 2));
  PutU16(out, 0);
  for (std::string_view s : {driver, device, port}) {
    out += s;
    out += '\0';
  }
  return out;
}

bool ReadDeviceNames(std::string_view block, std::string* driver, std::string* device, std::string* port) {
  if (block.size() < 8) return false;
  std::string* outs[3] = {driver, device, port};
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = GetU16(block, static_cast<std::size_t>(2 * i));
    // An offset must point past the header and inside the block, and the name must end in a zero
    // byte before the block does.
    if (at < 8 || at >= block.size()) return false;
    const std::size_t end = block.find('\0', at);
    if (end == std::string_view::npos) return false;
    *outs[i] = std::string(block.substr(at, end - at));
  }
  return true;
}

std::string SerializePrintSettings(const PrintSettings& s) {
  std::string out;
  PutU32(out, static_cast<std::uint32_t>(s.deviceMode.size()));
  PutU32(out, static_cast<std::uint32_t>(s.deviceNames.size()));
  return out + s.deviceMode + s.deviceNames;
}

bool ParsePrintSettings(std::string_view bytes, PrintSettings* s) {
  *s = {};
  if (bytes.size() < 8) return false;
  const std::uint32_t d = GetU32(bytes, 0);
  const std::uint32_t n = GetU32(bytes, 4);
  // The limits are tested before the sum, and the sum is done in size_t. Bytes after the second
  // block are tolerated and ignored.
  if (d > kBlockLimit || n > kBlockLimit || bytes.size() < 8 + static_cast<std::size_t>(d) + n) return false;
  s->deviceMode = std::string(bytes.substr(8, d));
  s->deviceNames = std::string(bytes.substr(8 + d, n));
  return true;
}

bool LoadPrintSettings(const std::string& path, PrintSettings* s) {
  *s = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Stops reading as soon as the file exceeds the largest size the parser could accept, header
    // included, so a huge file is not pulled into memory.
    if (bytes.size() > 2 * kBlockLimit + 8) return false;
  }
  return ParsePrintSettings(bytes, s);
}

bool SavePrintSettings(const std::string& path, const PrintSettings& s) {
  return ReplaceFile(path, SerializePrintSettings(s));
}

}  // namespace classic
