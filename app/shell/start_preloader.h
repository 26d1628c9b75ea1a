#pragma once

#include <future>
#include <thread>

namespace tallomere {

// Work of the start that needs nothing else of it, done on a thread of its own
// while the start opens the dictionary and gathers the Desk: the font
// configuration (read from its XML files the first time any text is laid
// out) and the pictures the main window shows first. The destructor waits for
// the thread.
class StartPreloader {
 public:
  StartPreloader();
  ~StartPreloader();
  StartPreloader(const StartPreloader&) = delete;
  StartPreloader& operator=(const StartPreloader&) = delete;

  // Returns once the font configuration is read, so the window thread does not
  // read it a second time beside the preloading thread.
  void WaitForFonts();

 private:
  std::promise<void> fontsRead_;
  std::shared_future<void> fonts_;
  std::thread thread_;
};

}  // namespace tallomere
