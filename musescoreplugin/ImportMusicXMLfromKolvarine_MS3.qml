//=============================================================================
//  Import MusicXML from Kolvarine
//
//  A MuseScore 3 plug-in written by Kolvarine's "Generate MuseScore 3 Plugins...":
//  it opens "kolvarine_exported.musicxml" from the user's home folder, the file that
//  Kolvarine's exports to MuseScore write.
//=============================================================================

import QtQuick 2.1
import QtQuick.Dialogs 1.0
import QtQuick.Controls 1.0
import MuseScore 3.0
import FileIO 3.0

MuseScore {
    menuPath: "Plugins.Import MusicXML From Kolvarine"
    version: "3.0"
    description: qsTr("Open a musicxml file exported by Kolvarine.")
    requiresScore: false

    onRun: {
        var VT_Path = "YourHomeDirectory";
        if (typeof curScore === "undefined" || curScore === null) {
            Qt.quit();
            return;
        }
        readScore(VT_Path + "kolvarine_exported.musicxml", true);
        Qt.quit();
    }
}
