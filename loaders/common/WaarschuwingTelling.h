// How often a load skipped each element it did not know, counted by its whole name as each is
// met, so that the host can name every one with its true count however many the file holds
// (the warning text keeps only its first entries). Names are cut to a readable length only
// when shown. A file with more distinct names than kMaxNamen keeps the most frequent: when the
// table is full, the less frequent half of it gives way to new names, so that a name repeated
// often enough is named however late it is first met (counted from when it got its place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class WaarschuwingTelling {
public:
    // Bytes shown of a name, cut before a character that would not fit whole.
    static constexpr std::size_t kMaxNaamLengte = 40;
    static constexpr std::size_t kMaxNamen = 50000;

    WaarschuwingTelling() = default;
    // The index points into the names: a copy would point into the original's.
    WaarschuwingTelling(const WaarschuwingTelling&) = delete;
    WaarschuwingTelling& operator=(const WaarschuwingTelling&) = delete;
    WaarschuwingTelling(WaarschuwingTelling&&) = default;
    WaarschuwingTelling& operator=(WaarschuwingTelling&&) = default;

    // One skipped element. A name met before costs no allocation.
    void Tel(std::string_view naam);
    void Wis();

    // One line per name, in the order first met: the count, a TAB, the name and a line feed.
    // The name is cut to kMaxNaamLengte bytes (ending in "..." when it was), its control
    // characters written as "\xNN" (C1 controls by their code point); empty for a tag without
    // one. A count followed by "+" is a lower bound: the name got its place after others gave
    // way, and may have been met before. When names gave way, a last line holds only the count
    // of the elements not counted under a name listed. Valid until the next call of this object.
    const char* Tekst() noexcept;

private:
    struct Naam {
        std::string sleutel;        // the name, or for a long one its start, length and hash
        std::int64_t aantal = 0;    // 0: a free place
        bool onzeker = false;       // got its place after names gave way
    };

    static void maakSleutel(std::string_view naam, std::string& sleutel);
    Naam& plaatsVoor(std::string_view sleutel);
    void maakRuimte();

    std::deque<Naam> m_namen;     // a deque, so the index's views stay valid as it grows
    std::unordered_map<std::string_view, Naam*> m_index;
    std::vector<Naam*> m_vrij;    // places given up
    Naam* m_laatste = nullptr;    // a file repeats the same unknown element most of the time
    std::int64_t m_totaal = 0;
    bool m_geweken = false;       // names have given way
    std::string m_sleutel;        // scratch for a long name's key
    std::string m_tekst;
};
