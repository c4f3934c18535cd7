// The server's one binding to the engine library: loaded once from the server's own folder by
// its absolute path (never the library search path), every entry point looked up by name when it
// is called, and the state the server's objects share (busy flag, last status, the active text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "wmengine/wmengine_abi.h"

namespace tzcore {

// Load statuses beside TransInit's own result (1 is ready).
inline constexpr int kLoadNoLibrary = 6;
inline constexpr int kLoadNoTransInit = 5;

inline constexpr const char* kEngineFileName = "libwmengine.so";

class EngineBinding {
 public:
  EngineBinding() = default;
  ~EngineBinding() { Unload(); }
  EngineBinding(const EngineBinding&) = delete;
  EngineBinding& operator=(const EngineBinding&) = delete;

  // Loads `folder` + kEngineFileName and calls TransInit: 1 when ready, kLoadNoLibrary,
  // kLoadNoTransInit or TransInit's other result (the library is unloaded again then).
  // `error` tells why in words.
  int Load(const std::string& folder, std::string* error = nullptr);
  bool Loaded() const { return library_ != nullptr; }
  // TransEnd when the library has it, then the library goes.
  void Unload();

  // The entry point `name`, or null when the library lacks it.
  void* Entry(const char* name) const;
  template <class F>
  F Find(const char* name) const {
    return reinterpret_cast<F>(Entry(name));
  }

  // A translation as every object of the server runs it (TransJE, or TransWordJE for `word`):
  // the status; `english` gets the result. A running translation refuses another (-5).
  std::int16_t Translate(std::string_view sjis, bool word, std::string* english);

  bool Busy() const { return busy_; }
  std::int16_t LastStatus() const { return lastStatus_; }
  const std::string& ActiveSource() const { return source_; }
  const std::string& ActiveResult() const { return result_; }
  // The English text after a word in it was replaced; the active text stays the same one.
  void ReplaceActiveResult(std::string result) { result_ = std::move(result); }
  // Counts the translations that replaced the active text, so that a span found in one is not
  // applied to another.
  std::uint64_t ActiveGeneration() const { return generation_; }

 private:
  void* library_ = nullptr;
  bool busy_ = false;
  std::int16_t lastStatus_ = 0;
  std::string source_, result_;
  std::uint64_t generation_ = 0;
};

}  // namespace tzcore
