/*
 * Checks that messages raised on a thread while it has a HeldMessages object are kept for that
 * thread, and reach the shared interface only once ShowHeldMessages is called with them. The
 * scripted interface records what is really shown, so each test compares its list of texts with
 * the messages taken from the holders.
 */
#include "base/held_messages.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "testing/scripted_user_interface.h"

namespace tallomere {
namespace {

using testing::ScriptedUserInterface;

TEST(HeldMessagesTest, AThreadsMessagesWaitForTheWindowThreadInTheirOrder) {
  ScriptedUserInterface ui;
  std::vector<HeldMessage> held;
  // The two promises force the overlap: the worker is already holding when the main thread shows
  // its message, and goes on holding until that is done.
  std::promise<void> holding, windowShown;
  std::thread worker([&] {
    HeldMessages messages;
    holding.set_value();
    ShowMessage("first", MessageIcon::kExclamation);
    ShowMessage("second");
    // The question is answered at once with kNo and is not held, so it is absent from the texts
    // shown later.
    EXPECT_EQ(Ui().Ask("question", Buttons::kYesNo, MessageIcon::kQuestion), Answer::kNo);
    windowShown.get_future().wait();
    held = messages.Take();
  });
  // While the worker holds its messages, the window thread still shows its own.
  holding.get_future().wait();
  ShowMessage("window");
  windowShown.set_value();
  // The worker writes held, so it may be read only after the join.
  worker.join();
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"window"});

  ShowHeldMessages(held);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{"window", "first", "second"}));
  EXPECT_EQ(ui.Shown_()[1].icon, MessageIcon::kExclamation);
  EXPECT_EQ(ui.Shown_()[2].icon, MessageIcon::kInformation);
}

TEST(HeldMessagesTest, TheThreadGetsBackTheInterfaceItHadBefore) {
  ScriptedUserInterface ui;
  std::thread worker([] {
    HeldMessages outer;
    {
      HeldMessages inner;
      ShowMessage("inner");
      EXPECT_EQ(inner.Take().size(), 1u);
    }
    ShowMessage("outer");
    // Only "outer" is here: the inner holder kept its own message, and its end put the outer one
    // back in charge.
    EXPECT_EQ(outer.Take(), (std::vector<HeldMessage>{{"outer", MessageIcon::kInformation}}));
  });
  worker.join();
  std::thread after([] { ShowMessage("after"); });
  after.join();
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace tallomere
