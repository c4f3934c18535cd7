// The engine profile: the string values under HKEY_CURRENT_USER\Software\Quorel\tzcore\Wmcl\C1
// through which the classic translator and its analyzer keep their settings, run states and the
// window handles by which they find each other. One subkey per section; a section may itself
// hold a "\" ("DIC_DISP\BDIC"); the empty section is the key C1 itself.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace classic {

/// The capacity nearly every reader passes; values that do not fit (with their NUL) read as the
/// default.
inline constexpr std::size_t kProfileValueCapacity = 255;
/// The capacity used where lookup hits are read back.
inline constexpr std::size_t kProfileHitCapacity = 1000;

class EngineProfile {
 public:
  /// Failures of a write are told to `report` (the programs show them in a message box); the
  /// default reporter drops them.
  using Reporter = std::function<void(const std::string& message)>;

  EngineProfile() = default;
  explicit EngineProfile(Reporter report) : report_(std::move(report)) {}

  /// The value, or `fallback` when it is missing, longer than `capacity` - 1 bytes, or the key
  /// cannot be opened.
  std::string Get(std::string_view section, std::string_view name, std::string_view fallback,
                  std::size_t capacity = kProfileValueCapacity) const;
  /// A decimal number as the programs read it: text that is not a number reads as 0.
  long GetNumber(std::string_view section, std::string_view name, std::string_view fallback) const;
  /// Writes the value whole (with its NUL); false after a failure, which is also reported.
  bool Set(std::string_view section, std::string_view name, std::string_view value) const;
  /// Removes every value of the section (not its subsections), so that a reader that counts
  /// "T1", "T2", ... never meets the hits of an earlier lookup.
  bool ClearSection(std::string_view section) const;

  /// Reads the value until `accept` takes it, calling `pump` between two reads; gives up after
  /// `limit` so that a peer that died never hangs the waiter. True when the value came.
  bool WaitFor(std::string_view section, std::string_view name, std::string_view fallback,
               const std::function<bool(const std::string&)>& accept, std::chrono::milliseconds limit,
               const std::function<void()>& pump = {}) const;

  /// The key path of a section below HKEY_CURRENT_USER.
  static std::string KeyPath(std::string_view section);

 private:
  Reporter report_;
};

/// Decimal conversion as C's atol: leading blanks, a sign, digits; anything else gives 0.
long ProfileNumber(std::string_view text);

}  // namespace classic
