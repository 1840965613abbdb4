// A payroll file that does not fit in the memory left: the load says so in Dutch words, not
// by the name of an exception.
#include "../Adresruimte.h"
#include "Fixture.h"
#include "LaadStatus.h"
#include "VerwerkLoonXml.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Loads with `ruimte` bytes of address space to spare; the exit status names what went wrong.
int laadMetGeheugengrens(const std::string& bron, const std::string& doel, long ruimte)
{
    const rlim_t grens = static_cast<rlim_t>(huidigAdresruimte() + ruimte);
    const rlimit limiet{grens, grens};
    ::setrlimit(RLIMIT_AS, &limiet);
    const int resultaat = VerwerkLoonXml(bron, doel, false, nullptr);
    std::fprintf(stderr, "%d: %s\n", resultaat, gFouttekst.c_str());
    if (resultaat != kOpenUitzondering && resultaat != kLeesUitzondering)
        return 10;
    const bool inWoorden = gFouttekst.find("Onvoldoende geheugen voor inlezen XML-bestand") != std::string::npos;
    return inWoorden && gFouttekst.find("bad_alloc") == std::string::npos ? 0 : 11;
}

TEST(GeheugenTekort, ALoadWithoutMemoryTellsItInWords)
{
    if (kMetAsan)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
    fixture::TempMap map;
    const std::string bron = map.schrijf("groot.xas", fixture::payrollXml("00002", 40000));
    const std::string doel = map.schrijf("doel.db", "");
    EXPECT_EXIT(std::_Exit(laadMetGeheugengrens(bron, doel, 24L << 20)), ::testing::ExitedWithCode(0), "");
}

} // namespace
