// A ledger XML file parsed as it is read: the text comes through a window that moves along the
// file (CXafVenster); the header, the general ledger, the customers/suppliers and the journals
// are kept in the document, and the lines of each transaction go to the writer as soon as the
// transaction has been read, then make room for the next. The document's order (header, general
// ledger and customers/suppliers before the transactions) is what makes this possible: a file
// that names its accounts, relations or header after its first transactions, or a journal's
// code after its first transaction, is refused with CXafStroom::NietPerVenster, to be loaded
// whole instead; so is one with a transaction longer than all before it by far, which the
// window's end cut off while it was read.
#pragma once

#include "CXafDocument.h"
#include "CXafSchrijver.h"
#include "CXafVenster.h"

class CXafStroom : public CXafElement {
public:
    struct NietPerVenster {};

    CXafStroom(CXafVenster& venster, CXafDocument& document, CXafSchrijver& schrijver, CLaadResultaat& resultaat)
        : m_venster(venster), m_document(document), m_schrijver(schrijver), m_resultaat(resultaat)
    {
    }

    // Reads the first element whose name begins with "vonkelier", as CXafDocument::Parse does,
    // handing every line to the writer and, at the end, calling its Begin if no line did. False
    // when there is none, or when the text ends before the root is closed.
    [[nodiscard]] bool Parse();

private:
    // The next tag at or after pos that lies whole in the window, reading on as needed; at the
    // text's end the tag that was found, whole or not, or none.
    char* volgendeTag(char* pos);
    // Reads on until the element at pos lies whole in the window, or the text ends; pos moves
    // with the window.
    void heel(char*& pos);
    // The children of the element whose start tag at pos lies whole in the window, as
    // ParseKinderen runs over them; kind may read on, and returns the position behind the child.
    template <class Kind>
    char* kinderen(char* pos, Kind&& kind);

    char* zoekRoot();
    char* transactions(char* pos);
    char* journal(char* pos);
    // heelGezien: the transaction was passed over first and lies whole in the window.
    char* transaction(const CXafJournal& dagboek, char* pos, bool heelGezien);
    void begin();

    CXafVenster& m_venster;
    CXafDocument& m_document;
    CXafSchrijver& m_schrijver;
    CLaadResultaat& m_resultaat;
    CXafTransaction m_transactie;       // the one being read, again and again
    // How far before the window's end a transaction is read without being passed over first:
    // twice the longest read so far, at least 1 MB.
    std::size_t m_ruimVoorHetEinde = 1 << 20;
    bool m_begonnen = false;
};
