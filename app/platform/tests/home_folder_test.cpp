#include "app/platform/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>

namespace tallomere {

class HomeFolderTest final : public QObject {
  Q_OBJECT

 private slots:
  // Without HOME the settings file goes below the account's home folder, as
  // with it; a HOME that is set is kept.
  void SettingsGoBelowTheAccountsHome_data() {
    QTest::addColumn<QByteArray>("home");  // "-" for unset
    QTest::addColumn<QString>("expected");
    const QString account = QString::fromLocal8Bit(getpwuid(getuid())->pw_dir);
    QTest::newRow("unset") << QByteArray("-") << account;
    QTest::newRow("empty") << QByteArray("") << account;
    QTest::newRow("set") << QByteArray("/tmp/someone") << QStringLiteral("/tmp/someone");
  }
  void SettingsGoBelowTheAccountsHome() {
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);
    unsetenv("XDG_CONFIG_HOME");
    if (home == "-")
      unsetenv("HOME");
    else
      setenv("HOME", home.constData(), 1);
    TakeHomeFromAccountWhenUnset();
    QCOMPARE(QDir::homePath(), expected);
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             expected + "/.config");
  }
};

}  // namespace tallomere

QTEST_GUILESS_MAIN(tallomere::HomeFolderTest)
#include "home_folder_test.moc"
