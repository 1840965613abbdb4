// Synthetic payroll files for the benchmarks: one employer with its wage components and n
// employees, each with an address, an identity document and one employment relation of
// twelve monthly pay periods carrying hours, premium bases and the usual wage payments.
#pragma once

#include <string>

struct LoonBestandOpties {
    int werknemers = 10000;
    int perioden = 12;
    std::string versie = "00002";
};

// Writes the file; returns the number of rows a load of it adds to the payroll tables.
long long schrijfLoonbestand(const std::string& pad, const LoonBestandOpties& opties);
