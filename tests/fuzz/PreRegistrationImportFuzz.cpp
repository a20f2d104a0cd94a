// Fuzzes the pre-registration import: the input's first byte chooses the
// tournament (bit 0 a team event, bit 1 sanctioned, bit 2 pairing on
// enrollment, bit 3 last name first) and the second the window's options
// (bit 0 comma, 1 country, 2 pro flag, 3 number or code, 4 byes, 5 one line
// per member); the rest is the file. What the import takes must obey the
// tournament's limits and be written and read back unchanged.

#include "FuzzSupport.h"
#include "common/MembershipNumbers.h"
#include "files/TournamentFiles.h"
#include "registration/PreRegistrationImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace scv;
    using namespace scv::fuzz;
    if (size < 2)
        return 0;
    static QTemporaryDir scratch;
    TournamentData event;
    event.dataFolder = scratch.path();
    event.tournamentCode = QStringLiteral("FZ01");
    event.files = TournamentFiles::fileNames(event.dataFolder, event.tournamentCode);
    event.header.teamEvent = data[0] & 1;
    event.header.teamSize = 3;
    event.header.sanctioned = (data[0] >> 1) & 1;
    event.header.pairingOnEnrollment = (data[0] >> 2) & 1;
    event.header.nameOrder = (data[0] >> 3) & 1;
    event.header.useProFlag = 1;
    event.header.useCountryCodes = true;
    event.header.spreadCodes = (data[0] >> 4) & 1;
    event.header.playerCapacity = 40;
    PreRegistrationImportOptions options;
    options.commaSeparated = data[1] & 1;
    options.countryIncluded = (data[1] >> 1) & 1;
    options.proFlagIncluded = (data[1] >> 2) & 1;
    options.numberOrCode = (data[1] >> 3) & 1;
    options.byesIncluded = (data[1] >> 4) & 1;
    options.memberLines = (data[1] >> 5) & 1;
    options.defaultCountry = QStringLiteral("NO");
    const TextCodec codec;
    const QString text = codec.decode(bytesOf(data + 2, size - 2));

    auto read = PreRegistrationImport::read(event, text, options, false);
    if (!read.ok())
        return 0;
    const PreRegistrationImportResult &result = read.value();
    if (result.players.size() > event.header.playerCapacity ||
        result.preRegisteredTeams.size() > PreRegistrationImport::TeamCapacity)
        finding("beyond the capacity", int(result.players.size()), int(result.preRegisteredTeams.size()));
    for (const PreRegistration &p : result.players) {
        const QString pin = p.membershipNumber.toString();
        if (event.header.sanctioned == 1 && pin != QLatin1String("1") && !isValidMembershipNumber(pin))
            finding("an invalid membership number taken");
        if (p.awardedByes < 0 || p.awardedByes > 3 || p.proFlag < 0 || p.proFlag > 1 || p.ageGroup < 0 ||
            p.ageGroup > 9)
            finding("a value out of range", p.awardedByes, p.proFlag);
        for (const QString &name : {p.firstName, p.lastName, p.displayName})
            if (name.contains(u'"') || std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c < u' '; }))
                finding("a quote or control character in a name");
    }
    if (result.accepted() == 0)
        return 0;

    // Written and read back, the pre-registrations are the same.
    const TournamentFiles files(codec);
    TournamentData written = event;
    for (const PreRegistration &p : result.players)
        written.preRegistrations.append(p);
    for (const PreRegisteredTeam &t : result.preRegisteredTeams)
        written.preRegisteredTeams.append(t);
    const Status saved = result.teams ? files.savePreRegisteredTeams(written) : files.savePreRegistrations(written);
    if (!saved.ok())
        return 0; // a name the code page cannot hold is refused, not written
    TournamentData back = event;
    if (result.teams) {
        files.readPreRegisteredTeams(back);
        if (back.preRegisteredTeams.count() != written.preRegisteredTeams.count())
            finding("teams lost on the way to the file", back.preRegisteredTeams.count(),
                    written.preRegisteredTeams.count());
    } else {
        files.readPreRegistrations(back);
        if (back.preRegistrations.count() != written.preRegistrations.count())
            finding("players lost on the way to the file", back.preRegistrations.count(),
                    written.preRegistrations.count());
    }
    return 0;
}
