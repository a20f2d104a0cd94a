#pragma once

#include "core/TournamentData.h"

#include <QObject>

namespace scv {

struct ProgramContext;

// Owns the open tournament's data and performs every change to it: each
// change saves the files concerned at once and signals the windows. Windows
// never write tournament files themselves. At most one tournament is open.
class TournamentSession : public QObject
{
    Q_OBJECT

public:
    explicit TournamentSession(ProgramContext &context, QObject *parent = nullptr);
    ~TournamentSession() override;

    bool isOpen() const { return m_open; }
    const TournamentData &data() const { return m_data; }
    ProgramContext &context() const { return m_context; }

signals:
    void opened();
    void closed();
    // Something in the data changed; windows showing it refresh or close.
    void dataChanged();

protected:
    ProgramContext &m_context;
    TournamentData m_data;
    bool m_open = false;
};

} // namespace scv
