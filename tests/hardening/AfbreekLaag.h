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
// writes there, copying committed pages over from the log; out of it, with its pages kept in
// memory, only a commit, after it made its rollback journal hot.
void doodBijCheckpoint(int n);

// Out of the log a transaction is done once its rollback journal is deleted: dies right before
// the n-th deletion of a rollback journal, the transaction's pages in the file and its journal
// still hot, or right after it.
void doodBijJournaalWeg(int n);
void doodNaJournaalWeg(int n);

// Sends SIGKILL to this process at once: the moments that lie in a test's own steps.
[[noreturn]] void sterf();
