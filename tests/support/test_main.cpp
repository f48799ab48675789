// The main of every test program: one isolated environment and application, then the test class
// named by the first argument (or the only one the program has).
#include "test_environment.h"

#include <QFileInfo>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace lirafon::test {

namespace {

std::map<std::string, TestRun>& registered()
{
    static std::map<std::string, TestRun> tests;
    return tests;
}

} // namespace

bool registerTest(const char* file, TestRun run)
{
    registered()[QFileInfo(QString::fromUtf8(file)).completeBaseName().toStdString()] = run;
    return true;
}

} // namespace lirafon::test

int main(int argc, char** argv)
{
    using lirafon::test::registered;
    std::vector<char*> arguments(argv, argv + argc);
    lirafon::test::TestRun run = nullptr;
    if (argc > 1 && registered().count(argv[1])) {
        run = registered().at(argv[1]);
        arguments.erase(arguments.begin() + 1);
    } else if (registered().size() == 1) {
        run = registered().begin()->second;
    } else {
        std::fprintf(stderr, "Name the test to run:");
        for (const auto& [name, test] : registered())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    lirafon::test::isolateEnvironment();
    int count = int(arguments.size());
    QGuiApplication application(count, arguments.data());
    return run(count, arguments.data());
}
