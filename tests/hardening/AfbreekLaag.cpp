// The killing file layer: every method passes on to the default layer; only writes are looked at.
#include "AfbreekLaag.h"

#include <sqlite3.h>

#include <csignal>
#include <string_view>
#include <unistd.h>

namespace {

// Selects which kill is armed. With Geen every call passes straight through; each dood function
// below switches to one of the other four.
enum class Moment { Geen, Commit, Checkpoint, VoorJournaalWeg, NaJournaalWeg };

// A transaction of at least this many pages counts as an import's.
constexpr int kMinPaginas = 64;
constexpr int kFrameKop = 24;       // bytes of a log frame's header, written apart from its page

Moment g_moment = Moment::Geen;
int g_teller = 0;                   // pages or journal deletions to go before the kill
// WAL frame headers written since the last commit frame, so a commit can tell whether its
// transaction reached kMinPaginas frames.
int g_framesSindsCommit = 0;

// The layer that was the default when installeerAfbreekLaag ran. Every call is passed on to it,
// and a non-null value marks the layer as installed.
sqlite3_vfs* g_onder = nullptr;
// Registered by address, so it lives as long as the process.
sqlite3_vfs g_laag;
sqlite3_io_methods g_methoden;

// The engine gives each open file szOsFile bytes, set to this struct plus the default layer's
// size, so the default layer's file sits right behind it. basis comes first, so the engine's
// sqlite3_file pointer casts to Bestand.
struct Bestand {
    sqlite3_file basis;
    sqlite3_file* onder;            // the default layer's file, behind this struct
    int soort;                      // SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL...
};

sqlite3_file* onder(sqlite3_file* f)
{
    return reinterpret_cast<Bestand*>(f)->onder;
}

// Bytes 4 to 7 of a 24-byte WAL frame header are non-zero only for the frame that ends a committed
// transaction.
bool isCommitKop(const void* data, int lengte)
{
    if (lengte != kFrameKop)
        return false;
    const auto* b = static_cast<const unsigned char*>(data);
    return (b[4] | b[5] | b[6] | b[7]) != 0;    // the database size after a commit, 0 otherwise
}

// Each frame header is written by itself, so counting 24-byte writes to a WAL file counts frames.
// In Commit mode, a transaction of at least 64 frames has its commit header written, and the
// process dies before anything after it. Smaller transactions only reset the count.
int schrijf(sqlite3_file* f, const void* data, int lengte, sqlite3_int64 plek)
{
    const Bestand* b = reinterpret_cast<Bestand*>(f);
    if ((b->soort & SQLITE_OPEN_WAL) && lengte == kFrameKop) {
        ++g_framesSindsCommit;      // this transaction's frames so far, this one included
        if (isCommitKop(data, lengte)) {
            const bool groot = g_framesSindsCommit >= kMinPaginas;
            g_framesSindsCommit = 0;
            if (groot && g_moment == Moment::Commit) {
                (void)b->onder->pMethods->xWrite(b->onder, data, lengte, plek);
                sterf();
            }
        }
    }
    // In Checkpoint mode every main database write counts down. The n-th one dies before it
    // reaches the file, and n of 0 or 1 dies on the first.
    if ((b->soort & SQLITE_OPEN_MAIN_DB) && g_moment == Moment::Checkpoint && --g_teller <= 0)
        sterf();
    return b->onder->pMethods->xWrite(b->onder, data, lengte, plek);
}

// These methods only forward to the default layer's file kept behind the struct.
int sluit(sqlite3_file* f)
{
    return onder(f)->pMethods->xClose(onder(f));
}
int lees(sqlite3_file* f, void* d, int n, sqlite3_int64 p)
{
    return onder(f)->pMethods->xRead(onder(f), d, n, p);
}
int kort(sqlite3_file* f, sqlite3_int64 n)
{
    return onder(f)->pMethods->xTruncate(onder(f), n);
}
int synchroniseer(sqlite3_file* f, int v)
{
    return onder(f)->pMethods->xSync(onder(f), v);
}
int grootte(sqlite3_file* f, sqlite3_int64* n)
{
    return onder(f)->pMethods->xFileSize(onder(f), n);
}
int vergrendel(sqlite3_file* f, int n)
{
    return onder(f)->pMethods->xLock(onder(f), n);
}
int ontgrendel(sqlite3_file* f, int n)
{
    return onder(f)->pMethods->xUnlock(onder(f), n);
}
int gereserveerd(sqlite3_file* f, int* n)
{
    return onder(f)->pMethods->xCheckReservedLock(onder(f), n);
}
int bestandsOpdracht(sqlite3_file* f, int op, void* arg)
{
    return onder(f)->pMethods->xFileControl(onder(f), op, arg);
}
int sectorGrootte(sqlite3_file* f)
{
    return onder(f)->pMethods->xSectorSize(onder(f));
}
int kenmerken(sqlite3_file* f)
{
    return onder(f)->pMethods->xDeviceCharacteristics(onder(f));
}
int shmKaart(sqlite3_file* f, int i, int n, int s, void volatile** p)
{
    return onder(f)->pMethods->xShmMap(onder(f), i, n, s, p);
}
int shmSlot(sqlite3_file* f, int o, int n, int v)
{
    return onder(f)->pMethods->xShmLock(onder(f), o, n, v);
}
void shmBarriere(sqlite3_file* f)
{
    onder(f)->pMethods->xShmBarrier(onder(f));
}
int shmWeg(sqlite3_file* f, int v)
{
    return onder(f)->pMethods->xShmUnmap(onder(f), v);
}
int haal(sqlite3_file* f, sqlite3_int64 p, int n, void** d)
{
    return onder(f)->pMethods->xFetch(onder(f), p, n, d);
}
int laatLos(sqlite3_file* f, sqlite3_int64 p, void* d)
{
    return onder(f)->pMethods->xUnfetch(onder(f), p, d);
}

// A null name counts as no journal.
bool isJournaal(const char* naam)
{
    const std::string_view n = naam ? naam : "";
    return n.ends_with("-journal");
}

// In the two journal modes each journal deletion counts down. At zero, VoorJournaalWeg dies before
// the delete, so the journal remains, and NaJournaalWeg dies right after it, so the journal is
// gone. Other deletions pass straight through.
int wis(sqlite3_vfs*, const char* naam, int mapSynchroniseren)
{
    const bool telt = isJournaal(naam) && (g_moment == Moment::VoorJournaalWeg || g_moment == Moment::NaJournaalWeg);
    const bool nu = telt && --g_teller <= 0;
    if (nu && g_moment == Moment::VoorJournaalWeg)
        sterf();
    const int rc = g_onder->xDelete(g_onder, naam, mapSynchroniseren);
    if (nu)
        sterf();
    return rc;
}

int openBestand(sqlite3_vfs*, const char* naam, sqlite3_file* f, int vlaggen, int* uit)
{
    Bestand* b = reinterpret_cast<Bestand*>(f);
    b->onder = reinterpret_cast<sqlite3_file*>(b + 1);
    // The open flags are kept so schrijf can tell WAL writes from main database writes.
    b->soort = vlaggen;
    const int rc = g_onder->xOpen(g_onder, naam, b->onder, vlaggen, uit);
    // The engine calls xClose whenever pMethods is set, also after a failed open.
    b->basis.pMethods = b->onder->pMethods ? &g_methoden : nullptr;
    return rc;
}

} // namespace

