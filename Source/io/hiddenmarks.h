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
// hidden state each symbol's "vorne-visibility" child gives: a notation the user hid moves
// into a notations element of its note that is not printed, one shown moves out of such an
// element, and a direction takes or loses its transparent colour or print-object.
void writeForExport(const QDomElement &root);

} // namespace HiddenMarks

#endif
