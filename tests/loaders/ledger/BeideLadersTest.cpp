// Both loader libraries export the same C names. Opened side by side with dlopen and
// RTLD_LOCAL, as the core opens them, each must answer with its own state.
#include "../../ProgrammaMap.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

using Laad = int (*)(const char*, const char*);
using Tekst = const char* (*)();

TEST(BeideLaders, elkeBibliotheekGeeftZijnEigenFouttekst)
{
    const std::string grootboek = programmaMap() / "libfinvorix.so";
    const std::string loon = programmaMap() / "libsalvorix.so";
    if (!std::filesystem::exists(loon))
        GTEST_SKIP() << "the payroll loader is not built";
    void* fin = ::dlopen(grootboek.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* sal = ::dlopen(loon.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fin, nullptr) << ::dlerror();
    ASSERT_NE(sal, nullptr) << ::dlerror();
    auto finLaad = reinterpret_cast<Laad>(::dlsym(fin, "zkmLeesVonkelierXml"));
    auto salLaad = reinterpret_cast<Laad>(::dlsym(sal, "zkmLeesVonkelierXml"));
    auto finTekst = reinterpret_cast<Tekst>(::dlsym(fin, "zkmGeefVonkelierXmlFouttekst"));
    auto salTekst = reinterpret_cast<Tekst>(::dlsym(sal, "zkmGeefVonkelierXmlFouttekst"));
    ASSERT_TRUE(finLaad && salLaad && finTekst && salTekst);
    EXPECT_NE(reinterpret_cast<void*>(finTekst), reinterpret_cast<void*>(salTekst));

    EXPECT_NE(finLaad("", "db"), 0);
    EXPECT_NE(salLaad("bron", ""), 0);
    EXPECT_STREQ(finTekst(), "Geen XML-vonkelier ingevuld!");
    EXPECT_STREQ(salTekst(), "Geen VESPO-database ingevuld!");
    ::dlclose(sal);
    ::dlclose(fin);
}

} // namespace
