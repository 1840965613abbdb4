// The SQL texts of the payroll explorer: its four grids (employees, the tax authority's
// components, the employer's wage components, the payments) and the fills of its two scratch
// tables. Every column carries an alias, so a grid finds it by that name; amounts stay numbers
// and the grids format them. A grid's SELECT takes its ids and codes as parameters, so one text
// serves every row the grid above it moves to; the fills take the ids as whole numbers.
#pragma once

#include <dao/Dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kpw {

// A SELECT and the values of its parameters ?1, ?2, ... in order.
struct VerkennerQuery {
    std::string sql;
    std::vector<dao::Value> parameters;
};

class VerkennerSql {
public:
    // Employees of the employer, one row per fixed employment relation, in name order.
    static VerkennerQuery werknemers(std::int32_t werkgever);
    // The tax authority's components (code '17' left out), in code order.
    static VerkennerQuery looncomponentenDV();
    // The wage-statement totals of one employee's employment relation per tax-authority component.
    static VerkennerQuery looncomponentenDVVanWerknemer(std::int64_t werknemer, std::int64_t inkomstenVerhouding,
                                                     std::int32_t werkgever);
    // The employer's wage components under one tax-authority code, with their totals.
    static VerkennerQuery looncomponentenMetCode(const std::string& code, std::int32_t werkgever);
    // The wage components under one tax-authority component with the payment totals of one
    // employee's employment relation: the same payments as uitbetalingenVanWerknemer.
    static VerkennerQuery looncomponentenVanWerknemer(std::int64_t werknemer, std::int64_t looncomponentDV,
                                                   std::int64_t inkomstenVerhouding, std::int32_t werkgever);
    // Every payment of one wage component, per employee and pay period.
    static VerkennerQuery uitbetalingenVanLooncomponent(std::int64_t looncomponent, std::int32_t werkgever);
    // The same payments in the same order, read along the order the post-import pipeline
    // numbered (_qs_BetalingVolgorde): for a wage component that betalingVolgordeBekend finds.
    static VerkennerQuery uitbetalingenVanLooncomponentOpVolgorde(std::int64_t looncomponent, std::int32_t werkgever);
    // One row when the pipeline numbered the payments of the wage component; none for a
    // component without payments, or whose employer was imported before payments were numbered.
    static VerkennerQuery betalingVolgordeBekend(std::int64_t looncomponent, std::int32_t werkgever);
    // The payments of one wage component in one employee's employment relation.
    static VerkennerQuery uitbetalingenVanWerknemer(std::int64_t looncomponent, std::int64_t werknemer,
                                                 std::int64_t inkomstenVerhouding, std::int32_t werkgever);

    // The fills of the scratch tables _kpw_werknemers and _kpw_uitbetalingen (emptied first by
    // the caller).
    static std::string vulWerknemers(std::int32_t werkgever);
    static std::string vulUitbetalingen(std::int64_t looncomponent, std::int32_t werkgever);
};

} // namespace kpw
