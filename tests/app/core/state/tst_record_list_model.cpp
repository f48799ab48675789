// The record list model: its roles, and each new list applied as the row insertions, removals,
// moves and changes that lead to it, matched by id, by a key function or by position.
#include "row_changes.h"
#include "test_environment.h"

#include "core/state/record_list_model.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

using namespace lirafon;
using namespace lirafon::test;

namespace record_list_model_test {

// A record without an id.
struct Line {
    // Having a `text` property but no id is the point of this type: the model has nothing to match
    // its rows by except their position.
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)

public:
    QString text;
    // Comparing whole lists with QCOMPARE needs this.
    bool operator==(const Line&) const = default;
};

// "x y" gives two lines; an empty text gives none, because empty parts are skipped.
QList<Line> linesOf(const QString& text)
{
    QList<Line> lines;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        lines.append({word});
    return lines;
}

} // namespace record_list_model_test

using namespace record_list_model_test;

class TestRecordListModel : public QObject {
    Q_OBJECT

private slots:
    void rolesAreThePropertiesAndTheWholeRecord()
    {
        RecordListModel<Row> model;
        model.setRecords({{7, QStringLiteral("هفت")}, {9, QStringLiteral("نه")}});

        const QHash<int, QByteArray> roles = model.roleNames();
        // Two properties, `id` and `title`, and the record itself.
        QCOMPARE(roles.size(), 3);
        // QHash::key() gives 0 for a name it does not find, so two missing roles would be equal
        // and fail the check that the three differ.
        const int idRole = roles.key("id");
        const int titleRole = roles.key("title");
        const int recordRole = roles.key("record");
        QCOMPARE(recordRole, int(RecordListModelBase::RecordRole));
        QVERIFY(idRole != titleRole && idRole != recordRole && titleRole != recordRole);

        const QModelIndex second = model.index(1, 0);
        QCOMPARE(model.data(second, idRole).toInt(), 9);
        QCOMPARE(model.data(second, titleRole).toString(), QStringLiteral("نه"));
        QCOMPARE(model.data(second, recordRole).value<Row>(), (Row{9, QStringLiteral("نه")}));
        // A role that the model does not offer gives an invalid value, as do the empty index and
        // row 2, which is past the end of two rows.
        QVERIFY(!model.data(second, Qt::DisplayRole).isValid());
        QVERIFY(!model.data(QModelIndex(), titleRole).isValid());
        QVERIFY(!model.data(model.index(2, 0), titleRole).isValid());
    }

    // With the record role alone, a delegate that requires `record` still gets the whole record,
    // and a field stays readable by its role from C++.
    void offersTheRecordRoleAlone()
    {
        RecordListModel<Row> model;
        model.offerRecordRoleOnly();
        model.setRecords({{7, QStringLiteral("هفت")}, {9, QStringLiteral("نه")}});
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{RecordListModelBase::RecordRole, "record"}}));
        // `title` still answers at RecordRole + 2 although roleNames() no longer lists it.
        QCOMPARE(model.data(model.index(1, 0), RecordListModelBase::RecordRole + 2).toString(), QStringLiteral("نه"));

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport QtQml.Models\n"
                          "Instantiator { delegate: QtObject { required property var record; readonly property string title: record.title } }",
                          QUrl());
        // The model is passed as an initial property, so it is in place when the Instantiator
        // completes. The created object belongs to the caller; being declared last, it is
        // destroyed before the component, the engine and the model it uses.
        std::unique_ptr<QObject> views(component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}}));
        QVERIFY2(views, qPrintable(component.errorString()));
        QCOMPARE(views->property("count").toInt(), 2);
        QObject* second = nullptr;
        // If the call fails, `second` stays null and the next check reports it.
        QMetaObject::invokeMethod(views.get(), "objectAt", Q_RETURN_ARG(QObject*, second), Q_ARG(int, 1));
        QVERIFY(second);
        QCOMPARE(second->property("title").toString(), QStringLiteral("نه"));
    }

    void followsEachNewList_data() { addRowChangeCases(); }
    void followsEachNewList()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        RecordListModel<Row> model;
        model.setRecords(rowsOf(before));

        // The first list is set outside the callback, so the changes checked are those that lead
        // from `before` to `after`.
        verifyRowChanges(model, [&] { model.setRecords(rowsOf(after)); });
        QCOMPARE(model.records(), rowsOf(after));
    }

    void matchesRowsByTheKeyItIsGiven()
    {
        // New ids for the same titles: matched by title, the rows move and change instead of the
        // whole list being replaced.
        RecordListModel<Row> model(&Row::title);
        model.setRecords({{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A persistent index follows its row through moves, so it shows where "a" went; after a
        // reset it would be invalid.
        const QPersistentModelIndex first = model.index(0, 0);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        // By title, a b c becomes b c a with one move, row 0 to row 2. Every id is new (2, 3, 1
        // become 5, 6, 4), so all three rows also change, and one signal covers rows 0 to 2.
        model.setRecords({{5, QStringLiteral("b")}, {6, QStringLiteral("c")}, {4, QStringLiteral("a")}});

        QCOMPARE(resets.count(), 0);
        QCOMPARE(moves.count(), 1);
        QCOMPARE(first.row(), 2);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), 2);
        // The moved row must hold the new record and not just the old one in a new place.
        QCOMPARE(model.records().at(2).id, 4);
    }

    void matchesRecordsWithoutAnIdByPosition_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("changed");
        QTest::newRow("a page appended") << "x y" << "x y z w" << 2 << 0 << 0;
        // By position, x y z to y z is not a removal at the top: row 0 changes from x to y, row 1
        // from y to z, and row 2 is removed. That makes two changes and one removal.
        QTest::newRow("the first row removed") << "x y z" << "y z" << 0 << 1 << 2;
        QTest::newRow("one row changed") << "x y z" << "x q z" << 0 << 0 << 1;
    }
    void matchesRecordsWithoutAnIdByPosition()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, changed);
        RecordListModel<Line> model;
        model.setRecords(linesOf(before));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Adds up the rows that the signals cover, given the positions of the first and last row
        // among their arguments. Both ends are inclusive, so rows 2 to 3 count as 3 - 2 + 1 = 2.
        const auto rows = [](const QSignalSpy& spy, int first, int last) {
            int total = 0;
            for (const auto& signal : spy)
                total += signal.at(last).toInt() - signal.at(first).toInt() + 1;
            return total;
        };

        model.setRecords(linesOf(after));

        QCOMPARE(model.records(), linesOf(after));
        QCOMPARE(rows(insertions, 1, 2), inserted);
        QCOMPARE(rows(removals, 1, 2), removed);
        // dataChanged carries model indexes instead of row numbers, so it is counted apart.
        // Counting rows and not signals leaves the model free to join neighbouring changes into
        // one signal.
        int changedRows = 0;
        for (const auto& signal : changes)
            changedRows += signal.at(1).toModelIndex().row() - signal.at(0).toModelIndex().row() + 1;
        QCOMPARE(changedRows, changed);
        QCOMPARE(resets.count(), 0);
    }
};

LIRAFON_TEST_MAIN(TestRecordListModel)
#include "tst_record_list_model.moc"
