// Every clickable item of the client in its real root view, signed in over the demo catalog with a
// track playing: Tab moves through the controls on screen, each stop in view with its focus mark,
// the first of them on the desktop skipping to the page;
// Enter, Return and Space activate the focused item (Space then plays or pauses nothing); every
// clickable item shows the same hover highlight; and of the two search fields only the focused one
// shows the focus.
#include "../../features/player/player_tracks.h"

#include "player_state/player_providers.h"
#include "widgets/focus_reveal.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <functional>
#include <optional>

using namespace lirafon;
using namespace lirafon::test;

namespace {

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The name a stop is known by: its own, else that of its nearest named ancestor.
QString nameOf(QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (!item->objectName().isEmpty())
            return item->objectName();
    }
    return QStringLiteral("<unnamed>");
}

// The part of the item on screen: inside the window and every clipping item around it.
QRectF shownPart(QQuickItem* item)
{
    QRectF shown = sceneRect(item);
    for (QQuickItem* around = item->parentItem(); around; around = around->parentItem()) {
        if (around->clip())
            shown = shown.intersected(sceneRect(around));
    }
    return shown.intersected(QRectF(QPointF(0, 0), QSizeF(item->window()->size())));
}

bool editsText(QQuickItem* item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// Whether a focus ring is drawn over the item.
bool ringed(QQuickItem* root, QQuickItem* item)
{
    const QRectF place = sceneRect(item);
    const std::function<bool(QQuickItem*)> search = [&](QQuickItem* node) {
        if (!node->isVisible() || node->opacity() <= 0)
            return false;
        if (node->objectName() == QLatin1String("cvFocusRing") && sceneRect(node).intersects(place))
            return true;
        const QList<QQuickItem*> children = node->childItems();
        return std::any_of(children.begin(), children.end(), search);
    };
    return search(root);
}

} // namespace

