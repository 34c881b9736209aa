#ifndef BENCH_GENERATE_H
#define BENCH_GENERATE_H

#include <QString>

// A MusicXML score of `measures` 4/4 measures for a shakuhachi, a koto and a sangen part:
// beamed eighths, dotted notes, chords, rests, ties, lyrics, dynamics, wedges, rehearsal marks
// and now and then a whole-measure rest in every part.
QString generateBenchScore(int measures);

#endif
