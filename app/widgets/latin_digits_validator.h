// The validator of fields that take digits: Persian and Arabic-Indic digits become ASCII digits as
// they are typed or pasted, so the field shows what the client will send.
#pragma once

#include <QQmlEngine>
#include <QValidator>

namespace lirafon {

class LatinDigitsValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    // Refuses every character that is not a digit of one of the three sets.
    Q_PROPERTY(bool digitsOnly MEMBER m_digitsOnly NOTIFY digitsOnlyChanged)

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

signals:
    void digitsOnlyChanged();

private:
    bool m_digitsOnly = false;
};

} // namespace lirafon
