// The comparison without regard to case and its LIKE against an oracle written straight from
// the Unicode standard through ICU's own API (canonical caseless matching: decompose, fold,
// decompose; ordered without marks first, then by that folding composed again), over a table
// of fixed texts in every pair and over random texts; LIKE on ASCII against SQLite's own LIKE,
// escapes included; and the order's totality on random bytes, ill-formed UTF-8 among them.
#include "TempDir.h"

#include <dao/NoCase.h>

#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace dao;

namespace {

// Reduces any comparison result to -1, 0 or 1, so results of differing size, from CompareNoCase or
// std::u32string::compare, can be compared; for example teken(-7) is 0 - 1 = -1.
int teken(int n)
{
    return (n > 0) - (n < 0);
}

// Steps by code point with moveIndex32, so a surrogate pair becomes one char32_t, and comparing
// the results orders by code point rather than by UTF-16 unit.
std::u32string codePunten(const icu::UnicodeString& s)
{
    std::u32string uit;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1))
        uit += static_cast<char32_t>(s.char32At(i));
    return uit;
}

// NFD(fold(NFD(text))), or its NFC.
std::u32string canoniek(const std::string& utf8, bool samengesteld = false)
{
    UErrorCode fout = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(fout);
    // Decomposing before folding lets the folding see base letters and marks apart; folding can
    // yield characters that decompose, so the result is decomposed once more.
    icu::UnicodeString s = nfd->normalize(icu::UnicodeString::fromUTF8(utf8), fout);
    s.foldCase(U_FOLD_CASE_DEFAULT);
    s = nfd->normalize(s, fout);
    // The composed form is used only to break ties in orakel.
    return codePunten(samengesteld ? icu::Normalizer2::getNFCInstance(fout)->normalize(s, fout) : s);
}

// A mark is either of non-zero combining class or of category Mn, so a mark of class zero is
// dropped from the primary comparison too.
bool isTeken(char32_t c)
{
    return u_getCombiningClass(static_cast<UChar32>(c)) != 0 || u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
}

// Primary order is the canonical folding with every mark removed; only on a tie do the composed
// forms decide. For example, "e" against "é" ties as "e" against "e", then U+0065 against U+00E9
// gives -1; "a" against "A" folds equal and gives 0.
int orakel(const std::string& a, const std::string& b)
{
    const std::u32string ca = canoniek(a);
    const std::u32string cb = canoniek(b);
    std::u32string pa;
    std::u32string pb;
    std::copy_if(ca.begin(), ca.end(), std::back_inserter(pa), [](char32_t c) { return !isTeken(c); });
    std::copy_if(cb.begin(), cb.end(), std::back_inserter(pb), [](char32_t c) { return !isTeken(c); });
    const int p = pa.compare(pb);
    return teken(p != 0 ? p : canoniek(a, true).compare(canoniek(b, true)));
}

// One code point as UTF-8, for building the pieces of random texts.
std::string utf8(char32_t c)
{
    std::string uit;
    icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(uit);
    return uit;
}

// Texts that fold, decompose or order in a way of their own.
const std::vector<std::string>& vasteTeksten()
{
    // Built once on first call and shared by every test after it.
    static const std::vector<std::string> teksten = {
        "", "a", "A", "b", "z", "Z", "_", "[", "@", "0", "9", " ", "~", "ab", "aB", "abc", "ABD", "a b",
        "é", "É", "e\xCC\x81", "E\xCC\x81", "e", "E", "è", "ê", "ë", "ẹ", "ẹ\xCC\x81", "é\xCC\xA3",
        "e\xCC\xA3\xCC\x81", "e\xCC\x81\xCC\xA3", "émile", "Émile", "emile", "emilf", "Çelik", "celik",
        "van den Berg", "Straße", "STRASSE", "strasse", "STRAẞE", "stra", "ß", "ss", "s", "ſ",
        "ﬁ", "fi", "FI", "ﬁle", "İ", "i\xCC\x87", "i", "I", "ı", "Å", "\xE2\x84\xAB", "A\xCC\x8A", "å",
        "\xE2\x84\xAA", "k", "K", "ø", "Ø", "o", "æ", "Æ", "ae", "œ", "ǅ", "ǆ", "Ǆ", "dž",
        "ΐ", "ι\xCC\x88\xCC\x81", "ᾳ", "ᾼ", "α\xCD\x85", "αι", "α\xCD\x85\xCC\x81", "ά\xCD\x85", "Ё", "ё",
        "е\xCC\x88", "가", "\xE1\x84\x80\xE1\x85\xA1", "𐐀", "𐐨", "中", "e中", "é中", "ǖ", "ṻ",
    };
    return teksten;
}

