// Compressed input of the pull reader: one zlib stream behind the fixed header, read from a
// single file or from numbered part files that continue the stream (first part ending in
// "0", the next ones ending in 1, 2, ... instead). Delivers the inflated bytes up to the
// uncompressed size of the header.
#pragma once

#include "InvoerBron.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class GecomprimeerdeInvoer : public InvoerBron {
public:
    explicit GecomprimeerdeInvoer(std::size_t blokGrootte);
    ~GecomprimeerdeInvoer() override;
    GecomprimeerdeInvoer(const GecomprimeerdeInvoer&) = delete;
    GecomprimeerdeInvoer& operator=(const GecomprimeerdeInvoer&) = delete;

    // 0, or -1 the file does not exist, -2 it cannot be opened, -4 refused message code,
    // -5 header check failed (also: extra bytes or a size that the file cannot hold),
    // -6 the stream cannot be set up (no zlib stream behind the header). Throws
    // std::runtime_error when the file opens but cannot be read.
    int Open(const std::string& pad);
    // Inflated bytes up to the uncompressed size. The input ends cleanly only at the end of
    // the stream with its checksum checked; a stream that is cut off, corrupt or fails its
    // checksum ends it with a failure that Fout() names, with the part of a split set that
    // is missing or in which the damage showed (all parts read, for a wrong checksum).
    std::size_t Lees(char* doel, std::size_t max) override;
    // Inflates the rest of the stream unkept, to check its end.
    void LeesUit() override;

private:
    bool haalInvoer();
    bool openVolgendDeel();
    void sluitBestand();
    std::string beschadigd() const;

    std::size_t m_blokGrootte;
    std::string m_pad;
    std::string m_deelPad;              // the part now being read
    std::FILE* m_bestand = nullptr;
    bool m_meerdelig = false;
    int m_deel = 0;                     // number of the next part to open
    std::vector<unsigned char> m_invoer;
    std::vector<unsigned char> m_overloop;  // inflated bytes past the uncompressed size
    z_stream m_zlib{};
    bool m_zlibActief = false;
    std::int64_t m_verwacht = 0;
    std::int64_t m_geproduceerd = 0;
    bool m_klaar = false;
    bool m_uitlezen = false;            // the rest of the stream is only checked
};
