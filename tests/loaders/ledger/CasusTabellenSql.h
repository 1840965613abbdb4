// The SQL that creates the five tables of a ledger data set with the declared types the
// import gives them (TEXT(n) COLLATE NOCASE, SHORT, DOUBLE, DATETIME). Used by the loader's
// tests and by its benchmark to prepare a fresh data set.
#pragma once

#include <string>

// Builds five CREATE TABLE statements (header, dagboeken, mutaties, grootboekrekeningen, relaties)
// in one string, each ending in a semicolon, so the caller must run it as a multi-statement
// script. An empty prefix gives table names such as "_header".
inline std::string casusTabellenSql(const std::string& prefix)
{
    // Each text column starts with a space, so tekst(20) yields " TEXT(20) COLLATE NOCASE" and the
    // column name before it needs no trailing space.
    auto tekst = [](int lengte) { return " TEXT(" + std::to_string(lengte) + ") COLLATE NOCASE"; };
    auto tabel = [&](const char* achtervoegsel) {
        std::string naam;
        // Every double quote in prefix and suffix is doubled and the whole name is wrapped in
        // double quotes, so prefix a"b gives "a""b_header" as one SQL identifier.
        for (char c : prefix + "_" + achtervoegsel)
            naam += c == '"' ? std::string("\"\"") : std::string(1, c);
        return "CREATE TABLE \"" + naam + "\"(";
    };
    // Where two string literals stand side by side without a plus, as after tekst(10), the
    // compiler joins them into one literal before any std::string addition runs; inserting a call
    // between them needs explicit pluses.
    return tabel("header") + "vonkelierVersion" + tekst(20) + ", companyID" + tekst(20)
        + ", taxRegistrationNr" + tekst(15) + ", companyName" + tekst(50) + ", companyAddress" + tekst(50)
        + ", companyCity" + tekst(50) + ", companyPostalCode" + tekst(10) + ", fiscalYear SHORT"
        ", startDate DATETIME, endDate DATETIME, currencyCode" + tekst(15) + ", dateCreated DATETIME"
        ", productID" + tekst(15) + ", productVersion" + tekst(15) + ");"
        + tabel("dagboeken") + "journalID" + tekst(20) + ", description" + tekst(50) + ", type" + tekst(50)
        + ", totalDebit DOUBLE, totalCredit DOUBLE, balanceDebit DOUBLE, balanceCredit DOUBLE);"
        + tabel("mutaties") + "journalID" + tekst(20) + ", accountID" + tekst(15) + ", recordID" + tekst(20)
        + ", custSupID" + tekst(15) + ", documentID" + tekst(15) + ", effectiveDate DATETIME"
        ", description" + tekst(50) + ", debitAmount DOUBLE, creditAmount DOUBLE, costDesc" + tekst(50)
        + ", productDesc" + tekst(50) + ", projectDesc" + tekst(50) + ", vatCode" + tekst(15)
        + ", vatPercentage DOUBLE, vatAmount DOUBLE, currencyCode" + tekst(3)
        + ", currencyDebitAmount DOUBLE, currencyCreditAmount DOUBLE, period" + tekst(50)
        + ", transactionDate DATETIME);"
        + tabel("grootboekrekeningen") + "accountID" + tekst(15) + ", accountDesc" + tekst(50)
        + ", accountType" + tekst(50) + ", leadCode" + tekst(50) + ", leadDescription" + tekst(50)
        + ", totalDebit DOUBLE, totalCredit DOUBLE, balanceDebit DOUBLE, balanceCredit DOUBLE);"
        + tabel("relaties") + "custSupID" + tekst(15) + ", companyName" + tekst(50)
        + ", streetAddress" + tekst(255) + ", postalAddress" + tekst(255) + ", telephone" + tekst(30)
        + ", contact" + tekst(50) + ", fax" + tekst(30) + ", eMail" + tekst(255) + ", type" + tekst(50)
        + ", taxRegistrationNr" + tekst(15) + ", taxVerificationDate DATETIME, website" + tekst(255)
        + ", totalDebit DOUBLE, totalCredit DOUBLE, balanceDebit DOUBLE, balanceCredit DOUBLE);";
}
