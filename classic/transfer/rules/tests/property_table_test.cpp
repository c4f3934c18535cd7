// Property declarations: shadowing, deletion, escapes and their scopes, how values are held on
// nodes, and the errors of the tables.
#include "classic/transfer/rules/property_table.h"

#include <gtest/gtest.h>

#include "rule_areas_fixture.h"

namespace classic {
namespace {

using testing::RuleAreas;
using Names = std::vector<std::string>;

TEST(PropertyTable, ARedeclarationShadowsAndItsDeletionBringsTheOldValueBack) {
  RuleAreas a;
  const std::uint16_t p = a.Declare("P", 'E');
  const std::uint16_t n = a.nodes.NewTreeNode();
  // Stored under the first declaration; the next one must hide this value without destroying it.
  a.Store(n, p, {"first"});
  a.Declare("P", 'E');
  EXPECT_TRUE(a.Values(n, p).empty());
  a.Store(n, p, {"second"});
  EXPECT_EQ(a.Values(n, p), Names{"second"});
  a.properties.PropDelete(p);
  EXPECT_EQ(a.Values(n, p), Names{"first"});
  // Two declarations take two deletions before the property has no current attribute.
  a.properties.PropDelete(p);
  EXPECT_EQ(a.properties.CurrentAttribute(p), kNoAttribute);
  // Deleting what is not declared is a fatal error.
  a.properties.PropDelete(p);
  // The list holds just this one error, which also shows that the two earlier deletions reported
  // none. 130 has no text of its own and is fatal by default.
  EXPECT_EQ(a.diagnostics.errors, std::vector<int>{130});
  EXPECT_EQ(a.diagnostics.stopFlag, kAborted);
}

TEST(PropertyTable, AnEscapedValueLivesThroughItsScopes) {
  RuleAreas a;
  const std::uint16_t p = a.Declare("P", 'E');
  const std::uint16_t n = a.nodes.NewTreeNode();
  a.Store(n, p, {"kept"});
  a.properties.EscapeProperty(p);
  // The escape takes away the declaration at once, while the value stays on the node.
  EXPECT_EQ(a.properties.CurrentAttribute(p), kNoAttribute);
  // This scope is opened after the escape, so leaving it must not end the escaped value. The later
  // LeaveEscapeScope, which has no matching enter here, is the one that drops it.
  a.properties.EnterEscapeScope();
  a.properties.LeaveEscapeScope();
  a.properties.LoadNodeProperty(n, p, 'E');
  EXPECT_EQ(a.properties.valueBuffer.count, 1);
  a.properties.LeaveEscapeScope();
  // Gone from every node, and with no declaration left the property is no longer defined.
  EXPECT_EQ(a.properties.LoadNodeProperty(n, p, 'E'), kNoAttribute);
  // The slot itself is given back, not merely emptied.
  EXPECT_EQ(a.nodes.UsedSlots(n), 0u);
  EXPECT_TRUE(a.diagnostics.errors.empty());
}

TEST(PropertyTable, SetValuesOfOneElementAreHeldInTheSlotAndLongerOnesInACell) {
  RuleAreas a;
  const std::uint16_t s = a.Declare("SEM", 'S');
  const std::uint16_t n = a.nodes.NewTreeNode();
  a.Store(n, s, {"HUMAN"});
  // The storage field either holds this marker or refers to a cell, so the tests tell the two
  // forms apart by it.
  EXPECT_EQ(a.nodes[n].slots[0].storage, kDirectValue);
  // Asked for with 'N', the value must still come back as the 'S' it was declared with, in either
  // form of storage.
  a.properties.LoadNodeProperty(n, s, 'N');
  EXPECT_EQ(a.properties.valueBuffer.type, 'S');
  a.Store(n, s, {"HUMAN", "MALE"});
  EXPECT_NE(a.nodes[n].slots[0].storage, kDirectValue);
  EXPECT_EQ(a.Values(n, s), (Names{"HUMAN", "MALE"}));
  EXPECT_EQ(a.properties.valueBuffer.type, 'S');
  // An empty value removes the property.
  a.Store(n, s, {});
  EXPECT_EQ(a.nodes.UsedSlots(n), 0u);
}

TEST(PropertyTable, TheErrorsOfTheTables) {
  struct Case {
    const char* what;
    std::function<void(RuleAreas&)> run;
    int error;
  } cases[] = {
      {"values listed with a number kind",
       [](RuleAreas& a) {
         // Fills the shared buffer by hand, with type 'S', value type 'N' and a count of 1, as the
         // input of DefineProperty.
         a.properties.valueBuffer = PropertyValue{'S', 'N', {}, 1};
         a.properties.DefineProperty(a.symbols.InternSymbol("P"));
       },
       114},
      {"escaping what is not declared",
       [](RuleAreas& a) { a.properties.EscapeProperty(a.symbols.InternSymbol("Q")); }, 143},
      {"escaping twice",
       [](RuleAreas& a) {
         const std::uint16_t p = a.Declare("P", 'E');
         a.properties.EscapeProperty(p);
         // Declared anew because the first escape left P without a current declaration; the second
         // escape then meets the one still pending.
         a.Declare("P", 'E');
         a.properties.EscapeProperty(p);
       },
       145},
      {"more than 30 shadowed declarations",
       [](RuleAreas& a) {
         // The first declaration shadows nothing, so 32 of them make 31 shadowed ones, one over
         // the limit.
         for (int i = 0; i < 32; ++i) a.Declare("P", 'E');
       },
       117},
  };
  for (const Case& c : cases) {
    RuleAreas a;
    c.run(a);
    // Has to be an ASSERT: calling back() on an empty vector is undefined.
    ASSERT_FALSE(a.diagnostics.errors.empty()) << c.what;
    EXPECT_EQ(a.diagnostics.errors.back(), c.error) << c.what;
    EXPECT_EQ(a.diagnostics.stopFlag, kAborted) << c.what;
  }
  // An undeclared property stored stops the sentence without an error number.
  RuleAreas a;
  // Interning gives R an id but no declaration.
  a.Store(a.nodes.NewTreeNode(), a.symbols.InternSymbol("R"), {"x"});
  EXPECT_TRUE(a.diagnostics.errors.empty());
  EXPECT_EQ(a.diagnostics.stopFlag, kInternalLimit);
}

TEST(PropertyTable, ANodeHoldsAtMost59Properties) {
  RuleAreas a;
  const std::uint16_t n = a.nodes.NewTreeNode();
  // P0 to P58 are 59 different properties, each taking a slot of its own on the same node.
  for (int i = 0; i < 59; ++i) a.Store(n, a.Declare(("P" + std::to_string(i)).c_str(), 'E'), {"v"});
  EXPECT_EQ(a.diagnostics.stopFlag, kRunning);
  a.Store(n, a.Declare("P59", 'E'), {"v"});
  EXPECT_EQ(a.diagnostics.stopFlag, kAborted);
  // The refused sixtieth leaves the slots already in use untouched.
  EXPECT_EQ(a.nodes.UsedSlots(n), 59u);
}

}  // namespace
}  // namespace classic
