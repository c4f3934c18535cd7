/*
 * Turns a VirtualState into one flat string of bytes and back. SerializeState appends the fields
 * through Writer and ParseState takes them off through Reader in the same order; the bytes carry
 * no field names, so a field added, moved or resized must change in both functions, along with the
 * minimum record sizes given to Count. Numbers are stored low byte first, strings behind a 32-bit
 * length and lists behind a 32-bit count. ParseState fills a local state and hands it over only
 * when the whole input has proved sound.
 */
#include "platform/desktop/virtual/virtual_state.h"

#include <cstring>

namespace platform::desktop {
namespace {

// Marks the start of a state and is compared as a whole on reading. It is an array of eight
// characters without a closing zero, so sizeof gives exactly the bytes to store.
constexpr char kMagic[8] = {'Q', 'V', 'D', 'S', 'T', 'A', 'T', '1'};

class Writer {
 public:
  void U8(uint8_t v) { out_ += static_cast<char>(v); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void U32(uint32_t v) {
    // Shifting fixes the byte order whatever the machine: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Str(std::string_view s) {
    // The length goes first, so the text may hold zero bytes, as clipboard data can.
    U32(static_cast<uint32_t>(s.size()));
    out_.append(s);
  }
  void Key(const ProcessKey& k) {
    U32(k.pid);
    U64(k.start);
  }
  void Raw(const char* p, size_t n) { out_.append(p, n); }
  // Moves the buffer out, so the writer is finished after this call.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Every read checks the bytes that are left; the first failure makes every later read fail.
class Reader {
 public:
  // Only a view is kept: the bytes must outlive the reader.
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return in_.empty(); }
  uint8_t U8() {
    // After a failure reads give 0 instead of stopping, so callers can read a whole record and
    // test ok() afterwards.
    if (!Need(1)) return 0;
    uint8_t v = static_cast<uint8_t>(in_[0]);
    in_.remove_prefix(1);
    return v;
  }
  bool Bool() {
    uint8_t v = U8();
    // Bytes other than 0 and 1 are refused, which helps catch input that is damaged or out of
    // step.
    if (v > 1) ok_ = false;
    return v == 1;
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  uint64_t U64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  std::string Str() {
    uint32_t n = U32();
    // The length is checked against what is left before anything is allocated, so a damaged length
    // cannot ask for gigabytes.
    if (!Need(n)) return {};
    std::string s(in_.substr(0, n));
    in_.remove_prefix(n);
    return s;
  }
  ProcessKey Key() {
    ProcessKey k;
    k.pid = U32();
    k.start = U64();
    return k;
  }
  // A count of records of at least `minSize` bytes each: never more than the bytes can hold.
  uint32_t Count(size_t minSize) {
    uint32_t n = U32();
    // Multiplied in 64 bits so that a huge count cannot wrap round to a small product. With 100
    // bytes left and a minimum of 38, a count of 2 passes (76) and 3 fails (114).
    if (ok_ && static_cast<uint64_t>(n) * minSize > in_.size()) ok_ = false;
    return ok_ ? n : 0;
  }
  bool Expect(const char* p, size_t n) {
    // Need comes first, so memcmp never looks past the end of short input.
    if (!Need(n) || std::memcmp(in_.data(), p, n) != 0) return ok_ = false;
    in_.remove_prefix(n);
    return true;
  }

 private:
  bool Need(size_t n) {
    if (!ok_ || in_.size() < n) ok_ = false;
    return ok_;
  }
  std::string_view in_;
  bool ok_ = true;
};

}  // namespace

std::string SerializeState(const VirtualState& s) {
  Writer w;
  w.Raw(kMagic, sizeof kMagic);
  w.U64(s.nextWindowId);
  w.U32(static_cast<uint32_t>(s.windows.size()));
  for (const VirtualWindow& win : s.windows) {
    w.U64(win.id);
    w.U32(win.handle);
    w.Key(win.owner);
    w.U32(win.pid);
    w.Str(win.title);
    w.U8(static_cast<uint8_t>(win.kind));
    w.Bool(win.visible);
    w.Bool(win.enabled);
    w.Bool(win.topmost);
    w.Bool(win.iconic);
    w.Bool(win.maximized);
  }
  w.U64(s.foreground);
  w.U32(static_cast<uint32_t>(s.clipboard.size()));
  for (const auto& [type, bytes] : s.clipboard) {
    w.Str(type);
    w.Str(bytes);
  }
  w.U64(s.clipboardSequence);
  w.U32(static_cast<uint32_t>(s.listeners.size()));
  for (const ListenerRecord& l : s.listeners) {
    w.U32(l.window);
    w.Key(l.owner);
  }
  w.U32(static_cast<uint32_t>(s.hotKeys.size()));
  for (const HotKeyRecord& h : s.hotKeys) {
    w.U32(h.window);
    w.I32(h.id);
    w.U32(h.modifiers);
    w.U32(h.vk);
    w.Key(h.owner);
  }
  // The key table has a fixed size, so its 256 bytes go out without a count.
  w.Raw(reinterpret_cast<const char*>(s.keysDown.data()), s.keysDown.size());
  w.U32(static_cast<uint32_t>(s.keyLog.size()));
  for (const KeyRecord& k : s.keyLog) {
    w.U32(k.vk);
    w.Bool(k.down);
    w.U64(k.target);
    w.Bool(k.hotKey);
  }
  w.Bool(s.trayAvailable);
  w.U32(static_cast<uint32_t>(s.tray.size()));
  for (const TrayRecord& t : s.tray) {
    w.U32(t.owner);
    w.U32(t.id);
    w.U32(t.callbackMessage);
    w.Str(t.iconPath);
    w.Str(t.tip);
    w.Key(t.process);
  }
  w.U32(static_cast<uint32_t>(s.autostart.size()));
  for (const AutostartRecord& a : s.autostart) {
    w.Str(a.name);
    w.U32(static_cast<uint32_t>(a.argv.size()));
    for (const std::string& arg : a.argv) w.Str(arg);
  }
  w.I32(s.speechStatus);
  w.Bool(s.speechStarted);
  w.Bool(s.speaking);
  w.U32(static_cast<uint32_t>(s.spoken.size()));
  for (const std::string& text : s.spoken) w.Str(text);
  w.I32(s.speechSettings.rate);
  w.I32(s.speechSettings.pitch);
  w.I32(s.speechSettings.volume);
  return w.Take();
}

bool ParseState(std::string_view bytes, VirtualState* out) {
  Reader r(bytes);
  VirtualState s;
  if (!r.Expect(kMagic, sizeof kMagic)) return false;
  s.nextWindowId = r.U64();
  // 38 is the size of a window with an empty title: id 8, handle 4, owner 12, pid 4, title length
  // 4, kind 1 and five flags. The ok() test in these loops ends them at the first failed read.
  for (uint32_t n = r.Count(38); n > 0 && r.ok(); --n) {
    VirtualWindow win;
    win.id = r.U64();
    win.handle = r.U32();
    win.owner = r.Key();
    win.pid = r.U32();
    win.title = r.Str();
    uint8_t kind = r.U8();
    // Checked before the cast so that no value outside the enum gets in; this relies on kOther
    // staying the last kind.
    if (kind > static_cast<uint8_t>(WindowKind::kOther)) return false;
    win.kind = static_cast<WindowKind>(kind);
    win.visible = r.Bool();
    win.enabled = r.Bool();
    win.topmost = r.Bool();
    win.iconic = r.Bool();
    win.maximized = r.Bool();
    s.windows.push_back(std::move(win));
  }
  s.foreground = r.U64();
  // Two empty strings still take 8 bytes, their lengths.
  for (uint32_t n = r.Count(8); n > 0 && r.ok(); --n) {
    std::string type = r.Str();
    std::string data = r.Str();
    s.clipboard.emplace_back(std::move(type), std::move(data));
  }
  s.clipboardSequence = r.U64();
  for (uint32_t n = r.Count(16); n > 0 && r.ok(); --n) {
    ListenerRecord l;
    l.window = r.U32();
    l.owner = r.Key();
    s.listeners.push_back(l);
  }
  // Four 32-bit fields and the 12-byte owner make 28.
  for (uint32_t n = r.Count(28); n > 0 && r.ok(); --n) {
    HotKeyRecord h;
    h.window = r.U32();
    h.id = r.I32();
    h.modifiers = r.U32();
    h.vk = r.U32();
    h.owner = r.Key();
    s.hotKeys.push_back(h);
  }
  for (uint8_t& down : s.keysDown) {
    down = r.U8();
    if (down > 1) return false;
  }
  // Key code 4, down 1, target 8 and hot-key flag 1 make 14.
  for (uint32_t n = r.Count(14); n > 0 && r.ok(); --n) {
    KeyRecord k;
    k.vk = r.U32();
    k.down = r.Bool();
    k.target = r.U64();
    k.hotKey = r.Bool();
    s.keyLog.push_back(k);
  }
  s.trayAvailable = r.Bool();
  // Three 32-bit fields, two string lengths and the 12-byte process key make 32.
  for (uint32_t n = r.Count(32); n > 0 && r.ok(); --n) {
    TrayRecord t;
    t.owner = r.U32();
    t.id = r.U32();
    t.callbackMessage = r.U32();
    t.iconPath = r.Str();
    t.tip = r.Str();
    t.process = r.Key();
    s.tray.push_back(std::move(t));
  }
  for (uint32_t n = r.Count(8); n > 0 && r.ok(); --n) {
    AutostartRecord a;
    a.name = r.Str();
    // The argument count is nested in the entry, and each argument needs at least its 4-byte
    // length.
    for (uint32_t m = r.Count(4); m > 0 && r.ok(); --m) a.argv.push_back(r.Str());
    s.autostart.push_back(std::move(a));
  }
  s.speechStatus = r.I32();
  s.speechStarted = r.Bool();
  s.speaking = r.Bool();
  for (uint32_t n = r.Count(4); n > 0 && r.ok(); --n) s.spoken.push_back(r.Str());
  s.speechSettings.rate = r.I32();
  s.speechSettings.pitch = r.I32();
  s.speechSettings.volume = r.I32();
  // Bytes left over are refused as well as missing ones. Until this point *out has not been
  // touched, so a failed parse leaves the caller's state as it was.
  if (!r.ok() || !r.AtEnd()) return false;
  *out = std::move(s);
  return true;
}

}  // namespace platform::desktop
