#include "app/shell/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace tallomere {

namespace {

constexpr char kRaiseRequest[] = "raise\n";
// A start holds the lock from just after it found no instance until it
// listens, which takes a moment; one that holds it longer does not answer.
constexpr auto kListenWait = std::chrono::seconds(2);
constexpr auto kListenRetry = std::chrono::milliseconds(20);

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The other end runs as this user: nobody else can raise our window or make a
// start end by listening in our place.
bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// The socket at path is one this user made. A link planted at its name (to a
// socket of this user elsewhere) would take the raise request there and end
// this start; another user's socket that never accepts would hold the start in
// its connect for good.
bool IsOwnSocket(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == ::getuid();
}

// One connection of a later start: reads what it sent and, when it asked to
// raise the window, tells the guard.
class RaiseRequestReader final : public QObject {
 public:
  RaiseRequestReader(int fd, InstanceGuard* guard)
      : QObject(guard), fd_(fd), notifier_(fd, QSocketNotifier::Read, this), guard_(guard) {
    connect(&notifier_, &QSocketNotifier::activated, this, &RaiseRequestReader::Read);
  }
  ~RaiseRequestReader() override { ::close(fd_); }

 private:
  void Read() {
    char request[sizeof kRaiseRequest] = {};
    const ssize_t got = ::recv(fd_, request, sizeof request - 1, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    notifier_.setEnabled(false);
    if (got > 0 && std::strncmp(request, "raise", 5) == 0) emit guard_->raiseRequested();
    deleteLater();
  }

  int fd_;
  QSocketNotifier notifier_;
  InstanceGuard* guard_;
};

}  // namespace

InstanceGuard::InstanceGuard(const QString& programFolder, QObject* parent) : QObject(parent) {
  // The folder as the file system names it: a start through a link to it, or
  // through a linked folder above it, finds the instance running on it.
  const QString canonical = QFileInfo(programFolder).canonicalFilePath();
  const QString folder = canonical.isEmpty() ? programFolder : canonical;
  const QByteArray folderHash =
      QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  // The temporary folder is empty when TMPDIR names a folder that is not there:
  // the socket then goes to /tmp, as with no TMPDIR, not to the root folder.
  const QString temp = QDir::tempPath();
  path_ = (temp.isEmpty() ? QStringLiteral("/tmp") : temp).toStdString() + "/tallomere-" +
          std::to_string(::getuid()) + "-" + folderHash.toStdString();
}

InstanceGuard::~InstanceGuard() {
  if (listener_ >= 0) {
    ::close(listener_);
    ::unlink(path_.c_str());
  }
  // The lock file stays: a start waiting on it holds the same file then.
  if (lock_ >= 0) ::close(lock_);
}

bool InstanceGuard::HandOverToRunningInstance() {
  sockaddr_un address;
  if (!FillAddress(path_, address)) return false;  // no socket can be made: none to wait for
  if (SendRaiseRequest()) return true;
  const auto deadline = std::chrono::steady_clock::now() + kListenWait;
  while (!TakeLock()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      lockBusy_ = true;
      return false;
    }
    std::this_thread::sleep_for(kListenRetry);
    if (SendRaiseRequest()) return true;
  }
  return false;
}

bool InstanceGuard::TakeLock() {
  if (lock_ < 0) {
    const mode_t mask = ::umask(0077);
    lock_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    ::umask(mask);
    // Another user's file, also one open to anyone, is none to be had: whoever
    // holds it is no start of ours about to listen.
    struct stat status {};
    if (lock_ >= 0 && (::fstat(lock_, &status) != 0 || status.st_uid != ::getuid())) {
      ::close(lock_);
      lock_ = -1;
    }
    if (lock_ < 0) return true;  // none to be had: the socket decides
  }
  return ::flock(lock_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

bool InstanceGuard::SendRaiseRequest() {
  sockaddr_un address;
  if (!FillAddress(path_, address) || !IsOwnSocket(path_)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool handedOver =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      PeerIsThisUser(fd) &&
      ::send(fd, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_NOSIGNAL) ==
          static_cast<ssize_t>(sizeof kRaiseRequest - 1);
  ::close(fd);
  return handedOver;
}

bool InstanceGuard::Listen() {
  sockaddr_un address;
  if (!FillAddress(path_, address)) return false;
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener_ < 0) return false;
  // Created for this user alone.
  const mode_t mask = ::umask(0077);
  auto bindSocket = [&] {
    return ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  bool bound = bindSocket();
  if (!bound && errno == EADDRINUSE && !lockBusy_) {
    // A socket left by a crashed instance: nobody answered above, so take it over.
    ::unlink(path_.c_str());
    bound = bindSocket();
  }
  ::umask(mask);
  if (!bound || ::listen(listener_, 8) != 0) {
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &InstanceGuard::Accept);
  return true;
}

void InstanceGuard::Accept() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    if (!PeerIsThisUser(fd)) {
      ::close(fd);
      continue;
    }
    new RaiseRequestReader(fd, this);
  }
}

}  // namespace tallomere
