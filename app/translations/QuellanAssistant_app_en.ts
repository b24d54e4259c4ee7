<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ViewPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Mounting</source>
        <translation>Mounting</translation>
    </message>
    <message>
        <source>MC Orientation:</source>
        <translation>MC Orientation:</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>NONE</translation>
    </message>
    <message>
        <source>MC X(cm):</source>
        <translation>MC X(cm):</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>MC Y(cm):</source>
        <translation>MC Y(cm):</translation>
    </message>
    <message>
        <source>MC Z(cm):</source>
        <translation>MC Z(cm):</translation>
    </message>
    <message>
        <source>GPS X(cm):</source>
        <translation>GPS X(cm):</translation>
    </message>
    <message>
        <source>GPS Y(cm):</source>
        <translation>GPS Y(cm):</translation>
    </message>
    <message>
        <source>GPS Z(cm):</source>
        <translation>GPS Z(cm):</translation>
    </message>
    <message>
        <source>Aircraft</source>
        <translation>Aircraft</translation>
    </message>
    <message>
        <source>Model Type:</source>
        <translation>Model Type:</translation>
    </message>
    <message>
        <source>RC</source>
        <translation>RC</translation>
    </message>
    <message>
        <source>Receiver Type:</source>
        <translation>Receiver Type:</translation>
    </message>
    <message>
        <source>Basic Gain</source>
        <translation>Basic Gain</translation>
    </message>
    <message>
        <source>Pitch:</source>
        <translation>Pitch:</translation>
    </message>
    <message>
        <source>Roll:</source>
        <translation>Roll:</translation>
    </message>
    <message>
        <source>Yaw:</source>
        <translation>Yaw:</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <source>Channel Monitor</source>
        <translation>Channel Monitor</translation>
    </message>
    <message>
        <source>Channel Mapping</source>
        <translation>Channel Mapping</translation>
    </message>
    <message>
        <source>Aileron</source>
        <translation>Aileron</translation>
    </message>
    <message>
        <source> Elevator</source>
        <translation> Elevator</translation>
    </message>
    <message>
        <source> Throttle</source>
        <translation> Throttle</translation>
    </message>
    <message>
        <source> Rudder</source>
        <translation> Rudder</translation>
    </message>
    <message>
        <source> Mode</source>
        <translation> Mode</translation>
    </message>
    <message>
        <source>Attitude Gain</source>
        <translation>Attitude Gain</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Motor Idle Speed:</source>
        <translation>Motor Idle Speed:</translation>
    </message>
    <message>
        <source>F/S</source>
        <translation>F/S</translation>
    </message>
    <message>
        <source>FailSafe Methods:</source>
        <translation>FailSafe Methods:</translation>
    </message>
    <message>
        <source>Go-Home Heading:</source>
        <translation>Go-Home Heading:</translation>
    </message>
    <message>
        <source>Go-Home Enable:</source>
        <translation>Go-Home Enable:</translation>
    </message>
    <message>
        <source>IOC</source>
        <translation>IOC</translation>
    </message>
    <message>
        <source>Intelligent Orientation Control:</source>
        <translation>Intelligent Orientation Control:</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Current Voltage(V):</source>
        <translation>Current Voltage(V):</translation>
    </message>
    <message>
        <source>First Level Protection:</source>
        <translation>First Level Protection:</translation>
    </message>
    <message>
        <source>Second Level Protection:</source>
        <translation>Second Level Protection:</translation>
    </message>
    <message>
        <source>Quad-rotor I</source>
        <translation>Quad-rotor I</translation>
    </message>
    <message>
        <source>Quad-rotor X</source>
        <translation>Quad-rotor X</translation>
    </message>
    <message>
        <source>Hexa-rotor I</source>
        <translation>Hexa-rotor I</translation>
    </message>
    <message>
        <source>Hexa-rotor V</source>
        <translation>Hexa-rotor V</translation>
    </message>
    <message>
        <source>Hexa-rotor IY</source>
        <translation>Hexa-rotor IY</translation>
    </message>
    <message>
        <source>Hexa-rotor Y</source>
        <translation>Hexa-rotor Y</translation>
    </message>
    <message>
        <source>Octo-rotor X</source>
        <translation>Octo-rotor X</translation>
    </message>
    <message>
        <source>Octo-rotor I</source>
        <translation>Octo-rotor I</translation>
    </message>
    <message>
        <source>Octo-rotor V</source>
        <translation>Octo-rotor V</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Backward</translation>
    </message>
    <message>
        <source>Convention</source>
        <translation>Convention</translation>
    </message>
    <message>
        <source>SBUS</source>
        <translation>SBUS</translation>
    </message>
    <message>
        <source>DSM2-1</source>
        <translation>DSM2-1</translation>
    </message>
    <message>
        <source>DSM2-2</source>
        <translation>DSM2-2</translation>
    </message>
    <message>
        <source>DSMJ</source>
        <translation>DSMJ</translation>
    </message>
    <message>
        <source>DSMX-1</source>
        <translation>DSMX-1</translation>
    </message>
    <message>
        <source>DSMX-2</source>
        <translation>DSMX-2</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Lowest</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Recommanded</source>
        <translation>Recommanded</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>Higher</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Highest</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>Unknown (%1)</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>Hover</translation>
    </message>
    <message>
        <source>Go-Home</source>
        <translation>Go-Home</translation>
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
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>mainWidget</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The language could not be saved: %1 cannot be written.</source>
        <translation>The language could not be saved: %1 cannot be written.</translation>
    </message>
    <message>
        <source>&lt;font color = &apos;black&apos;&gt;Please restart the application!&lt;/font&gt;</source>
        <translation>&lt;font color = &apos;black&apos;&gt;Please restart the application!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>The manual cannot be opened: this file is missing:
