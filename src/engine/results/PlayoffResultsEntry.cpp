/*
 * Guards each click by the same sequence: compare the draw with the one remembered, copy the
 * bracket, let m_results change the session's bracket in place, then pass the copy to record().
 * That method saves only when bracket and copy differ, and assigns the copy back when the save
 * fails. The window must call showingDraw() whenever it shows a new draw, since clicks are turned
 * away while drawOf() differs from m_shownDraw.
 */
#include "results/PlayoffResultsEntry.h"

#include "files/TournamentData.h"
#include "results/PlayoffBracketLayout.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

PlayoffResultsEntry::PlayoffResultsEntry(TournamentSession &session)
    : m_session(session), m_results(session.mutableData().playoff)
{
    // Without this first snapshot m_shownDraw would be empty, while drawOf() holds at least the
    // size, so the first click would be refused.
    showingDraw();
}

QList<int> PlayoffResultsEntry::drawOf() const
{
    const PlayoffBracket &bracket = m_session.data().playoff;
    // The braces make a list with one element, the size; parentheses would ask for a list of that
    // length.
    QList<int> draw{bracket.size()};
    for (int slot = 1; slot <= bracket.slotCount(); ++slot)
        draw << bracket.cell(slot, PlayoffBracketLayout::EntryColumn);
    return draw;
}

void PlayoffResultsEntry::showingDraw()
{
    m_shownDraw = drawOf();
}

bool PlayoffResultsEntry::isDrawReplaced() const
{
    return drawOf() != m_shownDraw;
}

PlayoffResultsEntry::Click PlayoffResultsEntry::clickButton(int button)
{
    if (isDrawReplaced())
        return {false, Status::success(), true};
    const PlayoffBracket before = m_session.data().playoff;
    const bool applied = button == PlayoffResults::ButtonCount ? m_results.setFinalWinner() : m_results.advance(button);
    return record(applied, before);
}

PlayoffResultsEntry::Click PlayoffResultsEntry::clickDropBox(int box, bool ticked)
{
    if (isDrawReplaced())
        return {false, Status::success(), true};
    const PlayoffBracket before = m_session.data().playoff;
    (void)m_results.markWinByDrop(box, ticked);
    return record(true, before);
}

PlayoffResultsEntry::Click PlayoffResultsEntry::clickFinalDrop(bool ticked)
{
    if (isDrawReplaced())
        return {false, Status::success(), true};
    const PlayoffBracket before = m_session.data().playoff;
    (void)m_results.setFinalWinnerByDrop(ticked);
    return record(true, before);
}

PlayoffResultsEntry::Click PlayoffResultsEntry::record(bool applied, const PlayoffBracket &before)
{
    TournamentData &d = m_session.mutableData();
    if (d.playoff == before)
        return {applied, Status::success()};
    const Status saved = save(true);
    // save() has already put the qualifiers back by itself, so only the bracket is left to restore
    // here.
    if (!saved) {
        // The click is not made: the bracket is what its file holds.
        d.playoff = before;
        emit m_session.dataChanged();
    } else {
        m_recorded = true;
    }
    return {applied, saved};
}

Status PlayoffResultsEntry::leave()
{
    if (!m_recorded)
        return Status::success();
    return save(false);
}

Status PlayoffResultsEntry::save(bool withBracket)
{
    TournamentData &d = m_session.mutableData();
    // Copied before the clearing below, because a failed save must return the marks to memory.
    const NumberedList<int> qualifiersBefore = d.qualifiers;
    Status saved;
    {
        SaveUnit unit(m_session);
        if (withBracket)
            saved = m_session.savePlayoff();
        // No qualifiers are marked in the playoff: the file goes.
        d.qualifiers.clear();
        if (saved)
            saved = m_session.saveQualifiers();
        if (saved)
            saved = unit.commit();
    }
    if (!saved)
        d.qualifiers = qualifiersBefore;
    return saved;
}

} // namespace scv
