// What the tests of the vzwebgate program share: starting it and waiting for it, the engine's
// saved preferences as the settings program writes them, and the body of a reply.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/server/contract/engine_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/stream.h"
#include "platform/registry/reg_api.h"
#include "platform/win/global_memory.h"
#include "webproxy/tests/test_sockets.h"

namespace webgate::testing {

namespace com = platform::com;
using Clock = std::chrono::steady_clock;

inline constexpr const char* kSavedPreferencesKey =
    "Software\\Quorel\\CommonPreferences\\TranslationEnginePreferences";
inline constexpr const char* kEngineName = "Quorel Velza Translation Engine 2.0";

inline int RunProgram(const char* program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    execl(program, program, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline pid_t StartProgram(const char* program, const char* argument) {
  pid_t child = fork();
  if (child == 0) {
    execl(program, program, argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// The exit status of the child once it ends within the time, -1 when it runs on (or died of a
// signal).
inline int WaitForExit(pid_t child, int milliseconds) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

inline bool Listens(uint16_t port) {
  int s = ConnectLoopback(port);
  if (s < 0) return false;
  close(s);
  return true;
}

inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

inline std::string Body(const std::string& reply) {
  size_t at = reply.find("\r\n\r\n");
  return at == std::string::npos ? "" : reply.substr(at + 4);
}

inline std::string Head(const std::string& reply) {
  size_t at = reply.find("\r\n\r\n");
  return at == std::string::npos ? reply : reply.substr(0, at + 2);
}

// Saves the engine's default preferences as the settings program would, with `change` applied.
inline void SaveEnginePreferences(const std::function<void(ej::ITranslationPreferences*)>& change) {
  com::CLSID clsid{};
  ASSERT_EQ(com::CLSIDFromProgID(u"ZorvVzcore.TranslationEngine", &clsid), com::S_OK);
  com::ComPtr<ej::ITranslationEngine> engine;
  ASSERT_EQ(com::createInstance(clsid, com::CLSCTX_LOCAL_SERVER, engine), com::S_OK);
  com::ComPtr<com::IUnknown> defaults;
  ASSERT_EQ(engine->GetDefaultPreferences(defaults.put()), com::S_OK);
  auto prefs = defaults.as<ej::ITranslationPreferences>();
  ASSERT_TRUE(prefs);
  if (change) change(prefs.get());
  com::ComPtr<com::IStream> stream;
  ASSERT_EQ(com::CreateStreamOnHGlobal(nullptr, true, stream.put()), com::S_OK);
  ASSERT_EQ(defaults.as<com::IPersistStream>()->Save(stream.get(), true), com::S_OK);
  platform::win::HGLOBAL block = nullptr;
  ASSERT_EQ(com::GetHGlobalFromStream(stream.get(), &block), com::S_OK);
  size_t size = platform::win::GlobalSize(block);
  const auto* bytes = static_cast<const reg::BYTE*>(platform::win::GlobalLock(block));
  reg::HKEY key = nullptr;
  ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_CURRENT_USER, kSavedPreferencesKey, &key, nullptr),
            reg::ERROR_SUCCESS);
  EXPECT_EQ(reg::RegSetValueEx(key, kEngineName, reg::REG_BINARY, bytes, static_cast<reg::DWORD>(size)),
            reg::ERROR_SUCCESS);
  reg::RegCloseKey(key);
  platform::win::GlobalUnlock(block);
}

}  // namespace webgate::testing
