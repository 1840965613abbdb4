// A ledger XML document in memory: header, general ledger, customers/suppliers and
// transactions, read from the root element.
#pragma once

#include "CXafCustomersSuppliers.h"
#include "CXafGeneralLedger.h"
#include "CXafHeader.h"
#include "CXafTekst.h"
#include "CXafTransactions.h"
#include "GrotePaginas.h"

class CXafDocument : public CXafElement {
    // Declared first, so that it outlives every member that holds its memory. The journals,
    // transactions and lines take memory in large pages and give none back before the document
    // goes: a million lines are a few hundred thousand small arrays.
    GrotePaginaGeheugen m_geheugen;

public:
    CXafDocument() : transactions(&m_geheugen) {}
    CXafDocument(const CXafDocument&) = delete;
    CXafDocument& operator=(const CXafDocument&) = delete;

    // Reads the first element whose name begins with "vonkelier". False when there is none,
    // or when the text ends before the root is closed. The field texts point into tekst.
    [[nodiscard]] bool Parse(char* tekst, CLaadResultaat& resultaat);
    // The same for the whole text of a load, which it uses up: the field texts are kept in the
    // document's own memory and the text's pages go back to the system behind the parse.
    [[nodiscard]] bool ParseEnVerbruik(CXafTekst& tekst, CLaadResultaat& resultaat);
    // Reads only the header and the totals of the transactions element behind it (header
    // preview). False when the root, the header or the transactions element is missing.
    [[nodiscard]] bool LeesHeaderDeel(char* tekst, CLaadResultaat& resultaat);

    // Where the field texts of a load that reads the file by a window are copied to.
    GrotePaginaGeheugen& Geheugen() { return m_geheugen; }

    CXafHeader header;
    CXafGeneralLedger generalLedger;
    CXafCustomersSuppliers customersSuppliers;
    CXafTransactions transactions;
};
