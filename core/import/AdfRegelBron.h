// Lines of a flat ledger file, read in large blocks and handed out one at a time without
// copying. A line ends at CR, LF or CR LF, so files written with either convention read alike.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kpw {

class AdfRegelBron {
public:
    AdfRegelBron() = default;
    ~AdfRegelBron();
    AdfRegelBron(const AdfRegelBron&) = delete;
    AdfRegelBron& operator=(const AdfRegelBron&) = delete;

    // Opens the file; false (with foutTekst) when it cannot be opened for reading.
    [[nodiscard]] bool open(const std::string& pad);
    // The next line without its line end, valid until the next call; false at the end of the
    // file or on a read failure (then foutTekst is set).
    [[nodiscard]] bool volgende(std::string_view& regel);
    void sluit();

    const std::string& foutTekst() const { return m_fout; }

private:
    bool vulAan();

    std::FILE* m_bestand = nullptr;
    std::string m_buffer;
    std::size_t m_positie = 0;
    bool m_eindeBestand = false;
    bool m_overslaanLf = false;     // a CR ended the previous block: skip a LF that starts the next
    std::string m_fout;
};

} // namespace kpw
