#pragma once

#include <QObject>
#include <QString>
#include <string>

class QSocketNotifier;

namespace tallomere {

// One running instance per user and program folder. The first instance listens
// on a local socket that only its user may reach; a later start connects,
// checks that the listener runs as the same user, asks it to raise its main
// window, and ends without showing anything. Only the start that holds the
// lock file beside the socket listens: of two starts at the same moment, the
// other waits until the first listens, then hands over to it.
class InstanceGuard final : public QObject {
  Q_OBJECT

 public:
  explicit InstanceGuard(const QString& programFolder, QObject* parent = nullptr);
  ~InstanceGuard() override;

  // True when another instance of this user answered and was asked to come to
  // the front; false when this start is to run (it then holds the lock).
  bool HandOverToRunningInstance();
  // Starts listening; raiseRequested is emitted for every later start.
  bool Listen();
  // The socket's path in the temporary folder.
  const std::string& SocketPath() const { return path_; }

 signals:
  void raiseRequested();

 private:
  void Accept();
  bool SendRaiseRequest();
  // False while another start holds the lock.
  bool TakeLock();

  std::string path_;       // the socket in the temporary folder
  int lock_ = -1;          // "<socket>.lock", held for as long as this instance runs
  bool lockBusy_ = false;  // another start held it for longer than a start takes to listen
  int listener_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tallomere
