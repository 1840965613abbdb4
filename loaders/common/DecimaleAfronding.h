// The one rounding of a decimal text, a half of the last kept decimal going upwards for
// positive and negative numbers alike (0.125 becomes 0.13, -0.125 becomes -0.12). The ledger
// loader rounds its amounts through it and the core writes every number it shows through it,
// so an amount the loader stored reads in the grid as the loader rounded it. No Qt, no locale.
#pragma once

// Rounds the decimal text in [begin, eind) to `decimalen` (0 or more) decimals in place; a text
// with fewer decimals is filled up with zeros. The text must be what std::to_chars writes in
// fixed form: an optional "-", digits, and perhaps a point with more digits. The character
// before begin must be free: a carry ("9.995" to "10.00") writes there, and eind must have
// room for the decimals filled up. Returns the text's new beginning and moves eind to its new
// end; nullptr, with nothing written, for a text off that shape ("+9.995", " 9.995", "9,995",
// "1e5", "") or negative decimals.
char* rondDecimaleTekstAf(char* begin, char*& eind, int decimalen);
