#include "app/platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "profile/supplied_data.h"

namespace tallomere {

namespace {

std::string WithSeparator(const QString& folder) {
  QString path = QDir(folder).absolutePath();
  if (!path.endsWith('/')) path += '/';
  return path.toStdString();
}

QString ShareFolder() {
  return QDir(QCoreApplication::applicationDirPath() + "/../share/tallomere").absolutePath();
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
    CopyMissingSuppliedData(WithSeparator(ShareFolder()), WithSeparator(folder));
  }
  QDir().mkpath(folder);
  return WithSeparator(folder);
}

std::string SuppliedDataSource() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  for (const std::string& name : SuppliedDataPaths())
    if (QFileInfo::exists(exeDir + "/" + QString::fromStdString(name)))
      return WithSeparator(exeDir);
  return WithSeparator(ShareFolder());
}

}  // namespace tallomere
