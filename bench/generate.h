#ifndef BENCH_GENERATE_H
#define BENCH_GENERATE_H

#include <QString>

// A MusicXML score of `measures` 4/4 measures for a shakuhachi, a koto and a sangen part (the
// first `parts` of them, 1 to 3): beamed eighths, dotted notes, chords, rests, ties, lyrics,
// dynamics, wedges, rehearsal marks and now and then a whole-measure rest in every part.
QString generateBenchScore(int measures, int parts = 3);

// A MusicXML score of one part and `measures` measures of one whole note each, with the
// `directions` words spread evenly over the measures: what a tool gone wrong may write.
QString generateDirectionsScore(int measures, int directions);

// A score of one part and `notes` whole notes, each with `lines` lyric lines: verses stacked
// far past any song's.
QString generateLyricLinesScore(int notes, int lines);

// The shapes a file may take that no element count weighs: a score of one measure with
// `credits` credits on its first page; one whose measure holds `words` words of `characters`
// each; and one of `parts` parts of one measure each.
QString generateCreditsScore(int credits);
QString generateLongTextScore(int characters, int words = 1);
QString generatePartsScore(int parts);

// A score of three parts and `measures` measures of four quarter notes, each note with a slur
// end, an articulation, an ornament, a fermata, a fingering, a bowing mark and a lyric; where
// `adjusted`, every note, mark, lyric and measure also carries each adjustment the program
// writes for it (a place, a shift, a reversed tie, a size, a visibility, a width and a break).
QString generateMarkedScore(int measures, bool adjusted);

// A score of one measure holding `elements` elements no reader knows: each a sibling of the
// next, and with `attributes` attributes each.
QString generateUnknownScore(int elements, int attributes);

// A score of `parts` parts and `measures` measures of four quarter notes, each part with one
// crescendo from a piano over its first two measures and a mezzo forte every eighth measure:
// the dynamics a user drags far from any hairpin.
QString generateHairpinScore(int measures, int parts);

// A score of `measures` measures of four quarter notes, `marks` notation marks spread over the
// notes, each `mark` (the XML of one notations child, such as a fingering or an accent inside
// its group): a pile one tool gone wrong may write on a few notes.
QString generatePiledMarksScore(int measures, int marks, const QString &mark);

// A score of `pairs` pairs of half notes, the first of each with `slurs` slur starts, the second
// with as many stops.
QString generateSlurPileScore(int pairs, int slurs);

// The score `text` with the measures of each part repeated in turn until it holds `measures`,
// and, where `parts` is more than it has, its parts copied in turn until it holds `parts`: a
// real score's shape at any length.
QString lengthenedScore(const QString &text, int measures, int parts = 0);

#endif
