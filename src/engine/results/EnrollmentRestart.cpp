#include "results/EnrollmentRestart.h"

#include "catalogue/MessageCatalogue.h"
#include "files/PlayerRenumbering.h"
#include "files/TournamentFiles.h"
#include "session/ProgramContext.h"
#include "session/ResultJournal.h"
#include "session/SaveUnit.h"
#include "session/TournamentSession.h"

namespace scv {

Result<int> EnrollmentRestart::eraseEnrollment(TournamentSession &session)
{
    TournamentData &d = session.mutableData();
    const ResultJournal journal(d.dataFolder, d.tournamentCode, session.context().codec);
    // The journals first: a journal left behind would bring its results back
    // onto the new players when the results window next loads. Inside an
    // action the removals go with its other files (the new pre-registrations
    // among them), all or none.
    // One unit: the records are checked as they stand once every reference
    // is gone, and the files are all erased or none is.
    SaveUnit unit(session);
    for (const QString &path : {journal.resultPath(1), journal.schedulePath(1), d.files.matches, d.files.schedule}) {
        if (const Status removed = session.files().removeFile(path); !removed)
            return removed.failure();
    }
    const int erased = d.playerCount();
    const TournamentData before = d;
    d.matches.reset(TableCapacity, d.header.maxRounds);
    d.schedule.reset(PlayerCapacity, d.header.maxRounds);
    // Every player goes, and with them whatever names one (the penalties,
    // the pods' seats, the qualifiers ...): the organiser agreed to erase
    // every entry, and a record left naming a player nobody is would keep
    // the tournament from opening.
    Status saved = PlayerRenumbering::withoutAnyPlayer(erased).apply(d, session.files());
    TournamentFiles::countPlayerStatus(d);
    if (saved)
        saved = session.saveHeader();
    if (saved)
        saved = unit.commit();
    if (!saved.ok()) {
        d = before;
        return saved.failure();
    }
    return erased;
}

QString EnrollmentRestart::erasedNote(int players, const MessageCatalogue &catalogue)
{
    if (catalogue.language() == MessageCatalogue::Japanese)
        return QStringLiteral("\r\n\r\n参加登録済みのプレイヤー %1 人とその結果を消去しました。").arg(players);
    return QStringLiteral("\r\n\r\n%1 enrolled players and their results were erased.").arg(players);
}

} // namespace scv
