// Sharing a title and link through the system's share service, with the clipboard as fallback.
#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace lirafon {

// What the calling screen shows afterwards.
inline constexpr char kLinkCopiedText[] = "لینک در کلیپ‌بورد کپی شد.";   // a snack bar for 4 s
inline constexpr char kShareDialogTitle[] = "اشتراک‌گذاری";                // a dialog with the link
inline constexpr char kShareDialogClose[] = "بستن";

class CvShare : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Outcome {
        shared,     // the share service took it (or the user dismissed it): nothing to show
        copied,     // on the clipboard: show kLinkCopiedText
        showLink,   // neither worked: show the link in a dialog
        nothing,    // neither worked and there is no link
    };
    Q_ENUM(Outcome)

    struct Result {
        Outcome outcome = Outcome::nothing;
        QString link;
    };

    // The shared text: the title, " — " and the subtitle when there is one, then a line with the
    // link: `url`, or the site's page of the post when there is no url.
    static QString text(const QString& title, const QString& url, qint64 postId = 0, const QString& subtitle = {});
    static QString link(const QString& url, qint64 postId);

    // Never fails.
    static QCoro::Task<Result> item(QString title, QString url, qint64 postId = 0, QString subtitle = {});

    // For QML: resolves to {outcome, link}; the screen, if still shown, shows the snack bar or the
    // dialog that the outcome asks for.
    Q_INVOKABLE QCoro::QmlTask share(const QString& title, const QString& url, qint64 postId = 0,
                                     const QString& subtitle = {});

private:
    static QCoro::Task<QVariant> itemForQml(QString title, QString url, qint64 postId, QString subtitle);
};

} // namespace lirafon
