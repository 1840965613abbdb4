// The writer of one load: takes a ledger document's rows as the parse completes them, so that a
// transaction's lines go to the database as soon as it has been read. A database failure stops
// the writing and rolls back at once; the parse may go on, and the caller asks for the failure
// (Fout) when it has decided the load's outcome.
#pragma once

#include "CXafDocument.h"

#include <optional>
#include <string>

class CXafSchrijver {
public:
    virtual ~CXafSchrijver() = default;

    // Before the first line: the header, the general ledger and the customers/suppliers are
    // complete, the transactions still to come.
    void Begin(CXafDocument& document);
    void Regel(const CXafJournal& dagboek, const CXafTransaction& transactie, CXafLine& regel);
    // The end of the journal at this place among the document's journals.
    void Dagboek(std::size_t plaats);
    // The rows that need every line (account and relation totals), then the commit.
    void Slot(CXafDocument& document);

    // The database's text of the failure that stopped the writing.
    const std::optional<std::string>& Fout() const { return m_fout; }

protected:
    virtual void schrijfBegin(CXafDocument& document) = 0;
    virtual void schrijfRegel(const CXafJournal& dagboek, const CXafTransaction& transactie, CXafLine& regel) = 0;
    virtual void schrijfDagboek(std::size_t) {}
    virtual void schrijfSlot(CXafDocument& document) = 0;
    // Ends the session without a commit.
    virtual void stop() = 0;

private:
    template <class Stap>
    void doe(Stap&& stap);

    std::optional<std::string> m_fout;
};

// The whole document through the writer, as the parse would hand it over.
void SchrijfDocument(CXafDocument& document, CXafSchrijver& schrijver);
