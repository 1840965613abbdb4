// Shared aids of the import tests.
#include "ImportTestHulp.h"

#include "Algemeen.h"
#include "GedeeldeVerbinding.h"

#include <gtest/gtest.h>

#include <filesystem>

std::string fixture(const std::string& naam)
{
    // Joins the fixtures folder set at build time to the given name with a "/".
    return std::string(KPW_IMPORT_FIXTURES) + "/" + naam;
}

std::string maakImportOmgeving(const TijdelijkeMap& map)
{
    namespace fs = std::filesystem;
    const std::string dossier = map.pad("dossier");
    fs::create_directories(dossier);
    // copy_file without options throws when the target exists, so each TijdelijkeMap takes one
    // call.
    for (const char* f : {"voorbeeld.adf", "voorbeeld.xaf", "kapot.xaf", "voorbeeld.xas"})
        fs::copy_file(fixture(f), dossier + "/" + f);
    fs::create_directories(map.pad("data"));
    kpw::gDataPad = map.pad("data");
    // The engine has to exist before its workspace is made and handed to the shared connection.
    kpw::gDBEngine = std::make_shared<dao::DBEngine>();
    kpw::GedeeldeVerbinding::instantie().zetWorkspace(kpw::gDBEngine->CreateWorkspace("Algemeen", "admin", ""));
    kpw::GedeeldeVerbinding::instantie().gebruik(nullptr);
    kpw::gWaarschuwing.clear();
    return dossier;
}

void importOmgevingWeg()
{
    // Closes the workspace before dropping the engine that made it.
    kpw::GedeeldeVerbinding::instantie().sluitWorkspace();
    kpw::gDBEngine.reset();
}

std::string adfRegel(int lengte, const std::vector<std::pair<int, std::string>>& velden)
{
    std::string regel(static_cast<std::size_t>(lengte), ' ');
    for (const auto& [positie, t] : velden)
        regel.replace(static_cast<std::size_t>(positie - 1), t.size(), t);
    return regel.substr(0, static_cast<std::size_t>(std::max(lengte, 0)));
}

namespace {
// Adds a non-fatal test failure and returns nullopt when the query opens no row, so callers fall
// back to empty, 0 or false.
std::optional<dao::Value> eersteWaarde(dao::Database& db, const std::string& sql)
{
    auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    if (!rs || rs->IsEOF()) {
        ADD_FAILURE() << "geen rij: " << sql << " " << dao::LastError().Description;
        return std::nullopt;
    }
    return rs->GetValue(0);
}
}

std::string tekst(dao::Database& db, const std::string& sql)
{
    const auto v = eersteWaarde(db, sql);
    return v ? v->AsText() : std::string();
}

double getal(dao::Database& db, const std::string& sql)
{
    const auto v = eersteWaarde(db, sql);
    return v ? v->AsDouble() : 0.0;
}

bool isNull(dao::Database& db, const std::string& sql)
{
    const auto v = eersteWaarde(db, sql);
    // A missing row counts as not Null.
    return v && v->IsNull();
}

bool tabelBestaat(dao::Database& db, const std::string& naam)
{
    // COLLATE NOCASE matches the name whatever its letter case.
    auto rs = db.OpenRecordset("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + naam + "' COLLATE NOCASE",
                               dao::dbOpenSnapshot);
    return rs && !rs->IsEOF() && rs->GetValue(0) && rs->GetValue(0)->AsInt64() > 0;
}
