#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace scv {

struct TournamentData;

// The lines of the status panel for the open tournament: a label, a TAB and a
// value right-aligned in four characters. Built from scratch at every refresh;
// the texts come from the catalogue through the lookup passed in (the engine
// core sits below the catalogue).
class StatusPanelModel
{
public:
    using MessageLookup = std::function<QString(int number)>;
    struct Counts
    {
        int active = 0;
        int deleted = 0;
        int dropped = 0;
        int pro = 0;
        int amateur = 0;
    };

    // Counts of step 3: active, deleted and dropped entrants, pro and amateur.
    static Counts count(const TournamentData &data);
    // The tables of the current round that are paired and have no result yet.
    static int resultsMissing(const TournamentData &data);
    // The status lines; caption looks up menu captions. language 2 gives the Japanese cut line.
    static QStringList lines(const TournamentData &data, const MessageLookup &message, const MessageLookup &caption,
                             int language = 1);
    // The data-folder label: its last 40 characters as spelt and a blank.
    static QString folderLabel(const QString &dataFolder);
    // A value right-aligned in four characters (a longer value whole).
    static QString value(int number);
};

} // namespace scv
