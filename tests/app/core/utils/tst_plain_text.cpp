// Service HTML turned into one line of plain text.
#include "test_environment.h"

#include "core/utils/plain_text.h"

using namespace lirafon;

// Feeds short pieces of HTML to the plain text function and compares the single line it returns.
// Each row of plainText_data() pairs an input with its expected text, and QTest runs plainText()
// once per row. Together the rows pin an order: tags go first and entities are decoded afterwards,
// so markup written as entities survives as text. References that name no valid character come out
// as U+FFFD.
class PlainTextTest : public QObject {
    Q_OBJECT

private slots:
    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("paragraphs and entities") << "<p>one&nbsp;<b>two</b></p><p>three</p>" << "one two three";
        QTest::newRow("line break with slash, upper case") << "a<BR/>b" << "a b";
        QTest::newRow("line break with space") << "a<br />b<br>c" << "a b c";
        QTest::newRow("division end") << "<div>a</div><div>b</div>" << "a b";
        QTest::newRow("numeric references") << "&#x41;&#66;" << "AB";
        QTest::newRow("named entities") << "&quot;x&quot; &amp; &#039;y&#039; &lt;z&gt;" << "\"x\" & 'y' <z>";
        QTest::newRow("decoded tags stay text") << "&lt;script&gt;alert(1)&lt;/script&gt;" << "<script>alert(1)</script>";
        // The escaped ampersand has to be decoded before the numeric references: it becomes a bare
        // ampersand, which leaves a reference to 65, and that becomes A.
        QTest::newRow("escaped reference decoded once more") << "&amp;#65;" << "A";
        QTest::newRow("white space collapsed and trimmed") << "  \n\t a \r\n  b \u00A0 " << "a b";
        QTest::newRow("persian with non-joiner")
            << QStringLiteral("<p>آهنگ‌های <strong>جدید</strong></p>") << QStringLiteral("آهنگ‌های جدید");
        QTest::newRow("persian reference") << "&#1587;&#x644;&#x627;&#x645;" << QStringLiteral("سلام");
        // 0x1F3B5 lies above 0xFFFF, so the QString holds it as two UTF-16 units, 0xD83C and
        // 0xDFB5.
        QTest::newRow("supplementary character") << "&#x1F3B5;" << QString::fromUcs4(U"\U0001F3B5");
        QTest::newRow("surrogate reference") << "a&#xD800;b" << QStringLiteral("a\uFFFDb");
        // 0x10FFFF is the last code point, so this value is the first one out of range.
        QTest::newRow("reference past unicode") << "&#x110000;" << QStringLiteral("\uFFFD");
        QTest::newRow("reference too long") << "&#99999999999999999999999;" << QStringLiteral("\uFFFD");
        QTest::newRow("zero reference") << "&#0;" << QStringLiteral("\uFFFD");
        QTest::newRow("unclosed tag") << "a <b" << "a <b";
    }
    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        // The qualified name is needed because the slot of the same name hides the function inside
        // the class.
        QCOMPARE(lirafon::plainText(html), expected);
    }
};

LIRAFON_TEST_MAIN(PlainTextTest)
#include "tst_plain_text.moc"
