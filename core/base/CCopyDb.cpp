// CCopyDb: structure and rows of one database copied into another through the database layer.
#include "CCopyDb.h"

#include "Melding.h"
#include "SqlTekst.h"
#include "TekstHulp.h"

#include <optional>

namespace kpw {
namespace {

// The counter attribute bit: tested on a source dbLong field's Attributes and set on the copy in
// kopieerVeldEigenschappen.
constexpr long kAutoIncrement = dao::dbAutoIncrField;

// A failed layer call on its way to the one message of the member that started the copy.
struct CopieFout {
    // The engine's description of the failure, read from dao::LastError() when the exception is
    // made.
    std::string omschrijving;
};

// Reads dao::LastError() at the moment of the throw, so it must follow the failing layer call
// directly, before any other layer call can change the last error.
[[noreturn]] void gooiLaatsteFout()
{
    throw CopieFout{dao::LastError().Description};
}

// Turns a false layer result into a CopieFout, so the first failing step ends the whole member and
// its single catch shows one message.
void vereis(bool gelukt)
{
    if (!gelukt)
        gooiLaatsteFout();
}

// With an empty prefix only the engine's text is shown; otherwise the prefix, a CRLF and the text,
// as in DeleteRelations' "Het verwijderen van de relaties is mislukt:" above the engine's
// description.
void toon(const std::string& voorvoegsel, const CopieFout& fout)
{
    ToonDatabaseFout(voorvoegsel.empty() ? fout.omschrijving : voorvoegsel + "\r\n" + fout.omschrijving);
}

// DefaultValue, Required and, by type, the counter or zero-length settings of a source field
// onto a target field (new or existing).
void kopieerVeldEigenschappen(const dao::Field& bron, dao::Field& doel)
{
    // An empty source default is not written, so an existing target field keeps its own default in
    // that case.
    if (!bron.DefaultValue().empty())
        vereis(doel.SetProperty("DefaultValue", bron.DefaultValue()));
    // Required is always written, so an existing target field takes the source's setting either
    // way.
    vereis(doel.SetProperty("Required", bron.Required() ? "True" : "False"));
    switch (bron.Type()) {
    case dao::dbLong:
        // A counter overrides the two steps above: whatever the source says, the copy is Required
        // and has no default, so a counter with Required False still ends up Required True.
        if (bron.Attributes() & kAutoIncrement) {
            doel.SetAttributes(kAutoIncrement);
            vereis(doel.SetProperty("Required", "True"));
            vereis(doel.SetProperty("DefaultValue", ""));
        }
        break;
    case dao::dbChar:
    case dao::dbText:
        // AllowZeroLength is copied only for the two text types; other types never get the
        // setting.
        vereis(doel.SetProperty("AllowZeroLength", bron.AllowZeroLength() ? "True" : "False"));
        break;
    default:
        break;
    }
}

// Linear search comparing names without regard to case through gelijkeNaam; the first match wins,
// nullptr when none matches.
const dao::Field* zoekVeld(const dao::TableDef& td, const std::string& naam)
{
    for (const auto& f : td.Fields()) {
        if (gelijkeNaam(f.Name(), naam))
            return &f;
    }
    return nullptr;
}

// A name that is empty or starts with a digit fails; every other byte must be an ASCII letter,
// digit or "_". Bytes from 0x80 up pass, so "Tbl_1" and names with accented UTF-8 letters pass,
// while "1Tbl" and "Loon data" fail.
bool isKaleNaam(const std::string& naam)
{
    if (naam.empty() || (naam.front() >= '0' && naam.front() <= '9'))
        return false;
    for (unsigned char c : naam) {
        const bool letterOfCijfer = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOfCijfer && c != '_' && c < 0x80)
            return false;
    }
    return true;
}

// The text in single quotes after VerdubbelQuotes, used to put the target's file name into ATTACH
// as a literal.
std::string sqlTekst(const std::string& s)
{
    return "'" + VerdubbelQuotes(s) + "'";
}

} // namespace

// Each placeholder is replaced at every occurrence. Example: "INSERT INTO kpwdoel.[%1] SELECT *
// FROM %1" with {"Loon"} gives "INSERT INTO kpwdoel.[Loon] SELECT * FROM Loon".
std::string CCopyDb::FormatSql(std::string sTemplate, const std::vector<std::string>& waarden)
{
    for (std::size_t i = waarden.size(); i > 0; --i) {
        const std::string plaats = "%" + std::to_string(i);
        const std::string& door = waarden[i - 1];
        // The search resumes after the inserted value, so a value that itself contains the
        // placeholder is not replaced again and the loop ends.
        for (auto pos = sTemplate.find(plaats); pos != std::string::npos; pos = sTemplate.find(plaats, pos + door.size()))
            sTemplate.replace(pos, plaats.size(), door);
    }
    return sTemplate;
}

