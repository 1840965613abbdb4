// The text of one field in a clipboard export, appended as UTF-8 to a line being built. The
// ledger export writes 32-bit integers as plain digits and doubles grouped with the decimals
// their grid column shows: two for amounts ("#,##0.00", Null "0,00"), six for an exchange rate
// ("#,##0.000000"); the payroll export writes every number as "#,##0.00" and leaves zero and Null
// empty. Numbers are rounded and written as the grid writes them (GetalTekst), so the export
// tells the figures the grid shows. Dates show as dd-mm-yyyy, texts without surrounding blanks;
// a text that would break the table is quoted (TabVeld), so it stays one field of one line.
// The regional separators are read once, so a million rows cost no locale lookups.
#pragma once

#include "views/GetalTekst.h"

#include <dao/Cursor.h>
#include <dao/Dao.h>

#include <QLocale>

#include <string>
#include <string_view>

namespace kpw {

class ExportVeldTekst {
public:
    explicit ExportVeldTekst(const QLocale& locale = QLocale());

    // daoType: the field's DAO type as the cursor gives it; decimalen: those of a double.
    void grootboek(const dao::Value& waarde, int daoType, std::string& uit, int decimalen = 2) const;
    // The same for a field where the cursor holds it: the usual kinds (a whole number, an amount,
    // a text, an ISO date) are written without making a value first.
    void grootboek(const dao::Cursor::FieldView& veld, int daoType, std::string& uit, int decimalen = 2) const;
    void loon(const dao::Value& waarde, int daoType, std::string& uit) const;

    // The number by "#,##0.00": grouped thousands, two decimals, the regional separators.
    void bedrag(double getal, std::string& uit) const { metDecimalen(getal, 2, uit); }
    // The same with that many decimals (0 to 15), as "#,##0.000000" writes six.
    void metDecimalen(double getal, int decimalen, std::string& uit) const
    {
        m_getal.schrijf(getal, decimalen, true, uit);
    }

    // The decimals a grid column's number pattern writes: the characters after its point; an
    // empty pattern (a double the grid formats by itself) two.
    static int decimalenVan(const QString& notatie);

private:
    void overig(const dao::Value& waarde, int daoType, std::string& uit) const;

    QLocale m_locale;
    GetalTekst m_getal;
    std::string m_nul;      // zero as "#,##0.00" writes it
};

} // namespace kpw
