"""Pure-Python renderings of the benchmarked structures, in the form a structure compiler
gives read-write Python, run on the same runtime as the package."""
