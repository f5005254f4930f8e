// The annuity product line's code sets: none until its documents are built.
