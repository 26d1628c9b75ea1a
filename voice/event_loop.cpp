/*
 * Hands out the loop last set, which it does not own, or else an idle ManualEventLoop.
 */
#include "voice/event_loop.h"

#include "voice/manual_event_loop.h"

namespace tallomere {

namespace {
IEventLoop* g_loop = nullptr;
}  // namespace

IEventLoop& EventLoop() {
  static ManualEventLoop idle;
  return g_loop ? *g_loop : idle;
}

void SetEventLoop(IEventLoop* loop) { g_loop = loop; }

}  // namespace tallomere
