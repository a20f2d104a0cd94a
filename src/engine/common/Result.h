#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace scv {

// The failure half of a Result: a catalogue message number (0 when the failure
// carries only a system description) and the detail shown beside it.
struct Failure
{
    int messageNumber = 0;
    QString detail;
    // A save of several files stopped part-way and could neither finish nor
    // put back what it had done: its record stays, and the next opening of
    // the tournament makes the files whole. Until then the files are not as
    // they were, nor as the save meant to leave them.
    bool unfinishedSave = false;
    // An unfinished save: whether the next opening ends it as the save meant
    // (true) or puts the files back as they were before it (false); none when
    // that is not known.
    std::optional<bool> endsAsSaved = std::nullopt;
};

// Result of an operation that can fail in an expected way. The engine never
// shows anything: callers turn a Failure into a message through the Prompter.
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}

    static Result fail(int messageNumber, QString detail = {})
    {
        return Result(Failure{messageNumber, std::move(detail)});
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T *operator->() const { return &*m_value; }
    T *operator->() { return &*m_value; }

    const Failure &failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

// Result of an operation with no value.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_failure(std::move(failure)) {}

    static Result success() { return Result(); }
    static Result fail(int messageNumber, QString detail = {})
    {
        return Result(Failure{messageNumber, std::move(detail)});
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const Failure &failure() const { return m_failure; }

    // Of several steps saved one after the other, the first failure is the
    // one reported: a later step's outcome is kept only while all went well.
    void keepFirstFailure(const Result &step)
    {
        if (ok() && !step.ok())
            *this = step;
    }

private:
    bool m_failed = false;
    Failure m_failure;
};

using Status = Result<void>;

} // namespace scv
