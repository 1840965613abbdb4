// The component library's binding to the ledger loader library libfinvorix.so: loaded with
// dlopen (RTLD_LOCAL) from the program folder at the first call and kept for the life of the
// process; each export found by name. Texts cross as UTF-8; returned texts are copied at once.
#pragma once

#include <optional>
#include <string>

namespace kpw {

class GrootboekLader {
public:
    // zkmLeesVonkelierXmlViewer: the load's result code; nothing (with fout) when the library
    // or the export cannot be reached.
    static std::optional<int> leesViewer(const std::string& bron, const std::string& database,
                                         const std::string& prefix, std::string& fout);
    // The count per skipped name of the last load (zkmGeefVonkelierXmlOnbekendeElementen, the
    // form OnbekendeElementen reads) when it skipped elements (zkmGeefVonkelierXmlWaarschuwingen
    // above 0), copied; empty when it skipped none or the library cannot be reached.
    static std::string onbekendeElementen();
    // zkmLeesVonkelierXmlHeader.
    static std::optional<int> leesHeader(const std::string& bron, std::string& fout);
    // zkmGeefVonkelierXmlHeaderItem, copied.
    static std::optional<std::string> headerItem(const std::string& naam, std::string& fout);
};

} // namespace kpw
