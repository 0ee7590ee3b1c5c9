// Reduction.
