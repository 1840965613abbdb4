// The key filter of input fields: which typed characters a field of a given kind accepts.
#pragma once

#include <cstdint>
#include <string>

namespace kpw {

// The key code to use for nToets in a field of kind sVeldCode ("C", "Q", "Q+", "C-", "N0",
// "N", "D"; any other code accepts every key): the key itself, a replacement, or 0 to drop it.
// bGeenMin refuses the minus sign in the numeric kinds.
std::int16_t FilterToets(const std::string& sVeldCode, std::int16_t nToets, bool bGeenMin);

} // namespace kpw
