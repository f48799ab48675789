// Cutting a long message into the rows its thread draws: short texts stay whole; a long one is cut
// at a line break (dropped) or a space (kept) in the second half of a piece, else at the limit but
// never between the halves of a surrogate pair; nothing else is lost or added.
#include "features/support/message_pieces.h"

#include "test_environment.h"

#include <QtTest>

using namespace lirafon;

class TestMessagePieces : public QObject {
    Q_OBJECT

private slots:
    void cuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("longest");
        QTest::addColumn<QStringList>("pieces");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB5"); // two UTF-16 units
        QTest::newRow("short") << QStringLiteral("سلام\nخوبی؟") << 10 << QStringList{QStringLiteral("سلام\nخوبی؟")};
        QTest::newRow("exactly the limit") << QStringLiteral("abcdefghij") << 10 << QStringList{QStringLiteral("abcdefghij")};
        QTest::newRow("at a line break") << QStringLiteral("abcdefg\nhijklmn") << 10
                                         << QStringList{QStringLiteral("abcdefg"), QStringLiteral("hijklmn")};
        QTest::newRow("at a space") << QStringLiteral("abcdefg hijklmn") << 10
                                    << QStringList{QStringLiteral("abcdefg "), QStringLiteral("hijklmn")};
        QTest::newRow("a line break before a later space") << QStringLiteral("abcdef\nh jklmn") << 10
                                                           << QStringList{QStringLiteral("abcdef"), QStringLiteral("h jklmn")};
        QTest::newRow("a space too early") << QStringLiteral("ab cdefghijklmnop") << 10
                                           << QStringList{QStringLiteral("ab cdefghi"), QStringLiteral("jklmnop")};
        QTest::newRow("no separator") << QStringLiteral("ب").repeated(25) << 10
                                      << QStringList{QStringLiteral("ب").repeated(10), QStringLiteral("ب").repeated(10), QStringLiteral("ب").repeated(5)};
        QTest::newRow("a surrogate pair at the limit") << (QStringLiteral("abcdefghi") + emoji + QStringLiteral("xyz")) << 10
                                                       << QStringList{QStringLiteral("abcdefghi"), emoji + QStringLiteral("xyz")};
        QTest::newRow("a closing line break stays") << (QStringLiteral("abcdefghijk") + u'\n') << 10
                                                    << QStringList{QStringLiteral("abcdefghij"), QStringLiteral("k\n")};
    }
    void cuts()
    {
        QFETCH(QString, text);
        QFETCH(int, longest);
        QFETCH(QStringList, pieces);
        QCOMPARE(splitIntoPieces(text, longest), pieces);
    }

    // A megabyte of mixed text: every piece within the limit, none ending inside a pair, and the
    // pieces put back give the text but for the line breaks they were cut at.
    void aMegabyteComesBackWhole()
    {
        QString text;
        const QString line = QString::fromUtf8("پاسخ پشتیبانی به Lirafon Desktop شماره ۱۲ \xF0\x9F\x8E\xB5 ");
        while (text.size() < 1000000) {
            text += line.repeated(7);
            text += text.size() % 3 == 0 ? QStringLiteral("\n") : QString(QStringLiteral("x").repeated(3000));
        }
        const QStringList pieces = splitIntoPieces(text);
        for (const QString& piece : pieces) {
            QVERIFY(!piece.isEmpty());
            QVERIFY(piece.size() <= message_pieces::kLongestPiece);
            QVERIFY(!piece.back().isHighSurrogate());
        }
        // Only line breaks where a piece ends may go.
        QCOMPARE(pieces.join(QString()).remove(u'\n'), QString(text).remove(u'\n'));
        QVERIFY(pieces.join(QString()).count(u'\n') >= text.count(u'\n') - pieces.size());
    }

    // The rows of a thread: one per short message, several for a long one, its writer on the first
    // and its date on the last, the text only in the pieces.
    void rowsOfAThread()
    {
        TicketMessage shortOne;
        shortOne.id = 1;
        shortOne.message = QStringLiteral("کوتاه");
        TicketMessage longOne;
        longOne.id = 2;
        longOne.isAdmin = true;
        longOne.message = QStringLiteral("بلند ").repeated(2000);
        const QList<MessagePiece> rows = messagePieces({shortOne, longOne});
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].text, shortOne.message);
        QVERIFY(rows[0].first && rows[0].last);
        QCOMPARE(rows[0].message.message, QString());
        QVERIFY(rows[1].first && !rows[1].last);
        QVERIFY(!rows[2].first && !rows[2].last);
        QVERIFY(!rows[3].first && rows[3].last);
        QCOMPARE(rows[1].text + rows[2].text + rows[3].text, longOne.message);
        QCOMPARE(QSet<QString>({rows[0].key(), rows[1].key(), rows[2].key(), rows[3].key()}).size(), 4);
        QVERIFY(rows[2].message.isAdmin);
    }
};

LIRAFON_TEST_MAIN(TestMessagePieces)
#include "tst_message_pieces.moc"
