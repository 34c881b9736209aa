<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>See the log (%1) for the %n notes of command file %2. The first: %3</source>
        <translation>
            <numerusform>See the log (%1) for the %n note of command file %2. The first: %3</numerusform>
            <numerusform>See the log (%1) for the %n notes of command file %2. The first: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Command file %1 ran with %n notes:</source>
        <translation>
            <numerusform>Command file %1 ran with %n note:</numerusform>
            <numerusform>Command file %1 ran with %n notes:</numerusform>
        </translation>
    </message>
</context>
</TS>
