// A long list's elements handled in consecutive parts on several threads: a list read from a long
// reply (thousands of records) takes one thread milliseconds.
#pragma once

#include <QtGlobal>

#include <exception>
#include <functional>
#include <vector>

namespace lirafon {

// How many parts a list of `length` elements is handled in: 1 for a short one, whose handing out
// would take about as long as the work.
int partsFor(qsizetype length);

// Runs `runPart(part, begin, end)` for each of `parts` consecutive ranges that cover [0, length):
// the first on the calling thread, the others on the thread pool, which the calling thread helps
// with while it waits (also from a pool thread). Returns once every part has ended; `runPart` must
// not throw.
void runInParts(qsizetype length, int parts, const std::function<void(int part, qsizetype begin, qsizetype end)>& runPart);

// What each part of a list gave, or the failure that stopped it, joined in order: a list handled in
// parts fails as handled in one go would, with the failure of its first part that failed.
template<class List>
class PartResults {
public:
    explicit PartResults(int parts)
        : m_results(parts)
        , m_failures(parts)
    {
    }

    // Runs `fill(List& into)` for `part`, keeping what it throws; safe on several threads for
    // distinct parts.
    template<class Fill>
    void run(int part, const Fill& fill) noexcept
    {
        try {
            fill(m_results[part]);
        } catch (...) {
            m_failures[part] = std::current_exception();
        }
    }

    // The parts' elements in order; throws the first part's failure.
    List joined()
    {
        List result;
        qsizetype length = 0;
        for (const List& part : m_results)
            length += part.size();
        result.reserve(length);
        for (size_t part = 0; part < m_results.size(); ++part) {
            if (m_failures[part])
                std::rethrow_exception(m_failures[part]);
            result.append(std::move(m_results[part]));
        }
        return result;
    }

private:
    std::vector<List> m_results;
    std::vector<std::exception_ptr> m_failures;
};

} // namespace lirafon