// nullptr when the database has no query of that name; QueryDefExists relies on that.
std::shared_ptr<dao::QueryDef> CCopyDb::FindQueryDef(dao::Database* db, const std::string& sName)
{
    return zoekOpNaam(db->QueryDefs().All(), sName);
}

bool CCopyDb::QueryDefExists(dao::Database* db, const std::string& sName)
{
    return FindQueryDef(db, sName) != nullptr;
}

std::shared_ptr<dao::TableDef> CCopyDb::FindTableDef(dao::Database* db, const std::string& sName)
{
    return zoekOpNaam(db->TableDefs().All(), sName);
}

// Unlike the other members, this one accepts a null database and then answers false.
bool CCopyDb::TableExists(dao::Database* dbTRg, const std::string& sName)
{
    return dbTRg && FindTableDef(dbTRg, sName) != nullptr;
}

bool CCopyDb::CopyTableDef(dao::TableDef& tdSrc, dao::Database* dbTRg, bool bReplaceExisting)
{
    // Only the same spelling counts as the same table here.
    bool bestaat = false;
    // Compares with == on the names, so "Loon" and "LOON" count as different tables here, unlike
    // FindTableDef; null entries are skipped.
    for (const auto& td : dbTRg->TableDefs().All())
        bestaat = bestaat || (td && td->Name() == tdSrc.Name());
    // An existing table without bReplaceExisting gives false without any message.
    if (bestaat && !bReplaceExisting)
        return false;
    try {
        // The old table is removed before the new one is built; a later failing step then leaves
        // the target without this table.
        if (bestaat)
            vereis(dbTRg->TableDefs().Delete(tdSrc.Name()));
        // The new table enters the target's TableDefs only at the Append below, after all its
        // fields and indexes are added.
        dao::TableDef nieuw = dbTRg->CreateTableDef(tdSrc.Name());
        for (const auto& bron : tdSrc.Fields()) {
            // Fields are appended in the source's order, which the positional SELECT * in
            // CopyTableData depends on.
            dao::Field veld = nieuw.CreateField(bron.Name(), bron.Type(), bron.Size());
            kopieerVeldEigenschappen(bron, veld);
            vereis(nieuw.AppendField(veld));
        }
        // Only the first field of a multi-field index is carried over.
        for (const auto& bron : tdSrc.Indexes()) {
            // Foreign indexes and indexes without fields are not copied.
            if (bron.Foreign || bron.Fields().empty())
                continue;
            dao::Index index = nieuw.CreateIndex(bron.Name());
            index.AddField(bron.Fields().front());
            // Primary, Clustered, Unique and IgnoreNulls are carried over; the name comes from the
            // source index.
            index.Primary = bron.Primary;
            index.Clustered = bron.Clustered;
            index.Unique = bron.Unique;
            index.IgnoreNulls = bron.IgnoreNulls;
            vereis(nieuw.AppendIndex(index));
        }
        vereis(dbTRg->TableDefs().Append(nieuw));
        return true;
    } catch (const CopieFout& fout) {
        toon({}, fout);
        return false;
    }
}

bool CCopyDb::CopyTableData(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& sTableName)
{
    // The table name goes in bare after FROM, as the copy always did, so only a plain name
    // (letters, digits, "_") can be copied; anything else would change the statement.
    if (!isKaleNaam(sTableName))
        return false;
    // The source connection reads its table and writes into the target file, attached for
    // the one statement. A failure is told by the result alone.
    dao::FirstFailure kopie;
    // The target file is attached to the source connection under the alias kpwdoel; if this fails
    // nothing is inserted and no detach is needed.
    bool gelukt =
        dbSrc->Execute(FormatSql("ATTACH DATABASE %1 AS kpwdoel", {sqlTekst(dbTRg->Name())}), dao::dbFailOnError);
    if (gelukt) {
        // With "Loon" this runs "INSERT INTO kpwdoel.[Loon] SELECT * FROM Loon"; columns match by
        // position, so the target table needs the source's column order.
        gelukt = dbSrc->Execute(FormatSql("INSERT INTO kpwdoel.[%1] SELECT * FROM %1", {sTableName}), dao::dbFailOnError);
        (void)dbSrc->Execute("DETACH DATABASE kpwdoel", 0);
    }
    kopie.Forget();
    return gelukt;
}

