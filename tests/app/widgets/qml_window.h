// A real window showing QML of the application's modules over a state-holder container (the
// harness of qml_engine.h, shown), with the bundled fonts, found by objectName and driven with real
// clicks and keys.
#pragma once

#include "api_session.h"
#include "app_services.h"
#include "qml_engine.h"
#include "bootstrap.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "core/theme/fonts.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

namespace lirafon::test {

// The root navigator in the right-to-left layout, as the root view shows it.
inline constexpr char kRootNavigatorQml[] = R"(
import QtQuick
import Lirafon
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Shell
import Lirafon.Auth
import Lirafon.Onboarding
import Lirafon.Splash
Item {
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    RootNavigator { anchors.fill: parent }
}
)";

// The client's root view, as the program shows it.
inline constexpr char kRootViewQml[] = "import QtQuick\nimport Lirafon\nCorvanaApp {}";

// The client's services as start-up makes them, over a fresh preference file, talking to the fake
// service that startServiceForClients() started; the stored session has been read.
inline std::unique_ptr<AppServices> startClientServices()
{
    const QString file = isolatedRoot() + QStringLiteral("/preferences-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128));
    auto services = std::make_unique<AppServices>(await(startServices(
        std::make_shared<PreferenceStore>(file), std::make_shared<SecureStore>(SecureStore::serviceNameFor(isolatedRoot())))));
    await(services->tokens->warmedUp());
    return services;
}

// A router without a redirect, so that a test reaches every location.
inline Override routerWithoutRedirect()
{
    return routerProvider.overrideWith([](RefHandle) { return std::make_shared<Router>(Router::Redirect()); });
}

class QmlWindow {
public:
    explicit QmlWindow(std::vector<Override> overrides = {})
        : m_harness(std::make_unique<QmlHarness>(std::move(overrides)))
    {
        makeView();
    }
    // Over a container the test keeps.
    explicit QmlWindow(ProviderContainer& container)
        : m_harness(std::make_unique<QmlHarness>(container))
    {
        makeView();
    }
    ~QmlWindow()
    {
        // The view's items let go of their holders before the container goes.
        m_view.reset();
        // Items the view handed to deleteLater (a delegate still incubating among them) go while
        // their engine still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_harness.reset();
    }

    // Shows the QML text (it imports QtQuick and Lirafon itself) in a window of the given size.
    bool show(const QByteArray& qml, QSize size)
    {
        std::unique_ptr<QObject> made = m_harness->create(qml, {}, QStringLiteral("Window.qml"));
        auto* root = qobject_cast<QQuickItem*>(made.get());
        if (!root)
            return false;
        m_view->setContent(QUrl(), nullptr, made.release());
        m_view->resize(size);
        m_view->show();
        m_view->requestActivate();
        return QTest::qWaitForWindowExposed(m_view.get());
    }

    // A piece of QML made in the window's engine, over its holders.
    std::unique_ptr<QObject> create(const QByteArray& qml, const QVariantMap& initialProperties = {})
    {
        return m_harness->create(qml, initialProperties);
    }

    ProviderContainer& container() { return m_harness->container(); }
    QQuickView& view() { return *m_view; }
    QQuickItem* root() const { return m_view->rootObject(); }

    void resize(int width, int height = 900)
    {
        m_view->resize(width, height);
        QCoreApplication::processEvents();
    }

    // The first item of the visual tree with that name that is shown (or any, with `shownOnly`
    // false): under the root first, then in the overlay that holds popups and messages.
    QQuickItem* find(const QString& objectName, bool shownOnly = true) const
    {
        return find(m_view->contentItem(), objectName, shownOnly);
    }

    static QQuickItem* find(QQuickItem* item, const QString& objectName, bool shownOnly = true)
    {
        if (!item || (shownOnly && !item->isVisible()))
            return nullptr;
        if (item->objectName() == objectName)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, objectName, shownOnly))
                return found;
        }
        return nullptr;
    }
    // Every shown item of that name, in the order of the visual tree.
    static QList<QQuickItem*> findAll(QQuickItem* item, const QString& objectName)
    {
        QList<QQuickItem*> found;
        if (!item || !item->isVisible())
            return found;
        if (item->objectName() == objectName)
            found.append(item);
        for (QQuickItem* child : item->childItems())
            found.append(findAll(child, objectName));
        return found;
    }
    // The first shown item, depth first, that fits.
    static QQuickItem* findWhere(QQuickItem* item, const std::function<bool(QQuickItem*)>& fits)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (fits(item))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = findWhere(child, fits))
                return found;
        }
        return nullptr;
    }

    // Whether a modal sheet or dialog is still over the window, also while it plays its closing
    // transition, when it still takes the presses meant for the page below.
    bool modalShown() const
    {
        for (QQuickItem* layer : m_view->contentItem()->childItems()) {
            if (!layer->inherits("QQuickOverlay"))
                continue;
            for (QQuickItem* shown : layer->childItems()) {
                const QObject* popup = shown->parent();
                if (shown->isVisible() && popup && popup->inherits("QQuickPopup") && popup->property("modal").toBool())
                    return true;
            }
        }
        return false;
    }

    // Waits for the next frame, by which every layout has placed its items.
    void settle()
    {
        QSignalSpy frame(m_view.get(), &QQuickWindow::frameSwapped);
        m_view->update();
        frame.wait(1000);
    }

    // Clicks the middle of a shown item, once it is laid out.
    void click(QQuickItem* item)
    {
        QVERIFY2(item, "nothing to click");
        settle();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    void click(const QString& objectName) { click(find(objectName)); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(m_view.get(), key, modifiers); }
    // Types the text into the focused item, one key event per character.
    void type(const QString& text)
    {
        for (const QChar character : text) {
            int code = Qt::Key_unknown;
            if (character == u' ')
                code = Qt::Key_Space;
            else if (character.isLetterOrNumber() && character.unicode() < 128)
                code = character.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(character));
            QGuiApplication::sendEvent(m_view.get(), &press);
            QGuiApplication::sendEvent(m_view.get(), &release);
        }
    }

private:
    void makeView()
    {
        static const int fonts = loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));
        Q_UNUSED(fonts);
        m_view = std::make_unique<QQuickView>(&m_harness->engine(), nullptr);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    }

    std::unique_ptr<QmlHarness> m_harness;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace lirafon::test
