#pragma once

#include "session/TournamentSession.h"
#include "windows/common/FormBase.h"
#include "windows/common/WindowsAsked.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <algorithm>

namespace scv {

// Closes the child windows of area whose forms are named in names, before a
// command writes what they show: each is asked its own question first,
// before any closes and in the order of every closing (WindowsAsked; a
// question answered Cancel keeps them all, that window in front), then they
// close as the program closes them (the session's unload, so that whoever
// keeps one lets it go). True when every one went; one that stayed (its own
// save refused) keeps what it holds, and the command stops there.
inline bool closeNamedWindows(QMdiArea &area, TournamentSession &session, const QStringList &names)
{
    QList<QMdiSubWindow *> named;
    const auto subs = area.subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() != nullptr && names.contains(sub->widget()->objectName()))
            named.append(sub);
    }
    const QList<QPointer<QMdiSubWindow>> frames(named.cbegin(), named.cend());
    WindowsAsked asked;
    if (!asked.ask(area, named))
        return false;
    session.requestUnload(names);
    return std::none_of(frames.cbegin(), frames.cend(), [](const QPointer<QMdiSubWindow> &frame) {
        if (frame.isNull())
            return false;
        const auto *form = qobject_cast<const FormBase *>(frame->widget());
        return form != nullptr ? !form->isClosed() : frame->isVisible();
    });
}

} // namespace scv
