// round-day FOLDER: runs (or resumes) the scripted round day of RoundDay on
// the tournament in FOLDER, printing each confirmed result and drop on its
// own line as soon as the engine has stored it. Used by the test that kills
// it at random instants. Exit code 0 when the day was completed.

#include "tools/RoundDay.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: round-day FOLDER\n");
        return 2;
    }
    scv::tools::RoundDay::Events events;
    events.confirmed = [](const QString &line) {
        std::fprintf(stdout, "%s\n", qPrintable(line));
        std::fflush(stdout);
    };
    scv::tools::RoundDay day(QString::fromLocal8Bit(argv[1]), events);
    const scv::Status status = day.run();
    if (!status) {
        std::fprintf(stderr, "round day failed: %d %s\n", status.failure().messageNumber,
                     qPrintable(status.failure().detail));
        return 1;
    }
    return 0;
}
