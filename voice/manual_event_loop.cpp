/*
 * Keeps posted tasks in a first-in, first-out queue and runs them on request.
 */
#include "voice/manual_event_loop.h"

#include <utility>

namespace tallomere {

void ManualEventLoop::Post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

int ManualEventLoop::RunPending(int maxTasks) {
  int run = 0;
  while (run < maxTasks) {
    if (tasks_.empty()) break;
    // Moved out and popped before it runs, since the task may post to this deque.
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
    ++run;
  }
  return run;
}

bool ManualEventLoop::HasPending() const { return !tasks_.empty(); }

}  // namespace tallomere
