// Field lookup for the exports; see ExportCursor.h.
#include "ExportCursor.h"

#include "TekstHulp.h"

namespace kpw {

std::optional<std::vector<int>> exportVeldIndexen(const dao::Cursor& cursor, const std::vector<std::string>& namen,
                                                  Fout& fout)
{
    std::vector<int> indexen;
    for (const std::string& naam : namen) {
        int gevonden = -1;
        // The first matching field wins; an empty name is not searched and yields -1, e.g.
        // {"Bedrag", ""} gives {k, -1}.
        for (int k = 0; !naam.empty() && k < cursor.FieldCount() && gevonden < 0; ++k) {
            if (gelijkeNaam(cursor.FieldName(k), naam))
                gevonden = k;
        }
        // One unknown name fails the whole lookup, and no partial indexes are returned.
        if (!naam.empty() && gevonden < 0) {
            fout = Fout(dao::errItemNotFound, "Item " + naam + " niet gevonden in deze verzameling.");
            return std::nullopt;
        }
        indexen.push_back(gevonden);
    }
    return indexen;
}

Fout exportDatabaseFout(const dao::Error& e)
{
    // Number 0 means the layer recorded no error, so a general failure with code -1 is returned
    // instead.
    return e.Number != 0 ? Fout(e) : Fout(-1, "De gegevens konden niet worden gelezen.");
}

} // namespace kpw
