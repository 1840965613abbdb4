// The payroll loader as the program meets it: libsalvorix.so opened from the program folder
// with dlopen and its exports found by name.
#pragma once

#include <string>
#include <vector>

namespace salvorix {

using Voortgang = void (*)(int);

struct Exports {
    int (*LeesVonkelierXml)(const char*, const char*);
    int (*LeesVonkelierXmlZip)(const char*, const char*);
    int (*LeesVonkelierXmlCallback)(const char*, const char*, Voortgang);
    int (*LeesVonkelierXmlCallbackZip)(const char*, const char*, Voortgang);
    const char* (*LeesHeaderGecomprimeerd)(const char*, int);
    int (*GeefFouten)();
    const char* (*GeefFouttekst)();
    int (*GeefWaarschuwingen)();
    const char* (*GeefWaarschuwingentekst)();
    const char* (*GeefOnbekendeElementen)();
    void (*ZetMeldingCallback)(void (*)(const char*));
};

// The exports of the library next to the test program; the test fails when one is missing.
const Exports& bibliotheek();
// The library's own symbol of that name, or null when it exports none.
void* symbool(const char* naam);

// The progress values of the last load through volgVoortgang.
std::vector<int>& voortgangen();
void volgVoortgang(int procent);

// A fresh copy of the payroll template in the folder.
std::string kopieerSjabloon(const std::string& map);

} // namespace salvorix
