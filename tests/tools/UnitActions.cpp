#include "tools/UnitActions.h"

#include "catalogue/MessageCatalogue.h"
#include "common/StandardRandom.h"
#include "files/TournamentFiles.h"
#include "pairing/PodManagement.h"
#include "session/ProgramContext.h"
#include "session/TournamentSession.h"
#include "session/TournamentSetup.h"
#include "tools/RoundDay.h"
#include "tools/ToolPorts.h"

namespace scv::tools {

namespace {

struct Names
{
    UnitActions::Action action;
    const char *name;
};
constexpr Names ActionNames[] = {{UnitActions::Action::SetupRaisesRounds, "setup-rounds"},
                                 {UnitActions::Action::SavePods, "save-pods"}};

// The tournament opened as the program opens it, on the fixed clock.
class OpenTournament
{
public:
    explicit OpenTournament(const QString &folder)
    {
        m_context.dataFolder = folder;
        m_session.setClock(&m_clock);
        TournamentSession::OpenQuestions open;
        open.confirm = [](int) { return true; };
        open.confirmAlreadyOpen = [](const QString &) { return true; };
        const TournamentSession::OpenResult opened = m_session.open(RoundDay::code(), open);
        if (opened.outcome != TournamentSession::OpenOutcome::Opened)
            m_failure = Failure{opened.failure.messageNumber, QStringLiteral("not opened: ") + opened.failure.detail};
    }
    ~OpenTournament() { m_session.close(); }
    const std::optional<Failure> &failure() const { return m_failure; }
    TournamentSession &session() { return m_session; }

private:
    ProgramContext m_context;
    FixedClock m_clock;
    TournamentSession m_session{m_context};
    std::optional<Failure> m_failure;
};

Status raiseRounds(TournamentSession &session)
{
    AnsweringQuestions questions;
    const MessageCatalogue catalogue;
    TournamentSetup::Texts texts;
    texts.message = [&catalogue](int n) { return catalogue.message(n); };
    texts.menuCaption = [&catalogue](int n) { return catalogue.menuCaption(n); };
    TournamentSetup setup(session, questions, texts);
    setup.setText(TournamentSetup::Box::DefaultCountry, QStringLiteral("DK"));
    setup.setText(TournamentSetup::Box::Rounds, QStringLiteral("5"));
    if (!setup.save().close)
        return Status::fail(0, QStringLiteral("Setup not saved"));
    return Status::success();
}

Status savePods(TournamentSession &session)
{
    AnsweringQuestions questions;
    const MessageCatalogue catalogue;
    StandardRandom random(7);
    PodManagement pods(session, questions, catalogue, random);
    pods.open();
    if (!pods.makeNewPods(false) || !pods.save())
        return Status::fail(0, QStringLiteral("pods not saved"));
    return Status::success();
}

} // namespace

QStringList UnitActions::names()
{
    QStringList list;
    for (const Names &n : ActionNames)
        list << QString::fromLatin1(n.name);
    return list;
}

std::optional<UnitActions::Action> UnitActions::fromName(const QString &name)
{
    for (const Names &n : ActionNames)
        if (name == QLatin1String(n.name))
            return n.action;
    return std::nullopt;
}

QString UnitActions::name(Action action)
{
    for (const Names &n : ActionNames)
        if (n.action == action)
            return QString::fromLatin1(n.name);
    return {};
}

Status UnitActions::prepare(const QString &folder, Action action)
{
    switch (action) {
    case Action::SetupRaisesRounds:
        if (Status created = RoundDay::create(folder, 15, 3); !created)
            return created;
        if (Status played = RoundDay(folder, {}).run(); !played)
            return played;
        break;
    case Action::SavePods: {
        if (Status created = RoundDay::create(folder, 20, 3); !created)
            return created;
        const TournamentFiles files{TextCodec()};
        Result<TournamentData> d = files.loadAll(folder, RoundDay::code(), {});
        if (!d)
            return d.failure();
        d->roundStatus.draftPods = 1;
        if (Status saved = files.saveRoundStatus(d.value()); !saved)
            return saved;
        break;
    }
    }
    OpenTournament settled(folder);
    return settled.failure() ? Status(*settled.failure()) : Status::success();
}

Status UnitActions::run(const QString &folder, Action action)
{
    OpenTournament open(folder);
    if (open.failure())
        return *open.failure();
    Status ran = Status::success();
    switch (action) {
    case Action::SetupRaisesRounds:
        ran = raiseRounds(open.session());
        break;
    case Action::SavePods:
        ran = savePods(open.session());
        break;
    }
    if (open.session().hasUnfinishedSave()) {
        Failure unfinished{0, QStringLiteral("a save left unfinished")};
        unfinished.unfinishedSave = true;
        return unfinished;
    }
    return ran;
}

} // namespace scv::tools
