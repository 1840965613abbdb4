// Scratch files of the fuzz targets: the readers take a path, so each input is written to a
// file of its own name in one scratch folder per process (on a memory file system when the
// machine has one). The folder goes when the process ends normally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The path of naam in the scratch folder.
std::string scratchPad(const std::string& naam);
// Writes the bytes to naam in the scratch folder and returns its path; aborts when the file
// cannot be written, as a fuzz run without its file tests nothing.
std::string schrijfInvoer(const std::string& naam, std::string_view bytes);
// Removes naam from the scratch folder if it is there.
void verwijderInvoer(const std::string& naam);

// Takes one settings byte from the front of the input; 0 when the input is empty.
inline std::uint8_t neemByte(std::string_view& invoer)
{
    if (invoer.empty())
        return 0;
    const auto b = static_cast<std::uint8_t>(invoer.front());
    invoer.remove_prefix(1);
    return b;
}

inline std::string_view alsTekst(const std::uint8_t* data, std::size_t grootte)
{
    return {reinterpret_cast<const char*>(data), grootte};
}

} // namespace fuzz
