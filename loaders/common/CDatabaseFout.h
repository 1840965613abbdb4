// A failure of the database while a loader writes; it ends the load, which is then rolled
// back and reported with the engine's own text.
#pragma once

#include <stdexcept>

class CDatabaseFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
