#include "registration/EightPlayerOffer.h"

#include "files/TournamentFiles.h"
#include "registration/RegistrationMessages.h"
#include "session/TournamentSession.h"

#include <QFile>

namespace scv {

bool EightPlayerOffer::isDue(const TournamentSession &session, int activeAfter)
{
    // A paired round is never emptied: the offer comes before any pairing only.
    const TournamentData &d = session.data();
    return d.header.eightPlayerElimination && activeAfter > 8 && d.currentRound() == 0;
}

EightPlayerOffer::Answer EightPlayerOffer::ask(TournamentSession &session, RegistrationMessages &messages)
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
    questions.message(0, QStringLiteral("OK, the tournament is now a conventional single elim"), Icon::Information);
    TournamentData &d = session.mutableData();
    d.header.eightPlayerElimination = false;
    d.header.maxRounds = 10;
    d.header.rounds = 10;
    d.roundStatus.maxPlayers = 100;
    d.matches.reset(TableCapacity, 10);
    d.schedule.reset(PlayerCapacity, 10);
    const Status header = session.files().saveHeader(d);
    const Status status = session.files().saveRoundStatus(d);
    if (!header.ok())
        messages.failure(header.failure());
    else if (!status.ok())
        messages.failure(status.failure());
    QFile::remove(d.files.playoff);
    return Answer::Accepted;
}

} // namespace scv
