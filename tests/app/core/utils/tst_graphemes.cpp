// The first user-perceived character of a text: a whole grapheme cluster, whatever number of code
// points it takes.
#include "test_environment.h"

#include "core/utils/graphemes.h"

using namespace lirafon;

// Each row pairs a text with the cluster expected from its start; an empty text has to give an
// empty result.
class GraphemesTest : public QObject {
    Q_OBJECT

private slots:
    void firstGrapheme_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("latin letter") << "Sara" << "S";
        QTest::newRow("letter with a combining mark") << QStringLiteral("e\u0301lan") << QStringLiteral("e\u0301");
        // Both code points lie beyond U+FFFF and take two QChars each, so the result is four
        // QChars long. Cutting after the first QChar would leave half a surrogate pair.
        QTest::newRow("emoji with skin tone") << QString::fromUcs4(U"\U0001F44B\U0001F3FDhi") << QString::fromUcs4(U"\U0001F44B\U0001F3FD");
        // Zero-width joiners tie three emoji into one cluster: five code points, eight QChars.
        QTest::newRow("joined family emoji")
            << QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467 x") << QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("persian letter") << QStringLiteral("مریم") << QStringLiteral("م");
        QTest::newRow("persian letter with its mark") << QStringLiteral("مُریم") << QStringLiteral("مُ");
    }
    void firstGrapheme()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QCOMPARE(lirafon::firstGrapheme(text), first);
    }
};

LIRAFON_TEST_MAIN(GraphemesTest)
#include "tst_graphemes.moc"
