/*
 * Opens the engine library, runs translations through it and closes it. Load must answer 1 before
 * Translate can reach the library. Translate prepares the text, passes it over in separate
 * buffers, adjusts the status code and the closing punctuation, and keeps both texts as the active
 * text that other objects read afterwards.
 */
#include "tzcore/engine_binding.h"

#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "platform/text/cp932.h"
#include "tzcore/statuses.h"
#include "tzcore/text_preparation.h"

namespace tzcore {

int EngineBinding::Load(const std::string& folder, std::string* error) {
  // A second Load first ends the library already held, so one handle at a time is kept.
  Unload();
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += kEngineFileName;
  auto say = [error](std::string text) {
    if (error) *error = std::move(text);
  };
  // The file name is already appended, so front() has a character even for an empty folder, whose
  // path "libwmengine.so" is refused here.
  if (path.front() != '/') {
    say("the engine library's folder is not an absolute path: " + path);
    return kLoadNoLibrary;
  }
  // RTLD_LOCAL: the library's own symbols stay its own.
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    const char* why = dlerror();
    say("the engine library cannot be loaded: " + std::string(why ? why : path));
    return kLoadNoLibrary;
  }
  auto init = Find<TransInitFn>("TransInit");
  if (!init) {
    dlclose(library_);
    library_ = nullptr;
    say(path + " has no entry point TransInit");
    return kLoadNoTransInit;
  }
  int status = init();
  if (status != 1) {
    // TransEnd is not called here, because TransInit did not succeed.
    dlclose(library_);
    library_ = nullptr;
    say(path + ": TransInit answered " + std::to_string(status));
  }
  return status;
}

void EngineBinding::Unload() {
  if (!library_) return;
  if (auto end = Find<TransEndFn>("TransEnd")) end();
  dlclose(library_);
  library_ = nullptr;
}

void* EngineBinding::Entry(const char* name) const { return library_ ? dlsym(library_, name) : nullptr; }

std::int16_t EngineBinding::Translate(std::string_view sjis, bool word, std::string* english) {
  // Refused before anything but the status changes: the active text, its generation and `english`
  // stay as they were.
  if (busy_) {
    lastStatus_ = kStatusBusy;
    return lastStatus_;
  }
  busy_ = true;
  std::string prepared = PrepareText(sjis);
  int code;
  if (prepared.size() > static_cast<size_t>(wmengine::kInputLimit)) {
    source_ = prepared;
    result_ = platform::text::Utf8ToCp932("翻訳不可能.");
    code = wmengine::kInputTooLong;
  } else {
    // The library may rewrite its input in place: it gets a buffer of its own.
    std::vector<char> input(wmengine::kInputLimit + 1, '\0');
    // A text of exactly kInputLimit bytes still fits, with the extra zero byte ending it.
    std::memcpy(input.data(), prepared.data(), prepared.size());
    std::vector<char> output(wmengine::kOutputBuffer, '\0');
    auto translate = Find<TransJEFn>(word ? "TransWordJE" : "TransJE");
    code = translate ? translate(input.data(), output.data()) : -1;
    // Forces an end on both buffers, so that reading them as C strings stops even if the library
    // filled them.
    input.back() = '\0';
    output.back() = '\0';
    source_ = input.data();
    result_ = output.data();
    if (code == wmengine::kDone) {
      for (size_t i = 0; i < result_.size(); ++i) {
        auto b = static_cast<std::uint8_t>(result_[i]);
        // These are the lead bytes of two-byte Shift-JIS characters; "あ" is 0x82 0xA0, so its
        // first byte already settles it.
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
          code = wmengine::kUnknownWords;  // a Japanese character was left in the English
          break;
        }
      }
    }
    // Comparing the last byte alone is enough: Shift-JIS trail bytes start at 0x40, above all
    // three marks.
    if (!result_.empty() && std::strchr(".?!", result_.back()) == nullptr) result_ += '.';
  }
  busy_ = false;
  ++generation_;
  lastStatus_ = StatusOfCode(code);
  if (english) *english = result_;
  return lastStatus_;
}

}  // namespace tzcore
