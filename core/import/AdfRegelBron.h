// Lines of a flat ledger file, read in blocks of fixed size and handed out one at a time. A line
// ends at CR, LF or CR LF, so files written with either convention read alike. No field lies
// beyond the longest record, so only that much of a line is kept: a file without line ends
// costs one block of memory and one pass, however long its line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kpw {

class AdfRegelBron {
public:
    // The longest record (a mutation line); what a line holds beyond it is skipped.
    static constexpr std::size_t kRegelLimiet = 496;
    // The file is read in blocks of this size.
    static constexpr std::size_t kBlokGrootte = 1 << 20;

    AdfRegelBron();
    ~AdfRegelBron();
    AdfRegelBron(const AdfRegelBron&) = delete;
    AdfRegelBron& operator=(const AdfRegelBron&) = delete;

    // Opens the file; false (with foutTekst) when it cannot be opened for reading or is no
    // regular file (a pipe or device would block or never end).
    [[nodiscard]] bool open(const std::string& pad);
    // The next line without its line end, cut to kRegelLimiet bytes, valid until the next
    // call; false at the end of the file or on a read failure (then foutTekst is set).
    [[nodiscard]] bool volgende(std::string_view& regel);
    void sluit();

    // The last line was cut, and its cut-off part holds more than blanks and tabs.
    bool afgekaptMetInhoud() const { return m_restMetInhoud; }
    const std::string& foutTekst() const { return m_fout; }

private:
    bool vulAan();
    void bewaar(std::string_view deel);

    int m_fd = -1;
    std::unique_ptr<char[]> m_blok;
    std::size_t m_positie = 0;      // first unread byte of the block
    std::size_t m_einde = 0;        // bytes in the block
    bool m_eindeBestand = false;
    bool m_overslaanLf = false;     // a CR ended the previous block: skip a LF that starts the next
    std::string m_regel;            // the kept start of a line that crossed a block end
    bool m_restMetInhoud = false;
    std::string m_fout;
};

} // namespace kpw
