// Writer of a ledger load into the five prefixed tables of one data set in a ledger
// database: <prefix>_header, _dagboeken, _mutaties, _grootboekrekeningen and _relaties. The
// tables must exist; rows are only appended, all in one transaction.
#pragma once

#include "CLaadResultaat.h"
#include "CRegelBoeking.h"
#include "CSchrijfSessie.h"
#include "CXafSchrijver.h"

#include <optional>
#include <utility>
#include <vector>

#include <string>

// Lines whose account the ledger lacks are counted in resultaat and written all the same.
class CasusTabellenSchrijver : public CXafSchrijver {
public:
    CasusTabellenSchrijver(std::string databasePad, std::string prefix, CLaadResultaat& resultaat);

protected:
    void schrijfBegin(CXafDocument& document) override;
    void schrijfRegel(const CXafJournal& dagboek, const CXafTransaction& transactie, CXafLine& regel) override;
    void schrijfDagboek(std::size_t plaats) override;
    void schrijfSlot(CXafDocument& document) override;
    void stop() override;

private:
    std::string m_pad;
    std::string m_prefix;
    CLaadResultaat& m_resultaat;
    std::optional<CRegelBoeking> m_boeking;
    double m_dagboekDebet = 0.0;         // of the lines of the journal being read
    double m_dagboekCredit = 0.0;
    std::vector<std::pair<double, double>> m_dagboekTotalen;   // per journal read
    // The session outlives its statements.
    std::optional<CSchrijfSessie> m_sessie;
    std::optional<RijSchrijver> m_dagboekRij;
    std::optional<RijSchrijver> m_mutatieRij;
    std::optional<RijSchrijver> m_rekeningRij;
    std::optional<RijSchrijver> m_relatieRij;
};

// The joined street or postal address of a relation as the relations table holds it.
std::string samengevoegdAdres(const CXafStreetAddress& adres);
std::string samengevoegdAdres(const CXafPostalAddress& adres);
