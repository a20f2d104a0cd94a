// The pods being made in Pod Management hold their players by who they are:
// another window renumbers the players (a player moved back to the
// pre-registrations), deletes one or gives a record to someone else while
// the pods are unsaved, and "Save Pods" seats the same persons under the
// numbers they have now, or refuses in words, writing nothing, when one of
// them can no longer sit there. A number past the end of the players is
// never written (this test runs under the sanitizers too).

#include "pairing/PodManagement.h"

#include "catalogue/MessageCatalogue.h"
#include "files/TournamentFiles.h"
#include "registration/PlayerRegistration.h"
#include "support/SeededRandom.h"
#include "support/SessionFixture.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace scv {
namespace {

constexpr int Players = 17; // player 3 deleted: 16 active, two pods of eight

QString name(int n)
{
    return QStringLiteral("Player %1").arg(n, 2, 10, QLatin1Char('0'));
}

// A draft of 17 players before round 1, player 3 deleted, no pods yet,
// open in a session, with the pods made (not saved) in Pod Management.
struct Draft
{
    SessionFixture fixture;
    MessageCatalogue catalogue;
    SeededRandom random{7};
    std::unique_ptr<PodManagement> pods;

    bool start()
    {
        TournamentData d;
        d.header.name = QStringLiteral("Draft");
        d.header.rounds = 6;
        d.header.maxRounds = 6;
        d.matches.reset(TableCapacity, 6);
        d.schedule.reset(PlayerCapacity, 6);
        d.roundStatus.draftPods = 1;
        for (int n = 1; n <= Players; ++n) {
            PlayerRecord player;
            player.firstName = QStringLiteral("First");
            player.lastName = name(n);
            player.displayName = name(n);
            player.code = QStringLiteral(" ");
            player.status = n == 3 ? PlayerStatus::Deleted : PlayerStatus::Active;
            d.players.append(player);
        }
        d.header.deletedCount = 1;
        if (!fixture.writeTournament(d, QStringLiteral("PODS")) || !fixture.open(QStringLiteral("PODS")))
            return false;
        pods = std::make_unique<PodManagement>(fixture.session, fixture.prompter, catalogue, random);
        pods->open();
        fixture.prompter.expect(1530).expect(908);
        const bool made = pods->makeNewPods(false);
        return made && fixture.prompter.verify();
    }
    const TournamentData &data() const { return fixture.session.data(); }
    // Who sits in the pods being made, pod by pod, by name.
    QList<QStringList> held() const
    {
        QList<QStringList> names;
        for (const PodManagement::Pod &pod : pods->pods()) {
            QStringList seated;
            for (int player : pod)
                if (player != 0)
                    seated << data().players[player].displayName;
            names << seated;
        }
        return names;
    }
};

// Who sits in the saved pods of data, pod by pod, by name; every seated
// player's pod number must be his pod.
QList<QStringList> saved(const TournamentData &d)
{
    QList<QStringList> names;
    for (int pod = 1; pod <= d.pods.count(); ++pod) {
        QStringList seated;
        for (int seat = 1; seat <= PodTable::MaxSeats; ++seat) {
            const int player = d.pods.seat(pod, seat);
            if (player == 0)
                continue;
            EXPECT_TRUE(d.players.contains(player)) << player;
            if (!d.players.contains(player))
                continue;
            EXPECT_EQ(d.players[player].podNumber, pod) << player;
            seated << d.players[player].displayName;
        }
        names << seated;
    }
    return names;
}

struct Change
{
    const char *what;
    // Done by another window while the pods are unsaved; returns the name of
    // the seated player it takes out of the pods ("" for none).
    std::function<QString(Draft &)> apply;
    // A player it makes free, whom the organiser then seats in the seat
    // left empty ("" for none).
    QString comes = {};
};

QString moveBack(Draft &draft, int number)
{
    TournamentSession &session = draft.fixture.session;
    const QString moved = session.data().players[number].displayName;
    PlayerRegistration registration(session.mutableData(), session.files(), session.context().codec);
    EXPECT_TRUE(registration.moveToPreRegistrations(number).ok());
    return moved;
}

TEST(PodManagement, TheSaveSeatsTheSamePersonsOrRefusesWithNothingWritten)
{
    const Change changes[] = {
        {"a player before them moved back, seated nowhere",
         [](Draft &d) {
             moveBack(d, 3);
             return QString();
         }},
        {"a seated player moved back", [](Draft &d) { return moveBack(d, 5); }},
        // Every player behind him is renumbered, and his own number is
        // past the end of the players: never written.
        {"the last seated player moved back", [](Draft &d) { return moveBack(d, Players); }},
        {"a seated player deleted",
         [](Draft &d) {
             PlayerRecord &player = d.fixture.session.mutableData().players[8];
             player.status = PlayerStatus::Deleted;
             return player.displayName;
         }},
        {"a seated player's record given to someone else",
         [](Draft &d) {
             TournamentData &data = d.fixture.session.mutableData();
             const QString was = data.players[10].displayName;
             PlayerRecord someoneElse;
             someoneElse.displayName = QStringLiteral("Someone Else");
             someoneElse.code = QStringLiteral(" ");
             data.players[10] = someoneElse;
             d.fixture.session.identifyRecords();
             return was;
         },
         QStringLiteral("Someone Else")},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        Draft draft;
        ASSERT_TRUE(draft.start());
        QList<QStringList> expected = draft.held();
        const QString gone = change.apply(draft);
        for (QStringList &pod : expected) {
            if (change.comes.isEmpty())
                pod.removeAll(gone);
            else
                pod.replaceInStrings(QRegularExpression(QStringLiteral("^") + gone + QStringLiteral("$")),
                                     change.comes);
        }
        ScriptedPrompter &prompter = draft.fixture.prompter;
        prompter.reset();

        if (!gone.isEmpty()) {
            // Refused in words, naming her; nothing is written and the
            // window shows her seat empty, the others where they were.
            const QMap<QString, QByteArray> files = folderSnapshot(draft.fixture.folders.dataFolder());
            prompter.expect(0);
            EXPECT_FALSE(draft.pods->save());
            ASSERT_TRUE(prompter.verify()) << prompter.problems().join(u'\n').toStdString();
            const QString told = prompter.shown().constLast().text;
            EXPECT_TRUE(told.startsWith(gone + QStringLiteral(" can no longer sit in these pods")))
                << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("The pods have not been saved"))) << told.toStdString();
            EXPECT_EQ(folderSnapshot(draft.fixture.folders.dataFolder()), files);
            EXPECT_EQ(draft.data().pods.count(), 0);
            // The one who took the record is free, and takes the empty seat.
            ASSERT_EQ(draft.pods->freePlayers().size(), change.comes.isEmpty() ? 0u : 1u);
            for (int pod = 1; !change.comes.isEmpty() && pod <= int(draft.pods->pods().size()); ++pod)
                if (draft.pods->assign(draft.pods->freePlayers().front(), pod))
                    break;
            EXPECT_EQ(draft.held(), expected);
            prompter.reset();
        }
        prompter.expect(879);
        ASSERT_TRUE(draft.pods->save());
        ASSERT_TRUE(prompter.verify()) << prompter.problems().join(u'\n').toStdString();
        EXPECT_EQ(saved(draft.data()), expected);
        LoadOptions reading;
        reading.writeBack = false;
        const Result<TournamentData> reopened =
            draft.fixture.session.files().loadAll(draft.data().dataFolder, QStringLiteral("PODS"), reading);
        ASSERT_TRUE(reopened.ok()) << reopened.failure().detail.toStdString();
        EXPECT_EQ(saved(reopened.value()), expected);
    }
}

// The seat numbers exchanged in the window and a release go with the save
// to the same persons after another window renumbered them.
TEST(PodManagement, SeatsExchangedFollowTheirPlayers)
{
    Draft draft;
    ASSERT_TRUE(draft.start());
    const PodManagement::Pod first = draft.pods->pods().front();
    const QString a = draft.data().players[first[0]].displayName;
    const QString b = draft.data().players[first[1]].displayName;
    ASSERT_TRUE(draft.pods->exchangeSeatNumbers(1, 1, 1, 2));
    moveBack(draft, 3);
    draft.fixture.prompter.reset();
    draft.fixture.prompter.expect(879);
    ASSERT_TRUE(draft.pods->save());
    const TournamentData &d = draft.data();
    QStringList seats;
    for (const PlayerRecord &player : d.players)
        if (player.displayName == a || player.displayName == b)
            seats << player.displayName + QStringLiteral(" %1").arg(player.groupOrSeat);
    seats.sort();
    QStringList expected{a + QStringLiteral(" 2"), b + QStringLiteral(" 1")};
    expected.sort();
    EXPECT_EQ(seats, expected);
}

} // namespace
} // namespace scv
