// Lines of a flat ledger file, read in blocks of fixed size and handed out one at a time. A line
// ends at CR, LF or CR LF, so files written with either convention read alike. No field lies
// beyond the longest record, so only that much of a line is kept: a file without line ends
// costs one block of memory and one pass, however long its line.
// Records are written with CR line ends; where the file stops after the last CR tells whether
// it stops inside a record, so the source keeps count of the CRs and of what follows the last.
#pragma once

#include <memory>
#include <optional>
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

    // The line the file stops in, when it stops without a line end and that line holds more
    // than blanks, tabs, LFs and the end-of-file byte (Ctrl-Z) of DOS writers: its 1-based
    // number, lines counted at CR, and its length in bytes (a lone LF inside it counts as one).
    // Known once volgende() has returned false.
    struct Onafgemaakt {
        long regel;
        std::size_t lengte;
    };
    std::optional<Onafgemaakt> onafgemaakteRegel() const;

    const std::string& foutTekst() const { return m_fout; }

private:
    bool vulAan();
    void bewaar(std::string_view deel);
    enum class Einde { Cr, Lf, Geen };
    void telRegel(Einde einde, std::string_view regel, std::size_t lengte);

    int m_fd = -1;
    std::unique_ptr<char[]> m_blok;
    std::size_t m_positie = 0;      // first unread byte of the block
    std::size_t m_einde = 0;        // bytes in the block
    bool m_eindeBestand = false;
    bool m_overslaanLf = false;     // a CR ended the previous block: skip a LF that starts the next
    std::string m_regel;            // the kept start of a line that crossed a block end
    bool m_restMetInhoud = false;
    std::size_t m_lengte = 0;       // bytes of the line put through bewaar(), kept or not
    long m_crRegels = 0;            // lines ended by a CR so far
    std::size_t m_sindsCr = 0;      // bytes since the last CR, a LF right behind it not counted
    bool m_inhoudSindsCr = false;   // any of them other than a blank, tab or LF
    bool m_zonderEinde = false;     // the file stops inside a line
    std::string m_fout;
};

} // namespace kpw
