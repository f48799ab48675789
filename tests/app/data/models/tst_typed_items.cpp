// The typed views of a section's or a group's raw items as QML sees them: a list model of the
// view's records, replaced when the view reads another record type, and an empty model with
// `failed` set, never an error, when the items do not read.
#include "catalog_json.h"
#include "qml_engine.h"
#include "test_environment.h"

#include "data/models/typed_items.h"

#include <QAbstractItemModelTester>

using namespace lirafon;
using namespace lirafon::test;

class TypedItemsTest : public QObject {
    Q_OBJECT

private:
    // Renewed for each test function and each data row. Items created from it are locals of the
    // test, so they are gone before cleanup() releases it.
    std::unique_ptr<QmlHarness> m_qml;

    // Creates the element bare and then assigns its properties from C++, source before view, so a
    // QVariant holding a record, or nothing, can be passed as it is. The caller owns the result.
    std::unique_ptr<QObject> typedItems(const QVariant& source, const QString& view)
    {
        std::unique_ptr<QObject> items = m_qml->create("import Lirafon.Data\nTypedItems {}");
        items->setProperty("source", source);
        items->setProperty("view", view);
        return items;
    }

    // Null when the property holds no model. The pointer is borrowed from the items and is fetched
    // again after a change of view, which brings another model.
    static QAbstractItemModel* modelOf(QObject* items) { return items->property("model").value<QAbstractItemModel*>(); }

    // The `role` of every row.
    static QStringList column(QAbstractItemModel* model, const QByteArray& role)
    {
        QStringList values;
        // Finds the id by role name. QHash::key() gives 0 for a name that is not there, so `role`
        // must be one the model has. Values are compared as text: a post id of 4 appears as "4".
        const int roleId = model->roleNames().key(role);
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->data(model->index(row, 0), roleId).toString());
        return values;
    }

private slots:
    void init() { m_qml = std::make_unique<QmlHarness>(); }
    void cleanup() { m_qml.reset(); }

    void readsTheItemsAsTheViewsRecords_data()
    {
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QStringList>("values");
        // One JSON serves every view. Its first item carries the fields of all of them and the
        // second only ids, so text roles read "" there. post_id and id differ (4 and 1), which
        // shows the one a role takes: post cards give 4 and 5, terms give 1 and 2.
        const QByteArray items = "{'items': [{'post_id': 4, 'id': 1, 'title': 'شب', 'name': 'آوا', 'image': 'i', "
                                 "'link': 'lirafon://post/4', 'playlist_id': 'pl_1'}, {'post_id': 5, 'id': 2}]}";
        const QVariant section = QVariant::fromValue(HomeSection::fromJson(json(items)));
        const QVariant group = QVariant::fromValue(ExploreGroup::fromJson(json(items)));
        QTest::newRow("post cards") << section << "postCards" << QByteArray("postId") << QStringList{"4", "5"};
        QTest::newRow("artists") << section << "artists" << QByteArray("name") << QStringList{"آوا", ""};
        QTest::newRow("terms") << section << "terms" << QByteArray("id") << QStringList{"1", "2"};
        QTest::newRow("reels") << section << "releases" << QByteArray("title") << QStringList{"شب", ""};
        QTest::newRow("shortcuts") << section << "quickAccess" << QByteArray("link") << QStringList{"lirafon://post/4", ""};
        QTest::newRow("slides") << section << "slides" << QByteArray("image") << QStringList{"i", ""};
        QTest::newRow("user playlists") << section << "userPlaylists" << QByteArray("playlistId") << QStringList{"pl_1", ""};
        QTest::newRow("tracks") << section << "tracks" << QByteArray("postId") << QStringList{"4", "5"};
        QTest::newRow("group terms") << group << "terms" << QByteArray("name") << QStringList{"آوا", ""};
        QTest::newRow("group artists") << group << "artists" << QByteArray("id") << QStringList{"1", "2"};
        // A view that the source does not offer counts as nothing to show, not as a failure, and
        // so does the null source in the next row.
        QTest::newRow("a view the source has not") << group << "slides" << QByteArray() << QStringList();
        QTest::newRow("no source") << QVariant() << "postCards" << QByteArray() << QStringList();
    }
    void readsTheItemsAsTheViewsRecords()
    {
        QFETCH(QVariant, source);
        QFETCH(QString, view);
        QFETCH(QByteArray, role);
        QFETCH(QStringList, values);
        const auto items = typedItems(source, view);
        QVERIFY(!items->property("failed").toBool());
        QCOMPARE(items->property("count").toInt(), values.size());
        QAbstractItemModel* model = modelOf(items.get());
        // Rows that expect no values have no model at all, so this returns before the pointer is
        // used. Items that fail to read differ: they leave an empty model.
        if (values.isEmpty()) {
            QVERIFY(!model);
            return;
        }
        // Checks the model's consistency on construction and on its later signals, and reports
        // through QtTest. As the later local it is destroyed before the items.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(column(model, role), values);
    }

    void itemsThatDoNotReadGiveNoRows()
    {
        // The section keeps its items raw, so the text 'x' as a post_id does not fail here. It
        // matters only to a view whose record reads that key.
        const HomeSection section = HomeSection::fromJson(json("{'items': [{'post_id': 4}, {'post_id': 'x', 'name': 'n'}]}"));
        const auto items = typedItems(QVariant::fromValue(section), QStringLiteral("artists"));
        QAbstractItemModel* artists = modelOf(items.get());
        QAbstractItemModelTester tester(artists, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Artists do not read post_id, so both items give rows; the first simply has no name.
        QCOMPARE(artists->rowCount(), 2);
        QVERIFY(!items->property("failed").toBool());

        // Another view of the same items reads other records, in a model of their own.
        items->setProperty("view", QStringLiteral("postCards"));
        // One unreadable item fails the whole list: the first item is a valid card, yet the count
        // is 0 and not 1.
        QVERIFY(items->property("failed").toBool());
        QCOMPARE(items->property("count").toInt(), 0);
        QAbstractItemModel* cards = modelOf(items.get());
        QVERIFY(cards);
        // The roles come from the record type and exist even without rows.
        QVERIFY(cards->roleNames().values().contains("postId"));
        QCOMPARE(cards->rowCount(), 0);

        // A section that reads again shows its rows.
        items->setProperty("source", QVariant::fromValue(HomeSection::fromJson(json("{'items': [{'post_id': 4}]}"))));
        QVERIFY(!items->property("failed").toBool());
        QCOMPARE(column(modelOf(items.get()), "postId"), QStringList{"4"});
    }
};

LIRAFON_TEST_MAIN(TypedItemsTest)
#include "tst_typed_items.moc"