%1</source>
        <translation>The manual cannot be opened: this file is missing:
%1</translation>
    </message>
    <message>
        <source>The manual cannot be opened: no program to show PDF files was found. You can open it with a PDF viewer yourself:
%1</source>
        <translation>The manual cannot be opened: no program to show PDF files was found. You can open it with a PDF viewer yourself:
%1</translation>
    </message>
    <message>
        <source>Write flash now...</source>
        <translation>Write flash now...</translation>
    </message>
</context>
<context>
    <name>statusWidget</name>
    <message>
        <source>COM port open failed</source>
        <translation>COM port open failed</translation>
    </message>
    <message>
        <source>Parameters uploaded OK</source>
        <translation>Parameters uploaded OK</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Uploading...</translation>
    </message>
    <message>
        <source>Save parameters to flash OK</source>
        <translation>Save parameters to flash OK</translation>
    </message>
    <message>
        <source>Calibrate RC Neu. OK</source>
        <translation>Calibrate RC Neu. OK</translation>
    </message>
    <message>
        <source>Start calibrate RC scale...</source>
        <translation>Start calibrate RC scale...</translation>
    </message>
    <message>
        <source>Stop calibrate RC scale OK</source>
        <translation>Stop calibrate RC scale OK</translation>
    </message>
    <message>
        <source>Accelerometer calibrated OK</source>
        <translation>Accelerometer calibrated OK</translation>
    </message>
    <message>
        <source>Gyroscope calibrated OK</source>
        <translation>Gyroscope calibrated OK</translation>
    </message>
    <message>
        <source>Voltage calibrated OK</source>
        <translation>Voltage calibrated OK</translation>
    </message>
    <message>
        <source>Save parameters to flash error</source>
        <translation>Save parameters to flash error</translation>
    </message>
    <message>
        <source>Calibrate RC Neu. error</source>
        <translation>Calibrate RC Neu. error</translation>
    </message>
    <message>
        <source>Start calibrate RC scale error</source>
        <translation>Start calibrate RC scale error</translation>
    </message>
    <message>
        <source>Stop calibrate RC scale error</source>
        <translation>Stop calibrate RC scale error</translation>
    </message>
    <message>
        <source>Accelerometer calibrated error</source>
        <translation>Accelerometer calibrated error</translation>
    </message>
    <message>
        <source>Gyroscope calibrated error</source>
        <translation>Gyroscope calibrated error</translation>
    </message>
    <message>
        <source>Voltage calibrated error</source>
        <translation>Voltage calibrated error</translation>
    </message>
    <message>
        <source>DSM Binded OK</source>
        <translation>DSM Binded OK</translation>
    </message>
    <message>
        <source>DSM Binded error</source>
        <translation>DSM Binded error</translation>
    </message>
    <message>
        <source>Unconnected</source>
        <translation>Unconnected</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Reading parameters...</source>
        <translation>Reading parameters...</translation>
    </message>
    <message>
        <source>The last change may not have reached the controller: the pages show what it holds now.</source>
        <translation>The last change may not have reached the controller: the pages show what it holds now.</translation>
    </message>
    <message>
        <source>Permission denied: add yourself to the group &quot;%1&quot; (sudo usermod -aG %1 $USER), then log in again.</source>
        <translation>Permission denied: add yourself to the group &quot;%1&quot; (sudo usermod -aG %1 $USER), then log in again.</translation>
    </message>
    <message>
        <source>Permission denied: the port is closed to users. An administrator can open it to a group with a udev rule.</source>
        <translation>Permission denied: the port is closed to users. An administrator can open it to a group with a udev rule.</translation>
    </message>
    <message>
        <source>Device or resource busy: another program, such as ModemManager, holds the port. Close it and connect again.</source>
        <translation>Device or resource busy: another program, such as ModemManager, holds the port. Close it and connect again.</translation>
    </message>
    <message>
        <source>No such file or directory: the port is gone. Plug the controller in and choose its port again.</source>
        <translation>No such file or directory: the port is gone. Plug the controller in and choose its port again.</translation>
    </message>
    <message>
        <source>Not a serial port: choose the port of the controller.</source>
        <translation>Not a serial port: choose the port of the controller.</translation>
    </message>
    <message>
        <source>The system says: %1</source>
        <translation>The system says: %1</translation>
    </message>
</context>
<context>
    <name>titleWidget</name>
    <message>
        <source>   Quellan-M Assistant  </source>
        <translation>   Quellan-M Assistant  </translation>
    </message>
    <message>
        <source> Language</source>
        <translation> Language</translation>
    </message>
    <message>
        <source>Help </source>
        <translation>Help </translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>toolWidget</name>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Write Flash</source>
        <translation>Write Flash</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
</context>
</TS>
