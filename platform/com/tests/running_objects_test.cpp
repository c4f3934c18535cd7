// The process's running object table: strong entries keep their object (and its module) alive
// until revoked, weak ones do not, and lookups find the oldest entry of a class.
#include "platform/com/running_objects.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"

using namespace platform::com;

namespace {

// A module of its own, so its lock count reflects the Marked objects of these tests and nothing
// else.
ServerModule& testModule() {
  static ServerModule m;
  return m;
}

struct ITestMark : IUnknown {
  static constexpr IID iid = guid("{44444444-0000-0000-0000-0000000000A1}");
  virtual int Mark() = 0;
};

class Marked final : public ComObject<Marked, ITestMark> {
 public:
  // Makes each Marked object lock testModule(), which is what lets the tests count live objects.
  static ServerModule& module() { return testModule(); }
  explicit Marked(int mark) : mark_(mark) {}
  int Mark() override { return mark_; }

 private:
  int mark_;
};

constexpr CLSID kClass = guid("{44444444-0000-0000-0000-0000000000A2}");
constexpr CLSID kOtherClass = guid("{44444444-0000-0000-0000-0000000000A3}");

// Gives 0 when the class has no entry, so the tests use marks other than 0. The reference it takes
// is released on return and does not disturb the lock counts.
int markOfActive(REFCLSID clsid) {
  ComPtr<IUnknown> found;
  if (GetActiveObject(clsid, nullptr, found.put()) != S_OK) return 0;
  return found.as<ITestMark>()->Mark();
}

TEST(RunningObjects, StrongEntryHoldsTheObjectUntilRevoked) {
  DWORD cookie = 0;
  {
    ComPtr<Marked> object = Marked::create(1);
    ASSERT_EQ(RegisterActiveObject(object->unknown(), kClass, ACTIVEOBJECT_STRONG, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
  }
  // The caller's reference is gone; the table's keeps the object and its module lock.
  EXPECT_EQ(testModule().lockCount(), 1);
  EXPECT_EQ(markOfActive(kClass), 1);
  EXPECT_EQ(markOfActive(kOtherClass), 0);
  // Revoking drops the last reference, which destroys the object and brings the lock count back to
  // 0.
  EXPECT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
  EXPECT_EQ(testModule().lockCount(), 0);
  // Starts as a non-null dummy to show that a failed lookup clears the pointer.
  IUnknown* none = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(GetActiveObject(kClass, nullptr, &none), MK_E_UNAVAILABLE);
  EXPECT_EQ(none, nullptr);
  // A cookie works once; a second revoke is an error.
  EXPECT_EQ(RevokeActiveObject(cookie, nullptr), E_INVALIDARG);
}

TEST(RunningObjects, WeakEntriesHoldNothingAndTheOldestAnswers) {
  ComPtr<Marked> first = Marked::create(1);
  ComPtr<Marked> second = Marked::create(2);
  DWORD a = 0, b = 0;
  ASSERT_EQ(RegisterActiveObject(first->unknown(), kClass, ACTIVEOBJECT_WEAK, &a), S_OK);
  ASSERT_EQ(RegisterActiveObject(second->unknown(), kClass, ACTIVEOBJECT_WEAK, &b), S_OK);
  EXPECT_NE(a, b);
  // The two locks come from the local references. The entries add none, and the count is still 2
  // after both are revoked.
  EXPECT_EQ(testModule().lockCount(), 2);
  EXPECT_EQ(markOfActive(kClass), 1);
  // With the oldest entry gone, the lookup moves on to the second object.
  EXPECT_EQ(RevokeActiveObject(a, nullptr), S_OK);
  EXPECT_EQ(markOfActive(kClass), 2);
  // Weak entries hold no reference, so they are revoked while both objects are still alive.
  EXPECT_EQ(RevokeActiveObject(b, nullptr), S_OK);
  EXPECT_EQ(testModule().lockCount(), 2);
  EXPECT_EQ(RegisterActiveObject(nullptr, kClass, 0, &a), E_INVALIDARG);
}

}  // namespace