class TestClickableItems : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<CatalogWindow> m_window;

    CatalogWindow& window() { return *m_window; }
    QQuickItem* focused() { return window().window->view().activeFocusItem(); }

    void open(int width, const QString& location)
    {
        serveTrack(*m_fixture, 1, 60);
        m_window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/home"), QSize(width, 860));
        playServed(*m_fixture, 1);
        window().open(location);
    }

    // Presses Tab until the focus comes back to the first stop it reached, checking each stop on
    // the way; answers the stops' names in order.
    QStringList tabAround()
    {
        QStringList names;
        QQuickItem* first = nullptr;
        for (int press = 0; press < 400; ++press) {
            window().window->key(Qt::Key_Tab);
            QQuickItem* stop = focused();
            if (!stop) {
                qWarning() << "Tab left no item with the focus";
                return {};
            }
            if (stop == first)
                return names;
            if (!first)
                first = stop;
            window().settle();
            const QString name = nameOf(stop);
            if (!stop->isVisible() || shownPart(stop).width() < 4 || shownPart(stop).height() < 4) {
                qWarning() << "Tab stop" << name << "is not on screen:" << sceneRect(stop) << "shown" << shownPart(stop);
                return {};
            }
            if (!editsText(stop) && !ringed(window().window->root(), stop)) {
                qWarning() << "Tab stop" << name << "shows no focus mark";
                return {};
            }
            names.append(name);
        }
        qWarning() << "Tab did not come back to its first stop:" << names;
        return {};
    }

    // Presses Tab until the named item (or an item inside it) has the focus.
    bool tabTo(const QString& name)
    {
        for (int press = 0; press < 400; ++press) {
            window().window->key(Qt::Key_Tab);
            if (focused() && nameOf(focused()) == name)
                return true;
        }
        return false;
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }
    void cleanup() { m_window.reset(); }

    void tabReachesTheControlsOnScreenWithAFocusMark_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("reached");
        const QStringList frame{"skipToContent", "sidebarEntry0", "sidebarLink_faq", "topSearchField", "topBarSettings", "accountTile",
                                "barFavorite", "barNext", "barQueueToggle", "volumeMute", "volumeSlider", "barFullPlayer"};
        QTest::newRow("search, 1440") << 1440 << "/search?q=ba" << frame + QStringList{"cvSearchFieldInput", "searchBackButton"};
        QTest::newRow("post, 1440") << 1440 << "/post/1029" << frame + QStringList{"cvPlayButton"};
        QTest::newRow("post, 960") << 960 << "/post/1029" << QStringList{"detailHeaderBack", "cvPlayButton", "miniPlayerOpen", "miniPlayerNext"};
        QTest::newRow("search, 480") << 480 << "/search" << QStringList{"cvSearchFieldInput", "miniPlayerOpen"};
    }

    void tabReachesTheControlsOnScreenWithAFocusMark()
    {
        QFETCH(int, width);
        QFETCH(QString, location);
        QFETCH(QStringList, reached);
        open(width, location);
        QTRY_VERIFY(focused());
        const QStringList names = tabAround();
        QVERIFY(!names.isEmpty());
        for (const QString& name : reached)
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" not among ") + names.join(u' ')));
    }

    void enterAndSpaceActivateTheFocusedItem_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void enterAndSpaceActivateTheFocusedItem()
    {
        QFETCH(int, key);
        open(1440, QStringLiteral("/home"));
        QVERIFY(tabTo(QStringLiteral("sidebarLink_faq")));
        window().window->key(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QTRY_COMPARE(window().router()->location(), QStringLiteral("/faq"));
        // The focused item took the key: playback goes on.
        QVERIFY(window().container().read(isPlayingProvider));
    }

    // On the desktop the first stop skips the sidebar and the top bar: it leads to the page's first
    // control, and the next Tab goes on from there.
    void theFirstStopSkipsToThePage()
    {
        open(1440, QStringLiteral("/post/1029"));
        QTRY_VERIFY(focused());
        QVERIFY(tabTo(QStringLiteral("skipToContent")));
        QVERIFY(ringed(window().window->root(), focused()));
        window().window->key(Qt::Key_Return);
        QQuickItem* content = window().find(QStringLiteral("desktopScaffold"))->property("contentSlot").value<QQuickItem*>();
        QVERIFY(content);
        QTRY_VERIFY(focused() && content->isAncestorOf(focused()));
        QCOMPARE(window().router()->location(), QStringLiteral("/post/1029"));
        window().window->key(Qt::Key_Tab);
        QVERIFY(focused() && content->isAncestorOf(focused()));
    }

    void everyClickableItemHasTheSameHoverHighlight_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"postCardTile", "quickAccessCard", "artistTile", "termTile", "sectionHeaderSeeAll",
                                 "sidebarEntry1", "sidebarLink_faq", "accountTile", "barQueueToggle"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyClickableItemHasTheSameHoverHighlight()
    {
        QFETCH(QString, name);
        open(1440, QStringLiteral("/home"));
        QQuickItem* list = nullptr;
        QTRY_VERIFY(list = window().find(QStringLiteral("homeSections")));
        // Down the home page until the item is made (a row made off screen is completed in the
        // background, and one the list gives up again is gone), then every list around it
        // scrolled to show it whole.
        const auto wholeOnScreen = [](QQuickItem* item) {
            return shownPart(item).height() > item->height() - 1 && shownPart(item).width() > item->width() - 1;
        };
        // The opacity of the highlight shown over the item once the pointer moved to a point and
        // it reached the expected opacity (0: none shown, as a clear area makes none) or gave up
        // waiting; none when the row went meanwhile (on a busy machine the list may still give a
        // row up while rows above it finish: then it is looked for again).
        const auto opacityAfterMove = [&](const QPointer<QQuickItem>& item, QPoint to, qreal expected) -> std::optional<qreal> {
            QTest::mouseMove(&window().window->view(), to);
            const auto shownOpacity = [&item]() -> qreal {
                QQuickItem* highlight = QmlWindow::find(item, QStringLiteral("cvTapHighlight"));
                return highlight ? highlight->opacity() : 0.0;
            };
            QDeadlineTimer deadline(std::chrono::seconds(10));
            while (item && !qFuzzyCompare(1 + shownOpacity(), 1 + expected) && !deadline.hasExpired())
                QTest::qWait(10);
            return item ? std::optional(shownOpacity()) : std::nullopt;
        };
        const QPoint outside(-20, -20);
        bool checked = false;
        for (int attempt = 0; attempt < 5 && !checked; ++attempt) {
            QPointer<QQuickItem> item;
            for (int step = 0; step < 40 && !(item && wholeOnScreen(item)); ++step) {
                window().settle();
                if (!(item = window().find(name))) {
                    list->setProperty("contentY", list->property("contentY").toReal() + list->height() / 2);
                    continue;
                }
                CvFocus().reveal(item);
                window().settle();
            }
            QVERIFY(item);
            QVERIFY(wholeOnScreen(item));
            // The pointer outside the window first, wherever an earlier case left it.
            const std::optional<qreal> before = opacityAfterMove(item, outside, 0.0);
            const std::optional<qreal> over =
                before && item ? opacityAfterMove(item, sceneRect(item).center().toPoint(), 0.06) : std::nullopt;
            const std::optional<qreal> after = over ? opacityAfterMove(item, outside, 0.0) : std::nullopt;
            if (!after)
                continue;
            QCOMPARE(*before, 0.0);
            QCOMPARE(*over, 0.06);
            QCOMPARE(*after, 0.0);
            checked = true;
        }
        QVERIFY(checked);
    }

    // After a search from the top bar the top field keeps the focus and only it shows it; a click
    // on the page's field moves both.
    void oneSearchFieldShowsTheFocus()
    {
        open(1440, QStringLiteral("/home"));
        QQuickItem* top = window().find(QStringLiteral("topSearchField"));
        window().window->key(Qt::Key_F, Qt::ControlModifier);
        window().window->type(QStringLiteral("ba"));
        window().window->key(Qt::Key_Return);
        QTRY_COMPARE(window().router()->location(), QStringLiteral("/search?q=ba"));
        QQuickItem* page = nullptr;
        QTRY_VERIFY(page = window().find(QStringLiteral("searchField")));
        QQuickItem* pageInput = QmlWindow::find(page, QStringLiteral("cvSearchFieldInput"));
        QQuickItem* pageFrame = QmlWindow::find(page, QStringLiteral("cvSearchFieldFrame"));
        QTRY_COMPARE(pageInput->property("text").toString(), QStringLiteral("ba"));
        const QColor accent = top->property("background").value<QQuickItem*>()->property("border").value<QObject*>()
                                  ->property("color").value<QColor>();
        QVERIFY(top->hasActiveFocus());
        QVERIFY(!pageInput->hasActiveFocus());
        QVERIFY(pageFrame->property("border").value<QObject*>()->property("color").value<QColor>() != accent);

        window().click(pageInput);
        QTRY_VERIFY(pageInput->hasActiveFocus());
        QVERIFY(!top->hasActiveFocus());
        QCOMPARE(pageFrame->property("border").value<QObject*>()->property("color").value<QColor>(), accent);
        window().window->key(Qt::Key_End);
        window().window->type(QStringLiteral("x"));
        QCOMPARE(pageInput->property("text").toString(), QStringLiteral("bax"));
        QCOMPARE(top->property("text").toString(), QStringLiteral("ba"));
    }
};

LIRAFON_TEST_MAIN(TestClickableItems)
#include "tst_clickable_items.moc"
