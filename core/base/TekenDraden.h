// The threads Qt draws large images with. Qt's global thread pool converts and scales a large
// image in parts and waits for every part: a part whose thread cannot be started (no address
// space left for its stack, after an import that ran out of memory) is waited for without end,
// and the window hangs at its next repaint. So the pool's threads are started once, while there
// is memory, and kept for the life of the process.
#pragma once

namespace kpw {

// Starts every thread of Qt's global pool and keeps them; a second call does nothing.
void StartTekenDraden();

} // namespace kpw