bool CCopyDb::DeleteRelations(dao::Database* db)
{
    try {
        // The names are collected first and deleted afterwards, so the deletion never runs over
        // the list it is changing.
        const auto relaties = db->Relations().All();
        if (relaties.empty()) {
            // An empty list may also come from a failed read; a negative Count raises the engine's
            // error instead of reporting success.
            vereis(db->Relations().Count() >= 0);
            return true;
        }
        std::vector<std::string> namen;
        for (const auto& r : relaties)
            namen.push_back(r.Name);
        for (const auto& naam : namen)
            vereis(db->Relations().Delete(naam));
        return true;
    } catch (const CopieFout& fout) {
        toon("Het verwijderen van de relaties is mislukt:", fout);
        return false;
    }
}

bool CCopyDb::CopyRelation(const dao::Relation& relSrc, dao::Database* dbTRg, bool bReplaceExisting)
{
    bool bestaat = false;
    // Exact-spelling match on the relation name, as in CopyTableDef; an existing one without
    // bReplaceExisting gives false silently.
    for (const auto& r : dbTRg->Relations().All())
        bestaat = bestaat || r.Name == relSrc.Name;
    if (bestaat && !bReplaceExisting)
        return false;
    try {
        if (bestaat)
            vereis(dbTRg->Relations().Delete(relSrc.Name));
        // The relation keeps the source's name, table and foreign table; each field pairs the
        // source field name with its foreign name.
        dao::Relation nieuw = dbTRg->CreateRelation(relSrc.Name, relSrc.Table, relSrc.ForeignTable);
        for (const auto& bron : relSrc.Fields) {
            dao::Field veld = nieuw.CreateField(bron.Name());
            veld.SetForeignName(bron.ForeignName());
            nieuw.Fields.push_back(veld);
        }
        // Attributes are set after the fields, and the relation enters the target only at the
        // Append.
        nieuw.Attributes = relSrc.Attributes;
        vereis(dbTRg->Relations().Append(nieuw));
        return true;
    } catch (const CopieFout& fout) {
        toon({}, fout);
        return false;
    }
}

bool CCopyDb::CopyColumn(dao::TableDef* tdSrc, dao::TableDef* tdTrg, const std::string& sColName)
{
    if (!tdSrc || !tdTrg)
        return false;
    try {
        // The column is found without regard to case, but the new field takes the source's
        // spelling, type and size.
        const dao::Field* bron = zoekVeld(*tdSrc, sColName);
        if (!bron)
            return false;
        dao::Field veld = tdTrg->CreateField(bron->Name(), bron->Type(), bron->Size());
        kopieerVeldEigenschappen(*bron, veld);
        vereis(tdTrg->AppendField(veld));
        return true;
    } catch (const CopieFout& fout) {
        toon({}, fout);
        return false;
    }
}

bool CCopyDb::CopyColumnProperties(dao::TableDef* tdSrc, dao::TableDef* tdTrg, const std::string& sColName)
{
    if (!tdSrc || !tdTrg)
        return false;
    try {
        const dao::Field* bron = zoekVeld(*tdSrc, sColName);
        // The case-insensitive check on the target gates FieldByName, which gives the field that
        // the properties are written onto.
        dao::Field* doel = zoekVeld(*tdTrg, sColName) ? tdTrg->FieldByName(sColName) : nullptr;
        if (!bron || !doel)
            return false;
        kopieerVeldEigenschappen(*bron, *doel);
        return true;
    } catch (const CopieFout& fout) {
        toon({}, fout);
        return false;
    }
}

bool CCopyDb::CopyQueryDefs(dao::Database* dbSrc, dao::Database* dbTRg, bool bReplaceExisting)
{
    if (!dbSrc || !dbTRg)
        return false;
    try {
        for (const auto& bron : dbSrc->QueryDefs().All()) {
            // A null entry is taken as a failed read and reported with the engine's last error.
            if (!bron)
                gooiLaatsteFout();
            // An existing query is kept as it is unless bReplaceExisting, and then only its SQL is
            // replaced.
            if (auto doel = FindQueryDef(dbTRg, bron->Name())) {
                if (bReplaceExisting)
                    vereis(doel->SetSQL(bron->SQL()));
                continue;
            }
            dao::QueryDef nieuw = dbTRg->CreateQueryDef(bron->Name(), bron->SQL());
            vereis(dbTRg->QueryDefs().Append(nieuw));
        }
        return true;
    } catch (const CopieFout& fout) {
        toon("Er heeft zich een fout voorgedaan in het overzetten van querydefs:", fout);
        return false;
    }
}

