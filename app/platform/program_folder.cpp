#include "app/platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/language.h"
#include "profile/supplied_data.h"

namespace tallomere {

namespace {

std::string WithSeparator(const QString& folder) {
  QString path = QDir(folder).absolutePath();
  if (!path.endsWith('/')) path += '/';
  return path.toStdString();
}

// A folder named on the command line or in the environment is taken byte for
// byte: a QString would turn a name that is not UTF-8 into another one.
std::string MadeFolderWithSeparator(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(folder), ec);
  if (ec) absolute = folder;
  absolute = absolute.lexically_normal();
  fs::create_directories(absolute, ec);
  std::string path = absolute.string();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

QString ShareFolder() {
  return QDir(QCoreApplication::applicationDirPath() + "/../share/tallomere").absolutePath();
}

// The executable's folder holds the data when the user may write there, unless
// it is the bin folder of an installed program (an install into ~/.local): that
// folder holds programs, and becomes the program folder only when it already
// is one, holding supplied files or a language folder.
bool ServesAsProgramFolder(const QString& exeDir) {
  if (!QFileInfo(exeDir).isWritable()) return false;
  if (!QFileInfo::exists(ShareFolder())) return true;
  for (const std::string& name : SuppliedDataPaths())
    if (QFileInfo::exists(exeDir + "/" + QString::fromStdString(name))) return true;
  for (int i = 0; i < kLanguageCount; ++i)
    if (QFileInfo::exists(exeDir + "/" + QString::fromLatin1(LanguageName(i)))) return true;
  return false;
}

}  // namespace

std::string ResolveProgramFolder(const std::string& homeOption) {
  if (!homeOption.empty()) return MadeFolderWithSeparator(homeOption);
  if (const char* env = std::getenv("TALLOMERE_HOME"); env && *env)
    return MadeFolderWithSeparator(env);
  QString folder;
  if (const QString exeDir = QCoreApplication::applicationDirPath();
      ServesAsProgramFolder(exeDir)) {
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
