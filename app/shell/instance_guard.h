#pragma once

#include <QObject>
#include <QString>
#include <string>

class QSocketNotifier;

namespace tallomere {

// One running instance per user and program folder. The first instance listens
// on a local socket that only its user may reach; a later start connects,
// checks that the listener runs as the same user, asks it to raise its main
// window, and ends without showing anything.
class InstanceGuard final : public QObject {
  Q_OBJECT

 public:
  explicit InstanceGuard(const QString& programFolder, QObject* parent = nullptr);
  ~InstanceGuard() override;

  // True when another instance of this user answered and was asked to come to
  // the front.
  bool HandOverToRunningInstance();
  // Starts listening; raiseRequested is emitted for every later start.
  bool Listen();

 signals:
  void raiseRequested();

 private:
  void Accept();

  std::string path_;  // the socket in the temporary folder
  int listener_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tallomere
