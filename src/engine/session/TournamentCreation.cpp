/*
 * Picks a free tournament code and turns the creation window's choices into a header and a round
 * status held in memory. The derivation runs as one long sequence in which later blocks overwrite
 * earlier ones, so the order of its steps is part of the result. It asks its questions through
 * callbacks while it runs, and a choice it cannot use ends it early with the box to focus. Header
 * and round status reach the outcome together at the very end, so a stopped outcome carries
 * neither.
 */
#include "session/TournamentCreation.h"

#include "files/FieldText.h"
#include "files/TournamentFiles.h"
#include "ports/RandomSource.h"

#include <QFile>

namespace scv {

QString TournamentCreation::drawCode(RandomSource &random, const QString &dataFolder)
{
    // A code counts as taken while its round status file exists, which is why the clean-up deletes
    // that file after the tournament's other data files. Nothing is reserved here.
    for (;;) {
        const double r1 = random.nextUnit();
        const double r2 = random.nextUnit();
        const double r3 = random.nextUnit();
        // For a draw from 0 up to but not including 1, the cast cuts to 65..90, the letters A to
        // Z: 0.5 gives 78, N. The number is cut the same way to 1..99 and padded, so a draw of 0
        // gives "01".
        const QChar first(static_cast<char16_t>(static_cast<int>(26 * r1 + 65)));
        const QChar second(static_cast<char16_t>(static_cast<int>(26 * r2 + 65)));
        const int number = static_cast<int>(99 * r3 + 1);
        const QString code = QString(first) + second + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(TournamentFiles::tournamentFile(dataFolder, code, QStringLiteral("rund.dat"))))
            return code;
    }
}

