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

// Runs one test class: the suite's main picks it by the name of its file ("tst_router"), or runs
// it when it is the program's only one. Its folder is where QFINDTESTDATA looks last: __FILE__ may
// be relative (ccache passes paths relative to the source tree), to the compiler's folder.
using TestRun = int (*)(int argc, char** argv);
bool registerTest(const char* file, TestRun run);

} // namespace lirafon::test

#define LIRAFON_TEST_MAIN(TestObject)                                                       \
    [[maybe_unused]] static const bool lirafonTestRegistered =                             \
        lirafon::test::registerTest(__FILE__, [](int argc, char** argv) {                    \
            TestObject test;                                                                \
            QTest::setMainSourcePath(__FILE__, LIRAFON_COMPILE_DIR);                        \
            return QTest::qExec(&test, argc, argv);                                         \
        });
