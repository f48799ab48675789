// Every test process gets its own home, data, configuration, cache, documents, downloads and music
// folders, so tests can run side by side (ctest -j) and never touch the user's own files. The
// secure store's service name derives from the data folder, and the single-instance socket lies
// in the process's own runtime folder, so they are private too.
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QtTest>

namespace lirafon::test {

// Points the platform's folder variables (HOME, XDG_*) into a fresh temporary folder that lives
// until the process ends, and names the application as the program does. Call before the Qt
// application object exists.
void isolateEnvironment();
// The temporary folder of isolateEnvironment().
QString isolatedRoot();

} // namespace lirafon::test

#define LIRAFON_TEST_MAIN(TestObject)                 \
    int main(int argc, char** argv)                   \
    {                                                 \
        lirafon::test::isolateEnvironment();          \
        QGuiApplication application(argc, argv);      \
        TestObject test;                              \
        QTEST_SET_MAIN_SOURCE_PATH                    \
        return QTest::qExec(&test, argc, argv);       \
    }
