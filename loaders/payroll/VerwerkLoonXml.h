// The load pipeline behind every load export: argument checks, opening the input, finding
// and parsing the message root, validation, the database writer, progress reports and the
// result codes and texts that the accessor exports read back.
#pragma once

#include <string>

using VoortgangCallback = void (*)(int procent);

// Result codes of a load.
enum LaadResultaat : int {
    kGeladen = 0,
    kGeenBron = 101,
    kGeenDoel = 102,
    kBronOntbreekt = 103,
    kDoelOntbreekt = 104,
    kBronNietTeOpenen = 105,
    kValidatieMislukt = 110,
    kSchrijfUitzondering = 200,
    kOpenUitzondering = 900,
    kLeesUitzondering = 910,
};

// Loads one payroll file (compressed form when gecomprimeerd) into the payroll database at
// doel. Returns 0 or a result code above, or the writer's negative step code. Never throws.
int VerwerkLoonXml(const std::string& bron, const std::string& doel, bool gecomprimeerd,
                   VoortgangCallback voortgang);
