// A disk with so many bytes free for the database files of one folder, for the tests that need
// the room of a whole disk rather than a limit per file (VolleSchijf): a SQLite file layer, the
// default while it lives, counts what the folder's database files, journals and logs grow by,
// refuses a write past the room left as a full disk does (SQLITE_FULL), and gives room back when
// a file is shortened or deleted. It also keeps the most room used at once: the peak of a run.
// Files written past SQLite (copies) are not counted; a log's shared-memory file is refused the
// next piece SQLite maps of it while the room left is less than that piece, and counts nothing.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>

namespace kpwtest {

class BeperkteSchijf {
public:
    BeperkteSchijf(const std::filesystem::path& map, std::int64_t vrij)
    {
        Staat& s = staat();
        std::lock_guard lock(s.mutex);
        s.map = std::filesystem::weakly_canonical(map).string() + "/";
        s.vrij = vrij;
        s.gebruikt = 0;
        s.piek = 0;
        if (!s.echt) {
            s.echt = sqlite3_vfs_find(nullptr);
            s.vfs = *s.echt;
            s.vfs.zName = "kpw_beperkte_schijf";
            s.vfs.szOsFile = static_cast<int>(sizeof(Bestand)) + s.echt->szOsFile;
            s.vfs.xOpen = &open;
            s.vfs.xDelete = &verwijder;
        }
        sqlite3_vfs_register(&s.vfs, 1);
    }
    // Connections opened meanwhile keep the layer, now without a limit.
    ~BeperkteSchijf()
    {
        Staat& s = staat();
        std::lock_guard lock(s.mutex);
        s.vrij = std::numeric_limits<std::int64_t>::max() / 2;
        sqlite3_vfs_register(s.echt, 1);
    }
    BeperkteSchijf(const BeperkteSchijf&) = delete;
    BeperkteSchijf& operator=(const BeperkteSchijf&) = delete;

    std::int64_t vrij() const { std::lock_guard lock(staat().mutex); return staat().vrij; }
    // The most bytes the folder's files took beyond what they took at the start.
    std::int64_t piek() const { std::lock_guard lock(staat().mutex); return staat().piek; }
    // The room left from now on, the peak counted afresh.
    void zetVrij(std::int64_t vrij)
    {
        std::lock_guard lock(staat().mutex);
        staat().vrij = vrij;
        staat().gebruikt = 0;
        staat().piek = 0;
    }
    // Counts the peak from now on.
    void begin()
    {
        std::lock_guard lock(staat().mutex);
        staat().gebruikt = 0;
        staat().piek = 0;
    }

private:
    struct Staat {
        std::mutex mutex;
        std::string map;
        std::int64_t vrij = 0;
        std::int64_t gebruikt = 0;
        std::int64_t piek = 0;
        sqlite3_vfs* echt = nullptr;
        sqlite3_vfs vfs{};
    };
    static Staat& staat()
    {
        static Staat s;
        return s;
    }

    struct Bestand {
        sqlite3_file basis;
        sqlite3_file* echt;
        const char* naam;
        bool geteld;
        alignas(8) char ruimte[8];
    };
    static sqlite3_file* echt(sqlite3_file* f) { return reinterpret_cast<Bestand*>(f)->echt; }

    static bool inMap(const char* naam)
    {
        return naam && std::string(naam).rfind(staat().map, 0) == 0;
    }
    // Takes room for growth; false when there is not so much left.
    static bool neem(std::int64_t groei)
    {
        std::lock_guard lock(staat().mutex);
        if (groei > staat().vrij)
            return false;
        staat().vrij -= groei;
        staat().gebruikt += groei;
        staat().piek = std::max(staat().piek, staat().gebruikt);
        return true;
    }
    static std::int64_t grootte(sqlite3_file* f)
    {
        sqlite3_int64 n = 0;
        return echt(f)->pMethods->xFileSize(echt(f), &n) == SQLITE_OK ? n : 0;
    }

