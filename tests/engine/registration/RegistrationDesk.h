#pragma once

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFolders.h"

#include <QFile>
#include <functional>
#include <memory>

namespace scv {

// The registration desk of one sanctioned individual tournament "TEST" (5
// rounds, room for 100 players) in a temporary data folder, for the flows of
// the players window: the session, the catalogue, a scripted prompter and
// the player registration on the session's data. setUp adjusts the data
// before anything is built on it.
struct RegistrationDesk
{
    TestFolders folders;
    ProgramContext context;
    std::unique_ptr<TournamentSession> session;
    MessageCatalogue catalogue;
    ScriptedPrompter prompter;
    std::unique_ptr<PlayerRegistration> registration;

    explicit RegistrationDesk(const std::function<void(TournamentData &)> &setUp = {})
    {
        context.programFolder = folders.programFolder();
        context.dataFolder = folders.dataFolder();
        session = std::make_unique<TournamentSession>(context);
        TournamentData &d = data();
        d.dataFolder = folders.dataFolder();
        d.tournamentCode = QStringLiteral("TEST");
        d.files = TournamentFiles::fileNames(d.dataFolder, d.tournamentCode);
        d.header.name = QStringLiteral("Test");
        d.header.numberingSystem = QStringLiteral("PIN");
        d.header.sanctioned = 1;
        d.header.rounds = 5;
        d.header.maxRounds = 5;
        d.header.byePoints = 3;
        d.roundStatus.maxPlayers = 100;
        d.schedule.reset(PlayerCapacity, 5);
        d.matches.reset(TableCapacity, 5);
        if (setUp)
            setUp(d);
        registration = std::make_unique<PlayerRegistration>(d, session->files(), context.codec);
    }
    TournamentData &data() { return session->mutableData(); }

    // An enrolled player in memory (first plus " Player" as display name).
    int addPlayer(const char *first, const char *last, const char *pin)
    {
        PlayerRecord player;
        player.firstName = QString::fromLatin1(first);
        player.lastName = QString::fromLatin1(last);
        player.displayName = player.firstName + QLatin1Char(' ') + player.lastName;
        player.membershipNumber = FileVariant::fromText(QString::fromLatin1(pin));
        player.code = QStringLiteral(" ");
        return data().players.append(player);
    }
    int addPreRegistration(const char *first, const char *last, const char *pin, int byes = 0)
    {
        PreRegistration record;
        record.firstName = QString::fromLatin1(first);
        record.lastName = QString::fromLatin1(last);
        record.displayName = record.firstName + QLatin1Char(' ') + record.lastName;
        record.membershipNumber = FileVariant::fromText(QString::fromLatin1(pin));
        record.awardedByes = byes;
        return data().preRegistrations.append(record);
    }

    // Players a and b at table 1 of round 1, no result yet.
    void pairAtTableOne(int a, int b)
    {
        TournamentData &d = data();
        d.matches.setValue(1, MatchTable::TableUsed, 1, 1);
        d.matches.setValue(1, MatchTable::PlayerA, 1, a);
        d.matches.setValue(1, MatchTable::PlayerB, 1, b);
        d.schedule.setOpponent(1, a, b);
        d.schedule.setOpponent(1, b, a);
    }

    QStringList fileLines(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QStringList players() { return fileLines(data().files.players); }
    QStringList preRegistrations() { return fileLines(data().files.preRegistrations); }
    std::string problems() const { return prompter.problems().join(QLatin1Char('\n')).toStdString(); }
};

// A players-file line of an active individual player as the players file
// writes it; pin as written (a text in double quotes, a number without).
inline QString playerLine(const char *first, const char *last, const QString &pin, int byes = 0)
{
    return QStringLiteral("0,\" \",\"%1\",\"%2\",\"%1 %2\",0,0,0,%3,%4,0,0,0,\"\",0,0,0")
        .arg(QString::fromLatin1(first), QString::fromLatin1(last), pin, QString::number(byes));
}
inline QString playerLine(const char *first, const char *last, const char *pin, int byes = 0)
{
    return playerLine(first, last, QString::fromLatin1(pin), byes);
}

// A pre-registration file line with no codes.
inline QString preRegistrationLine(const char *first, const char *last, const char *pin, int byes = 0)
{
    return QStringLiteral("0,\"%1\",\"%2\",\"%1 %2\",\"\",0,\"%3\",%4,0,0,\"\",0,0")
        .arg(QString::fromLatin1(first), QString::fromLatin1(last), QString::fromLatin1(pin), QString::number(byes));
}

} // namespace scv