bool CCopyDb::CopyTables(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& TblPrefix,
                         bool bReplaceExisting, bool bCopyData)
{
    if (!dbSrc || !dbTRg)
        return false;
    try {
        // With bReplaceExisting every relation of the target goes first, before any of its tables
        // is deleted; a failure there stops the copy after its own message.
        if (bReplaceExisting && !DeleteRelations(dbTRg))
            return false;
        const QString prefix = QString::fromStdString(TblPrefix);
        for (const auto& td : dbSrc->TableDefs().All()) {
            if (!td)
                gooiLaatsteFout();
            // Prefix match ignoring case; an empty TblPrefix matches every table.
            if (!QString::fromStdString(td->Name()).startsWith(prefix, Qt::CaseInsensitive))
                continue;
            // The first failing table ends the copy; tables already copied stay in the target, and
            // CopyTableDef has shown its own message.
            if (!CopyTableDef(*td, dbTRg, bReplaceExisting))
                return false;
            if (bCopyData && !CopyTableData(dbSrc, dbTRg, td->Name()))
                return false;
        }
        return true;
    } catch (const CopieFout& fout) {
        toon("Er heeft zich een fout voorgedaan in het overzetten van tabellen:", fout);
        return false;
    }
}

bool CCopyDb::CopyRelations(dao::Database* dbSrc, dao::Database* dbTRg, bool bReplaceExisting)
{
    if (!dbSrc || !dbTRg)
        return false;
    try {
        // A negative count means the relations could not be read and raises the engine's error.
        if (dbSrc->Relations().Count() < 0)
            gooiLaatsteFout();
        for (const auto& relatie : dbSrc->Relations().All()) {
            // The first relation that fails or already exists without bReplaceExisting ends the
            // loop with false.
            if (!CopyRelation(relatie, dbTRg, bReplaceExisting))
                return false;
        }
        return true;
    } catch (const CopieFout& fout) {
        toon("Er heeft zich een fout voorgedaan in het overzetten van relaties tussen tabellen:", fout);
        return false;
    }
}

std::int16_t CCopyDb::CopySpecificTables(dao::Database* dbSrc, dao::Database* dbTRg, bool bReplaceExisting,
                                         const std::vector<std::string>& sTables)
{
    if (!dbSrc || !dbTRg)
        return 0;
    std::int16_t aantal = 0;
    for (const auto& naam : sTables) {
        // Names the source lacks are skipped and not counted. Example: {"A", "B", "X"} with X
        // missing and B's rows failing gives 1.
        auto td = FindTableDef(dbSrc, naam);
        if (!td)
            continue;
        // The rows are copied even when the structure copy failed.
        const bool structuur = CopyTableDef(*td, dbTRg, bReplaceExisting);
        const bool rijen = CopyTableData(dbSrc, dbTRg, naam);
        if (structuur && rijen)
            ++aantal;
    }
    return aantal;
}

bool CCopyDb::AddColumnToTable(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& sTableName,
                               const std::string& sColName)
{
    if (!dbSrc || !dbTRg)
        return false;
    auto bron = FindTableDef(dbSrc, sTableName);
    auto doel = FindTableDef(dbTRg, sTableName);
    // The table is looked up by the same name in both databases; a missing one on either side
    // gives false.
    return bron && doel && CopyColumn(bron.get(), doel.get(), sColName);
}

bool CCopyDb::CopyColumnAttributes(dao::Database* dbSrc, dao::Database* dbTRg, const std::string& sTableName,
                                   const std::string& sColName)
{
    if (!dbSrc || !dbTRg)
        return false;
    auto bron = FindTableDef(dbSrc, sTableName);
    auto doel = FindTableDef(dbTRg, sTableName);
    return bron && doel && CopyColumnProperties(bron.get(), doel.get(), sColName);
}

bool CCopyDb::RenameColumnInTable(dao::Database* dbSrc, const std::string& sTableName, const std::string& sColNameOld,
                                  const std::string& sColNameNew)
{
    if (!dbSrc)
        return false;
    auto td = FindTableDef(dbSrc, sTableName);
    // The old name is found without regard to case; the result is then the engine's answer to the
    // rename.
    if (!td || !zoekVeld(*td, sColNameOld))
        return false;
    dao::Field* veld = td->FieldByName(sColNameOld);
    return veld && veld->SetName(sColNameNew);
}

} // namespace kpw
