#pragma once

#include <QObject>

class QSocketNotifier;

namespace tallomere {

// SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C in a terminal)
// become a notice on the event loop, so that the main window closes through its
// normal path and the user profile is saved. The handler only writes one byte
// to a socket, which is all a signal handler may safely do.
class TerminationSignals final : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void terminationRequested();

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tallomere
