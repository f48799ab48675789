// The new-ticket sheet's state: the subjects the service offers (none while they load or when
// they failed, and the sheet then has no subject field), the subject chosen (a subject given when
// the sheet opens is chosen at first), the checks of the three fields when the sheet is sent, and
// sending. A refusal is told with the service's message and the sheet keeps what was typed; a
// created ticket refreshes the ticket list even when the sheet has gone meanwhile.
#pragma once

#include "support_texts.h"

#include "core/state/screen_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace lirafon {

class NewTicketForm : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The subject given when the sheet opened, "" for none.
    Q_PROPERTY(QString preselect READ preselect WRITE setPreselect NOTIFY chosenChanged)
    Q_PROPERTY(QStringList subjects READ subjects NOTIFY subjectsChanged)
    // What the subject field shows: the chosen subject when the service offers it, else "".
    Q_PROPERTY(QString shownSubject READ shownSubject NOTIFY chosenChanged)
    Q_PROPERTY(QString subjectError READ subjectError NOTIFY errorsChanged)
    Q_PROPERTY(QString titleError READ titleError NOTIFY errorsChanged)
    Q_PROPERTY(QString messageError READ messageError NOTIFY errorsChanged)
    Q_PROPERTY(int longestMessage READ longestMessage CONSTANT)

public:
    explicit NewTicketForm(QObject* parent = nullptr);

    QString preselect() const { return m_preselect; }
    void setPreselect(const QString& subject);
    QStringList subjects() const { return m_subjects; }
    QString shownSubject() const;
    QString subjectError() const { return m_subjectError; }
    QString titleError() const { return m_titleError; }
    QString messageError() const { return m_messageError; }
    static int longestMessage() { return support_texts::kLongestMessage; }

    Q_INVOKABLE void choose(const QString& subject);
    // Checks the fields and, when they pass, sends the ticket (the title and description trimmed).
    Q_INVOKABLE void submit(const QString& title, const QString& message);
    // The sheet went away: nothing is shown on it any more.
    Q_INVOKABLE void sheetClosed() { m_shown = false; }

signals:
    void chosenChanged();
    void subjectsChanged();
    void errorsChanged();
    // The ticket is made: the sheet closes and its thread opens.
    void created(double ticketId);

protected:
    void opened() override;

private:
    bool check(const QString& title, const QString& message);
    void showSubjects();
    QCoro::Task<> send(QString title, QString message, QString subject);

    QString m_preselect;
    QString m_chosen;
    bool m_chosenByUser = false;
    QStringList m_subjects;
    QString m_subjectError;
    QString m_titleError;
    QString m_messageError;
    bool m_shown = true;
    ProviderSubscription m_subjectsFollowed;
};

} // namespace lirafon
