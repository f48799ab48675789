// The HolderModel element: a holder's list of records as a model that follows each new list row by
// row, shows no rows while there is no list, follows a key change, and under a real ListView keeps
// the view's delegates and position across an appended page and a refresh that changes a few rows.
#include "gate.h"
#include "row_changes.h"
#include "test_environment.h"

#include "qml_engine.h"
#include "core/state/state.h"
#include "core/utils/user_facing_error.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

using namespace lirafon;
using namespace lirafon::test;

namespace holder_model_test {

// A list that the test sets through its controller.
class RowsController : public Notifier<QList<Row>> {
public:
    // The holder starts with an empty list, so the "before" list of a case also reaches it through
    // setState.
    QList<Row> build(RefHandle) { return {}; }
};
const NotifierProvider<RowsController> rowsProvider;

// What the service holds on each shelf; a shelf it does not have fails to load.
QHash<QString, QList<Row>> shelves;
// A load takes its gate first and looks at `shelves` after the gate opens. A test can therefore
// change a shelf at any time before it opens the gate, and the load gives what the shelf holds at
// that moment.
const auto shelfProvider = FutureProvider<QList<Row>>::family<QString>(
                               [](RefHandle, QString shelf) -> QCoro::Task<QList<Row>> {
                                   co_await qCoro(nextGate(), &Gate::opened);
                                   // An empty shelf is a valid result; an absent key is the
                                   // failure, and its text is what the element's `error` property
                                   // is later compared with.
                                   if (!shelves.contains(shelf))
                                       throw UserFacingError(QStringLiteral("این قفسه پیدا نشد."));
                                   co_return shelves.value(shelf);
                               })
                               .autoDispose();

// A holder whose value is not a list.
const auto countProvider = Provider<int>([](RefHandle) { return 3; });

// Ids run from `first` to `first + count - 1`, so numberedRows(0, 40) gives ids 0 to 39 with each
// id equal to its row. The view tests rely on that when they use one number for both.
QList<Row> numberedRows(int first, int count)
{
    QList<Row> rows;
    for (int id = first; id < first + count; ++id)
        rows.append({id, QStringLiteral("row %1").arg(id)});
    return rows;
}

} // namespace holder_model_test

using namespace holder_model_test;

// Each test gets a fresh container and QML harness. Most tests start a load, check the waiting
// state, open its gate by number and then compare the rows.
class TestHolderModel : public QObject {
    Q_OBJECT

private:
    // Declared before the harness, which is built on a reference to it, so that the default order
    // of destruction also ends the harness first.
    std::unique_ptr<ProviderContainer> m_container;
    std::unique_ptr<test::QmlHarness> m_qml;

    // With a provider and a key the text becomes `HolderModel { provider: "shelfProvider"; key:
    // "pop" }`; an empty key leaves the key property out altogether. Both strings go into the QML
    // source unescaped, so they must not contain quotes. The caller owns the item.
    std::unique_ptr<QObject> holderModel(const QString& provider, const QString& key = QString())
    {
        const QString keyLine = key.isEmpty() ? QString() : QStringLiteral("; key: \"%1\"").arg(key);
        return m_qml->create(QStringLiteral("import Lirafon.Core\nHolderModel { provider: \"%1\"%2 }").arg(provider, keyLine).toUtf8());
    }

    // Gives null when the property holds no item model, which the test of a holder without a list
    // depends on. The item itself must not be null.
    static QAbstractItemModel* modelOf(QObject* item) { return item->property("model").value<QAbstractItemModel*>(); }

