#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "voice/wave_notice.h"

namespace tallomere {

// The notify windows' queue of buffer notices. Sound devices post here (on the
// user-interface thread); the queue asks the event loop to deliver what it
// holds. A device that is being stopped takes its own waiting notices back out
// of the queue, so that no buffer leaks and no stale notice starts new work.
class NoticeQueue {
 public:
  NoticeQueue() = default;
  NoticeQueue(const NoticeQueue&) = delete;
  NoticeQueue& operator=(const NoticeQueue&) = delete;

  void Post(INotifyWindow* window, WaveNotice notice);
  // Removes and returns the buffers of every notice of this device to this
  // window that is still waiting, in queue order.
  std::vector<WaveBufferPtr> TakePending(INotifyWindow* window, const void* device);
  // Drops every waiting notice of a window that goes away.
  void ForgetWindow(INotifyWindow* window);
  // Delivers the notices waiting now, one after another; notices posted by the
  // handlers wait for the next delivery.
  void DeliverPending();
  std::size_t PendingCount() const { return notices_.size(); }
  // Drops everything and forgets a delivery already asked for (when the event
  // loop is replaced, as between tests).
  void Clear();

 private:
  struct Entry {
    INotifyWindow* window;
    WaveNotice notice;
  };
  std::deque<Entry> notices_;
  bool deliveryPosted_ = false;
};

// The process-wide queue of the sound devices.
NoticeQueue& WaveNotices();
// Posts to that queue (the sound devices of the plug-in are handed this).
void PostWaveNotice(INotifyWindow* window, WaveNotice notice);

}  // namespace tallomere
