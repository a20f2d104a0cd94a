// Fuzzes the result journals of a round ("<code>re01" and "<code>sk01"): the
// input up to its first NUL byte is the result journal, the rest the schedule
// journal. They are replayed into the fixture tournament (round 1 paired, no
// result), the tables are saved, and the tournament must load again,
// consistent, and serve every consumer.

#include "FuzzSupport.h"
#include "session/ResultJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace scv;
    using namespace scv::fuzz;
    static const FixtureFolder folder("small", "AB12");
    folder.restore();
    const TextCodec codec;
    const TournamentFiles files(codec);
    Result<TournamentData> loaded = loadReadOnly(folder, files);
    if (!loaded)
        finding("the fixture does not load");
    TournamentData &tournament = loaded.value();
    const int round = tournament.roundStatus.currentRound;
    const ResultJournal journal(folder.dataFolder(), folder.code(), codec);
    const QByteArray bytes = bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\0');
    FixtureFolder::write(journal.resultPath(round), split < 0 ? bytes : bytes.left(split));
    FixtureFolder::write(journal.schedulePath(round), split < 0 ? QByteArray() : bytes.mid(split + 1));

    (void)journal.replay(tournament, round);
    checkLoadedTournament(tournament);
    if (!files.saveMatches(tournament) || !files.saveSchedules(tournament))
        finding("the replayed tables cannot be saved");
    const Result<TournamentData> reloaded = loadReadOnly(folder, files);
    if (!reloaded)
        finding("the replayed tournament no longer loads");
    checkLoadedTournament(reloaded.value());
    useTournament(folder, reloaded.value());
    return 0;
}
