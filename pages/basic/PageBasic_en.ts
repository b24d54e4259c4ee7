<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConfigureSettingPage</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate RC neu. point...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calib</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop calibrate RC scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binding DSM Now...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigureSettingPageUi</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Aircraft </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motor Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Mounting </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Controller Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mounting Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MC X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MC Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MC Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Receiver </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONVENTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SBUS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSM2-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSM2-2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSMJ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSMX-1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSMX-2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DSM RC Binding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut Off Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intelligent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control Mode Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Att.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FailSafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS Vel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rev.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Gain </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading Lock Ability</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> CH Mapping </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aileron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unmapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elevator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUX2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GoHome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IOC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GimbalTilt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CamSwitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>InfoSwitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogCalibRcNotice</name>
    <message>
        <source>Calib Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make sure all your RC sticks in central position!
Keep them in static for one sencond, and then move them for calibrating RC scale!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MotorTestDialog</name>
    <message>
        <source>Test Motors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click M1,M2,M3...,if motor rotated and direction is right, the test is complete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MotorTestWarningDialog</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.Ensure successful power supply for Main Controller and motors before test.
2.Test in proper place to avoid any damages as motors will rotate aptly.
Propellers off is recommended.
3.You must agree the notes above to start Motor Test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RcBoundingWarningDialog</name>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to do &quot;DSM RC Binding&quot; right now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
