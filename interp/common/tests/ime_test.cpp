/*
 * Checks the state kept on widgets, and the attribute and hints that follow it, on plain Qt
 * widgets that are never shown.
 */
#include "interp/common/ime.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

namespace interp {
namespace {

TEST(Ime, OpenAddsNativeAndFullShapeAndCloseUndoes) {
  QLineEdit field;
  EXPECT_EQ(ImeOpenNative(&field), 1);
  EXPECT_TRUE(ImeIsOpen(&field));
  EXPECT_TRUE(ImeOpenedByProgram());
  EXPECT_EQ(ImeConversion(&field), kImeNative | kImeFullShape);
  EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled));

  // Already open with a mode of its own: only the two modes are added.
  QLineEdit other;
  // Set by hand, so the open call finds the field already open and leaves the program-wide flag as
  // it was.
  other.setProperty("imeOpen", true);
  other.setProperty("imeConversion", 0x10u);
  EXPECT_EQ(ImeOpenNative(&other), 1);
  // 0x10 | 0x1 | 0x8 gives 0x19.
  EXPECT_EQ(ImeConversion(&other), 0x10u | kImeNative | kImeFullShape);

  // `other` stays open; closing `field` alone clears the flag.
  EXPECT_EQ(ImeClose(&field), 1);
  EXPECT_FALSE(ImeIsOpen(&field));
  EXPECT_FALSE(ImeOpenedByProgram());
  EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_TRUE(field.inputMethodHints() & Qt::ImhPreferLatin);
}

TEST(Ime, NoInputContextGivesZero) {
  QLabel label;  // takes no focus
  EXPECT_EQ(ImeOpenNative(&label), 0);
  EXPECT_EQ(ImeClose(&label), 0);
  EXPECT_EQ(ImeOpenNative(nullptr), 0);
  EXPECT_FALSE(ImeIsOpen(&label));
}

}  // namespace
}  // namespace interp
