#include "app/shell/instance_guard.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>

namespace tallomere {

class InstanceGuardTest final : public QObject {
  Q_OBJECT

 private slots:
  // Two starts at the same moment: both find no instance, and the first has
  // not listened yet when the second looks again. The second waits for it and
  // hands over instead of running beside it.
  void ASecondStartWaitsForTheFirstToListen() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    InstanceGuard first(folder.path());
    QVERIFY(!first.HandOverToRunningInstance());
    InstanceGuard second(folder.path());
    auto handedOver =
        std::async(std::launch::async, [&] { return second.HandOverToRunningInstance(); });
    QVERIFY(handedOver.wait_for(std::chrono::milliseconds(200)) == std::future_status::timeout);
    QSignalSpy raised(&first, &InstanceGuard::raiseRequested);
    QVERIFY(first.Listen());
    QVERIFY(handedOver.get());
    QVERIFY(raised.wait(2000));
  }

  // TMPDIR naming a folder that is not there (or an empty TMPDIR): the socket
  // and its lock go to /tmp, not to the root folder, where only root can make
  // them and another user's start could not.
  void AMissingTemporaryFolderLeavesTheSocketInTmp() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QByteArray& tmpdir : {folder.path().toLocal8Bit() + "/missing", QByteArray("")}) {
      qputenv("TMPDIR", tmpdir);
      InstanceGuard start(folder.path());
      qunsetenv("TMPDIR");
      QCOMPARE(QFileInfo(QString::fromStdString(start.SocketPath())).path(),
               QStringLiteral("/tmp"));
    }
  }

  // A link planted at the socket's name, to the socket of this user's instance
  // on another program folder: the start runs instead of raising that window
  // and ending.
  void APlantedLinkIsNotFollowed() {
    QTemporaryDir folder;
    QTemporaryDir other;
    QVERIFY(folder.isValid() && other.isValid());
    InstanceGuard running(other.path());
    QVERIFY(!running.HandOverToRunningInstance());
    QVERIFY(running.Listen());
    InstanceGuard start(folder.path());
    std::filesystem::create_symlink(running.SocketPath(), start.SocketPath());
    QSignalSpy raised(&running, &InstanceGuard::raiseRequested);
    const bool handedOver = start.HandOverToRunningInstance();
    std::filesystem::remove(start.SocketPath());
    QVERIFY(!handedOver);
    QVERIFY(!raised.wait(200));
  }

  // Another user's socket at the socket's name, listening and never accepting
  // with its queue full: the start goes on instead of waiting in connect for
  // good. Only root can be the other user here.
  void AnotherUsersSocketDoesNotHoldTheStart() {
    if (::getuid() != 0) QSKIP("needs root to listen as another user");
    QTemporaryDir tmp;
    QTemporaryDir folder;
    QVERIFY(tmp.isValid() && folder.isValid());
    QVERIFY(::chmod(tmp.path().toLocal8Bit().constData(), 01777) == 0);
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    InstanceGuard start(folder.path());
    qunsetenv("TMPDIR");
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t other = ::fork();
    if (other == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, start.SocketPath().c_str(), sizeof address.sun_path - 1);
      const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          ::chmod(address.sun_path, 0777) != 0 || ::listen(listener, 0) != 0)
        ::_exit(1);
      for (;;) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
      }
      (void)!::write(ready[1], "r", 1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool planted = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    auto handedOver =
        std::async(std::launch::async, [&] { return start.HandOverToRunningInstance(); });
    const bool returned =
        planted && handedOver.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    ::kill(other, SIGKILL);  // a connect still waiting fails now
    ::waitpid(other, nullptr, 0);
    QVERIFY(planted);
    QVERIFY(returned);
    QVERIFY(!handedOver.get());
  }
};

}  // namespace tallomere

QTEST_MAIN(tallomere::InstanceGuardTest)
#include "instance_guard_test.moc"
