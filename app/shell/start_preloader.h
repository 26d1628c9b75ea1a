#pragma once

#include <future>
#include <string>
#include <thread>

namespace tallomere {

// Work of the start that needs nothing else of it, done on threads of their
// own while the start opens the dictionary and gathers the Desk: the fonts (the
// font configuration, read from its XML files the first time any text is laid
// out; the program's pronunciation font; the list of the fonts and the
// fallbacks of the default one) on one, and the pictures the main window shows
// first on another, so the window finds both ready once the font configuration
// is read. The destructor waits for both threads.
class StartPreloader {
 public:
  // pronunciationFont: the font file registered as an application font; none
  // when it cannot be read. The path is taken byte for byte (a program folder
  // whose name is not UTF-8 has no QString name).
  explicit StartPreloader(const std::string& pronunciationFont);
  ~StartPreloader();
  StartPreloader(const StartPreloader&) = delete;
  StartPreloader& operator=(const StartPreloader&) = delete;

  // Returns once the fonts are in place, so the window thread does not read
  // them a second time beside the preloading thread: the pronunciation font's
  // application-font id, or -1 when it was not registered.
  int WaitForFonts();

 private:
  std::promise<int> fontsRead_;
  std::shared_future<int> fonts_;
  std::thread fontThread_;
  std::thread pictureThread_;
};

}  // namespace tallomere