// Every ordered pair is checked, a text against itself included, through both CompareNoCase and
// the order of the sort keys; the test stops at the 21st mismatch.
TEST(NoCaseOracleTest, EveryPairOfFixedTextsComparesAsTheOracle)
{
    const auto& teksten = vasteTeksten();
    int verschillen = 0;
    for (const std::string& a : teksten) {
        for (const std::string& b : teksten) {
            const int verwacht = orakel(a, b);
            if (teken(CompareNoCase(a, b)) != verwacht || teken(SortKey(a).compare(SortKey(b))) != verwacht) {
                ADD_FAILURE() << "'" << a << "' / '" << b << "': " << CompareNoCase(a, b) << ", oracle " << verwacht;
                if (++verschillen > 20)
                    return;
            }
        }
    }
}

TEST(NoCaseOracleTest, CanonicallyEqualTextsAreEqual)
{
    // Each pair must compare as 0 and give identical sort keys.
    const std::pair<const char*, const char*> paren[] = {
        {"é", "e\xCC\x81"},                  {"Émile", "E\xCC\x81MILE"},     {"Å", "A\xCC\x8A"},
        {"\xE2\x84\xAB", "å"},                {"ẹ\xCC\x81", "é\xCC\xA3"},     {"e\xCC\x81\xCC\xA3", "e\xCC\xA3\xCC\x81"},
        {"가", "\xE1\x84\x80\xE1\x85\xA1"},   {"ᾼ", "α\xCD\x85"},             {"İ", "i\xCC\x87"},
        {"ǖ", "u\xCC\x88\xCC\x84"},
    };
    for (const auto& [a, b] : paren) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        EXPECT_EQ(CompareNoCase(a, b), 0);
        EXPECT_EQ(SortKey(a), SortKey(b));
    }
}

// Random texts from characters that fold, decompose and order in ways of their own; half the
// pairs differ in one character only, so that the comparison reaches far into both.
std::string willekeurigeTekst(std::mt19937& rng, const std::vector<std::string>& tekens, int maxLengte)
{
    std::string t;
    // The length counts pieces, not bytes: a maximum of 6 gives 0 to 6 pieces, each drawn
    // uniformly and each possibly several bytes long.
    const int n = std::uniform_int_distribution<int>(0, maxLengte)(rng);
    for (int i = 0; i < n; ++i)
        t += tekens[std::uniform_int_distribution<size_t>(0, tekens.size() - 1)(rng)];
    return t;
}

std::vector<std::string> willekeurigeTekens()
{
    std::vector<std::string> tekens;
    // Lone combining marks are among the pieces, so a text can start with a mark or stack several
    // marks after one letter.
    for (const char32_t c : {U'a', U'A', U'b', U'e', U'E', U'i', U'I', U's', U'S', U'z', U'_', U' ', U'1', U'é',
                             U'É', U'è', U'ß', U'ẞ', U'ﬁ', U'İ', U'ı', U'Å', U'å', U'\u212B', U'\u212A', U'k', U'ø',
                             U'æ', U'ǅ', U'ΐ', U'ᾳ', U'α', U'ι', U'Σ', U'σ', U'ς', U'가', U'\U00010400', U'\U00010428',
                             U'\u0301', U'\u0300', U'\u0323', U'\u0327', U'\u0345', U'\u0308', U'\u0307', U'\u034F'})
        tekens.push_back(utf8(c));
    return tekens;
}

