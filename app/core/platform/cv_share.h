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
    Q_PROPERTY(QString linkCopiedText READ linkCopiedText CONSTANT)
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
    Q_PROPERTY(QString dialogClose READ dialogClose CONSTANT)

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

    // For QML: resolves to {outcome, link}. The calling screen, if it is still shown, then shows
    // what the outcome asks for: for copied, a snack bar with linkCopiedText for 4 s (hiding the
    // current one); for showLink, a dialog titled dialogTitle with the link as selectable text and
    // one button dialogClose.
    Q_INVOKABLE QCoro::QmlTask share(const QString& title, const QString& url, qint64 postId = 0,
                                     const QString& subtitle = {});

    static QString linkCopiedText() { return QString::fromUtf8(kLinkCopiedText); }
    static QString dialogTitle() { return QString::fromUtf8(kShareDialogTitle); }
    static QString dialogClose() { return QString::fromUtf8(kShareDialogClose); }

private:
    static QCoro::Task<QVariant> itemForQml(QString title, QString url, qint64 postId, QString subtitle);
};

} // namespace lirafon
