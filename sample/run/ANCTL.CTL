// The annuity product line's tables: none until its documents are built.
