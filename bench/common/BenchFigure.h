#pragma once

// How every benchmark prints its figures: one line per figure, with the value, its target and, as the line's
// last word, one verdict, "met" or "MISSED". bench/run.sh counts these words for its summary.

#include <cstdarg>
#include <cstdio>

namespace BenchFigure {

inline const char *verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// Prints one figure, formatted as printf does (without the verdict and the line's end), then its verdict;
// returns `met`.
[[gnu::format(printf, 2, 3)]] inline bool report(bool met, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("  %s\n", verdict(met));
    return met;
}

// Standard output line by line, also into a pipe or a file, so that a reader sees each line, progress too,
// when it is written.
inline void lineBuffered()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

} // namespace BenchFigure
