#pragma once

#include <deque>
#include <functional>

#include "voice/event_loop.h"

namespace tallomere {

// An event loop that runs its tasks only when asked: for tests (with the
// virtual sound device) and for programs without a window loop. Single-threaded.
class ManualEventLoop final : public IEventLoop {
 public:
  void Post(std::function<void()> task) override;
  // Runs the tasks waiting now and those they post, until none is left or
  // maxTasks have run; returns the number run.
  int RunPending(int maxTasks = 1 << 20);
  bool HasPending() const;

 private:
  std::deque<std::function<void()>> tasks_;
};

}  // namespace tallomere
