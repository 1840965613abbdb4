// Replaced by the ledger loader.
