#include "app/platform/program_folder.h"

#include <sys/stat.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tallomere {

class ProgramFolderTest final : public QObject {
  Q_OBJECT

 private slots:
  // A folder given by --home or TALLOMERE_HOME is the one used, byte for byte,
  // made when it is not there yet: one whose name is not UTF-8 (a Latin-1 é)
  // went to a folder of another name.
  void NamedFolderIsTakenAsGiven_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("fromEnvironment");
    QTest::newRow("blanks") << QByteArray(" my words ") << false;
    QTest::newRow("UTF-8") << QByteArray("日本 café") << false;
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9") << false;
    QTest::newRow("not UTF-8, environment") << QByteArray("caf\xe9 env") << true;
  }
  void NamedFolderIsTakenAsGiven() {
    QFETCH(QByteArray, name);
    QFETCH(bool, fromEnvironment);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/" + name.toStdString();
    if (fromEnvironment) setenv("TALLOMERE_HOME", folder.c_str(), 1);
    const std::string resolved = ResolveProgramFolder(fromEnvironment ? "" : folder + "/.");
    unsetenv("TALLOMERE_HOME");
    QCOMPARE(QByteArray::fromStdString(resolved), QByteArray::fromStdString(folder + "/"));
    struct stat st {};
    const bool made = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    std::filesystem::remove_all(folder);  // Qt cannot name what is not UTF-8
    QVERIFY(made);
  }
};

}  // namespace tallomere

QTEST_GUILESS_MAIN(tallomere::ProgramFolderTest)
#include "program_folder_test.moc"
