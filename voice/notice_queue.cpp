#include "voice/notice_queue.h"

#include <algorithm>
#include <utility>

#include "voice/event_loop.h"

namespace tallomere {

void NoticeQueue::Post(INotifyWindow* window, WaveNotice notice) {
  notices_.push_back(Entry{window, std::move(notice)});
  if (!deliveryPosted_) {
    deliveryPosted_ = true;
    EventLoop().Post([this] { DeliverPending(); });
  }
}

std::vector<WaveBufferPtr> NoticeQueue::TakePending(INotifyWindow* window, const void* device) {
  std::vector<WaveBufferPtr> taken;
  for (auto it = notices_.begin(); it != notices_.end();) {
    if (it->window == window && it->notice.device == device) {
      taken.push_back(std::move(it->notice.buffer));
      it = notices_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

void NoticeQueue::ForgetWindow(INotifyWindow* window) {
  notices_.erase(std::remove_if(notices_.begin(), notices_.end(),
                                [window](const Entry& e) { return e.window == window; }),
                 notices_.end());
}

void NoticeQueue::Clear() {
  notices_.clear();
  deliveryPosted_ = false;
}

void NoticeQueue::DeliverPending() {
  deliveryPosted_ = false;
  // Only the notices waiting now: a handler that queues new buffers gets their
  // notices at the next delivery, after the events that came in meanwhile.
  std::size_t count = notices_.size();
  while (count > 0 && !notices_.empty()) {
    Entry entry = std::move(notices_.front());
    notices_.pop_front();
    --count;
    entry.window->OnWaveNotice(std::move(entry.notice));
    // A handler may have taken notices out of the queue; never deliver more
    // than what is left.
    count = std::min(count, notices_.size());
  }
  if (!notices_.empty() && !deliveryPosted_) {
    deliveryPosted_ = true;
    EventLoop().Post([this] { DeliverPending(); });
  }
}

NoticeQueue& WaveNotices() {
  static NoticeQueue queue;
  return queue;
}

void PostWaveNotice(INotifyWindow* window, WaveNotice notice) {
  WaveNotices().Post(window, std::move(notice));
}

}  // namespace tallomere
