// Short messages at the bottom of the window that outlive the screen that sends them (a screen
// that closes itself tells the one below something). The root view's CvSnackBarHost shows them.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

class CvSnackBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kDefaultDurationMs = 4000;

    static CvSnackBar& instance()
    {
        static CvSnackBar snackBar;
        return snackBar;
    }
    static CvSnackBar* create(QQmlEngine*, QJSEngine*)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }

    // Replaces the message shown, if any.
    Q_INVOKABLE void show(const QString& text, int durationMs = kDefaultDurationMs) { emit shown(text, durationMs); }

signals:
    void shown(const QString& text, int durationMs);

private:
    CvSnackBar() = default;
};

} // namespace lirafon
