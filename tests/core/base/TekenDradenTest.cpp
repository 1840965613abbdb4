// After memory ran out, Qt still draws a large image: with the drawing threads started while
// there was memory, a conversion in parts needs no new thread. Without them it would wait for a
// thread that could not be started, for ever (here: until the alarm ends the child).
#include "../../loaders/Adresruimte.h"
#include "TekenDraden.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Fills the address space left under a limit with small blocks, as an import that ran out of
// memory does, and gives them back but one in 256, which keep the heap from shrinking: the memory
// is free again, the address space is not. Then a large image is converted in parts.
int tekenNaGeheugenTekort()
{
    kpw::StartTekenDraden();
    QImage beeld(1024, 1024, QImage::Format_ARGB32);
    beeld.fill(Qt::darkCyan);
    const rlim_t grens = static_cast<rlim_t>(huidigAdresruimte() + (48L << 20));
    const rlimit limiet{grens, grens};
    ::setrlimit(RLIMIT_AS, &limiet);
    std::vector<char*> blokken;
    blokken.reserve(4096);
    try {
        while (blokken.size() < blokken.capacity())
            blokken.push_back(new char[32 * 1024]);
    } catch (const std::bad_alloc&) {
    }
    if (blokken.size() == blokken.capacity())
        return 10;
    for (std::size_t i = 0; i < blokken.size(); ++i) {
        if (i % 256 != 255)
            delete[] blokken[i];
    }
    if (huidigAdresruimte() + (8L << 20) <= static_cast<long>(grens))
        return 11;      // room for a thread's stack is left: the state to show did not arise
    ::alarm(20);
    const QImage omgezet = beeld.convertToFormat(QImage::Format_RGB888);
    return !omgezet.isNull() && omgezet.pixelColor(512, 512) == QColor(Qt::darkCyan) ? 0 : 12;
}

TEST(TekenDraden, ALargeImageIsDrawnAfterMemoryRanOut)
{
    if (kMetAsan)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
    // A fresh process: a forked one would take over a pool whose threads it does not have.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(tekenNaGeheugenTekort()), ::testing::ExitedWithCode(0), "");
}

} // namespace
