// Fuzzes the penalty register (warn.dat) of a fixture tournament: loading and every consumer.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return scv::fuzz::fuzzTournamentFile("small", "AB12", "warn.dat", data, size);
}
