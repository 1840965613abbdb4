// One loader library of the component library (libfinvorix.so, libsalvorix.so): opened from the
// program folder with dlopen at its first use and kept for the life of the process, its exports
// found by name. RTLD_LOCAL keeps the two loaders apart, whose exports carry the same names.
#pragma once

#include <ui/UserFolders.h>

#include <dlfcn.h>

#include <string>

namespace kpw {

class LaderBibliotheek {
public:
    explicit LaderBibliotheek(std::string bestand) : m_bestand(std::move(bestand)) {}

    // The library's file: its name in the program folder.
    std::string pad() const { return ui::programFolder() + "/" + m_bestand; }

    // The address of the export naam; nullptr with the reason in reden when the library cannot
    // be opened (tried again at the next call) or lacks the export.
    void* functie(const char* naam, std::string& reden)
    {
        if (!m_handle) {
            m_handle = dlopen(pad().c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!m_handle) {
                const char* fout = dlerror();
                reden = "De bibliotheek " + pad() + " kan niet geladen worden: " + (fout ? fout : "");
                return nullptr;
            }
        }
        void* symbool = dlsym(m_handle, naam);
        if (!symbool)
            reden = std::string("De functie ") + naam + " ontbreekt in " + pad();
        return symbool;
    }

private:
    std::string m_bestand;
    void* m_handle = nullptr;
};

} // namespace kpw
