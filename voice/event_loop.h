#pragma once

#include <functional>

namespace tallomere {

// The user-interface thread's event loop, as the core sees it: a task posted
// here runs later on that thread, after the events already waiting. The window
// layer implements it on the Qt event loop; tests and the command-line tool use
// ManualEventLoop and run it themselves.
class IEventLoop {
 public:
  virtual ~IEventLoop() = default;
  // Called on the user-interface thread.
  virtual void Post(std::function<void()> task) = 0;
};

// The process-wide loop; a ManualEventLoop that nobody runs until one is set.
IEventLoop& EventLoop();
void SetEventLoop(IEventLoop* loop);

}  // namespace tallomere
