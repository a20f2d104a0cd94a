/*
 * Turns an eight-player elimination into an ordinary single elimination when a ninth active player
 * turns up and the organiser agrees. isDue is the test and ask does the work: it puts the
 * question, changes the session's data in memory, saves it as one unit and puts the old data back
 * if saving fails. ask does not call isDue, so callers have to test first.
 */
#include "registration/EightPlayerOffer.h"

#include "files/TournamentFiles.h"
#include "registration/RegistrationMessages.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

bool EightPlayerOffer::isDue(const TournamentSession &session, int activeAfter)
{
    // A paired round is never emptied: the offer comes before any pairing only.
    const TournamentData &d = session.data();
    // Eight active players still fit and give false; the ninth makes the offer due.
    return d.header.eightPlayerElimination && activeAfter > 8 && d.currentRound() == 0;
}

EightPlayerOffer::Answer EightPlayerOffer::ask(TournamentSession &session, RegistrationMessages &messages,
                                               bool afterEnrollment)
{
    using Icon = Questions::Icon;
    const QString question = QStringLiteral("This tournament was created as a 8 player single elim\r"
                                            "You have entered player number 9\r\r"
                                            "Do you wish to change the tournament \r"
                                            "into a conventional single elimination?");
    Questions &questions = messages.questions();
    if (questions.message(0, question, Icon::Question, Questions::Buttons::YesNo, {}, Questions::Answer::No) !=
        Questions::Answer::Yes)
        return Answer::Declined;
    TournamentData &d = session.mutableData();
    // These four copies are the way back: each part of the data changed below has its copy here
    // and its restore after a failed save. Another changed part needs both as well.
    const TournamentHeader headerBefore = d.header;
    const RoundStatus statusBefore = d.roundStatus;
    const MatchTable matchesBefore = d.matches;
    const ScheduleTable scheduleBefore = d.schedule;
    d.header.eightPlayerElimination = false;
    d.header.maxRounds = 10;
    d.header.rounds = 10;
    d.roundStatus.maxPlayers = 100;
    d.matches.reset(TableCapacity, 10);
    d.schedule.reset(PlayerCapacity, 10);
    // The header and the round status change together, with the playoff of
    // eight gone, or the tournament stays an eight-player elimination and
    // the offer is made again.
    SaveUnit unit(session);
    Status saved = session.files().saveHeader(d);
    // All three file operations are attempted even after one has failed; commit is reached only
    // when none did.
    saved.keepFirstFailure(session.files().saveRoundStatus(d));
    saved.keepFirstFailure(session.files().removeFile(d.files.playoff));
    if (saved)
        saved = unit.commit();
    if (!saved.ok()) {
        d.header = headerBefore;
        d.roundStatus = statusBefore;
        d.matches = matchesBefore;
        d.schedule = scheduleBefore;
        messages.changeNotSaved(saved.failure(), session, afterEnrollment);
        return Answer::NotMade;
    }
    questions.message(0, QStringLiteral("OK, the tournament is now a conventional single elim"), Icon::Information);
    return Answer::Accepted;
}

} // namespace scv
