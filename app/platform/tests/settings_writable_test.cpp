#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "app/platform/qt_settings_store.h"
#include "base/messages.h"
#include "base/string_table.h"
#include "testing/scripted_user_interface.h"

namespace tallomere {

// The settings file lies below XDG_CONFIG_HOME, set before the first settings
// are opened (Qt keeps the folder it found for the rest of the run).
class SettingsWritableTest final : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home_;
  QString config_;

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    config_ = home_.filePath("config");
    qputenv("XDG_CONFIG_HOME", config_.toLocal8Bit());
  }

  // Settings that cannot be written are said to be lost, naming the file;
  // they were lost at every close without a word.
  void SaysWhenTheSettingsCannotBeKept_data() {
    QTest::addColumn<bool>("configIsAFile");
    QTest::newRow("a file where the folder belongs") << true;
    QTest::newRow("a folder that can be made") << false;
  }
  void SaysWhenTheSettingsCannotBeKept() {
    QFETCH(bool, configIsAFile);
    QDir(config_).removeRecursively();
    QFile::remove(config_);
    if (configIsAFile) std::ofstream(config_.toStdString()) << "not a folder";
    testing::ScriptedUserInterface ui;
    QtSettingsStore store;
    QCOMPARE(store.CheckWritable(), !configIsAFile);
    const std::string file = (config_ + "/Kestrane/Tallomere 6.7.conf").toStdString();
    QCOMPARE(ui.Texts(), configIsAFile
                             ? std::vector<std::string>{MessageWith(msg::kSettingsNotKept, file)}
                             : std::vector<std::string>{});
  }
};

}  // namespace tallomere

QTEST_GUILESS_MAIN(tallomere::SettingsWritableTest)
#include "settings_writable_test.moc"