TEST(NoCaseOracleTest, RandomPairsCompareAsTheOracle)
{
    // A fixed seed makes every run draw the same texts.
    std::mt19937 rng(34);
    const auto tekens = willekeurigeTekens();
    int verschillen = 0;
    for (int i = 0; i < 200000 && verschillen <= 20; ++i) {
        const std::string a = willekeurigeTekst(rng, tekens, 6);
        std::string b = willekeurigeTekst(rng, tekens, 6);
        // On even rounds b is a with at most one piece inserted; that piece is empty about half
        // the time, so b often equals a and equality is exercised as well.
        if (i % 2 == 0) {
            b = a;
            const std::string ander = willekeurigeTekst(rng, tekens, 1);
            // The offset is in bytes from 0 to a.size(), so it can fall inside a multi-byte
            // character.
            const size_t plek = std::uniform_int_distribution<size_t>(0, a.size())(rng);
            b.insert(plek, ander);   // may split a character: then an ill-formed text, skipped below
        }
        // ICU replaces an ill-formed sequence with U+FFFD, and no piece contains that character,
        // so its presence marks a broken b; a is built from whole pieces and is always well
        // formed.
        if (icu::UnicodeString::fromUTF8(b).indexOf(static_cast<UChar>(0xFFFD)) >= 0)
            continue;
        const int verwacht = orakel(a, b);
        if (teken(CompareNoCase(a, b)) != verwacht || teken(SortKey(a).compare(SortKey(b))) != verwacht) {
            ADD_FAILURE() << "'" << a << "' / '" << b << "': " << CompareNoCase(a, b) << ", oracle " << verwacht;
            ++verschillen;
        }
    }
}

TEST(NoCaseOracleTest, AsciiOrdersAsSqliteNocase)
{
    std::mt19937 rng(7);
    std::vector<std::string> tekens;
    // The punctuation lies between and beside the ASCII letter ranges, so the order depends on
    // which case letters fold to.
    for (const char c : std::string("aAbBzZ_[@`{~ 09"))
        tekens.emplace_back(1, c);
    for (int i = 0; i < 100000; ++i) {
        const std::string a = willekeurigeTekst(rng, tekens, 5);
        const std::string b = willekeurigeTekst(rng, tekens, 5);
        // sqlite3_strnicmp compares case-insensitively only over the shorter length; for example
        // "ab" against "abc" gives 0 over 2 bytes, and the length difference 2 - 3 = -1 then puts
        // the prefix first.
        int nocase = sqlite3_strnicmp(a.c_str(), b.c_str(), static_cast<int>(std::min(a.size(), b.size())));
        if (nocase == 0)
            nocase = static_cast<int>(a.size()) - static_cast<int>(b.size());
        ASSERT_EQ(teken(CompareNoCase(a, b)), teken(nocase)) << "'" << a << "' / '" << b << "'";
    }
}

// Any bytes: the order is antisymmetric and agrees with the sort key, whose byte order is
// total; and transitive over triples.
TEST(NoCaseOracleTest, TheOrderIsTotalOnAnyBytes)
{
    // One fixed pair is checked for antisymmetry before the random ones.
    EXPECT_EQ(-teken(CompareNoCase("é", "\xC3" "a")), teken(CompareNoCase("\xC3" "a", "é")));
    std::mt19937 rng(100);
    std::vector<std::string> bytes;
    // Each piece is a single byte, so random joins give well-formed sequences as well as broken
    // ones.
    for (const unsigned char b : {0x41, 0x61, 0x7A, 0xC3, 0xA9, 0x89, 0xCC, 0x81, 0xCD, 0x85, 0xE2, 0x84, 0xAA,
                                  0xFF, 0x80, 0xBF, 0xF0, 0x90, 0x9F, 0xCE, 0xB1, 0xED, 0xA0})
        bytes.emplace_back(1, static_cast<char>(b));
    auto tekst = [&] { return willekeurigeTekst(rng, bytes, 6); };
    for (int i = 0; i < 100000; ++i) {
        const std::string a = tekst();
        const std::string b = tekst();
        const int ab = teken(CompareNoCase(a, b));
        ASSERT_EQ(ab, -teken(CompareNoCase(b, a))) << testing::PrintToString(a) << " / " << testing::PrintToString(b);
        ASSERT_EQ(ab, teken(SortKey(a).compare(SortKey(b)))) << testing::PrintToString(a) << " / " << testing::PrintToString(b);
    }
    // b extends a and c shares b's first half, so the three texts agree far into their bytes.
    for (int i = 0; i < 30000; ++i) {
        const std::string a = tekst();
        const std::string b = a + tekst();
        const std::string c = b.substr(0, b.size() / 2) + tekst();
        const int ab = teken(CompareNoCase(a, b));
        const int bc = teken(CompareNoCase(b, c));
        // Only where a to c follows from the other two is it checked: if ab and bc agree, a to c
        // is the same; if one is 0, a to c is the other; for example ab = -1 and bc = 0 expect -1.
        if (ab == bc || ab == 0 || bc == 0) {
            ASSERT_EQ(teken(CompareNoCase(a, c)), ab != 0 ? ab : bc)
                << testing::PrintToString(a) << " / " << testing::PrintToString(b) << " / " << testing::PrintToString(c);
        }
    }
}