    // A ListView over the shelf "pop" in a shown window, scrolled to `contentY` once the first list
    // arrived.
    std::unique_ptr<QQuickView> showShelf(qreal contentY)
    {
        // The view borrows the harness's engine, so it has to be gone before cleanup() resets the
        // harness. The tests hold it in a local variable, which ends in time.
        auto view = std::make_unique<QQuickView>(&m_qml->engine(), nullptr);
        view->setSource(QUrl::fromLocalFile(QFINDTESTDATA("ShelfList.qml")));
        // A null result hands the failure to the caller, whose QVERIFY(view) then stops the test.
        if (view->status() != QQuickView::Ready)
            return nullptr;
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        // The first load waits at gate 1. The rows must be there before the scroll position is
        // set, or there would be no content to scroll over.
        openGate(1);
        view->rootObject()->setProperty("contentY", contentY);
        layOut(view->rootObject());
        return view;
    }

    // Places the list's delegates now, and deletes those it let go of.
    static void layOut(QQuickItem* list)
    {
        // Laying out at once spares the tests from waiting for the next frame. A QVERIFY that
        // fails here returns from this helper but not from the test that called it.
        QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
        // Deferred deletions are not run by a plain call that happens outside the event loop, so
        // they are asked for by type. Otherwise a released delegate could still be found among the
        // children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The list's delegates by the id of their record.
    static QHash<int, QQuickItem*> delegatesOf(QQuickItem* list)
    {
        QHash<int, QQuickItem*> delegates;
        // The content item can have children other than delegates, so the object name picks out
        // the rows. If two delegates had the same record id, the later one would replace the
        // earlier in the hash.
        for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems()) {
            if (item->objectName() == QStringLiteral("row"))
                delegates.insert(item->property("recordId").toInt(), item);
        }
        return delegates;
    }

    // Marks the delegates, so that a delegate made anew (even at a freed one's address) is told apart.
    static void mark(const QHash<int, QQuickItem*>& delegates)
    {
        // The mark lives on the object itself, so a delegate created after this loop does not
        // carry it.
        for (QQuickItem* item : delegates)
            item->setProperty("earlier", true);
    }

    // Every delegate of `earlier` but those of `gone` is still the delegate of its record.
    static void verifyKept(const QHash<int, QQuickItem*>& earlier, QQuickItem* list, const QList<int>& gone = {})
    {
        // Looks up the present delegates once and compares by record id, not by row, since a kept
        // delegate may have moved to another index.
        const QHash<int, QQuickItem*> now = delegatesOf(list);
        for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
            if (gone.contains(it.key()))
                continue;
            QQuickItem* item = now.value(it.key());
            QVERIFY2(item, qPrintable(QStringLiteral("no delegate for record %1").arg(it.key())));
            // Both halves are needed: the pointer shows that it is the same address, the mark that
            // it is the same object.
            QVERIFY2(item == it.value() && item->property("earlier").toBool(),
                     qPrintable(QStringLiteral("the delegate of record %1 was made anew").arg(it.key())));
        }
    }

