#pragma once

#include "ports/Clock.h"
#include "ports/Questions.h"

#include <functional>

namespace scv::tools {

// The clock of the scripted days: always 2 May 2026, 10:00, so that the
// files of two runs match byte for byte.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 5, 2), QTime(10, 0)); }
};

// Answers every question with its first button (OK, Yes).
class AnsweringQuestions : public Questions
{
public:
    // Sees every message shown, when set (a tool that reports what it was told).
    static inline std::function<void(const QString &text)> told;

    void beep() override {}
    void setBusy(bool) override {}

protected:
    Answer showMessage(int, const QString &text, Icon, Buttons buttons, const QString &, std::optional<Answer>) override
    {
        if (told)
            told(text);
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> showInput(int, const QString &, const QString &, const QString &defaultText) override
    {
        return defaultText;
    }
};

} // namespace scv::tools
