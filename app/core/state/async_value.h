#pragma once

// moc reads <concepts> correctly only after a Qt header.
#include <QtGlobal>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace lirafon {

// The state of a holder whose value arrives later: loading, a value, or an error carrying the
// exception that caused it. While a holder reloads, what it held stays readable: isLoading() is
// then true together with hasValue() (or hasError()).
template<class T>
class AsyncValue {
public:
    using ValueType = T;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value)
    {
        AsyncValue result;
        result.m_value = std::move(value);
        result.m_loading = false;
        return result;
    }
    static AsyncValue failure(std::exception_ptr error) { return AsyncValue().withError(std::move(error)); }

    // This state while it reloads.
    AsyncValue reloading() const
    {
        AsyncValue result = *this;
        result.m_loading = true;
        return result;
    }
    // A failed load that keeps the previous value readable.
    AsyncValue withError(std::exception_ptr error) const
    {
        AsyncValue result = *this;
        result.m_error = std::move(error);
        result.m_loading = false;
        return result;
    }

    bool isLoading() const { return m_loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_error != nullptr; }
    std::exception_ptr error() const { return m_error; }
    const T* valueOrNull() const { return m_value ? &*m_value : nullptr; }
    // The value; without one, rethrows the error, or throws std::logic_error during the first load.
    const T& value() const
    {
        if (m_value)
            return *m_value;
        if (m_error)
            std::rethrow_exception(m_error);
        throw std::logic_error("AsyncValue::value() read before the first load finished");
    }

    friend bool operator==(const AsyncValue& a, const AsyncValue& b)
    {
        if (a.m_loading != b.m_loading || a.m_error != b.m_error || a.m_value.has_value() != b.m_value.has_value())
            return false;
        if (!a.m_value)
            return true;
        if constexpr (std::equality_comparable<T>)
            return *a.m_value == *b.m_value;
        else
            return false;
    }

private:
    std::optional<T> m_value;
    std::exception_ptr m_error;
    bool m_loading = true;
};

} // namespace lirafon
