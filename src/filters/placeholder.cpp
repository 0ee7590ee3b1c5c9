// Filter passes.
