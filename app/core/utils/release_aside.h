// Lets go of a value on the thread pool: the last reference to a long parsed reply (thousands of
// JSON objects) takes the thread that drops it milliseconds to free, which on the UI thread falls
// between a page's rows being made and the frame that shows them.
#pragma once

#include <QThreadPool>

#include <type_traits>
#include <utility>

namespace lirafon {

// `value` is moved away and destroyed on a pool thread; the caller must hold no other reference
// to what it shares, or the freeing stays with whichever reference goes last.
template<class T>
void releaseAside(T&& value)
{
    static_assert(!std::is_lvalue_reference_v<T>, "pass the value with std::move");
    QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { T gone = std::move(held); });
}

} // namespace lirafon
