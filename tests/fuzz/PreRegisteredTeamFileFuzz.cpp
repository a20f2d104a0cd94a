// Fuzzes the pre-registered teams (peam.dat) of a fixture tournament: loading and every consumer.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return scv::fuzz::fuzzTournamentFile("team", "TM  ", "peam.dat", data, size);
}
