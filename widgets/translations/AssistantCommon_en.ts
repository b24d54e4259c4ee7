<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>EditGate</name>
    <message>
        <source>Change not made: the controller is not connected, or its parameters are still being read.</source>
        <translation>Change not made: the controller is not connected, or its parameters are still being read.</translation>
    </message>
    <message>
        <source>Command not sent: the controller is not connected, or its parameters are still being read.</source>
        <translation>Command not sent: the controller is not connected, or its parameters are still being read.</translation>
    </message>
</context>
</TS>
