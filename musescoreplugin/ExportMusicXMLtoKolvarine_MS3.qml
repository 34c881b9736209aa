//=============================================================================
//  Export MusicXML to Kolvarine
//
//  A MuseScore 3 plug-in written by Kolvarine's "Generate MuseScore 3 Plugins...":
//  it writes the current score as MusicXML to "musescore_exported.musicxml" in the
//  user's home folder, where Kolvarine's imports from MuseScore read it.
//=============================================================================

import QtQuick 2.1
import QtQuick.Dialogs 1.0
import QtQuick.Controls 1.0
import MuseScore 3.0
import FileIO 3.0

MuseScore {
    menuPath: "Plugins.Export MusicXML To Kolvarine"
    version: "3.0"
    description: qsTr("Export the Current Score to a file in user home.")
    requiresScore: false

    onRun: {
        var VT_Path = "YourHomeDirectory";
        // Without a score there is nothing to hand over, and the file of an earlier export stays.
        if (typeof curScore !== "undefined" && curScore !== null)
            writeScore(curScore, VT_Path + "musescore_exported.musicxml", "musicxml");
        Qt.quit();
    }
}
