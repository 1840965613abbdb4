// The fuzz targets: one function per reader, taking one input of any bytes. libFuzzer calls
// one of them per executable (FuzzIngang.cpp); the replay tool runs saved inputs through them
// by name in the normal build. Each returns 0; a fault shows as a crash or a sanitizer report.
//
// Several targets take their first bytes as settings (block sizes, split points), so that the
// fuzzer also varies how the input reaches the reader; the rest is the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using FuzzDoel = int (*)(const std::uint8_t* data, std::size_t grootte);

// Ledger XML: read, decode and normalise the file, then the tag scanner's document parse.
int fuzzXafDocument(const std::uint8_t* data, std::size_t grootte);
// Ledger XML header preview: the loader's header read and every item the import dialog shows.
int fuzzXafKop(const std::uint8_t* data, std::size_t grootte);
// Payroll XML: the pull reader over a plain file, the message parse and its validation.
int fuzzXasBericht(const std::uint8_t* data, std::size_t grootte);
// Compressed payroll input: the header checks, inflating over one or more part files, the
// message parse behind it, and the header preview of a compressed file.
int fuzzXasGecomprimeerd(const std::uint8_t* data, std::size_t grootte);
// Flat ledger file: the reader's whole import into a scratch database, rolled back.
int fuzzAdf(const std::uint8_t* data, std::size_t grootte);
// The import dialog's header previews of flat and payroll files, and the field rules.
int fuzzKopVoorbeeld(const std::uint8_t* data, std::size_t grootte);
// A whole ledger XML load into a fresh scratch database, as the import runs it.
int fuzzXafLaden(const std::uint8_t* data, std::size_t grootte);
// A whole payroll load into a fresh copy of the payroll template.
int fuzzXasLaden(const std::uint8_t* data, std::size_t grootte);
// The shared text decoder (in chunks against whole), dates and numbers of the loaders.
int fuzzTekstDecoder(const std::uint8_t* data, std::size_t grootte);

struct NamedDoel {
    std::string_view naam;      // also the name of its corpus and regression folders
    FuzzDoel doel;
};
std::span<const NamedDoel> alleDoelen();

} // namespace fuzz
