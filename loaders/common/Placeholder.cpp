// Replaced by the shared date and text utilities.
