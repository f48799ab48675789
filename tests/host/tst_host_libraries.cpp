// The libraries the program starts with, read from the dynamic sections of its files: the dynamic
// linker looks each symbol up along the program's list of libraries, so Qt's and the C and C++
// runtimes come first, as in a plain Qt Quick program; and SQLite is opened with the first
// database rather than linked, so its own bindings are not made before the first frame.
#include "test_environment.h"

#include <QFile>
#include <QTest>

#include <elf.h>

#include <cstring>

namespace {

// The DT_NEEDED entries of a 64-bit ELF file, in their order; empty when it cannot be read.
QStringList neededLibraries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray elf = file.readAll();
    const auto at = [&](qsizetype offset, auto& value) {
        if (offset < 0 || offset + qsizetype(sizeof value) > elf.size())
            return false;
        std::memcpy(&value, elf.constData() + offset, sizeof value);
        return true;
    };
    Elf64_Ehdr header;
    if (!at(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic;
        Elf64_Shdr strings;
        if (!at(qsizetype(header.e_shoff + i * header.e_shentsize), dynamic) || dynamic.sh_type != SHT_DYNAMIC
            || !at(qsizetype(header.e_shoff + dynamic.sh_link * header.e_shentsize), strings))
            continue;
        QStringList needed;
        for (Elf64_Xword offset = 0; offset + sizeof(Elf64_Dyn) <= dynamic.sh_size; offset += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            if (!at(qsizetype(dynamic.sh_offset + offset), entry) || entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag == DT_NEEDED && entry.d_un.d_val < strings.sh_size)
                needed.append(QString::fromLatin1(elf.constData() + strings.sh_offset + entry.d_un.d_val));
        }
        return needed;
    }
    return {};
}

} // namespace

class HostLibrariesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theProgramSearchesQtAndTheRuntimesFirst()
    {
        const QStringList needed = neededLibraries(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"));
        const QStringList first = {QStringLiteral("libQt6Quick.so.6"), QStringLiteral("libQt6Qml.so.6"),
                                   QStringLiteral("libQt6Gui.so.6"),   QStringLiteral("libQt6Core.so.6"),
                                   QStringLiteral("libstdc++.so.6"),   QStringLiteral("libgcc_s.so.1"),
                                   QStringLiteral("libc.so.6")};
        QCOMPARE(needed.mid(0, first.size()), first);
        QVERIFY(needed.contains(QStringLiteral("liblirafon_engine.so")));
    }

    void noFileOfOursLinksSqlite_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app");
        QTest::newRow("engine") << QStringLiteral(LIRAFON_BIN_DIR "/liblirafon_engine.so");
        QTest::newRow("runtime") << QStringLiteral(LIRAFON_BIN_DIR "/liblirafon_runtime.so");
        QTest::newRow("application library") << QStringLiteral(LIRAFON_BIN_DIR "/data/app.so");
    }

    void noFileOfOursLinksSqlite()
    {
        QFETCH(QString, path);
        const QStringList needed = neededLibraries(path);
        QVERIFY2(!needed.isEmpty(), qPrintable(path));
        QVERIFY2(!needed.join(u' ').contains(QStringLiteral("libsqlite3")), qPrintable(needed.join(u' ')));
    }
};

LIRAFON_TEST_MAIN(HostLibrariesTest)
#include "tst_host_libraries.moc"
