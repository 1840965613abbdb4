// Keeping Qt's drawing threads; see TekenDraden.h.
#include "TekenDraden.h"

#include <QSemaphore>
#include <QThreadPool>

namespace kpw {

void StartTekenDraden()
{
    static bool gestart = false;
    if (gestart)
        return;
    gestart = true;
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    // Each part waits until all have begun, so that every one runs on a thread of its own. The
    // pool's own wait for its parts would end its threads as well.
    const int aantal = pool->maxThreadCount();
    QSemaphore begonnen;
    QSemaphore verder;
    QSemaphore klaar;
    for (int i = 0; i < aantal; ++i) {
        pool->start([&] {
            begonnen.release();
            verder.acquire();
            klaar.release();
        });
    }
    begonnen.acquire(aantal);
    verder.release(aantal);
    klaar.acquire(aantal);
}

} // namespace kpw
