// How often a load skipped each element it did not know, counted by name as each is met, so
// that the host can name every one with its true count however many the file holds (the
// warning text keeps only its first entries). Names are kept cut to a readable length; a file
// with more distinct names than kMaxNamen keeps the first ones and counts the elements of the
// others together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

class WaarschuwingTelling {
public:
    // Bytes kept of a name, cut before a character that would not fit whole.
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

    // One line per name, in the order first met: the count, a TAB, the name (ending in "..."
    // when it was cut; empty for a tag without one) and a line feed. When names were not kept,
    // a last line holds only the count of their elements. Valid until the next call of this
    // object.
    const char* Tekst() noexcept;

private:
    struct Naam {
        std::string tekst;
        std::int64_t aantal = 0;
        bool afgekapt = false;
    };

    static std::string_view sleutel(std::string_view naam);

    std::deque<Naam> m_namen;     // a deque, so the index's views stay valid as it grows
    std::unordered_map<std::string_view, Naam*> m_index;
    Naam* m_laatste = nullptr;    // a file repeats the same unknown element most of the time
    std::int64_t m_nietBewaard = 0;
    std::string m_tekst;
};
