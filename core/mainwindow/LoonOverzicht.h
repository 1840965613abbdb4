// The employer payroll overview of the main window: per employee and fixed employment relation
// the wage-statement amounts of the employer shown, headed by a total row, computed into the
// scratch table _qs_tempvls whenever the employer's root node is clicked and shown in the grid
// ucgDetail below the employer's header fields.
#pragma once

#include <dao/Dao.h>

#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>

namespace kpw {

class LoonOverzicht {
public:
    // The statements that fill _qs_tempvls: emptied, the employees in descending name order,
    // then the total row (so that a descending TempVlsId puts the total first).
    static std::string leegSql();
    static std::string werknemersSql(std::int32_t werkgever);
    static std::string totaalSql();
    // The rows shown: ids (hidden), name and the seventeen amounts as numbers.
    static std::string overzichtSql();
    // Leading id columns of the overview, hidden in the grid; the amounts start after the name.
    static constexpr int verborgenKolommen = 2;
    static constexpr int eersteBedragKolom = 3;

    // Fills _qs_tempvls for the employer from q_TransformWn2LC (over q_tempverzamelloonstaat,
    // which the caller has made for the employer). A failing statement ends it with false
    // (dao::LastError()).
    [[nodiscard]] static bool vul(dao::Database& db, std::int32_t werkgever);

    // Where the overview grid goes in the header panel, all in twips: a small gap below the
    // bottom of the lowest header label, whichever column it stands in (0 without labels), the
    // panel's inner width and remaining height less 70, no size below 0.
    static QRect plaats(int onderkantLabels, QSize paneel);
    static constexpr int afstandOnderLabels = 90;
    static constexpr int inspringing = 70;
};

} // namespace kpw
