// Table and field creation from a one-field description.
#include "TestTabel.h"

namespace kpw {
namespace {

// Returns true when there is no database or the table or field name is empty. Both routines then
// return a default outcome: gedaan false and no failure, so gelukt() is false and nothing is
// reported.
bool isLeeg(dao::Database* db, const VeldBeschrijving& veld)
{
    return db == nullptr || veld.tabelNaam.empty() || veld.veldNaam.empty();
}

// Text and memo fields allow empty text. An indexed field gets the same setting again, so a field
// of another type allows it too once it is indexed.
dao::Field maakVeld(const VeldBeschrijving& veld)
{
    dao::Field field(veld.veldNaam, static_cast<int>(veld.veldType), veld.veldLengte);
    if (veld.veldType == dao::dbText || veld.veldType == dao::dbMemo)
        field.SetAllowZeroLength(true);
    if (veld.autonummering)
        field.SetAttributes(dao::dbAutoIncrField);
    // An indexed field allows empty text whatever its type.
    if (veld.index)
        field.SetAllowZeroLength(true);
    return field;
}

dao::Index maakIndex(const VeldBeschrijving& veld)
{
    dao::Index index("naamindex");
    index.AddField(veld.veldNaam);
    return index;
}

// Takes the engine's last failure. When none is pending, the number becomes dao::errSql, so the
// outcome still carries a failure. Source names the calling routine.
StructuurUitkomst mislukt(const char* bron)
{
    Fout fout(dao::LastError());
    if (!fout.pending())
        fout.Number = dao::errSql;
    fout.Source = bron;
    return {true, fout};
}

} // namespace

StructuurUitkomst TestTabel(dao::Database* db, const VeldBeschrijving& veld)
{
    if (isLeeg(db, veld))
        return {};
    // An existing table ends the call as done, without looking at its fields.
    if (db->TableDefs().Item(veld.tabelNaam))
        return {true, {}};

    // The table definition is appended last, so a failure leaves nothing behind.
    dao::TableDef tabel = db->CreateTableDef(veld.tabelNaam);
    if (!tabel.AppendField(maakVeld(veld)))
        return mislukt("dlg_ImportExport.TestTabel");
    if (veld.index && !tabel.AppendIndex(maakIndex(veld)))
        return mislukt("dlg_ImportExport.TestTabel");
    if (!db->TableDefs().Append(tabel))
        return mislukt("dlg_ImportExport.TestTabel");
    return {true, {}};
}

StructuurUitkomst TestVeld(dao::Database* db, const VeldBeschrijving& veld)
{
    if (isLeeg(db, veld))
        return {};
    std::shared_ptr<dao::TableDef> tabel = db->TableDefs().Item(veld.tabelNaam);
    // A missing table is reported as done, with whatever failure the engine last recorded.
    if (!tabel)
        return {true, Fout(dao::LastError())};
    if (tabel->FieldByName(veld.veldNaam))
        return {true, {}};

    // This appends to the stored table at once, so a failing index below leaves the new field in
    // place.
    if (!tabel->AppendField(maakVeld(veld)))
        return mislukt("dlg_ImportExport.TestVeld");
    if (veld.index && !tabel->AppendIndex(maakIndex(veld)))
        return mislukt("dlg_ImportExport.TestVeld");
    return {true, {}};
}

} // namespace kpw
