// A value let go of on the thread pool.
#include "test_environment.h"

#include "core/utils/release_aside.h"

#include <QSemaphore>
#include <QThread>

#include <memory>

using namespace lirafon;

class ReleaseAsideTest : public QObject {
    Q_OBJECT

private slots:
    // The caller holds nothing of the value afterwards, and the last reference goes on a pool
    // thread, not on the caller's.
    void freedOnAPoolThread()
    {
        QSemaphore freed;
        QThread* freedOn = nullptr;
        auto value = std::shared_ptr<int>(new int(0), [&](int* held) {
            freedOn = QThread::currentThread();
            delete held;
            freed.release();
        });
        releaseAside(std::move(value));
        QVERIFY(!value);
        QVERIFY(freed.tryAcquire(1, 5000));
        QVERIFY(freedOn != nullptr);
        QVERIFY(freedOn != QThread::currentThread());
    }
};

LIRAFON_TEST_MAIN(ReleaseAsideTest)
#include "tst_release_aside.moc"
