// Synthetic ledger XML files for the loader's benchmark: a realistic export with a few hundred
// accounts and relations, ten journals and transactions of two to six lines, VAT on some lines
// and a foreign currency on a few. The same count and seed always give the same file.
#pragma once

#include <cstdint>
#include <string>

class GrootboekGenerator {
public:
    explicit GrootboekGenerator(std::uint32_t zaad = 20231231) : m_zaad(zaad) {}

    // Indented as most exporting programs write, or compact: every element straight behind
    // the one before, with no line breaks or indentation between them.
    enum class Opmaak { Ingesprongen, Compact };

    // Plain UTF-8; ISO-8859-1 with 200 accented letters in every line description, so that
    // decoding makes it markedly longer; or the same accented content in UTF-8, which the
    // ISO-8859-1 load is held against.
    enum class Codering { Utf8, Latin1, Utf8Accenten };

    // Writes a file of exactly aantalRegels transaction lines; returns its size in bytes, or
    // -1 when the file cannot be written.
    long long Schrijf(const std::string& pad, long aantalRegels, Codering codering = Codering::Utf8,
                      Opmaak opmaak = Opmaak::Ingesprongen) const;

    static constexpr int kRekeningen = 300;
    static constexpr int kRelaties = 400;
    static constexpr int kDagboeken = 10;

private:
    std::uint32_t m_zaad;
};
