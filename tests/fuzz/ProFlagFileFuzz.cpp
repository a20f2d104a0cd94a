// Fuzzes the pro-flag file: every number taken is a valid membership number,
// taken once, in order; applying them changes only pro flags.

#include "FuzzSupport.h"
#include "common/MembershipNumbers.h"
#include "registration/ProFlagImport.h"

// Decodes the input as a pro-flag file, checks the numbers read from it, then builds an event with
// one player for each number and applies the file to it, so that the count of updated players must
// equal the player count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace scv;
    using namespace scv::fuzz;
    const ProFlagFile file = ProFlagImport::read(TextCodec().decode(bytesOf(data, size)));
    for (int i = 0; i < file.numbers.size(); ++i) {
        if (!isValidMembershipNumber(file.numbers.at(i)))
            finding("an invalid number taken", i);
        // The comparison is strict, so equal neighbours are reported as well as falling ones: the
        // same number at 0 and 1 is a finding at i = 1.
        if (i > 0 && file.numbers.at(i - 1) >= file.numbers.at(i))
            finding("numbers not sorted or not once", i);
    }
    TournamentData event;
    for (const QString &number : file.numbers) {
        PlayerRecord player;
        player.membershipNumber = FileVariant::fromText(number);
        event.players.append(player);
    }
    const ProFlagUpdate update = ProFlagImport::apply(event, file, true);
    if (update.enrolledUpdated != event.playerCount())
        finding("a listed player not flagged", update.enrolledUpdated, event.playerCount());
    for (int p = 1; p <= event.playerCount(); ++p) {
        if (event.players[p].proFlag != 1)
            finding("a listed player without the flag", p);
    }
    return 0;
}
