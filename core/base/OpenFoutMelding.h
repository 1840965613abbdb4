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

// The Dutch message for scratch data that could not be written into the folder map: eerste,
// then the cause and what the auditor can do, ending with daarna ("kies de selectie daarna
// opnieuw"). Empty when the cause is neither room nor write access.
QString KladFoutMelding(const dao::Error& fout, const QString& eerste, const std::string& map, const QString& daarna);

// A write into the database naam refused for want of room or write access, told once per cause
// (GemeldeWeigeringen): a retry refused for the same cause stays silent until a writer of that
// file succeeds again (the auditor knows already what to do).
class EenmaligeOpslagFout {
public:
    // daarna as for OpslagFoutMelding.
    EenmaligeOpslagFout(std::string naam, QString daarna)
        : m_naam(std::move(naam)), m_daarna(std::move(daarna))
    {
    }

    // For a refusal of a write into the database in the folder map: shows its message unless
    // its cause was told since the last success, and true. False, showing nothing and
    // forgetting nothing, for any other failure.
    bool meld(const dao::Error& fout, const std::string& map);
    // A write into the database succeeded.
    void gelukt();

private:
    std::string m_naam;
    QString m_daarna;
};

} // namespace kpw