private slots:
    void initTestCase()
    {
        // The QML text names holders by string, so they are registered once, before any test
        // creates an element.
        LIRAFON_REGISTER_HOLDER(rowsProvider);
        LIRAFON_REGISTER_HOLDER(shelfProvider);
        LIRAFON_REGISTER_HOLDER(countProvider);
    }

    void init()
    {
        // Any warning, such as a QML binding error, fails the test. Qt drops this setting after
        // each test function, which is why it is set here and not in initTestCase().
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        // Both are globals shared by the tests. Clearing the gates makes the first load of every
        // test wait at gate 1 again.
        shelves.clear();
        gates.clear();
        m_container = std::make_unique<ProviderContainer>();
        m_qml = std::make_unique<test::QmlHarness>(*m_container);
    }

    void cleanup()
    {
        // The harness goes first because it was built on the container.
        m_qml.reset();
        m_container.reset();
    }

    void followsEachNewListOfItsHolder_data() { addRowChangeCases(); }
    void followsEachNewListOfItsHolder()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const auto item = holderModel(QStringLiteral("rowsProvider"));
        QVERIFY(item);
        const auto controller = m_container->read(rowsProvider.notifier());
        controller->setState(rowsOf(before));
        QAbstractItemModel* model = modelOf(item.get());
        QVERIFY(model);

        // The new list is set inside the callback, so that verifyRowChanges has the model in hand
        // both before and after the change.
        verifyRowChanges(*model, [&] { controller->setState(rowsOf(after)); });
        // The list must change inside the same model object; a new one would make a bound view
        // start over.
        QCOMPARE(modelOf(item.get()), model);
    }

    // Whether the provider or the flag is given first, and before or after the first list: a
    // view that reads only the record finds that role alone, and the rows still follow the list.
    void offersTheRecordRoleAloneWhenAsked_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::newRow("provider first") << QStringLiteral("HolderModel { provider: \"shelfProvider\"; key: \"pop\"; recordRoleOnly: true }");
        QTest::newRow("flag first") << QStringLiteral("HolderModel { recordRoleOnly: true; provider: \"shelfProvider\"; key: \"pop\" }");
    }

    void offersTheRecordRoleAloneWhenAsked()
    {
        QFETCH(QString, declaration);
        shelves[QStringLiteral("pop")] = rowsOf(QStringLiteral("a b c"));
        const auto item = m_qml->create(("import Lirafon.Core\n" + declaration).toUtf8());
        QVERIFY(item);
        openGate(1);
        QAbstractItemModel* model = modelOf(item.get());
        QVERIFY(model);
        // The whole hash is compared, so an extra `id` or `title` role would fail the test too.
        QCOMPARE(model->roleNames(), (QHash<int, QByteArray>{{RecordListModelBase::RecordRole, "record"}}));
        QStringList titles;
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->data(model->index(row, 0), RecordListModelBase::RecordRole).value<Row>().title);
        QCOMPARE(titles, QStringList({"a", "b", "c"}));
    }

    void showsNoRowsUntilTheFirstListThenKeepsItWhileReloading()
    {
        shelves[QStringLiteral("pop")] = rowsOf(QStringLiteral("a b c"));
        const auto item = holderModel(QStringLiteral("shelfProvider"), QStringLiteral("pop"));
        QVERIFY(item);
        QAbstractItemModel* model = modelOf(item.get());
        QVERIFY(model);
        // The load is still waiting at gate 1: the model object already exists, but it has no
        // rows.
        QVERIFY(item->property("loading").toBool());
        QCOMPARE(model->rowCount(), 0);

        openGate(1);
        QVERIFY(!item->property("loading").toBool());
        QCOMPARE(titlesOf(*model), QStringLiteral("a b c"));

        shelves[QStringLiteral("pop")] = rowsOf(QStringLiteral("a b2 c d"));
        // The refresh starts a second load, which waits at gate 2. Until then the rows of the
        // first list stay, although the shelf has already changed.
        QVERIFY(QMetaObject::invokeMethod(item.get(), "refresh"));
        QVERIFY(item->property("loading").toBool());
        QCOMPARE(titlesOf(*model), QStringLiteral("a b c"));

        openGate(2);
        QCOMPARE(titlesOf(*model), QStringLiteral("a b2 c d"));
        QCOMPARE(modelOf(item.get()), model);
    }

    void followsAKeyChangeAndAFailure()
    {
        shelves[QStringLiteral("pop")] = rowsOf(QStringLiteral("a b"));
        shelves[QStringLiteral("jazz")] = rowsOf(QStringLiteral("x y z"));
        const auto item = holderModel(QStringLiteral("shelfProvider"), QStringLiteral("pop"));
        QVERIFY(item);
        openGate(1);
        QAbstractItemModel* model = modelOf(item.get());
        // Checks the model's signals and row counts against each other at every change and reports
        // a breach as a test failure.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        item->setProperty("key", QStringLiteral("jazz"));
        // Unlike a refresh, a new key empties the rows at once, so the records of "pop" are not
        // shown under "jazz".
        QCOMPARE(model->rowCount(), 0);
        openGate(2);
        QCOMPARE(titlesOf(*model), QStringLiteral("x y z"));

        // There is no "rock" shelf, so the load throws once gate 3 opens. The text reaches
        // `error`, and the same model stays with no rows.
        item->setProperty("key", QStringLiteral("rock"));
        openGate(3);
        QCOMPARE(item->property("error").toString(), QStringLiteral("این قفسه پیدا نشد."));
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(modelOf(item.get()), model);
    }

    void aListViewKeepsItsDelegatesAndPositionWhenAPageIsAppended()
    {
        shelves[QStringLiteral("pop")] = numberedRows(0, 40);
        const auto view = showShelf(600);
        QVERIFY(view);
        QQuickItem* list = view->rootObject();
        QObject* holder = list->property("holder").value<QObject*>();
        QAbstractItemModel* model = modelOf(holder);
        const QHash<int, QQuickItem*> earlier = delegatesOf(list);
        // Guards the test itself: without delegates in the middle of the view there would be
        // nothing to keep.
        QVERIFY(earlier.contains(12) && earlier.contains(17));
        // Scrolled past the first rows (the first one stays made, as the list's current item).
        QVERIFY(!earlier.contains(3));
        mark(earlier);

        // The first 40 rows are the same as before and ids 40 to 59 are new, so the update should
        // be one of additions at the end.
        shelves[QStringLiteral("pop")] = numberedRows(0, 60);
        QVERIFY(QMetaObject::invokeMethod(holder, "refresh"));
        openGate(2);
        layOut(list);

        QCOMPARE(list->property("count").toInt(), 60);
        QCOMPARE(list->property("contentY").toReal(), 600.0);
        QCOMPARE(modelOf(holder), model);
        verifyKept(earlier, list);
    }

    void aListViewKeepsItsDelegatesWhenARefreshChangesAFewRows()
    {
        shelves[QStringLiteral("pop")] = numberedRows(0, 40);
        const auto view = showShelf(600);
        QVERIFY(view);
        QQuickItem* list = view->rootObject();
        const QHash<int, QQuickItem*> earlier = delegatesOf(list);
        QVERIFY(earlier.contains(14) && earlier.contains(16));
        mark(earlier);

        // The edits rely on their order, since each index is still equal to the id when it is
        // used. Row 14 is renamed, id 16 is removed, then id 100 goes in at 13. The list ends up
        // with 100, 13, 14, 15, 17 at rows 13 to 17 and still has 40 rows.
        QList<Row> refreshed = numberedRows(0, 40);
        refreshed[14].title = QStringLiteral("ردیف تازه");
        refreshed.removeAt(16);
        refreshed.insert(13, {100, QStringLiteral("row 100")});
        shelves[QStringLiteral("pop")] = refreshed;
        QVERIFY(QMetaObject::invokeMethod(list->property("holder").value<QObject*>(), "refresh"));
        openGate(2);
        layOut(list);

        QCOMPARE(list->property("contentY").toReal(), 600.0);
        // Record 14 is not excepted: a changed title must update its delegate in place, not
        // replace it.
        verifyKept(earlier, list, {16});
        const QHash<int, QQuickItem*> now = delegatesOf(list);
        QVERIFY(!now.contains(16));
        QCOMPARE(now.value(14)->property("title").toString(), QStringLiteral("ردیف تازه"));
        QVERIFY(now.contains(100));
        QCOMPARE(now.value(100)->property("index").toInt(), 13);
    }

    void warnsWhenItsHolderHoldsNoList()
    {
        // The expectation is set before the element is created, because the warning comes while it
        // is being set up.
        m_qml->expectWarning(QRegularExpression(QStringLiteral("countProvider does not hold a list of records")));
        const auto item = holderModel(QStringLiteral("countProvider"));
        QVERIFY(item);
        QCOMPARE(modelOf(item.get()), nullptr);
        QVERIFY(m_qml->expectedWarningsCame());
    }
};

LIRAFON_TEST_MAIN(TestHolderModel)
#include "tst_holder_model.moc"
