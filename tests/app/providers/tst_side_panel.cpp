// The desktop side panel's selector over a real preference file: what a new run shows with the
// lyrics-first preference on or off, toggles and close, and a change of the preference resetting
// whatever was chosen.
#include "await.h"
#include "test_environment.h"

#include "core/config/user_preferences.h"
#include "providers/side_panel.h"
#include "core/storage/preference_store.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace lirafon;
using lirafon::test::await;

// Checks how the shown panel follows from three things: the stored lyrics-first preference, the
// toggles and close calls made since, and a later change of that preference. Each test makes its
// own container over its own preference file, drives the panel through its notifier and reads the
// result back through the provider. The preference has to be stored before the container exists,
// since the starting panel depends on it.
Q_DECLARE_METATYPE(lirafon::SidePanel)

class TestSidePanel : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_runs = 0;

    // A run over a new preference file, with the lyrics-first preference stored as given.
    std::unique_ptr<ProviderContainer> run(bool lyricsFirst)
    {
        // The counter gives each run its own directory, run-1, run-2 and so on, because m_dir
        // lasts for the whole test object and a reused file would carry one row's preference into
        // the next.
        auto preferences = std::make_shared<PreferenceStore>(m_dir.filePath(QStringLiteral("run-%1/preferences.json").arg(++m_runs)));
        preferences->setBool(QString::fromLatin1(preference_keys::kLyricsFirst), lyricsFirst);
        return std::make_unique<ProviderContainer>(std::vector<Override>{prefsProvider.overrideWithValue(preferences)});
    }

private slots:
    void operations_data()
    {
        QTest::addColumn<bool>("lyricsFirst");
        // Panels travel as ints in the list and are cast back to SidePanel before each toggle.
        QTest::addColumn<QList<int>>("toggles");
        QTest::addColumn<bool>("close");
        QTest::addColumn<SidePanel>("shown");
        QTest::newRow("a new run without lyrics first") << false << QList<int>{} << false << SidePanel::none;
        QTest::newRow("a new run with lyrics first") << true << QList<int>{} << false << SidePanel::lyric;
        // From none, the first toggle opens the queue and the second, naming the panel already
        // shown, closes it.
        QTest::newRow("the queue twice") << false << QList<int>{int(SidePanel::queue), int(SidePanel::queue)} << false
                                         << SidePanel::none;
        // Toggling a panel other than the shown one replaces it directly: queue, then lyric, with
        // no close between.
        QTest::newRow("the lyrics over the queue") << false << QList<int>{int(SidePanel::queue), int(SidePanel::lyric)} << false
                                                   << SidePanel::lyric;
        // The preference alone has the lyrics open here, so a single toggle is enough to close
        // them.
        QTest::newRow("the shown lyrics toggled") << true << QList<int>{int(SidePanel::lyric)} << false << SidePanel::none;
        QTest::newRow("close over the queue") << false << QList<int>{int(SidePanel::queue)} << true << SidePanel::none;
        QTest::newRow("close over the first lyrics") << true << QList<int>{} << true << SidePanel::none;
    }

    void operations()
    {
        QFETCH(bool, lyricsFirst);
        QFETCH(QList<int>, toggles);
        QFETCH(bool, close);
        QFETCH(SidePanel, shown);
        const auto container = run(lyricsFirst);
        const auto controller = container->read(sidePanelProvider.notifier());
        for (int panel : toggles) {
            const SidePanel returned = controller->toggle(SidePanel(panel));
            // Compared after each step, so that a return value that differs from the provider's
            // state fails at that toggle and not at the end.
            QCOMPARE(returned, container->read(sidePanelProvider));
        }
        if (close)
            controller->close();
        QCOMPARE(container->read(sidePanelProvider), shown);
    }

    void theLyricsFirstPreferenceResetsTheChoice()
    {
        const auto container = run(false);
        container->read(sidePanelProvider.notifier())->toggle(SidePanel::queue);
        // The store is awaited so that the preference has changed before the panel is read. The
        // queue chosen under the old preference is dropped: the panel goes to lyric, as in a new
        // run with the preference on.
        await(container->read(lyricsFirstProvider.notifier())->store(true));
        QCOMPARE(container->read(sidePanelProvider), SidePanel::lyric);
        // A choice is made again so that the change back to false also has something to discard;
        // the result is none, not queue.
        container->read(sidePanelProvider.notifier())->toggle(SidePanel::queue);
        await(container->read(lyricsFirstProvider.notifier())->store(false));
        QCOMPARE(container->read(sidePanelProvider), SidePanel::none);
    }
};

LIRAFON_TEST_MAIN(TestSidePanel)
#include "tst_side_panel.moc"
