// The key filter of input fields: which typed characters a field of a given kind accepts.
#pragma once

#include <string>

namespace kpw {

// The key code to use for nToets (a character's UTF-16 code) in a field of kind sVeldCode
// ("C", "Q", "Q+", "C-", "N0", "N", "D"; a selection's value boxes "T", every key but the list
// separator ";", and "B", digits, ",", "." and "-" as typed; any other code accepts every
// key): the key itself, a replacement, or 0 to drop it. bGeenMin refuses the minus sign in
// "N0" and "N".
int FilterToets(const std::string& sVeldCode, int nToets, bool bGeenMin);

} // namespace kpw
