#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tallomere {

// One running instance per user and program folder. The first instance listens
// on a local socket; a later start connects, asks it to raise its main window,
// and ends without showing anything.
class InstanceGuard final : public QObject {
  Q_OBJECT

 public:
  explicit InstanceGuard(const QString& programFolder, QObject* parent = nullptr);

  // True when another instance answered and was asked to come to the front.
  bool HandOverToRunningInstance();
  // Starts listening; raiseRequested is emitted for every later start.
  bool Listen();

 signals:
  void raiseRequested();

 private:
  QString name_;
  QLocalServer* server_ = nullptr;
};

}  // namespace tallomere
