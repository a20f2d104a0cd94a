#pragma once

#include "common/Result.h"

#include <QList>
#include <functional>

namespace scv {

// The files of one registration change, written in order as one unit: when a
// write fails, putBack() returns the records to what they were and every file
// written so far (the failed one too, which may be half replaced by a rename
// that went wrong) is written again from them, so the files end all old. A
// second failure while putting back leaves nothing better to do than report
// the first.
class SaveSequence
{
public:
    using Step = std::function<Status()>;

    void add(Step step) { m_steps.append(std::move(step)); }
    // Runs the steps; the first failure, after putting everything back.
    Status run(const std::function<void()> &putBack) const;

private:
    QList<Step> m_steps;
};

} // namespace scv