// LIKE as the oracle defines it: the text in units (a character with the marks that follow
// it), "_" one unit, "%" any units, a literal run the canonical folding of whole units.
struct Patroondeel {
    char soort;   // 'L', '_', '%', or 'X' for an escape at the end, which nothing matches
    // The canonical folding of a literal run; empty for the other kinds.
    std::u32string tekst;
};

// The escape is always the backslash. For example "a\%b_" gives a literal of the folding of "a%b"
// and then '_', because an escaped character joins the literal run and only an unescaped "%" or
// "_" closes it.
std::vector<Patroondeel> ontleed(const std::string& patroon)
{
    std::vector<Patroondeel> delen;
    std::string letterlijk;
    auto sluit = [&] {
        if (!letterlijk.empty())
            delen.push_back({'L', canoniek(letterlijk)});
        letterlijk.clear();
    };
    const icu::UnicodeString p = icu::UnicodeString::fromUTF8(patroon);
    for (int32_t i = 0; i < p.length(); i = p.moveIndex32(i, 1)) {
        UChar32 c = p.char32At(i);
        if (c == '\\' && p.moveIndex32(i, 1) == p.length()) {
            delen.push_back({'X', {}});
            break;
        }
        if (c == '\\') {
            // Moves to the escaped character; the loop's step then moves past it.
            i = p.moveIndex32(i, 1);
            c = p.char32At(i);
        } else if (c == '%' || c == '_') {
            sluit();
            delen.push_back({static_cast<char>(c), {}});
            continue;
        }
        icu::UnicodeString(c).toUTF8String(letterlijk);
    }
    sluit();
    return delen;
}

// A unit starts at each code point whose decomposition begins with class 0, and the first code
// point always starts one, even a mark; for example "e" followed by a combining acute and then "x"
// gives two units. An empty text gives none.
std::vector<std::u32string> eenheden(const std::string& tekst)
{
    UErrorCode fout = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(fout);
    std::vector<std::string> stukken;
    const icu::UnicodeString t = icu::UnicodeString::fromUTF8(tekst);
    for (int32_t i = 0; i < t.length(); i = t.moveIndex32(i, 1)) {
        const UChar32 c = t.char32At(i);
        const icu::UnicodeString d = nfd->normalize(icu::UnicodeString(c), fout);
        if (stukken.empty() || u_getCombiningClass(d.char32At(0)) == 0)
            stukken.emplace_back();
        icu::UnicodeString(c).toUTF8String(stukken.back());
    }
    std::vector<std::u32string> uit;
    for (const std::string& s : stukken)
        uit.push_back(canoniek(s));
    return uit;
}

