/*
 * Turns process signals into a Qt signal by way of a socket pair. The handler writes a byte into
 * one end; a notifier on the other reads it and emits the request. The descriptors are global
 * because a handler gets no object, so only one instance may exist at a time.
 */
#include "app/shell/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace tallomere {

namespace {

int g_sockets[2] = {-1, -1};  // [0] written by the handler, [1] read on the event loop
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  // Without the pair no handlers are installed, and the signals keep their previous action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sockets) != 0) return;
  notifier_ = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(g_sockets[1], &byte, 1);
    emit terminationRequested();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : kSignals) ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  // The handlers go first, so that none writes to a closed descriptor.
  for (const int s : kSignals) std::signal(s, SIG_DFL);
  for (int& fd : g_sockets) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace tallomere
