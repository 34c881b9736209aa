#ifndef HIDDENMARKS_H
#define HIDDENMARKS_H

#include <QDomElement>

// A symbol the user hid, said in MusicXML's own terms for the programs that read an export.
// MusicXML hides notations by a notations element with print-object="no" and a metronome by its
// own print-object; the other directions take no print-object, and are hidden by a colour of
// alpha 00, which MusicXML defines as wholly transparent. A score file keeps the user's choice
// in its "vorne-visibility" children instead, so that these marks count only in a file from
// elsewhere.
namespace HiddenMarks {

// Whether a file from elsewhere hides the symbol read from `holder` (a dynamics mark's own
// element for a dynamic): by a mark on the element, on its group, or on its notations.
bool hiddenByFile(const QDomElement &holder);

// Writes into the parts under `root` of an export, before its "vorne-" children go, the
// hidden state each symbol's "vorne-visibility" child gives: a notations element whose marks
// are not all to be printed as it prints them becomes a row of notations elements, printed or
// not, in the marks' order; a direction takes or loses its transparent colour or print-object.
void writeForExport(const QDomElement &root);
// The same for one measure element, as an export would write it.
void writeMeasure(const QDomElement &measure);

} // namespace HiddenMarks

#endif