// Backtracks over pattern part k and text unit u. "%" tries every split from u to the end, the
// empty one included; "_" takes exactly one unit; a literal must equal a run of whole units. So
// "_le" matches "ﬁle", because "ﬁ" is one unit folding to "fi".
bool orakelLike(const std::vector<Patroondeel>& p, size_t k, const std::vector<std::u32string>& t, size_t u)
{
    if (k == p.size())
        return u == t.size();
    if (p[k].soort == 'X')
        return false;
    if (p[k].soort == '%') {
        for (size_t v = u; v <= t.size(); ++v)
            if (orakelLike(p, k + 1, t, v))
                return true;
        return false;
    }
    if (p[k].soort == '_')
        return u < t.size() && orakelLike(p, k + 1, t, u + 1);
    std::u32string samen;
    // The run grows a unit at a time and stops once it is as long as the literal, since a longer
    // run can no longer be equal.
    for (size_t v = u; v < t.size() && samen.size() < p[k].tekst.size(); ++v) {
        samen += t[v];
        if (samen == p[k].tekst && orakelLike(p, k + 1, t, v + 1))
            return true;
    }
    return false;
}

// Gives the tests the fixture's connection db.
class LikeOracleTest : public DaoTest {};

// The LIKE of the connection (`db`) for one text and pattern: 1, 0 or -1 for Null, -2 on error.
int like(sqlite3* db, const std::string& tekst, const std::string& patroon, const char* escape)
{
    // The ESCAPE clause is added only when an escape is given.
    const std::string sql = escape ? "SELECT ?1 LIKE ?2 ESCAPE ?3" : "SELECT ?1 LIKE ?2";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return -2;
    sqlite3_bind_text(st, 1, tekst.data(), static_cast<int>(tekst.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, patroon.data(), static_cast<int>(patroon.size()), SQLITE_TRANSIENT);
    if (escape)
        sqlite3_bind_text(st, 3, escape, -1, SQLITE_TRANSIENT);
    // Stays -2 when the step yields no row, as when the statement fails at run time.
    int uit = -2;
    if (sqlite3_step(st) == SQLITE_ROW)
        uit = sqlite3_column_type(st, 0) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return uit;
}

TEST_F(LikeOracleTest, LikeMatchesAsTheOracle)
{
    std::mt19937 rng(60);
    auto tekens = willekeurigeTekens();
    const auto letters = tekens;
    for (const char* w : {"%", "_", "\\"})
        tekens.emplace_back(w);
    int verschillen = 0;
    for (int i = 0; i < 60000 && verschillen <= 20; ++i) {
        const std::string tekst = willekeurigeTekst(rng, letters, 6);
        std::string patroon = willekeurigeTekst(rng, tekens, 5);
        // Every third pattern wraps the first half of the text's bytes in "%"; the cut may split a
        // character, and such patterns are skipped below.
        if (i % 3 == 0)
            patroon = "%" + tekst.substr(0, tekst.size() / 2) + "%";
        if (icu::UnicodeString::fromUTF8(patroon).indexOf(static_cast<UChar>(0xFFFD)) >= 0)
            continue;
        const bool verwacht = orakelLike(ontleed(patroon), 0, eenheden(tekst), 0);
        // A Null or error result never equals 0 or 1, so it counts as a mismatch.
        if (like(db->Handle(), tekst, patroon, "\\") != static_cast<int>(verwacht)) {
            ADD_FAILURE() << "'" << tekst << "' LIKE '" << patroon << "': oracle " << verwacht;
            ++verschillen;
        }
    }
}

TEST_F(LikeOracleTest, LikeTakesOneStoredCharacterForAQuestionMark)
{
    struct Geval {
        const char* tekst;
        const char* patroon;
        bool treffer;
    };
    const Geval gevallen[] = {
        {"Straße", "stra_e", true},     {"Straße", "stras_e", false},  {"Straße", "%ss%", true},
        {"Straße", "strasse", true},    {"strasse", "stra_e", false},  {"strasse", "%ß%", true},
        {"ﬁle", "_le", true},           {"ﬁle", "f_le", false},        {"ﬁle", "file", true},
        {"İstanbul", "_stanbul", true}, {"İstanbul", "i\xCC\x87stanbul", true}, {"Émile", "_mile", true},
        {"E\xCC\x81mile", "_mile", true}, {"E\xCC\x81mile", "émile", true}, {"émile", "%E\xCC\x81%", true},
        {"Åsa", "A\xCC\x8A%", true},      {"A\xCC\x8Asa", "å__", true},    {"A\xCC\x8Asa", "a%", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.tekst) + " LIKE " + g.patroon);
        // Without an escape, a backslash in these patterns would be an ordinary character.
        EXPECT_EQ(like(db->Handle(), g.tekst, g.patroon, nullptr), g.treffer ? 1 : 0);
    }
}