    static int schrijf(sqlite3_file* f, const void* data, int n, sqlite3_int64 plek)
    {
        if (reinterpret_cast<Bestand*>(f)->geteld) {
            const std::int64_t groei = plek + n - grootte(f);
            if (groei > 0 && !neem(groei))
                return SQLITE_FULL;
        }
        return echt(f)->pMethods->xWrite(echt(f), data, n, plek);
    }
    static int kort(sqlite3_file* f, sqlite3_int64 n)
    {
        const std::int64_t voor = grootte(f);
        if (reinterpret_cast<Bestand*>(f)->geteld && n > voor && !neem(n - voor))
            return SQLITE_FULL;
        const int rc = echt(f)->pMethods->xTruncate(echt(f), n);
        if (rc == SQLITE_OK && reinterpret_cast<Bestand*>(f)->geteld && n < voor)
            neem(n - voor);
        return rc;
    }
    static int sluit(sqlite3_file* f)
    {
        const int rc = echt(f)->pMethods->xClose(echt(f));
        f->pMethods = nullptr;
        return rc;
    }

    // As the system's own layer refuses it on a full disk: with the reason in errno.
    static int deelGeheugen(sqlite3_file* f, int stuk, int grootte, int groei, void volatile** plek)
    {
        const auto* b = reinterpret_cast<Bestand*>(f);
        if (groei && b->geteld && b->naam) {
            std::error_code fout;
            const auto nu = std::filesystem::file_size(std::string(b->naam) + "-shm", fout);
            const std::int64_t nodig = std::int64_t(stuk + 1) * grootte;
            std::lock_guard lock(staat().mutex);
            if ((fout || static_cast<std::int64_t>(nu) < nodig) && staat().vrij < grootte) {
                errno = ENOSPC;
                return SQLITE_IOERR_SHMSIZE;
            }
        }
        return echt(f)->pMethods->xShmMap(echt(f), stuk, grootte, groei, plek);
    }

    static const sqlite3_io_methods* methoden()
    {
        static const sqlite3_io_methods m = {
            3,
            &sluit,
            [](sqlite3_file* f, void* d, int n, sqlite3_int64 p) { return echt(f)->pMethods->xRead(echt(f), d, n, p); },
            &schrijf,
            &kort,
            [](sqlite3_file* f, int v) { return echt(f)->pMethods->xSync(echt(f), v); },
            [](sqlite3_file* f, sqlite3_int64* n) { return echt(f)->pMethods->xFileSize(echt(f), n); },
            [](sqlite3_file* f, int v) { return echt(f)->pMethods->xLock(echt(f), v); },
            [](sqlite3_file* f, int v) { return echt(f)->pMethods->xUnlock(echt(f), v); },
            [](sqlite3_file* f, int* v) { return echt(f)->pMethods->xCheckReservedLock(echt(f), v); },
            [](sqlite3_file* f, int op, void* a) { return echt(f)->pMethods->xFileControl(echt(f), op, a); },
            [](sqlite3_file* f) { return echt(f)->pMethods->xSectorSize(echt(f)); },
            [](sqlite3_file* f) { return echt(f)->pMethods->xDeviceCharacteristics(echt(f)); },
            &deelGeheugen,
            [](sqlite3_file* f, int o, int n, int v) { return echt(f)->pMethods->xShmLock(echt(f), o, n, v); },
            [](sqlite3_file* f) { echt(f)->pMethods->xShmBarrier(echt(f)); },
            [](sqlite3_file* f, int d) { return echt(f)->pMethods->xShmUnmap(echt(f), d); },
            [](sqlite3_file* f, sqlite3_int64 p, int n, void** u) {
                return echt(f)->pMethods->xFetch(echt(f), p, n, u);
            },
            [](sqlite3_file* f, sqlite3_int64 p, void* u) { return echt(f)->pMethods->xUnfetch(echt(f), p, u); },
        };
        return &m;
    }

    static int open(sqlite3_vfs*, sqlite3_filename naam, sqlite3_file* f, int vlaggen, int* uit)
    {
        auto* b = reinterpret_cast<Bestand*>(f);
        b->echt = reinterpret_cast<sqlite3_file*>(b->ruimte);
        b->naam = naam;
        b->geteld = inMap(naam);
        f->pMethods = nullptr;
        const int rc = staat().echt->xOpen(staat().echt, naam, b->echt, vlaggen, uit);
        if (b->echt->pMethods)
            f->pMethods = methoden();
        return rc;
    }
    static int verwijder(sqlite3_vfs*, const char* naam, int sync)
    {
        std::error_code fout;
        const auto n = inMap(naam) ? std::filesystem::file_size(naam, fout) : 0;
        const int rc = staat().echt->xDelete(staat().echt, naam, sync);
        if (rc == SQLITE_OK && !fout && n > 0)
            neem(-static_cast<std::int64_t>(n));
        return rc;
    }
};

} // namespace kpwtest
