// The listening server of a test: a proxy in this process on a free port, with a fresh
// settings key whose fetches stay on this machine (LocalOriginsOnly), and the checks that
// every connection and fetch has ended after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/registry/reg_api.h"
#include "platform/registry/testing/program_test_home.h"
#include "webproxy/fetch/simple_url_fetcher.h"
#include "webproxy/net/async_socket_notifier.h"
#include "webproxy/prefs/pref_file.h"
#include "webproxy/server/connection_registry.h"
#include "webproxy/server/last_page_mode.h"
#include "webproxy/server/proxy_server_thread.h"
#include "webproxy/tests/test_sockets.h"

namespace webgate {

class ProxyServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)platform::registry::testing::programTestHome();
    maker = new NotifierMaker;
  }
  static void TearDownTestSuite() {
    delete maker;
    maker = nullptr;
  }
  void SetUp() override {
    reg::RegDeleteTree(reg::HKEY_CURRENT_USER, "Software\\Quorel\\vzwebgate");
    port = testing::FreePort();
    RARuzad2MainPrefFile prefs;
    prefs.SetDWORD(pref::kProxyBasedTranslationPort, port);
    prefs.SetDWORD(pref::kLocalOriginsOnly, 1);
    LastPageMode() = 0;
    ClearFetchCache();
  }
  void TearDown() override {
    server.reset();
    ClearFetchCache();
    EXPECT_TRUE(ConnectionRegistry::Live().ShutdownAll(10'000));
    EXPECT_TRUE(WaitForFetchThreads(10'000));
    EXPECT_EQ(maker->NotifierCount(), 0u);
  }
  void Start() {
    server = std::make_unique<ProxyServerThread>(*maker);
    ASSERT_EQ(server->WaitUntilStarted(), 0);
    ASSERT_TRUE(server->IsListening());
  }
  std::string Get(const std::string& url, const std::string& headers = "") {
    return testing::Exchange(port, "GET " + url + " HTTP/1.0\r\n" + headers + "\r\n");
  }
  static std::string Body(const std::string& reply) {
    size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? "" : reply.substr(at + 4);
  }

  static inline NotifierMaker* maker = nullptr;
  uint16_t port = 0;
  std::unique_ptr<ProxyServerThread> server;
};

}  // namespace webgate
