// The C interface of the ledger loader library libfinvorix.so. Texts are zero-terminated
// UTF-8; a null pointer counts as an empty text. Returned texts belong to the library and
// stay valid until its next call; the caller copies them and never frees them.
#pragma once

#include "LoaderExport.h"

// Loads a ledger XML file into the data set <prefix>_... of a ledger database; an empty
// prefix writes the financial tables instead. Returns 0 or an error code.
KPW_LOADER_EXPORT int zkmLeesVonkelierXmlViewer(const char* bron, const char* database, const char* prefix);
// The same load without a prefix: always the financial tables.
KPW_LOADER_EXPORT int zkmLeesVonkelierXml(const char* bron, const char* database);
// Results of the last load or header read.
KPW_LOADER_EXPORT int zkmGeefVonkelierXmlFouten();
KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlFouttekst();
KPW_LOADER_EXPORT int zkmGeefVonkelierXmlWaarschuwingen();
KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlWaarschuwingentekst();
// Every skipped element name with how often it was skipped, whole where the warning text keeps
// only the first entries: one "count TAB name" line each (WaarschuwingTelling.h).
KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlOnbekendeElementen();
// Header preview: reads the header and transaction totals of a file, then one item by name.
KPW_LOADER_EXPORT int zkmLeesVonkelierXmlHeader(const char* bron);
KPW_LOADER_EXPORT const char* zkmGeefVonkelierXmlHeaderItem(const char* naam);
