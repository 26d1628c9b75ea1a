#include "app/platform/qt_settings_store.h"

#include <sys/stat.h>

#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace tallomere {

class QtSettingsStoreTest final : public QObject {
  Q_OBJECT

 private:
  // The settings file's inode: QSettings writes the file anew under a
  // temporary name and renames it into place, so every write gives a new one.
  static ino_t FileIdentity(const QString& path) {
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() { QSettings("Kestrane", "Tallomere 6.7").clear(); }

  // A value already held leaves the file as it is; a new or changed one is
  // written and read back.
  void WritesOnlyWhatChanges_data() {
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("same number") << false << "7"
                                 << "7" << false;
    QTest::newRow("other number") << false << "7"
                                  << "8" << true;
    QTest::newRow("same text") << true << "/a/b.idx"
                               << "/a/b.idx" << false;
    QTest::newRow("other text") << true << "/a/b.idx"
                                << "/a/c.idx" << true;
    QTest::newRow("empty text") << true << "x"
                                << "" << true;
  }
  void WritesOnlyWhatChanges() {
    QFETCH(bool, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, rewritten);
    auto write = [&](const QString& value) {
      QtSettingsStore store;
      if (text)
        store.WriteText("Section", "Key", value.toStdString());
      else
        store.WriteInt("Section", "Key", value.toInt());
    };
    write(first);
    const QString path = QSettings("Kestrane", "Tallomere 6.7").fileName();
    const ino_t before = FileIdentity(path);
    QVERIFY(before != 0);
    write(second);
    QCOMPARE(FileIdentity(path) != before, rewritten);

    QtSettingsStore store;
    if (text)
      QCOMPARE(QString::fromStdString(store.ReadText("Section", "Key", "none")), second);
    else
      QCOMPARE(store.ReadInt("Section", "Key", -1), second.toInt());
  }
};

}  // namespace tallomere

QTEST_GUILESS_MAIN(tallomere::QtSettingsStoreTest)
#include "qt_settings_store_test.moc"