// Becomes the default vfs, so connections opened afterwards without a vfs name go through it. A
// second call returns at once; otherwise g_onder would find this layer and forward to itself.
void installeerAfbreekLaag()
{
    if (g_onder)
        return;
    g_onder = sqlite3_vfs_find(nullptr);
    g_laag = *g_onder;      // every other method is the default layer's own
    g_laag.pNext = nullptr;
    g_laag.zName = "kpw-afbreek";
    g_laag.szOsFile = static_cast<int>(sizeof(Bestand)) + g_onder->szOsFile;
    g_laag.xOpen = openBestand;
    g_laag.xDelete = wis;
    // Version 3, so the shared-memory methods WAL needs and the fetch methods are also called, all
    // of them forwarded.
    g_methoden = sqlite3_io_methods{3,        sluit,      lees,     schrijf,  kort,    synchroniseer,
                                    grootte,  vergrendel, ontgrendel, gereserveerd, bestandsOpdracht,
                                    sectorGrootte, kenmerken, shmKaart, shmSlot, shmBarriere, shmWeg,
                                    haal,     laatLos};
    sqlite3_vfs_register(&g_laag, 1);
}

// The frame count restarts, so frames written before this call never make a later commit look
// large.
void doodBijCommit()
{
    g_framesSindsCommit = 0;
    g_moment = Moment::Commit;
}

void doodBijCheckpoint(int n)
{
    g_teller = n;
    g_moment = Moment::Checkpoint;
}

void doodBijJournaalWeg(int n)
{
    g_teller = n;
    g_moment = Moment::VoorJournaalWeg;
}

void doodNaJournaalWeg(int n)
{
    g_teller = n;
    g_moment = Moment::NaJournaalWeg;
}

void sterf()
{
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}
