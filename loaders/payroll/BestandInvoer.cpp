// Plain file input of the pull reader.
#include "BestandInvoer.h"

// Lees may already have closed the file at end of input.
BestandInvoer::~BestandInvoer()
{
    if (m_bestand)
        std::fclose(m_bestand);
}

std::size_t BestandInvoer::Lees(char* doel, std::size_t max)
{
    if (!m_bestand)
        return 0;
    const std::size_t gelezen = std::fread(doel, 1, max, m_bestand);
    // Zero bytes means end of file or a read error; ferror tells them apart, and either way the
    // file is closed so later calls return 0.
    if (gelezen == 0) {
        if (std::ferror(m_bestand)) {
            m_fout = "het bestand kan niet gelezen worden";
            m_leesfout = true;
        }
        std::fclose(m_bestand);
        m_bestand = nullptr;
    }
    return gelezen;
}
