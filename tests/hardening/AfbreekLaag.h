// A SQLite file layer for tests that must interrupt an import at an exact moment inside the
// database engine: it passes every call on to the default layer and sends SIGKILL to its own
// process at the moment that was armed, as a kill from outside at that instant would.
#pragma once

// Makes the layer the default in this process; connections opened afterwards go through it.
// Until a moment is armed it changes nothing.
void installeerAfbreekLaag();

// Dies when the frame that commits a transaction of many pages is half in the log: its header
// written, its page not. Small transactions (a schema read, a setting) pass.
void doodBijCommit();

// Dies before the n-th page write into a database file itself: in WAL mode only a checkpoint
// writes there, copying committed pages over from the log.
void doodBijCheckpoint(int n);

// Sends SIGKILL to this process at once: the moments that lie in a test's own steps.
[[noreturn]] void sterf();
