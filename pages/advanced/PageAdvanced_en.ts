<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdvanceSettingPage</name>
    <message>
        <source>Invalid Param!</source>
        <translation>Invalid Param!</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
</context>
<context>
    <name>AdvanceSettingPageUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source> Motor </source>
        <translation> Motor </translation>
    </message>
    <message>
        <source>Motor Idel Speed</source>
        <translation>Motor Idel Speed</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>LOW</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>RECOMMENDED</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>HIGH</translation>
    </message>
    <message>
        <source> FailSafe  </source>
        <translation> FailSafe  </translation>
    </message>
    <message>
        <source>Failsafe Methods</source>
        <translation>Failsafe Methods</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>Hover</translation>
    </message>
    <message>
        <source>Alt Go-Home</source>
        <translation>Alt Go-Home</translation>
    </message>
    <message>
        <source>Go-Home Alt</source>
        <translation>Go-Home Alt</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Go-Home Heading</source>
        <translation>Go-Home Heading</translation>
    </message>
    <message>
        <source>Towards</source>
        <translation>Towards</translation>
    </message>
    <message>
        <source>Backwards</source>
        <translation>Backwards</translation>
    </message>
    <message>
        <source>One Key Go-Home</source>
        <translation>One Key Go-Home</translation>
    </message>
    <message>
        <source>Go-Home Enable</source>
        <translation>Go-Home Enable</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Rev.</source>
        <translation>Rev.</translation>
    </message>
    <message>
        <source>  IOC  </source>
        <translation>  IOC  </translation>
    </message>
    <message>
        <source>Intelligent Orientation Control</source>
        <translation>Intelligent Orientation Control</translation>
    </message>
    <message>
        <source>IOC Enable</source>
        <translation>IOC Enable</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Point of Interest</source>
        <translation>Point of Interest</translation>
    </message>
    <message>
        <source>Home Lock</source>
        <translation>Home Lock</translation>
    </message>
    <message>
        <source>Course Lock</source>
        <translation>Course Lock</translation>
    </message>
    <message>
        <source> Voltage </source>
        <translation> Voltage </translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Current Voltage(V)</source>
        <translation>Current Voltage(V)</translation>
    </message>
    <message>
        <source>Calibration Voltage</source>
        <translation>Calibration Voltage</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Recommend Settings</source>
        <translation>Recommend Settings</translation>
    </message>
    <message>
        <source>  2S LiPo</source>
        <translation>  2S LiPo</translation>
    </message>
    <message>
        <source>  3S LiPo</source>
        <translation>  3S LiPo</translation>
    </message>
    <message>
        <source>  4S LiPo</source>
        <translation>  4S LiPo</translation>
    </message>
    <message>
        <source>  5S LiPo</source>
        <translation>  5S LiPo</translation>
    </message>
    <message>
        <source>  6S LiPo</source>
        <translation>  6S LiPo</translation>
    </message>
    <message>
        <source>First Level Protection</source>
        <translation>First Level Protection</translation>
    </message>
    <message>
        <source>No Load</source>
        <translation>No Load</translation>
    </message>
    <message>
        <source>Safeguard:</source>
        <translation>Safeguard:</translation>
    </message>
    <message>
        <source>LED Warning</source>
        <translation>LED Warning</translation>
    </message>
    <message>
        <source>LED Warning and GoHome Landing</source>
        <translation>LED Warning and GoHome Landing</translation>
    </message>
    <message>
        <source>Second Level Protection</source>
        <translation>Second Level Protection</translation>
    </message>
    <message>
        <source>LED Warning and Decending</source>
        <translation>LED Warning and Decending</translation>
    </message>
    <message>
        <source>  Limits  </source>
        <translation>  Limits  </translation>
    </message>
    <message>
        <source>Altitude Limit</source>
        <translation>Altitude Limit</translation>
    </message>
    <message>
        <source>Max Altitude</source>
        <translation>Max Altitude</translation>
    </message>
    <message>
        <source>Distance Limit</source>
        <translation>Distance Limit</translation>
    </message>
    <message>
        <source>Max Radius</source>
        <translation>Max Radius</translation>
    </message>
    <message>
        <source>Forbiden Area Limit</source>
        <translation>Forbiden Area Limit</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>  Gear  </source>
        <translation>  Gear  </translation>
    </message>
    <message>
        <source>Intelligent Gear</source>
        <translation>Intelligent Gear</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>Gear</translation>
    </message>
    <message>
        <source>DOWN</source>
        <translation>DOWN</translation>
    </message>
    <message>
        <source>UP</source>
        <translation>UP</translation>
    </message>
</context>
</TS>
