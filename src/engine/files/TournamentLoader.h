#pragma once

#include "files/FileText.h"
#include "files/TournamentFiles.h"

namespace scv {

// Opens one tournament for TournamentFiles::loadAll: reads its files in the
// order they depend on each other, checks every number used as an index, and
// only then writes back what loading changed (when the options allow it).
// Lives for one load; on failure nothing has been written.
class TournamentLoader
{
public:
    TournamentLoader(const TournamentFiles &files, const TextCodec &codec, const LoadOptions &options,
                     LoadNotices &notices);

    Result<TournamentData> load(const QString &dataFolder, const QString &code);

private:
    struct TableRead
    {
        bool complete = false;
        FileState state = FileState::Missing;
        QString error;
    };

    void readTableStarts();
    Status readPlayers();
    Status readTeams();
    void repairTeamSeats();
    Status readRoundTables();
    template <typename Table> TableRead readTable(const QString &path, Table &table, int entries, int rounds) const;
    Status writeBack();

    const TournamentFiles &m_files;
    const TextCodec &m_codec;
    const LoadOptions &m_options;
    LoadNotices &m_notes;
    TournamentData m_data;
    bool m_playersMissing = false;
    bool m_convert = false;
    bool m_tableStartsFallback = false;
};

} // namespace scv
