// Gives the test programs' precompiled headers a translation unit of their own.
