// The header preview of the import dialog without its widgets: what the twelve boxes show for
// the first line of a flat ledger file (ADF), for the header items of the ledger loader (XAF)
// and for the start of a payroll file (XAS). Numbers are shown with the regional separators of
// the default QLocale.
#pragma once

#include "KopGegevens.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kpw {

class KopVoorbeeld {
public:
    // The values of an ADF header record; nothing when its version is not "VESPO1.00.00".
    // Amounts are read by the rule the import stores them (two implied decimals).
    static std::optional<KopGegevens> adf(std::string_view eersteRegel);

    // The first line of a file (bytes, without its line end); false with a reason when the
    // file cannot be opened or holds no line at all.
    static bool leesEersteRegel(const std::string& pad, std::string& regel, QString& fout);

    // The values from the ledger loader's header items; item gives the text of one item.
    using HeaderItem = std::function<QString(const char* naam)>;
    static KopGegevens xaf(const HeaderItem& item);

    // The eleven values of a payroll file's start, in scan order of their tags.
    struct XasKop {
        QString belastingjaar, naam, tweedeNaam, postcode, huisnummer, toevoeging, berichtcode,
            versieBericht, aanmaakdatumVonkelier, aanmaakdatumBericht, loonbelastingnummer;
    };
    // Scans the text for the tags; nothing when "<BrCd>" is missing.
    static std::optional<XasKop> scanXas(const QString& tekst);
    static KopGegevens xas(const XasKop& kop);

    // A date text (year-month-day or day-month-year) as dd-mm-yyyy; empty when it is no date.
    static QString alsDatum(const QString& tekst);
    // "###,##0.00"-style: grouped, with the given number of decimals, rounded as the grid rounds.
    static QString formatteer(double waarde, int decimalen);
};

} // namespace kpw
