// The bar: Add Word File, Back up, Restore (filled in later).
