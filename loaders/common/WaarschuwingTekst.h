// The warning text of both loaders: one entry per skipped element, in file order. A hostile
// file may skip millions, so only the first entries are kept and the rest is counted in one
// closing note that stays the text's last line. How often each name was skipped is counted
// apart, in full (WaarschuwingTelling).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr int kMaxWaarschuwingen = 100;

// Adds warning number `nummer` (counting from 1), made of the given parts, to tekst: written
// out up to kMaxWaarschuwingen, past that only the closing note's count goes up.
void voegWaarschuwingToe(std::string& tekst, int nummer, std::initializer_list<std::string_view> delen);
