// The contract check on the built version class and on classes that break the contract.
#include "engine/server/contract/contract_check.h"

#include <gtest/gtest.h>

#include "engine/server/contract/engine_interfaces.h"
#include "engine/server/engine_version.h"
#include "platform/com/error_info.h"

using namespace ej;

namespace {

// Answers the version interface, but serves IDispatch through a dual outside its map and
// claims error information for every interface.
class WrongVersion final : public ComObject<WrongVersion, DualImpl<ITranslationSource>,
                                            DualImpl<shell::version::IZorvVersion>, ISupportErrorInfo> {
 public:
  HRESULT ReadCharacters(BSTR* data) override {
    *data = nullptr;
    return S_OK;
  }
  HRESULT GetVersion(BSTR*, BSTR*, BSTR*) override { return E_NOTIMPL; }
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }
};

TEST(ContractCheck, TheVersionClassConforms) {
  auto v = EngineVersion::create();
  EXPECT_TRUE(contractMismatches(v->unknown(), *findEngineClass(CLSID_EJEngineVersion)).empty());
}

TEST(ContractCheck, ReportsEachKindOfBreach) {
  auto w = WrongVersion::create();
  auto problems = contractMismatches(w->unknown(), *findEngineClass(CLSID_EJEngineVersion));
  auto has = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("answers ITranslationSource, which is not in its map"));
  EXPECT_TRUE(has("IDispatch is not served by IZorvVersion"));
  EXPECT_TRUE(has("error information answer for IDispatch is wrong"));
  // A version object checked against the engine's contract misses the engine's interfaces.
  auto v = EngineVersion::create();
  auto asEngine = contractMismatches(v->unknown(), *findEngineClass(CLSID_TranslationEngine));
  EXPECT_FALSE(asEngine.empty());
  EXPECT_NE(asEngine.front().find("does not answer"), std::string::npos);
}

}  // namespace
