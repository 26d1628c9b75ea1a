#pragma once

#include "voice/event_loop.h"

namespace tallomere {

// The core's event loop on Qt's: a posted task runs from the application's
// event queue, after the events already waiting.
class QtEventLoop final : public IEventLoop {
 public:
  void Post(std::function<void()> task) override;
};

}  // namespace tallomere
