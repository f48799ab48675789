// Lists of small records written as text, and a check that a list model goes from one list to the
// next through the row changes expected, under QAbstractItemModelTester, with every persistent
// index following its record.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace lirafon::test {

// A record of the lists under test.
struct Row {
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)

public:
    int id = 0;
    QString title;
    bool operator==(const Row&) const = default;
};

// "a b2 c": one row per word; a word's first letter gives the row's id and the whole word its
// title, so "b" and "b2" are one record before and after a change.
inline QList<Row> rowsOf(const QString& text)
{
    QList<Row> rows;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        rows.append({word.at(0).unicode(), word});
    return rows;
}

inline QString titlesOf(const QAbstractItemModel& model)
{
    const int titleRole = model.roleNames().key("title");
    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row)
        titles.append(model.data(model.index(row, 0), titleRole).toString());
    return titles.join(u' ');
}

// The cases: the list before, the list after, and how many rows are inserted, removed, moved and
// changed, and whether the model resets, on the way.
inline void addRowChangeCases()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("changed");
    QTest::addColumn<bool>("reset");
    QTest::newRow("the first page") << "" << "a b c" << 3 << 0 << 0 << 0 << false;
    QTest::newRow("a page appended") << "a b c" << "a b c d e f" << 3 << 0 << 0 << 0 << false;
    QTest::newRow("rows inserted in the middle") << "a b c d" << "a b x y c d" << 2 << 0 << 0 << 0 << false;
    QTest::newRow("a row put first") << "b c" << "a b c" << 1 << 0 << 0 << 0 << false;
    QTest::newRow("the first row removed") << "a b c" << "b c" << 0 << 1 << 0 << 0 << false;
    QTest::newRow("scattered rows removed") << "a b c d e" << "b d" << 0 << 3 << 0 << 0 << false;
    QTest::newRow("every row removed") << "a b" << "" << 0 << 2 << 0 << 0 << false;
    QTest::newRow("the first row moved last") << "a b c d" << "b c d a" << 0 << 0 << 1 << 0 << false;
    QTest::newRow("the last row moved first") << "a b c d" << "d a b c" << 0 << 0 << 1 << 0 << false;
    QTest::newRow("two neighbours swapped") << "a b c d" << "a c b d" << 0 << 0 << 1 << 0 << false;
    QTest::newRow("the order reversed") << "a b c d" << "d c b a" << 0 << 0 << 3 << 0 << false;
    QTest::newRow("one row changed") << "a b c" << "a b2 c" << 0 << 0 << 0 << 1 << false;
    QTest::newRow("a change, a move, an insertion and a removal")
        << "a b c d e" << "e2 a x c b" << 1 << 1 << 2 << 1 << false;
    QTest::newRow("the same rows") << "a b c" << "a b c" << 0 << 0 << 0 << 0 << false;
    QTest::newRow("empty to empty") << "" << "" << 0 << 0 << 0 << 0 << false;
    QTest::newRow("a full replacement") << "a b c" << "x y" << 0 << 0 << 0 << 0 << true;
    QTest::newRow("a duplicate moved") << "a b a2" << "a a2 b" << 0 << 0 << 1 << 0 << false;
    QTest::newRow("the second of two duplicates removed") << "a b a2 c" << "a b c" << 0 << 1 << 0 << 0 << false;
    QTest::newRow("a duplicate added") << "a b" << "a b a2" << 1 << 0 << 0 << 0 << false;
}

// For each row before, the row after that continues it (the n-th record with an id continues the
// n-th one with that id), or -1.
inline std::vector<int> expectedRowsAfter(const QList<Row>& before, const QList<Row>& after)
{
    QHash<int, int> seen;
    std::vector<int> next;
    for (const Row& row : before) {
        const int occurrence = seen[row.id]++;
        int found = -1;
        for (int at = 0, count = 0; at < after.size(); ++at) {
            if (after[at].id == row.id && count++ == occurrence) {
                found = at;
                break;
            }
        }
        next.push_back(found);
    }
    return next;
}

// Runs `change`, which takes `model` from the case's list before to its list after, and checks
// the row changes seen on the way against the case's expectations.
inline void verifyRowChanges(QAbstractItemModel& model, const std::function<void()>& change)
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, moved);
    QFETCH(int, changed);
    QFETCH(bool, reset);
    QCOMPARE(titlesOf(model), before);

    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::vector<QPersistentModelIndex> kept;
    for (int row = 0; row < model.rowCount(); ++row)
        kept.emplace_back(model.index(row, 0));
    int insertedRows = 0, removedRows = 0, movedRows = 0, changedRows = 0, resets = 0;
    const auto span = [](int first, int last) { return last - first + 1; };
    QObject context;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
                     [&](const QModelIndex&, int first, int last) { insertedRows += span(first, last); });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context,
                     [&](const QModelIndex&, int first, int last) { removedRows += span(first, last); });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context,
                     [&](const QModelIndex&, int first, int last) { movedRows += span(first, last); });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
                     [&](const QModelIndex& top, const QModelIndex& bottom) { changedRows += span(top.row(), bottom.row()); });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [&] { ++resets; });

    change();
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(titlesOf(model), after);
    QCOMPARE(insertedRows, inserted);
    QCOMPARE(removedRows, removed);
    QCOMPARE(movedRows, moved);
    QCOMPARE(changedRows, changed);
    QCOMPARE(resets, reset ? 1 : 0);
    // Views keep a delegate per persistent row: each must end on the row of its record.
    const std::vector<int> expected = expectedRowsAfter(rowsOf(before), rowsOf(after));
    for (std::size_t row = 0; row < kept.size(); ++row) {
        if (reset || expected[row] < 0)
            QVERIFY2(!kept[row].isValid(), qPrintable(QStringLiteral("row %1 should be gone").arg(row)));
        else
            QCOMPARE(kept[row].row(), expected[row]);
    }
}

} // namespace lirafon::test
