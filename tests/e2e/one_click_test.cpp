// SPDX-License-Identifier: MIT
// One click acts once. A click at the start-up prompt, which reads only keys, leaves
// a release counted in the driver; a later click on the menu must still wait for its
// own release, open its page, and leave the page standing until a key.
#include <gtest/gtest.h>

#include "e2e/demo_screens.h"
#include "e2e/demo_steps.h"
#include "e2e/pty_terminal.h"

namespace pavok::e2e {
namespace {

constexpr std::string_view kPage5 = demo_texts::PageTitle(5);

TEST(OneClick, AClickAtThePromptDoesNotMakeTheNextClickActTwice) {
  PtyTerminal t;
  ASSERT_NO_FATAL_FAILURE(LaunchToStartUp(t));
  // Press and release in reads of their own, as a hand makes them.
  ASSERT_TRUE(t.Send(PtyTerminal::SgrPress(10, 10)));
  ASSERT_TRUE(t.Send(PtyTerminal::SgrRelease(10, 10)));
  ASSERT_TRUE(t.Send("x"));
  ASSERT_TRUE(t.WaitFor([&] { return MenuReady(t); }, kWait)) << "no menu:\n" << t.Dump();

  // While the button is held the program waits for its release, and the pointer
  // follows a drag on the menu; a page opened too early hides the pointer.
  ASSERT_TRUE(t.Send(PtyTerminal::SgrPress(40, 12)));
  ASSERT_TRUE(t.Send("\x1b[<32;41;12M"));  // the drag of the left button
  ASSERT_TRUE(t.WaitFor([&] { return (MenuReady(t) && Inverted(t.Cell(12, 41))) || PageShows(t, kPage5); }, kWait))
      << t.Dump();
  ASSERT_FALSE(PageShows(t, kPage5)) << "page 5 opened while the button was still down:\n" << t.Dump();

  const PtyTerminal::InputMark before_release = t.MarkInput();
  ASSERT_TRUE(t.Send(PtyTerminal::SgrRelease(41, 12)));
  ASSERT_TRUE(t.WaitFor([&] { return PageReady(t, kPage5) && t.InputTakenSince(before_release); }, kWait))
      << "page 5 did not open:\n"
      << t.Dump();
  // Nothing else came: the page stays.
  t.PumpFor(Duration(300));
  ASSERT_TRUE(PageShows(t, kPage5)) << "page 5 ended without a key or a click:\n" << t.Dump();

  ASSERT_TRUE(t.Send("x"));
  EXPECT_TRUE(t.WaitFor([&] { return MenuReady(t); }, kWait)) << "the key did not end page 5:\n" << t.Dump();
}

}  // namespace
}  // namespace pavok::e2e
