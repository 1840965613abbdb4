// One prepared INSERT of the ledger loader's writers: the columns of a row are bound in table
// order, then the row is stored. Empty texts (after cutting) and empty dates are stored as
// Null; numbers always as they are.
#pragma once

#include "CDatum.h"

#include <dao/Dao.h>

#include <memory>
#include <string>
#include <string_view>

class CRijSchrijver {
public:
    explicit CRijSchrijver(std::unique_ptr<dao::Statement> statement);

    // At most maxTekens characters of the text.
    CRijSchrijver& Tekst(std::string_view tekst, std::size_t maxTekens);
    CRijSchrijver& Datum(const CDatum& datum);
    CRijSchrijver& Getal(double getal);
    CRijSchrijver& Geheel(long long getal);
    // Stores the row; throws CDatabaseFout with the engine's text when it is refused.
    void Opslaan();

private:
    std::unique_ptr<dao::Statement> m_statement;
    int m_kolom = 1;
    // The dates of neighbouring rows are mostly the same: the last one is kept formatted.
    CDatum m_laatsteDatum;
    std::string m_laatsteIso;
};
