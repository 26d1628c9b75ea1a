#include "app/shell/norl_app.h"

int main(int argc, char** argv) {
  tallomere::CNorlApp app(argc, argv);
  int exitCode = 0;
  const bool started = app.Start(exitCode);
  const int status = started ? app.exec() : exitCode;
  // Whatever the start opened before it stopped is closed in the exit order.
  app.Exit();
  return status;
}
