<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CalibWarningDialog</name>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Do you want to calibrate sensors right now?</source>
        <translation>Do you want to calibrate sensors right now?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ToolSettingPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Gyroscope(degree/s)</source>
        <translation>Gyroscope(degree/s)</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Accelerometer(m/s^2)</source>
        <translation>Accelerometer(m/s^2)</translation>
    </message>
    <message>
        <source>Attitude(degree)</source>
        <translation>Attitude(degree)</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>Compass error</source>
        <translation>Compass error</translation>
    </message>
    <message>
        <source>Altitude(m)</source>
        <translation>Altitude(m)</translation>
    </message>
    <message>
        <source>Export Parameters</source>
        <translation>Export Parameters</translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation>Import Parameters</translation>
    </message>
    <message>
        <source>Restore Default Settings</source>
        <translation>Restore Default Settings</translation>
    </message>
    <message>
        <source>Calibrate Accelerometer</source>
        <translation>Calibrate Accelerometer</translation>
    </message>
    <message>
        <source>Calibrate Gyroscope</source>
        <translation>Calibrate Gyroscope</translation>
    </message>
    <message>
        <source>Calibrate accelerometer now...</source>
        <translation>Calibrate accelerometer now...</translation>
    </message>
    <message>
        <source>Calibrate gyroscope now...</source>
        <translation>Calibrate gyroscope now...</translation>
    </message>
    <message>
        <source>Write flash now...</source>
        <translation>Write flash now...</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation>Save Config File</translation>
    </message>
    <message>
        <source>ConfigFile(*.conf)</source>
        <translation>ConfigFile(*.conf)</translation>
    </message>
    <message>
        <source>The parameters could not be saved to &quot;%1&quot;. Choose another folder or file name.</source>
        <translation>The parameters could not be saved to &quot;%1&quot;. Choose another folder or file name.</translation>
    </message>
    <message>
        <source>Open Config File</source>
        <translation>Open Config File</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>The file is too large to be a parameter file.</source>
        <translation>The file is too large to be a parameter file.</translation>
    </message>
    <message>
        <source>The file is damaged: some of its lines cannot be read.</source>
        <translation>The file is damaged: some of its lines cannot be read.</translation>
    </message>
    <message>
        <source>The file holds none of the parameters var0 to var198.</source>
        <translation>The file holds none of the parameters var0 to var198.</translation>
    </message>
    <message numerus="yes">
        <source>%n parameter(s) missing, the first is %1.</source>
        <translation>
            <numerusform>%n parameter missing, the first is %1.</numerusform>
            <numerusform>%n parameters missing, the first is %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The line of %1 opens a quote that it does not close.</source>
        <translation>The line of %1 opens a quote that it does not close.</translation>
    </message>
    <message>
        <source>The value of %1 is not a whole number: &quot;%2&quot;.</source>
        <translation>The value of %1 is not a whole number: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The value of %1 is %2, outside its range of %3 to %4.</source>
        <translation>The value of %1 is %2, outside its range of %3 to %4.</translation>
    </message>
    <message>
        <source>The parameter file &quot;%1&quot; was not loaded, and no parameter was changed.</source>
        <translation>The parameter file &quot;%1&quot; was not loaded, and no parameter was changed.</translation>
    </message>
    <message>
        <source>Binding DSM Now...</source>
        <translation>Binding DSM Now...</translation>
    </message>
</context>
</TS>
