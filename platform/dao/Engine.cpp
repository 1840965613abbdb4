// The database engine object: one per process for the core, one per loader call.
