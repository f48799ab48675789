// The client's root view over its real services and the fake service, for the sign-in screens:
// fields are filled by typing into them and buttons pressed with the mouse.
#pragma once

#include "../../widgets/qml_window.h"
#include "client_harness.h"

#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "redirect.h"
#include "providers/taste_picker_done.h"

namespace lirafon::test {

class SignInWindow {
public:
    // Onboarding seen, so that a guest lands on sign-in, and tastes picked, so that a user who
    // signs in lands on the home page.
    explicit SignInWindow(QSize size = {1280, 860})
        : services(startClientServices())
    {
        markOnboardingSeen(*services->preferences);
        services->preferences->setBool(QString::fromLatin1(taste_picker::kLegacyDoneKey), true);
        window = std::make_unique<QmlWindow>(services->overrides());
        if (!window->show(kRootViewQml, size))
            throw std::runtime_error("the root view did not open");
        await(container().read(authProvider.notifier())->restoreSession());
        // The screens read the configuration's code length and reset channel.
        if (!QTest::qWaitFor([this] { return configSettled(); }, 15000))
            throw std::runtime_error("the configuration did not load");
    }

    bool configSettled()
    {
        const AsyncValue<AppConfig> config = container().read(appConfigProvider);
        return config.hasValue() && !config.isLoading();
    }
    ~SignInWindow()
    {
        window.reset();
        services.reset();
    }

    ProviderContainer& container() { return window->container(); }
    std::shared_ptr<Router> router() { return container().read(routerProvider); }
    AuthState auth() { return container().read(authProvider); }
    QQuickItem* find(const QString& name) { return window->find(name); }

    // The text input of a CvTextField.
    QQuickItem* input(const QString& field) { return window->find(field + QStringLiteral("Input")); }
    // What a field holds, shown or not.
    QString textOf(const QString& field)
    {
        QQuickItem* item = window->find(field + QStringLiteral("Input"), false);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(field);
    }
    // Scrolls the page until the item is in view.
    void reveal(QQuickItem* item)
    {
        for (QQuickItem* parent = item->parentItem(); parent; parent = parent->parentItem()) {
            if (parent->objectName() != QLatin1String("authScroller"))
                continue;
            auto* content = parent->property("contentItem").value<QQuickItem*>();
            const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
            const qreal maxY = qMax<qreal>(0, parent->property("contentHeight").toReal() - parent->height());
            qreal y = parent->property("contentY").toReal();
            if (box.bottom() > y + parent->height())
                y = box.bottom() - parent->height() + 16;
            if (box.top() < y)
                y = box.top() - 16;
            parent->setProperty("contentY", qBound<qreal>(0, y, maxY));
            window->settle();
            return;
        }
    }
    // Replaces what the field holds by typing.
    void fill(const QString& field, const QString& text)
    {
        QQuickItem* target = input(field);
        QVERIFY2(target, qPrintable(field));
        reveal(target);
        window->click(target);
        QTRY_VERIFY(target->hasActiveFocus());
        window->key(Qt::Key_A, Qt::ControlModifier);
        window->key(Qt::Key_Backspace);
        window->type(text);
    }
    void press(const QString& button)
    {
        QQuickItem* item = find(button);
        QVERIFY2(item, qPrintable(button));
        reveal(item);
        window->click(item);
    }
    void enter() { window->key(Qt::Key_Return); }
    // What a shown text item says.
    QString shownText(const QString& name)
    {
        QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    // The label of a CvButton.
    QString labelOf(const QString& button)
    {
        QQuickItem* item = find(button);
        QQuickItem* label = item ? QmlWindow::find(item, QStringLiteral("cvButtonLabel"), false) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    bool enabled(const QString& button)
    {
        QQuickItem* item = find(button);
        return item && item->property("active").toBool();
    }
    // The validation message under a field, or "".
    QString problemOf(const QString& field)
    {
        QQuickItem* item = find(field);
        return item ? item->property("problem").toString() : QString();
    }

    // With LIRAFON_TEST_SHOTS naming a folder, keeps pictures of the window as it is now at the
    // three width classes, for a person to look at.
    void shoot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("LIRAFON_TEST_SHOTS");
        if (folder.isEmpty())
            return;
        const QSize size = window->view().size();
        // The picture of the start-up theme fading out is no part of the screen.
        if (!QTest::qWaitFor([this] { return !window->find(QStringLiteral("themeFade")); }, 2000))
            qWarning("the theme is still fading in the picture %s", qPrintable(name));
        for (const int width : {480, 800, 1440}) {
            window->resize(width, size.height());
            window->settle();
            window->view().grabWindow().save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(width));
        }
        window->resize(size.width(), size.height());
        window->settle();
    }

    std::unique_ptr<AppServices> services;
    std::unique_ptr<QmlWindow> window;
};

} // namespace lirafon::test
