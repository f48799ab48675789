// A latest-value stream of the handler: the current value, and a signal every time a value is
// added, equal to the last one or not. A listener reads value() when told.
#pragma once

#include <QObject>

namespace lirafon {

class SubjectSignal : public QObject {
    Q_OBJECT

signals:
    void added();
};

template<class T>
class BehaviorSubjectLike {
public:
    explicit BehaviorSubjectLike(T initial = T()) : m_value(std::move(initial)) {}
    BehaviorSubjectLike(const BehaviorSubjectLike&) = delete;
    BehaviorSubjectLike& operator=(const BehaviorSubjectLike&) = delete;

    const T& value() const { return m_value; }
    void add(T value)
    {
        m_value = std::move(value);
        emit m_signal.added();
    }
    // Emits added() after each add.
    const SubjectSignal* signal() const { return &m_signal; }

private:
    T m_value;
    SubjectSignal m_signal;
};

} // namespace lirafon
