/*
 * Starts a session with no tournament open; the context, held by reference, must outlive it.
 */
#include "core/TournamentSession.h"

#include "core/ProgramContext.h"

namespace scv {

TournamentSession::TournamentSession(ProgramContext &context, QObject *parent) : QObject(parent), m_context(context)
{
}

TournamentSession::~TournamentSession() = default;

} // namespace scv
