#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/platform/home_folder.h"
#include "app/platform/xdg_folders.h"
#include "app/shell/norl_app.h"

int main(int argc, char** argv) {
  // A write beyond the file-size limit (ulimit -f) fails as one on a full disk
  // does, and is handled the same way (a save that fails keeps the window
  // open), instead of ending the program on the spot.
  std::signal(SIGXFSZ, SIG_IGN);
  tallomere::TakeHomeFromAccountWhenUnset();
  tallomere::IgnoreRelativeXdgFolders();
  int status = 0;
  std::vector<std::string> restart;
  {
    tallomere::CNorlApp app(argc, argv);
    int exitCode = 0;
    const bool started = app.Start(exitCode);
    status = started ? app.exec() : exitCode;
    // Whatever the start opened before it stopped is closed in the exit order.
    app.Exit();
    restart = app.RestartArguments();
  }
  if (restart.empty()) {
    // Everything is saved and closed. Once a sound has played, Qt Multimedia's
    // PulseAudio engine is torn down by a static destructor at exit, which now
    // and then aborts inside libpulse while the engine's mainloop threads
    // still poll; so the program ends without the static destructors.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  // Another language was chosen: everything is closed and the running-instance
  // marker is gone, so the program starts again in place.
  std::vector<char*> args;
  for (std::string& arg : restart) args.push_back(arg.data());
  args.push_back(nullptr);
  execv("/proc/self/exe", args.data());
  std::perror("tallomere: cannot start again");
  return 1;
}
