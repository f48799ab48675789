// A program that only changes preferences, for the test that kills it: each step N stores
// "cv_step" = N, adds "cv_key_N" and grows the list "cv_history" by N, then prints N once the store
// has come back, so that the test knows what the file must hold. Started again after a kill it goes
// on from the step the file holds, and ends after step LAST.
//
//   preference_writer FILE LAST
#include "core/storage/preference_store.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace lirafon;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3)
        return 2;
    PreferenceStore store(arguments[1]);
    const qint64 last = arguments[2].toLongLong();
    for (qint64 step = store.getInt(QStringLiteral("cv_step")).value_or(0) + 1; step <= last; ++step) {
        const QString number = QString::number(step);
        store.setString(QStringLiteral("cv_key_") + number, QString(int(step % 50) + 1, u'ش'));
        // A kill between the list's write and the step's may have left this step in the list already.
        QStringList history = store.getStringList(QStringLiteral("cv_history")).value_or(QStringList()).mid(0, step - 1);
        history.append(number);
        store.setStringList(QStringLiteral("cv_history"), history);
        store.setInt(QStringLiteral("cv_step"), step);
        std::printf("%lld\n", static_cast<long long>(step));
        std::fflush(stdout);
    }
    return 0;
}
