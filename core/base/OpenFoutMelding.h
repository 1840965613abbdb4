// The message for a working database that could not be opened or written. When the disk has no
// room left, or the data folder or the file may not be written, the file is not to blame: the
// message names that cause and never advises deleting the database. Any other failure keeps the
// caller's own text.
#pragma once

#include <dao/Dao.h>

#include <QString>

#include <string>

namespace kpw {

enum class OpenOorzaak { GeenRuimte, GeenSchrijfrecht, Anders };

// The cause of a failure of the database layer, by its number.
OpenOorzaak OorzaakVan(long nummer);
// Whether the database layer refused a write for want of room or write access; by default its
// last failure.
bool SchrijfGeweigerd(long nummer = dao::LastError().Number);

// The Dutch message for the database naam in the folder map that failed to open with fout;
// anders when the cause is neither room nor write access.
QString OpenFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map,
                        const QString& anders);

// The Dutch message for the database naam in the folder map that was opened for reading only,
// its writes refused with fout (room or write access).
QString AlleenLezenMelding(const dao::Error& fout, const std::string& naam, const std::string& map);

// The Dutch message for an import whose writes into the database naam in the folder map failed
// with fout (what it wrote has been undone); empty when the cause is neither room nor write
// access.
QString ImportSchrijfFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map);

// The Dutch message for a write into the database naam in the folder map that failed with fout
// outside an import; daarna is what the auditor does once the obstacle is gone ("kies de
// inhoudingsplichtige daarna opnieuw"). Empty when the cause is neither room nor write access.
QString OpslagFoutMelding(const dao::Error& fout, const std::string& naam, const std::string& map,
                          const QString& daarna);

// A write refused for want of room or write access, told once: a retry that is refused as well
// stays silent until the write succeeds again (the auditor knows already what to do). The
// writers that share gemeldDoor tell it once between them: it names the one that told, until
// that one succeeds.
class EenmaligeOpslagFout {
public:
    // daarna as for OpslagFoutMelding.
    EenmaligeOpslagFout(std::string& gemeldDoor, std::string schrijver, QString daarna)
        : m_gemeldDoor(gemeldDoor), m_schrijver(std::move(schrijver)), m_daarna(std::move(daarna))
    {
    }

    // For a refusal of a write into the database naam in the folder map: shows its message
    // unless shown since the last success, and true. False, showing nothing, for any other
    // failure.
    bool meld(const dao::Error& fout, const std::string& naam, const std::string& map);
    void gelukt();

private:
    std::string& m_gemeldDoor;
    std::string m_schrijver;
    QString m_daarna;
};

} // namespace kpw
