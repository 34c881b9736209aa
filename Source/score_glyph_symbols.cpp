/*
 * Accepts a directive's added symbol and leaves score and scene unchanged.
 */
#include "score.h"

void Score::genDirectiveAddedSymbol(int, int, int, int, Note *, int, Directive *)
{
}
