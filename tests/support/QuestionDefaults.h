#pragma once

#include "ports/Questions.h"

#include <optional>

namespace scv {

// The answer Enter gives to each question whose default the organiser's
// documentation fixes, whatever window or routine asks it. Questions whose
// default depends on the situation (798 "Include drop-outs?", 847 and 848 when
// changing the algorithm) are not listed.
struct QuestionDefault
{
    int message;
    Questions::Answer answer;
};

inline constexpr QuestionDefault QuestionDefaults[] = {
    {48, Questions::Answer::Cancel},   {111, Questions::Answer::No},      {191, Questions::Answer::Yes},
    {297, Questions::Answer::Cancel},  {374, Questions::Answer::Cancel},  {474, Questions::Answer::Cancel},
    {646, Questions::Answer::Cancel},  {723, Questions::Answer::Cancel},  {765, Questions::Answer::Cancel},
    {790, Questions::Answer::Cancel},  {819, Questions::Answer::Cancel},  {828, Questions::Answer::Cancel},
    {846, Questions::Answer::Cancel},  {860, Questions::Answer::No},      {905, Questions::Answer::Cancel},
    {986, Questions::Answer::No},      {987, Questions::Answer::No},      {1039, Questions::Answer::No},
    {1059, Questions::Answer::Cancel}, {1068, Questions::Answer::Cancel}, {1115, Questions::Answer::Cancel},
    {1138, Questions::Answer::No},     {1162, Questions::Answer::No},     {1506, Questions::Answer::Cancel},
    {1512, Questions::Answer::Cancel}, {1515, Questions::Answer::Cancel}, {1582, Questions::Answer::No},
    {1583, Questions::Answer::Cancel}, {1587, Questions::Answer::No},     {1610, Questions::Answer::Cancel},
    {1626, Questions::Answer::No},     {1644, Questions::Answer::Cancel}, {1694, Questions::Answer::Cancel},
    {1721, Questions::Answer::Cancel},
};

// The listed default of message, when the buttons shown hold it.
inline std::optional<Questions::Answer> questionDefault(int message, Questions::Buttons buttons)
{
    using A = Questions::Answer;
    using B = Questions::Buttons;
    for (const QuestionDefault &d : QuestionDefaults) {
        if (d.message != message)
            continue;
        const bool shown =
            ((d.answer == A::Yes || d.answer == A::No) && (buttons == B::YesNo || buttons == B::YesNoCancel)) ||
            (d.answer == A::Cancel &&
             (buttons == B::OkCancel || buttons == B::YesNoCancel || buttons == B::RetryCancel));
        if (shown)
            return d.answer;
    }
    return std::nullopt;
}

} // namespace scv
