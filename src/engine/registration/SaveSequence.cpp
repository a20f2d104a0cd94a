/*
 * Runs stored file writes in order and, at the first failure, restores the records and repeats the
 * writes up to that one.
 */
#include "registration/SaveSequence.h"

namespace scv {

Status SaveSequence::run(const std::function<void()> &putBack) const
{
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const Status saved = m_steps.at(i)();
        if (saved.ok())
            continue;
        if (putBack)
            putBack();
        for (qsizetype again = 0; again <= i; ++again)
            (void)m_steps.at(again)();
        return saved;
    }
    return Status::success();
}

} // namespace scv
