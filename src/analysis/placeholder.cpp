// Frequency analysis, guarantees and checker.
