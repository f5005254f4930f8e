// The retirement-income-fund product line's tables: none until its documents are built.
