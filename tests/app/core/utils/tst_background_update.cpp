// Work kept off the UI thread and applied back on it, one run at a time, the last request always
// applied.
#include "test_environment.h"

#include "core/utils/background_update.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

using namespace lirafon;

class BackgroundUpdateTest : public QObject {
    Q_OBJECT

private slots:
    // Requests made while a run works fold into one more run, from the input as it is then; each
    // result is applied on the owner's thread.
    void requestsDuringARunFoldIntoOneMore()
    {
        int input = 1;
        QSemaphore release;
        QList<int> worked;
        QList<int> applied;
        QList<QThread*> workedOn;
        BackgroundUpdate update([&]() -> BackgroundUpdate::Work {
            return [&, value = input]() -> BackgroundUpdate::Apply {
                release.acquire();
                workedOn.append(QThread::currentThread());
                return [&, value] {
                    QCOMPARE(QThread::currentThread(), thread());
                    applied.append(value);
                };
            };
        });
        QSignalSpy settled(&update, &BackgroundUpdate::settled);

        update.request();
        for (input = 2; input <= 4; ++input)
            update.request();
        input = 5;
        QVERIFY(update.busy());
        release.release(2);

        QTRY_COMPARE(settled.count(), 1);
        QCOMPARE(applied, (QList<int>{1, 5}));
        QVERIFY(!update.busy());
        QCOMPARE(workedOn.size(), 2);
        QVERIFY(workedOn.first() != thread());

        update.request();
        release.release();
        QTRY_COMPARE(settled.count(), 2);
        QCOMPARE(applied, (QList<int>{1, 5, 5}));
    }

    // An update let go of while it works waits for the work and applies nothing.
    void destroyedWhileWorkingAppliesNothing()
    {
        QSemaphore started;
        QSemaphore release;
        bool applied = false;
        {
            BackgroundUpdate update([&]() -> BackgroundUpdate::Work {
                return [&]() -> BackgroundUpdate::Apply {
                    started.release();
                    release.acquire();
                    return [&] { applied = true; };
                };
            });
            update.request();
            QVERIFY(started.tryAcquire(1, 5000));
            release.release();
        }
        QCoreApplication::processEvents();
        QVERIFY(!applied);
    }
};

LIRAFON_TEST_MAIN(BackgroundUpdateTest)
#include "tst_background_update.moc"
