/*
 * Feeds hand-made reports into a MouseDriver through take() and checks what the polled calls give
 * back. button_press() and motion() return what has gathered since they were last called and set
 * it back to zero, so the number and order of reads in a test matter. The buttons held down and
 * the last cell are state of another kind: a read leaves them as they are.
 */
#include "model/mouse_driver.h"

#include <gtest/gtest.h>

namespace docwrap {
namespace {

using Kind = MouseReport::Kind;

MouseReport at(Kind kind, uint8_t button, int column, int row) {
  return {kind, button, column, row};
}

TEST(MouseDriver, CountsPressesPerButtonAndResetsOnRead) {
  MouseDriver mouse;
  mouse.take(at(Kind::press, 0, 5, 5));
  mouse.take(at(Kind::release, 0, 5, 5));
  mouse.take(at(Kind::press, 0, 5, 5));
  mouse.take(at(Kind::press, 1, 5, 5));

  MousePressInfo left = mouse.button_press(0);
  EXPECT_EQ(left.presses, 2);
  // The mask covers both buttons whichever one was asked about: bit 0 for button 0, bit 1 for
  // button 1.
  EXPECT_EQ(left.buttons_down, 0x3);  // both still down
  EXPECT_EQ(mouse.button_press(0).presses, 0);
  // Button 1 has its own count, so the two reads of button 0 have not used it up.
  EXPECT_EQ(mouse.button_press(1).presses, 1);
  EXPECT_EQ(mouse.button_press(1).presses, 0);
}

TEST(MouseDriver, ButtonsDownFollowReleases) {
  MouseDriver mouse;
  mouse.take(at(Kind::press, 0, 1, 1));
  mouse.take(at(Kind::release, 0, 1, 1));
  MousePressInfo click = mouse.button_press(0);
  EXPECT_EQ(click.presses, 1);
  EXPECT_EQ(click.buttons_down, 0);

  mouse.take(at(Kind::press, 0, 1, 1));
  mouse.take(at(Kind::press, 1, 1, 1));
  // A release that names no button clears the whole mask, here from 3 to 0.
  mouse.take(at(Kind::release, kAnyButton, 1, 1));
  EXPECT_EQ(mouse.button_press(0).buttons_down, 0);
}

TEST(MouseDriver, MotionInMickeysEightPerColumnSixteenPerRow) {
  MouseDriver mouse;
  mouse.take(at(Kind::motion, kAnyButton, 10, 10));  // the first report only places it
  EXPECT_EQ(mouse.motion().vertical, 0);
  mouse.take(at(Kind::motion, kAnyButton, 12, 11));
  // A press carries a position too and counts as motion: 10 to 12 to 11 is one column net, 8
  // mickeys, and 10 to 11 to 13 is three rows, 48.
  mouse.take(at(Kind::press, 0, 11, 13));
  MouseMotion moved = mouse.motion();
  EXPECT_EQ(moved.horizontal, 8);
  EXPECT_EQ(moved.vertical, 48);
  moved = mouse.motion();
  EXPECT_EQ(moved.horizontal, 0);
  EXPECT_EQ(moved.vertical, 0);
  // Reading cleared the sums but not the last cell, so this counts from row 13: one row up, -16.
  mouse.take(at(Kind::motion, kAnyButton, 11, 12));
  EXPECT_EQ(mouse.motion().vertical, -16);
}

TEST(MouseDriver, WheelMovesOneRowPerNotch) {
  MouseDriver mouse;
  mouse.take(at(Kind::wheel_down, 0, 3, 3));
  mouse.take(at(Kind::wheel_down, 0, 3, 3));
  EXPECT_EQ(mouse.motion().vertical, 32);
  mouse.take(at(Kind::wheel_up, 0, 3, 3));
  EXPECT_EQ(mouse.motion().vertical, -16);
}

TEST(MouseDriver, NewsIsWhatTheKeySourceWouldRead) {
  MouseDriver mouse;
  EXPECT_FALSE(mouse.has_news());
  mouse.take(at(Kind::press, 2, 0, 0));  // the middle button: the viewer never asks
  EXPECT_FALSE(mouse.has_news());
  mouse.take(at(Kind::press, 1, 0, 0));
  EXPECT_TRUE(mouse.has_news());
  mouse.button_press(1);
  EXPECT_FALSE(mouse.has_news());
  // The cell has not changed; the notch alone makes news, and reading the motion takes it away.
  mouse.take(at(Kind::wheel_up, 0, 0, 0));
  EXPECT_TRUE(mouse.has_news());
  mouse.motion();
  EXPECT_FALSE(mouse.has_news());
}

TEST(MouseDriver, ResetClearsCountersAndButtons) {
  MouseDriver mouse;
  mouse.take(at(Kind::press, 0, 0, 0));
  mouse.take(at(Kind::wheel_down, 0, 0, 0));
  mouse.reset();
  EXPECT_EQ(mouse.button_press(0).presses, 0);
  EXPECT_EQ(mouse.button_press(0).buttons_down, 0);
  EXPECT_EQ(mouse.motion().vertical, 0);
}

}  // namespace
}  // namespace docwrap
