// The fixed 76-byte header in front of a compressed payroll file, and the header preview
// that inflates just the start of such a file.
//
//   offset width  content
//    0      6     first six characters of the message code ("ADC001", "AXC002" refused)
//   13      1     flag byte (signed), must equal bit 3 of the flags word at 68
//   14      1     form byte, must be 2
//   24      4     uncompressed size of the stream (signed little-endian)
//   48      4     extra length: bytes between the header and the stream (0 or less: none)
//   68      4     flags word
//   76      ...   extra bytes, then one zlib stream (possibly continued in part files)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kKopLengte = 76;

// The little-endian signed 32-bit number at offset of the header.
std::int32_t kopGetal(const unsigned char* kop, std::size_t offset);
// True when the header names one of the refused message codes.
bool kopCodeGeweigerd(const unsigned char* kop);
// True when flag byte, form byte, uncompressed size and extra length are acceptable for a
// file of bestandsGrootte bytes (the stream must start inside the file).
bool kopKlopt(const unsigned char* kop, long long bestandsGrootte);
// File offset at which the zlib stream starts.
long long kopStreamBegin(const unsigned char* kop);
// True when two bytes form a zlib stream header (deflate, window up to 32 KB, checksum).
bool isZlibKop(const unsigned char* p);

// Inflates the start of a compressed file from its first n bytes into gKoptekst (UTF-8, all
// inflated bytes but the last, at most 2n). The first part of a split set (a path ending in
// "0") that holds fewer than n bytes is continued by the parts after it that are there. Memory follows the file, not n: a small file
// costs little whatever byte count is named. 0 on success; -1 file missing or no memory, -2 cannot open
// or header check failed, -3 inflate set-up failed, -4 inflate failed; on a failure
// gKoptekst is empty.
int LeesGecomprimeerdeKop(const std::string& pad, int n);
