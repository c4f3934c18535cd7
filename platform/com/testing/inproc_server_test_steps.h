// Test support for in-process server libraries: reading what they registered, registering them
// as an installer does and the checks every server's version answer must pass. For GoogleTest
// programs only.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/registry/reg_api.h"

namespace platform::com::testing {

// True when `path` names a key under the classes root.
inline bool classesKeyExists(const std::string& path) {
  namespace reg = platform::registry;
  reg::HKEY key = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &key) != reg::ERROR_SUCCESS) return false;
  reg::RegCloseKey(key);
  return true;
}

// The default value (or the value `name`) of a key under the classes root, "<missing>" when the
// key does not exist and "<no value>" when it holds no such string.
inline std::string readClassesValue(const std::string& path, const char* name = nullptr) {
  namespace reg = platform::registry;
  reg::HKEY k = nullptr;
  if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), 0, 0, &k) != reg::ERROR_SUCCESS)
    return "<missing>";
  std::string v;
  if (reg::RegGetString(k, name, &v) != reg::ERROR_SUCCESS) v = "<no value>";
  reg::RegCloseKey(k);
  return v;
}

// Runs the registration tool `regsvr` silently on `library` (unregistering with "/u") in a child
// process, as an installer does; true when it exits with 0.
inline bool runRegsvr(const char* regsvr, const char* library, bool unregister) {
  const pid_t child = fork();
  if (child == 0) {
    if (unregister) {
      execl(regsvr, regsvr, "/u", "/s", library, static_cast<char*>(nullptr));
    } else {
      execl(regsvr, regsvr, "/s", library, static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The version answer of a server library is the same through `byInterface` (any interface with
// GetVersion(BSTR* title, BSTR* path, BSTR* version)) and through a late-bound call of
// "GetVersion" on `byName`: the given title and version, and the path of the library file.
template <class I>
void expectVersionAnswers(I* byInterface, IDispatch* byName, std::u16string_view title,
                          std::u16string_view version, const char* libraryPath) {
  ASSERT_TRUE(byInterface);
  Bstr t, p, v;
  ASSERT_EQ(byInterface->GetVersion(t.Receive(), p.Receive(), v.Receive()), S_OK);
  EXPECT_EQ(t.ToUtf16(), title);
  EXPECT_EQ(v.ToUtf16(), version);
  EXPECT_EQ(std::filesystem::canonical(p.ToUtf8()), std::filesystem::canonical(libraryPath));

  BSTR outs[3] = {nullptr, nullptr, nullptr};
  VARIANT args[3];
  for (int i = 0; i < 3; ++i) {
    VariantInit(&args[i]);
    args[i].vt = VT_BYREF | VT_BSTR;
    args[i].pbstrVal = &outs[i];
  }
  ASSERT_TRUE(byName);
  EXPECT_EQ(callByName(byName, u"GetVersion", DISPATCH_METHOD, args).hr, S_OK);
  Bstr lt = Bstr::Attach(outs[0]), lp = Bstr::Attach(outs[1]), lv = Bstr::Attach(outs[2]);
  EXPECT_EQ(lt.ToUtf16(), title);
  EXPECT_EQ(lp.ToUtf8(), p.ToUtf8());
  EXPECT_EQ(lv.ToUtf16(), version);
}

// GetVersion with any one of its out pointers missing gives E_POINTER and returns nothing
// through the others.
template <class I>
void expectVersionRefusesAMissingOut(I* itf) {
  for (int missing = 0; missing < 3; ++missing) {
    BSTR outs[3] = {nullptr, nullptr, nullptr};
    BSTR* args[3] = {&outs[0], &outs[1], &outs[2]};
    args[missing] = nullptr;
    EXPECT_EQ(itf->GetVersion(args[0], args[1], args[2]), E_POINTER) << missing;
    for (BSTR out : outs) EXPECT_EQ(out, nullptr) << missing;
  }
}

}  // namespace platform::com::testing
