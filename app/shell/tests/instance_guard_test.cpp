#include "app/shell/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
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
#include <functional>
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
  // good.
  void AnotherUsersSocketDoesNotHoldTheStart() {
    if (::getuid() != 0) QSKIP("needs root to plant files as another user");
    OtherUsersTemporaryFolder tmp;
    InstanceGuard start(tmp.folder.path());
    const std::string path = start.SocketPath();
    const pid_t other = tmp.Plant([&path] {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          ::chmod(address.sun_path, 0777) != 0 || ::listen(listener, 0) != 0)
        return false;
      for (;;) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
          return true;
      }
    });
    auto handedOver =
        std::async(std::launch::async, [&] { return start.HandOverToRunningInstance(); });
    const bool returned =
        other > 0 && handedOver.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    OtherUsersTemporaryFolder::End(other);  // a connect still waiting fails now
    QVERIFY(other > 0);
    QVERIFY(returned);
    QVERIFY(!handedOver.get());
  }

  // Another user's lock file at the lock's name, open for anyone and held: the
  // start takes it for none, as one it cannot open, and takes over the socket
  // its own crashed instance left. It waited as for a start about to listen,
  // then left that socket alone and ran without listening.
  void AnotherUsersLockDoesNotKeepTheStartFromListening() {
    if (::getuid() != 0) QSKIP("needs root to plant files as another user");
    OtherUsersTemporaryFolder tmp;
    InstanceGuard start(tmp.folder.path());
    {
      // The socket of a crashed instance: bound, never removed.
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, start.SocketPath().c_str(), sizeof address.sun_path - 1);
      const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QVERIFY(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
      ::close(left);
    }
    const std::string lock = start.SocketPath() + ".lock";
    const pid_t other = tmp.Plant([&lock] {
      const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0666);
      return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::flock(fd, LOCK_EX) == 0;
    });
    const bool handedOver = start.HandOverToRunningInstance();
    const bool listening = start.Listen();
    OtherUsersTemporaryFolder::End(other);
    QVERIFY(other > 0);
    QVERIFY(!handedOver);
    QVERIFY(listening);
  }

 private:
  // A temporary folder open to every user, as /tmp is, as the one the guard
  // made in it uses; Plant leaves what another user (nobody) makes there.
  struct OtherUsersTemporaryFolder {
    OtherUsersTemporaryFolder() {
      ::chmod(tmp.path().toLocal8Bit().constData(), 01777);
      qputenv("TMPDIR", tmp.path().toLocal8Bit());
    }
    ~OtherUsersTemporaryFolder() { qunsetenv("TMPDIR"); }

    // The other user's process, which stays until End, once plant is done;
    // -1 when it could not be done.
    static pid_t Plant(const std::function<bool()>& plant) {
      int ready[2];
      if (::pipe(ready) != 0) return -1;
      const pid_t other = ::fork();
      if (other == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || !plant()) ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
      }
      ::close(ready[1]);
      char byte = 0;
      const bool planted = ::read(ready[0], &byte, 1) == 1;
      ::close(ready[0]);
      if (!planted && other > 0) End(other);
      return planted ? other : -1;
    }
    static void End(pid_t other) {
      if (other <= 0) return;
      ::kill(other, SIGKILL);
      ::waitpid(other, nullptr, 0);
    }

    QTemporaryDir tmp;
    QTemporaryDir folder;
  };
};

}  // namespace tallomere

QTEST_MAIN(tallomere::InstanceGuardTest)
#include "instance_guard_test.moc"
