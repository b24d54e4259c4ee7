#pragma once

// Every test program runs in the C locale, whatever the machine's: numbers are written and read with a
// decimal point and no grouping, for Qt and the C library alike, and so for the programs a test starts.
// It is set before main() in each program; a test that changes the default locale calls this to put it back.
void pinTestLocale();
