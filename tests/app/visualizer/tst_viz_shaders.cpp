// The compiled shaders of the visualizer, as the shader tool describes them: both declare the
// uniform block the view fills, in the order the view sets it.
#include "visualizer/shader_painter.h"

#include "test_environment.h"

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace lirafon;

class TestVizShaders : public QObject {
    Q_OBJECT

private slots:
    void uniformBlockInOrder_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::newRow("tunnel") << QStringLiteral("viz_tunnel.frag.qsb");
        QTest::newRow("orb") << QStringLiteral("viz_orb.frag.qsb");
    }

    void uniformBlockInOrder()
    {
        QFETCH(QString, asset);

        const QString tool = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/qsb");
        if (!QFile::exists(tool))
            QSKIP("the shader tool is not installed");
        QFile compiled(QStringLiteral(":/qt/qml/Lirafon/Visualizer/shaders/") + asset);
        QVERIFY(compiled.open(QIODevice::ReadOnly));
        QTemporaryDir folder;
        QFile copy(folder.filePath(asset));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(compiled.readAll());
        copy.close();

        QProcess dump;
        dump.start(tool, {QStringLiteral("-d"), copy.fileName()});
        QVERIFY(dump.waitForFinished(30000));
        QCOMPARE(dump.exitCode(), 0);
        const QString text = QString::fromUtf8(dump.readAllStandardOutput());

        // The reflection's members of the block, in their order: each named on a line of its own.
        QStringList members;
        const QRegularExpression member(QStringLiteral("\"name\": \"(\\w+)\""));
        const qsizetype block = text.indexOf(QStringLiteral("\"uniformBlocks\""));
        QVERIFY(block >= 0);
        for (const QRegularExpressionMatch& match : member.globalMatch(text.mid(block)))
            members.append(match.captured(1));
        QStringList expected{QStringLiteral("qt_Matrix"), QStringLiteral("qt_Opacity")};
        for (const char* uniform : ShaderPainter::kUniforms)
            expected.append(QString::fromLatin1(uniform));
        // The block's own name and instance name follow its members; compare the members only.
        QCOMPARE(members.mid(0, expected.size()), expected);
    }
};

LIRAFON_TEST_MAIN(TestVizShaders)
#include "tst_viz_shaders.moc"
