/*
 * Writes the score's DOM document as XML text, indented by one space per level.
 */
#include "score.h"

QString Score::updateSaveXml(ExportMusicXMLMode)
{
    return domDocument.toString(1);
}
