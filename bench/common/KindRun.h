// A child run of the benchmark program itself: the benchmark starts itself again with the
// arguments of a memory run, which does one step and prints its figures, so that the memory
// it reports is that step's alone.
#pragma once

#include <string>
#include <vector>

namespace meting {

// Runs `programma` with the arguments (each quoted for the shell) and reads the first `aantal`
// numbers it prints; all of them -1 when it cannot run, prints fewer or does not end with 0.
std::vector<double> kindGetallen(const std::string& programma, const std::vector<std::string>& argumenten,
                                 std::size_t aantal);

} // namespace meting
