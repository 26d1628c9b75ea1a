#include "app/platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace tallomere {

namespace {

std::string WithSeparator(const QString& folder) {
  QString path = QDir(folder).absolutePath();
  if (!path.endsWith('/')) path += '/';
  return path.toStdString();
}

// Copies the supplied data (font, mini dictionary, voices, help) that is not
// there yet from the installed share folder.
void ReceiveSuppliedData(const QString& target) {
  const QString share =
      QDir(QCoreApplication::applicationDirPath() + "/../share/tallomere").absolutePath();
  if (!QFileInfo(share).isDir()) return;
  QDirIterator it(share, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString relative = QDir(share).relativeFilePath(source);
    const QString destination = target + "/" + relative;
    if (QFileInfo::exists(destination)) continue;
    QDir().mkpath(QFileInfo(destination).absolutePath());
    QFile::copy(source, destination);
  }
}

}  // namespace

std::string ResolveProgramFolder(const std::string& homeOption) {
  QString folder;
  if (!homeOption.empty()) {
    folder = QString::fromStdString(homeOption);
  } else if (const QByteArray env = qgetenv("TALLOMERE_HOME"); !env.isEmpty()) {
    folder = QString::fromLocal8Bit(env);
  } else if (const QString exeDir = QCoreApplication::applicationDirPath();
             QFileInfo(exeDir).isWritable()) {
    folder = exeDir;
  } else {
    folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    ReceiveSuppliedData(folder);
  }
  QDir().mkpath(folder);
  return WithSeparator(folder);
}

}  // namespace tallomere