namespace {

// On text that is no integer, or one too large for int, value is left untouched, so what the
// caller put there beforehand serves as the default.
bool readInt(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

} // namespace

TournamentCreation::Outcome TournamentCreation::derive(const Choices &c, const QString &code,
                                                       const Questions &questions, const LocalSettings &settings,
                                                       int language, const Texts &texts,
                                                       const std::function<bool(const QString &)> &isCountryCode)
{
    Outcome out;
    out.startTableShown = c.startTable;
    TournamentHeader h;
    RoundStatus rs;
    h.twoRoleScoring = 0;
    h.useClanCodes = 0;
    h.useProFlag = 0;
    h.alternateScoring = 0;
    h.circuitSeededElimination = false;
    h.eightPlayerElimination = false;
    const auto stop = [&](Field field, int message = 0) {
        out.stop = Stop{field, message};
        return out;
    };
    // Without a checking function no code is known, and a tournament with country codes then stops
    // at the country box.
    const auto known = [&](const QString &country) { return isCountryCode && isCountryCode(country); };

    // Country
    const QString organiserCountry = settings.defaultCountry();
    // Cut before trimming, so that a two-letter code followed by a blank and more text works too:
    // "us east" gives "us ", then "US".
    const QString organiserCode = organiserCountry.left(3).trimmed().toUpper();
    if (c.countryCode) {
        const QString box = c.country.trimmed();
        // Two or more characters must be a known code, with no fallback. A shorter entry counts as
        // not filled in and gives way to the organiser's own country.
        if (box.length() >= 2) {
            if (!known(box.toUpper()))
                return stop(Field::Country, 137);
            h.defaultCountry = FileVariant::fromText(box.toUpper());
        } else if (organiserCountry.length() > 1 && known(organiserCode)) {
            h.defaultCountry = FileVariant::fromText(organiserCode);
        } else {
            return stop(Field::Country);
        }
        h.useCountryCodes = true;
    } else {
        if (organiserCountry.length() > 1 && known(organiserCode))
            h.defaultCountry = FileVariant::fromText(organiserCode);
        h.useCountryCodes = false;
    }

    h.sanctioned = c.sanctioned ? 1 : 0;
    h.numberingSystem = c.sanctioned ? texts.pin : texts.notApplicable;
    h.matchPointSystem = c.pointSystem ? 1 : 0;
    if (h.matchPointSystem == 1) {
        h.tiebreakerSystem = 1;
        h.gameWinPoints = h.gameDrawPoints = h.gameLossPoints = 0;
        h.matchWinPoints = 3;
        h.matchDrawPoints = 1;
        h.matchLossPoints = 0;
        h.tiebreakerGameWin = 3;
        h.tiebreakerGameDraw = 1;
        h.tiebreakerMatchWin = 3;
        h.tiebreakerMatchDraw = 1;
        h.byePoints = 3;
    } else {
        h.tiebreakerSystem = 0;
        h.gameWinPoints = 3;
        h.gameDrawPoints = 1;
        h.gameLossPoints = 0;
        h.matchWinPoints = h.matchDrawPoints = h.matchLossPoints = 0;
        h.byePoints = 6;
    }
    h.playerCapacity = PlayerCapacity;
    if (c.game == 3) {
        h.matchPointSystem = 1;
        h.tiebreakerSystem = 3;
    } else if (c.game >= 4 && c.game <= 6) {
        h.matchPointSystem = 1;
        h.tiebreakerSystem = 2;
        if (c.game == 4 && h.sanctioned == 1)
            h.useClanCodes = 1;
    }
    static constexpr int formatByGame[] = {0, 0, 69, 74, 76, 79, 82};
    // The clamp keeps the index inside the table: game 3 gives 74, game 9 would give 82. These
    // codes, and the 50 and 68 set further down, are all accepted by isOpenableFormatCode; a
    // sanctioned tournament with a code outside that list is refused when opened.
    h.formatCode = formatByGame[std::clamp(c.game, 1, 6)];
    h.spreadCodes = 0;
    h.ageModifiedSwiss = c.ageModifiedSwiss ? 1 : 0;
    h.ukScoring = 0;

    // The callback comes last, so the question is put only when the choices allow it, and a
    // missing callback counts as No. Yes makes the header sanctioned while the choice itself stays
    // unsanctioned; tests below differ in which of the two they read.
    if (!c.sanctioned && !c.draftPods && !c.teamPlay && !c.singleElimination && questions.cipherjack &&
        questions.cipherjack()) {
        h.sanctioned = 1;
        h.matchPointSystem = 1;
        h.tiebreakerSystem = 1;
        h.byePoints = 4;
        h.formatCode = 50;
        h.twoRoleScoring = 1;
        h.ageModifiedSwiss = 0;
        h.coverageFiles = false;
        h.numberingSystem = texts.pin;
    }
    // Not asked after a Yes to the question before, which set twoRoleScoring. The game points stay
    // at 3, 1 and 0 from the branch without the point system.
    if (c.game != 1 && !c.sanctioned && !c.pointSystem && !c.draftPods && !c.teamPlay && !c.singleElimination &&
        h.twoRoleScoring == 0 && questions.ukScoring && questions.ukScoring()) {
        h.ukScoring = 1;
        h.matchPointSystem = 1;
        // With 0 here recomputeStandings does not ask for the full standings, although match
        // points are on.
        h.tiebreakerSystem = 0;
        h.byePoints = 10;
        h.tiebreakerGameWin = 3;
        h.tiebreakerGameDraw = 1;
        h.tiebreakerMatchWin = 3;
        h.tiebreakerMatchDraw = 1;
    }
    rs.draftPods = c.draftPods ? 1 : 0;
    if (!c.teamPlay) {
        h.teamEvent = 0;
        h.teamSize = 0;
        rs.nationalTeamFormat = 0;
    } else {
        int size = 0;
        if (!readInt(c.teamSize, &size) || (size != 2 && size != 3))
            return stop(Field::TeamSize);
        h.teamEvent = 1;
        h.teamSize = size;
    }
    h.singleElimination = c.singleElimination;
    h.pairingOnEnrollment = c.pairingOnEnrollment ? 1 : 0;
    if (c.proFlag)
        h.useProFlag = 1;
    if (c.alternateScoring) {
        h.alternateScoring = 1;
        // Replaces the code of the game, and the 50 of two-role scoring as well.
        h.formatCode = 68;
    }
    if (c.name.isEmpty())
        return stop(Field::Name);
    QString sanctioning = FieldText::cleaned(c.sanctioningNumber).trimmed();
    // eventInformationIncomplete accepts "1" as a number, besides those of 11 or 12 characters.
    if (c.sanctioned && sanctioning.isEmpty())
        sanctioning = QStringLiteral("1");
    int rounds = 0;
    // Unreadable rounds become 1 without a stop, whereas an unreadable player count ends the
    // creation.
    if (!readInt(c.rounds, &rounds) || rounds < 1)
        rounds = 1;
    int maxPlayers = 0;
    if (!readInt(c.players, &maxPlayers))
        return stop(Field::Players);
    maxPlayers = std::min(maxPlayers, PlayerCapacity);
    h.name = FieldText::cleaned(c.name);
    h.sanctioningNumber = h.sanctioned == 1 ? sanctioning : QStringLiteral(" ");

    int startTable = 1;
    (void)readInt(c.startTable, &startTable);
    // The offset is the count of tables skipped: start table 5 gives 4, and an unreadable, zero or
    // negative entry gives 0.
    int offset = std::max(0, startTable - 1);
    if (h.pairingOnEnrollment == 1 || rs.draftPods == 1) {
        offset = 0;
    } else if (offset + maxPlayers > PlayerCapacity) {
        // The highest start table that still fits: with 10 players fewer than the capacity, n is
        // 11 and the offset 10, which fills the capacity exactly. At full capacity n is 1, so
        // there is nothing to choose and the organiser is merely informed.
        const int n = PlayerCapacity - maxPlayers + 1;
        if (maxPlayers < PlayerCapacity) {
            if (questions.lowerStartTable && questions.lowerStartTable(n)) {
                out.startTableShown = QString::number(n);
                offset = n - 1;
            } else {
                out.startTableShown = QStringLiteral("1");
                return stop(Field::StartTable);
            }
        } else {
            if (questions.startTableInformation)
                questions.startTableInformation(n);
            offset = 0;
        }
    }
    h.tableOffset = offset;

    h.rounds = rounds;
    // Fewer than eight rounds leave room to grow: 5 rounds get a maximum of 8, 12 keep 12. An
    // eight-player event keeps its own count.
    h.maxRounds = rounds < 8 && !c.eightPlayer ? 8 : rounds;
    if (h.teamEvent == 0 && h.rounds > 21)
        h.rounds = h.maxRounds = 21;
    if (h.teamEvent == 1 && h.rounds > 99)
        h.rounds = h.maxRounds = 99;
    rs.nationalTeamFormat = 0;
    if (h.singleElimination) {
        // Replaces the rounds typed, after the limits above. endDecidedElimination lowers the
        // count to the rounds completed once a single active player remains.
        h.rounds = h.maxRounds = 10;
        h.byePoints = 0;
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
    }
    // Must follow the single elimination block: it sets that flag itself but leaves the rounds as
    // typed, unless single elimination was chosen too.
    if (c.eightPlayer) {
        h.eightPlayerElimination = true;
        rs.draftPods = 0;
        maxPlayers = 8;
        h.singleElimination = true;
        h.byePoints = 0;
        h.matchPointSystem = 0;
        h.tiebreakerSystem = 0;
    }
    h.coverageFiles = c.quenmoor && h.twoRoleScoring == 0;
    h.circuitSeededElimination = false;

    rs.maxPlayers = maxPlayers;
    rs.roundFileCode = code;

    h.language = language;
    h.nextJoeNumber = 1;
    h.cutSize = h.droppedCount = h.deletedCount = h.podSeating = h.podCycleOverride = h.resetRepairingAtCut = 0;
    h.multiSanctioned = FileVariant::fromNumber(0);
    h.deckVerification = texts.no;
    h.sealedDeckSwap = texts.no;
    h.enforcementLevel = 1;
    h.prizeMoney = 0;
    h.headJudgeNumber = FileVariant::fromNumber(0);
    h.headJudgeName.clear();
    // A blank is not the eight characters eventInformationIncomplete wants, so the event
    // information counts as incomplete until a date is entered.
    h.eventDate = QStringLiteral(" ");
    h.nameOrder = 1;
    h.tableStartsByRound = false;
    h.city = settings.city();
    // The postal code keeps the kind the settings hold. As a number it loses leading zeros: 02134
    // becomes 2134.
    h.postalCode = settings.at(2, 5).isNumber ? FileVariant::fromNumber(settings.postalCode().toDouble())
                                              : FileVariant::fromText(settings.postalCode());
    h.region = settings.region();
    h.country = settings.defaultCountry();
    // Text that is no number becomes 0, which eventInformationIncomplete treats as missing.
    h.organizerNumber = FileVariant::fromNumber(settings.organizerNumber().trimmed().toDouble());
    h.organizerName = settings.organizerName();
    h.address1 = settings.address1();
    h.address2 = settings.address2();

    out.created = true;
    out.header = h;
    out.roundStatus = rs;
    return out;
}

} // namespace scv
