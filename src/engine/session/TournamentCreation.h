#pragma once

#include "common/Result.h"
#include "files/TournamentData.h"
#include "session/LocalSettings.h"

#include <QString>
#include <functional>

namespace scv {

class RandomSource;

// Turns the choices of the creation window into a new tournament's header
// and round status. The window keeps the option chains between its boxes;
// this class derives the values and writes nothing itself.
class TournamentCreation
{
public:
    struct Choices
    {
        int game = 1; // 1..6
        bool sanctioned = true;
        bool pointSystem = true;
        bool draftPods = false;
        bool teamPlay = false;
        bool singleElimination = false;
        bool pairingOnEnrollment = false;
        bool eightPlayer = false;
        bool countryCode = false;
        bool ageModifiedSwiss = false;
        bool quenmoor = false;
        bool proFlag = false;
        bool alternateScoring = false;
        QString name;
        QString sanctioningNumber;
        QString rounds = QStringLiteral("7");
        QString players = QStringLiteral("400");
        QString startTable = QStringLiteral("1");
        QString country;
        QString teamSize;
    };
    // The questions creation may ask; each returns true for Yes.
    struct Questions
    {
        std::function<bool()> cipherjack;                 // message 1626
        std::function<bool()> ukScoring;                  // message 1587
        std::function<bool(int n)> lowerStartTable;       // messages 987, n, 988, 989
        std::function<void(int n)> startTableInformation; // messages 987, n, 988 (capacity full)
    };
    // Where creation stopped: the box to focus and the message (0: beep only).
    enum class Field { None, Country, TeamSize, Name, Players, StartTable };
    struct Stop
    {
        Field field = Field::None;
        int message = 0;
    };
    struct Outcome
    {
        bool created = false;
        Stop stop;
        TournamentHeader header;
        RoundStatus roundStatus;
        QString startTableShown; // what the start-table box shows afterwards
    };
    struct Texts
    {
        QString pin = QStringLiteral("PIN");           // message 44
        QString notApplicable = QStringLiteral("N/A"); // message 1413
        QString no = QStringLiteral("No ");            // message 179
    };

    // Draws two capital letters and two digits "01".."99", again while the
    // round-status file of that code exists in dataFolder.
    static QString drawCode(RandomSource &random, const QString &dataFolder);

    // Derives the header and round status for code.
    static Outcome derive(const Choices &choices, const QString &code, const Questions &questions,
                          const LocalSettings &settings, int language, const Texts &texts,
                          const std::function<bool(const QString &)> &isCountryCode);
};

} // namespace scv
