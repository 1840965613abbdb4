// The text of one field in a clipboard export, appended as UTF-8 to a line being built. The
// ledger export writes 32-bit integers as plain digits and doubles as "#,##0.00" (Null
// "0,00"); the payroll export writes every number as "#,##0.00" and leaves zero and Null
// empty. Dates show as dd-mm-yyyy, texts without surrounding blanks. The regional separators
// are read once, so a million rows cost no locale lookups.
#pragma once

#include <dao/Dao.h>

#include <QLocale>

#include <string>

namespace kpw {

class ExportVeldTekst {
public:
    explicit ExportVeldTekst(const QLocale& locale = QLocale());

    // daoType: the field's DAO type as the cursor gives it.
    void grootboek(const dao::Value& waarde, int daoType, std::string& uit) const;
    void loon(const dao::Value& waarde, int daoType, std::string& uit) const;

    // The number by "#,##0.00": grouped thousands, two decimals, the regional separators.
    void bedrag(double getal, std::string& uit) const;

private:
    void overig(const dao::Value& waarde, int daoType, std::string& uit) const;

    QLocale m_locale;
    std::string m_komma;
    std::string m_groep;
};

} // namespace kpw