// On ASCII the replacement answers as SQLite's own LIKE for every escape: the escape is looked
// for in the pattern as written, a pattern ending in it matches nothing, "%" or "_" as escape is
// no wildcard, and an escape of more than one character is an error.
// Texts of every printable ASCII character, long enough to be read eight bytes at a time, with
// the pattern's letters in another case: as SQLite's own LIKE.
TEST_F(LikeOracleTest, LongAsciiTextsAnswerAsSqlitesOwn)
{
    sqlite3* eigen = nullptr;
    // A connection opened straight through SQLite serves as the reference.
    ASSERT_EQ(sqlite3_open(":memory:", &eigen), SQLITE_OK);
    std::mt19937 rng(45);
    std::vector<std::string> tekens;
    for (char c = ' '; c <= '~'; ++c)
        tekens.emplace_back(1, c);
    for (int i = 0; i < 20000; ++i) {
        const std::string tekst = willekeurigeTekst(rng, tekens, 40);
        const size_t van = std::uniform_int_distribution<size_t>(0, tekst.size())(rng);
        // Up to 12 bytes from a random offset, clamped at the text's end, with every letter's case
        // swapped, so the substring pattern matches only if case is ignored.
        std::string deel = tekst.substr(van, std::uniform_int_distribution<size_t>(0, 12)(rng));
        for (char& c : deel)
            c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
        // Odd rounds use the substring pattern; even rounds draw from all printable ASCII, which
        // includes "%", "_" and the backslash.
        const std::string patroon = i % 2 ? "%" + deel + "%" : willekeurigeTekst(rng, tekens, 6);
        ASSERT_EQ(like(db->Handle(), tekst, patroon, "\\"), like(eigen, tekst, patroon, "\\"))
            << "'" << tekst << "' LIKE '" << patroon << "'";
    }
    sqlite3_close(eigen);
}

TEST_F(LikeOracleTest, LikeAnswersAsSqlitesOwnForEveryEscape)
{
    sqlite3* eigen = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &eigen), SQLITE_OK);
    // The escape is sought in the pattern as written, so "X" is not the escape "x" and matches the
    // text's "x" without regard to case before "%".
    EXPECT_EQ(like(db->Handle(), "x. a", "X%", "x"), 1);
    EXPECT_EQ(like(db->Handle(), "ab\\", "ab\\", "\\"), 0);
    // With "é" as escape the pattern ends in the escape, so it matches nothing.
    EXPECT_EQ(like(db->Handle(), "aé", "aé", "é"), 0);
    // Here "é" escapes the "%", which then matches only a literal "%".
    EXPECT_EQ(like(db->Handle(), "a%", "aé%", "é"), 1);
    std::mt19937 rng(5);
    std::vector<std::string> tekens;
    for (const char* t : {"a", "A", "x", "X", "b", ".", "%", "_", "\\", "é"})
        tekens.emplace_back(t);
    // Among the escapes are none, an empty one and one of two characters, and both connections
    // must agree even where the answer is an error (-2).
    const char* escapes[] = {nullptr, "\\", "x", "X", "%", "_", "a", "é", "", "ab", "\xC3"};
    for (int i = 0; i < 30000; ++i) {
        const std::string tekst = willekeurigeTekst(rng, tekens, 5);
        const std::string patroon = willekeurigeTekst(rng, tekens, 4);
        const char* escape = escapes[std::uniform_int_distribution<size_t>(0, std::size(escapes) - 1)(rng)];
        ASSERT_EQ(like(db->Handle(), tekst, patroon, escape), like(eigen, tekst, patroon, escape))
            << "'" << tekst << "' LIKE '" << patroon << "' ESCAPE '" << (escape ? escape : "(none)") << "'";
    }
    sqlite3_close(eigen);
}

} // namespace
