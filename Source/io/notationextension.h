#ifndef NOTATIONEXTENSION_H
#define NOTATIONEXTENSION_H

// The extension children that the score file keeps inside a notation element, in the order
// they are written; a notation kind names the ones it carries.
enum NotationExtension : unsigned {
    WithOffset = 1,
    WithSlurControl = 2,
    WithVisibility = 4,
    WithScale = 8,
};

#endif
