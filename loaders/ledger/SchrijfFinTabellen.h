// Writer of a ledger load into the four financial tables of a payroll-audit (VESPO)
// database: FIN_CEND (customers/suppliers), FIN_DGBK (journals), FIN_MUTA (lines) and FIN_GRTB
// (accounts with totals). Every row carries the administration code and the year.
#pragma once

#include "CLaadResultaat.h"
#include "CRegelBoeking.h"
#include "CSchrijfSessie.h"
#include "CXafSchrijver.h"

#include <optional>

#include <string>

// Lines whose account the ledger lacks are counted in resultaat and written all the same.
class FinTabellenSchrijver : public CXafSchrijver {
public:
    FinTabellenSchrijver(std::string databasePad, CLaadResultaat& resultaat);

protected:
    void schrijfBegin(CXafDocument& document) override;
    void schrijfRegel(const CXafJournal& dagboek, const CXafTransaction& transactie, CXafLine& regel) override;
    void schrijfSlot(CXafDocument& document) override;
    void stop() override;

private:
    struct Administratie {
        std::string code;           // companyID
        std::string jaar;           // fiscalYear with four digits
        std::string jaarKort;       // fiscalYear without leading zeros (accounts table)
    };

    std::string m_pad;
    CLaadResultaat& m_resultaat;
    Administratie m_adm;
    std::optional<CRegelBoeking> m_boeking;
    // The session outlives its statements.
    std::optional<CSchrijfSessie> m_sessie;
    std::optional<RijSchrijver> m_relatieRij;
    std::optional<RijSchrijver> m_dagboekRij;
    std::optional<RijSchrijver> m_mutatieRij;
    std::optional<RijSchrijver> m_rekeningRij;
};

// The exchange rate of a line: currency amount over base amount, debit side first; 0 when
// neither side has both amounts.
double wisselkoers(const CXafLine& regel);
