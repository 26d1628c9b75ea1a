#include "app/shell/norl_app.h"

int main(int argc, char** argv) {
  tallomere::CNorlApp app(argc, argv);
  int exitCode = 0;
  if (!app.Start(exitCode)) return exitCode;
  const int status = app.exec();
  app.Exit();
  return status;
}
