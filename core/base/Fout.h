// A failure on its way to the handler that shows it: number, description and source, the
// shape of the database layer's error. Number 0 means no failure is pending.
#pragma once

#include <dao/Dao.h>

#include <string>

namespace kpw {

struct Fout {
    long Number = 0;
    std::string Description;
    std::string Source;

    Fout() = default;
    Fout(long number, std::string description, std::string source = {})
        : Number(number), Description(std::move(description)), Source(std::move(source)) {}
    explicit Fout(const dao::Error& e) : Number(e.Number), Description(e.Description), Source(e.Source) {}

    bool pending() const { return Number != 0; }
};

} // namespace kpw
