/*
 * Keeps a program's Run value and its autostart entry in step. Write stores the quoted command
 * line in the registry first and then the entry, taking the value back if the entry fails; Remove
 * drops the entry first and then the value. Query looks at the registry value alone.
 */
#include "platform/desktop/run_value.h"

#include "platform/registry/reg_api.h"
#include "platform/text/cp932.h"

namespace platform::desktop {
namespace {

namespace reg = platform::registry;

// Windows command-line quoting: backslashes count only before a quote.
std::string QuoteArgument(const std::string& arg) {
  // Backslashes alone need no quoting, so C:\tools\a.exe passes unchanged; an empty argument
  // becomes "" so that it still counts as one.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and one more escapes the quote: a\"b has one, so
    // three are written before the quote. Before other characters they are written as they are.
    if (c == '"') backslashes = backslashes * 2 + 1;
    out.append(backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

// Holds the Run key open for one call and closes it on every return path. Check status() before
// using key().
class RunKey {
 public:
  explicit RunKey(bool create) {
    status_ = create ? reg::RegCreateKeyEx(reg::HKEY_LOCAL_MACHINE, kRunKeyPath, &key_, nullptr)
                     : reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, kRunKeyPath, 0, 0, &key_);
  }
  ~RunKey() {
    if (key_) reg::RegCloseKey(key_);
  }
  reg::LSTATUS status() const { return status_; }
  reg::HKEY key() const { return key_; }

 private:
  reg::HKEY key_ = nullptr;
  reg::LSTATUS status_ = reg::ERROR_SUCCESS;
};

}  // namespace

std::string RunCommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += ' ';
    line += QuoteArgument(arg);
  }
  return line;
}

RunValueState RunValue::Query(std::string_view name) {
  RunKey run(false);
  if (run.status() == reg::ERROR_FILE_NOT_FOUND) return RunValueState::kAbsent;
  if (run.status() != reg::ERROR_SUCCESS) return RunValueState::kUnreadable;
  std::string valueName(name);
  reg::DWORD type = 0;
  reg::DWORD size = 0;
  // No data buffer is passed, because only the value's presence matters.
  reg::LSTATUS status = reg::RegQueryValueEx(run.key(), valueName.c_str(), &type, nullptr, &size);
  if (status == reg::ERROR_FILE_NOT_FOUND) return RunValueState::kAbsent;
  return status == reg::ERROR_SUCCESS ? RunValueState::kPresent : RunValueState::kUnreadable;
}

bool RunValue::Write(std::string_view name, const std::vector<std::string>& argv) {
  if (!IsAutostartName(name) || argv.empty()) return false;
  RunKey run(true);
  if (run.status() != reg::ERROR_SUCCESS) return false;
  std::string valueName(name);
  std::string data = platform::text::Utf8ToCp932(RunCommandLine(argv));
  if (reg::RegSetString(run.key(), valueName.c_str(), data) != reg::ERROR_SUCCESS) return false;
  if (!autostart_.Write(name, argv)) {
    reg::RegDeleteValue(run.key(), valueName.c_str());
    return false;
  }
  return true;
}

bool RunValue::Remove(std::string_view name) {
  bool ok = true;
  // A name that cannot name an entry skips this step, but its Run value is still removed below.
  if (IsAutostartName(name)) ok = autostart_.Remove(name);
  RunKey run(false);
  // With no Run key there is no value to delete, so the entry's result decides.
  if (run.status() == reg::ERROR_FILE_NOT_FOUND) return ok;
  if (run.status() != reg::ERROR_SUCCESS) return false;
  std::string valueName(name);
  reg::LSTATUS status = reg::RegDeleteValue(run.key(), valueName.c_str());
  return ok && (status == reg::ERROR_SUCCESS || status == reg::ERROR_FILE_NOT_FOUND);
}

}  // namespace platform::desktop
