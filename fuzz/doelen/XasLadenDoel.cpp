// Fuzz target of a whole payroll load: reading, validation and the writer into a fresh copy
// of the payroll template, as the import runs it.
#include "FuzzDoelen.h"
#include "InvoerBestand.h"
#include "ScratchKopie.h"

#include "VerwerkLoonXml.h"

#include <filesystem>

namespace fuzz {

namespace {

std::string kopieerSjabloon(const std::string& pad)
{
    std::error_code ec;
    const auto programma = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    std::filesystem::copy_file(programma / "kpwqs_sjabloon.022", pad, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? "payroll template cannot be copied: " + ec.message() : std::string();
}

} // namespace

int fuzzXasLaden(const std::uint8_t* data, std::size_t grootte)
{
    static const ScratchKopie database("loon.mdb", kopieerSjabloon);
    const std::string pad = schrijfInvoer("laden.xas", alsTekst(data, grootte));
    (void)VerwerkLoonXml(pad, database.verse(), false, nullptr);
    return 0;
}

} // namespace fuzz
