#pragma once

#include "session/TournamentSession.h"
#include "windows/common/FormBase.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <algorithm>

namespace scv {

// Closes the child windows of area whose forms are named in names, before a
// command writes what they show: each is asked its own question first,
// before any closes (a question answered Cancel keeps them all, that window
// in front), then they close as the program closes them (the session's
// unload, so that whoever keeps one lets it go). True when every one went;
// one that stayed (its own save refused) keeps what it holds, and the
// command stops there.
inline bool closeNamedWindows(QMdiArea &area, TournamentSession &session, const QStringList &names)
{
    QList<QPointer<QMdiSubWindow>> frames;
    const auto subs = area.subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (sub->widget() != nullptr && names.contains(sub->widget()->objectName()))
            frames.append(sub);
    }
    QList<QPointer<FormBase>> asked;
    for (const QPointer<QMdiSubWindow> &frame : std::as_const(frames)) {
        auto *form = qobject_cast<FormBase *>(frame->widget());
        if (form == nullptr || form->isClosed())
            continue;
        if (!form->mayClose()) {
            for (const QPointer<FormBase> &agreed : std::as_const(asked)) {
                if (agreed)
                    agreed->keepOpen();
            }
            area.setActiveSubWindow(frame);
            return false;
        }
        asked.append(form);
    }
    session.requestUnload(names);
    return std::none_of(frames.cbegin(), frames.cend(), [](const QPointer<QMdiSubWindow> &frame) {
        if (frame.isNull())
            return false;
        const auto *form = qobject_cast<const FormBase *>(frame->widget());
        return form != nullptr ? !form->isClosed() : frame->isVisible();
    });
}

} // namespace scv
