// libFuzzer target: arbitrary bytes through the file decoding, the reader, the naming run in
// every notation style and the per-measure placement set-up. Any crash, sanitizer report,
// hang or prompt is a finding; a refused file is not.
#include "io/scorefile.h"
#include "layout/aligner.h"
#include "layout/layouter.h"
#include "model/measure.h"
#include "model/part.h"
#include "score.h"
#include "testsupport.h"

#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void exercise(Score &score)
{
    for (int style = 0; style < NotationStyleCount; ++style) {
        for (Part *part : std::as_const(score.parts))
            part->notationstyle = NotationStyle(style);
        score.setNoteScales();
        score.setNoteNames();
        score.setOctaveInstruction();
        score.setLongRepeatNoteVisibility();
    }
    for (Measure *measure : std::as_const(score.measures)) {
        measure->layouter->setUpLayouter();
        measure->aligner->setUpTicks(measure->beats, measure->beat_type, measure->divisions,
                                     measure->measureDuration);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Headless, and the reader never needs the user's home.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ScriptedPrompter prompter;
    Score score(QStringLiteral(KOLVARINE_VERSION), 0, false);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (takeFileBytes(score, bytes)) {
        score.parseScoreXml(false, false);
        if (!score.readFailed())
            exercise(score);
    }
    // The reader itself never asks anything.
    if (!prompter.asked.isEmpty())
        std::abort();
    return 0;
}
