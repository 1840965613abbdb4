// Plain input: the bytes of one file, read in blocks.
#pragma once

#include "InvoerBron.h"

#include <cstdio>

class BestandInvoer : public InvoerBron {
public:
    // The file is opened by the reader; this object closes it.
    explicit BestandInvoer(std::FILE* bestand) : m_bestand(bestand) {}
    ~BestandInvoer() override;
    BestandInvoer(const BestandInvoer&) = delete;
    BestandInvoer& operator=(const BestandInvoer&) = delete;

    std::size_t Lees(char* doel, std::size_t max) override;

private:
    std::FILE* m_bestand;
};
