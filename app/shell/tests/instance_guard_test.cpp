#include "app/shell/instance_guard.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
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
};

}  // namespace tallomere

QTEST_MAIN(tallomere::InstanceGuardTest)
#include "instance_guard_test.moc"
