// The rows of one grid query as a window of blocks read through the database layer's cursor.
// Rows are known as far as they have been read, or all of them once the exact count is
// learned; the window holds at most `capacity` rows wherever the grid looks, so a table of a
// million rows costs no more memory than a small one. No Qt: the grid model maps it.
#pragma once

#include <dao/Cursor.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace kpw {

class RijCache {
public:
    static constexpr long standaardBlok = 256;
    static constexpr long standaardCapaciteit = 4096;

    // Takes the cursor (positioned before its first row). blok: rows per read.
    explicit RijCache(std::unique_ptr<dao::Cursor> cursor, long blok = standaardBlok,
                      long capaciteit = standaardCapaciteit);

    const dao::Cursor& cursor() const { return *m_cursor; }
    int kolommen() const { return m_cursor->FieldCount(); }

    // Rows known to exist: the exact count once known, else the rows read so far.
    long bekendeRijen() const { return m_bekend; }
    bool aantalBekend() const { return m_aantalBekend; }

    // Reads the block after the known rows. Returns the rows added (0 at the end, when the
    // count becomes known); -1 on failure (dao::LastError()).
    long leesVerder();
    // Learns the exact count (COUNT(*) unless the end was read). false on failure.
    [[nodiscard]] bool leerAantal();
    // Takes over a count that the caller knows to hold for these rows (the same rows sorted).
    void zetBekend(long rijen, bool exact);

    // The value of a known row, loading the rows around it when they are not held. nullptr out
    // of range or when the load fails (dao::LastError()).
    const dao::Value* waarde(long rij, int kolom);

    // Rows held now (for tests and the memory bound).
    long vastgehouden() const { return static_cast<long>(m_rijen.size()); }

private:
    using Rij = std::vector<dao::Value>;

    bool laad(long rij);
    // Reads up to n rows from `vanaf` and returns them; false on failure.
    bool lees(long vanaf, long n, std::deque<Rij>& uit);
    void noteerEinde(long vanaf, long gelezen, long gevraagd);
    void snoeiVoor();
    void snoeiAchter();

    std::unique_ptr<dao::Cursor> m_cursor;
    long m_blok;
    long m_capaciteit;
    long m_bekend = 0;
    bool m_aantalBekend = false;
    long m_eerste = 0;             // row index of m_rijen.front()
    std::deque<Rij> m_rijen;
};

} // namespace kpw
