<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>updatesettingpage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>Device Type:</translation>
    </message>
    <message>
        <source>----------------------</source>
        <translation>----------------------</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Current version:</source>
        <translation>Current version:</translation>
    </message>
    <message>
        <source>-----------------</source>
        <translation>-----------------</translation>
    </message>
    <message>
        <source>No updates</source>
        <translation>No updates</translation>
    </message>
    <message>
        <source>Open Firmware</source>
        <translation>Open Firmware</translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation>Start Upgrade</translation>
    </message>
    <message>
        <source>Software Info</source>
        <translation>Software Info</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>Update Online</source>
        <translation>Update Online</translation>
    </message>
    <message>
        <source>Quellan-M Assistant</source>
        <translation>Quellan-M Assistant</translation>
    </message>
    <message>
        <source>Quellan Multi-Rotor Controller</source>
        <translation>Quellan Multi-Rotor Controller</translation>
    </message>
    <message>
        <source>Online Upgrade</source>
        <translation>Online Upgrade</translation>
    </message>
    <message>
        <source>Firmware File(*.qfwb)</source>
        <translation>Firmware File(*.qfwb)</translation>
    </message>
    <message>
        <source>Firmware File: </source>
        <translation>Firmware File: </translation>
    </message>
    <message>
        <source>Firmware not exist!</source>
        <translation>Firmware not exist!</translation>
    </message>
    <message>
        <source>Port name error! Make sure you have select right port!</source>
        <translation>Port name error! Make sure you have select right port!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Upgrade Progress: %1%</source>
        <translation>Upgrade Progress: %1%</translation>
    </message>
    <message>
        <source>New firmware available!</source>
        <translation>New firmware available!</translation>
    </message>
    <message>
        <source>No Update</source>
        <translation>No Update</translation>
    </message>
    <message>
        <source>Update check failed</source>
        <translation>Update check failed</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Exit&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Exit&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Unexpected Reply Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Unexpected Reply Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 open OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 open error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Port %1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Port %1 open OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Port %1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Port %1 open error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Version Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Version Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Send Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Send Check Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Recv Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Recv Check Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Timeout Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Timeout Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;File Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;File open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;File open OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Open Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;File Open Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Erase Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Erase Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Size Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;File Size Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Length Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Length Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrading now, please wait...&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Upgrading now, please wait...&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgraded OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Upgraded OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Address Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Address Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Flash Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Flash Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Head Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Head Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrade complete, the new firmware is running&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Upgrade complete, the new firmware is running&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Go to App Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Go to App Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Device Error, please check module connection&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Device Error, please check module connection&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;State Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;State Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;The firmware was written and accepted, but the device did not confirm that it started. Power it off and on, then check its firmware version.&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;The firmware was written and accepted, but the device did not confirm that it started. Power it off and on, then check its firmware version.&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
</context>
<context>
    <name>FlashwellDialog</name>
    <message>
        <source>Reason: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>Flashwell</source>
        <translation>Flashwell</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>Firmware Upgrade</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Current Version:</translation>
    </message>
    <message>
        <source>--------</source>
        <translation>--------</translation>
    </message>
    <message>
        <source>DownLoad</source>
        <translation>DownLoad</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>The latest firmware version: </source>
        <translation>The latest firmware version: </translation>
    </message>
    <message>
        <source>Update:</source>
        <translation>Update:</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Checking for firmware updates...</source>
        <translation>Checking for firmware updates...</translation>
    </message>
    <message>
        <source>Server error: Can Not Check Update Information!</source>
        <translation>Server error: Can Not Check Update Information!</translation>
    </message>
    <message>
        <source>State error:#001!</source>
        <translation>State error:#001!</translation>
    </message>
    <message>
        <source>Download failed! The file size does not match.</source>
        <translation>Download failed! The file size does not match.</translation>
    </message>
    <message>
        <source>Download failed!</source>
        <translation>Download failed!</translation>
    </message>
    <message>
        <source>Download firmware file OK!</source>
        <translation>Download firmware file OK!</translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation>Start Upgrade</translation>
    </message>
    <message>
        <source>The latest firmware version: %1</source>
        <translation>The latest firmware version: %1</translation>
    </message>
    <message>
        <source>No updates available!</source>
        <translation>No updates available!</translation>
    </message>
    <message>
        <source>Download firmware file name error!</source>
        <translation>Download firmware file name error!</translation>
    </message>
    <message>
        <source>Do not exsit right file folder!</source>
        <translation>Do not exsit right file folder!</translation>
    </message>
    <message>
        <source>Firmware file open failed!</source>
        <translation>Firmware file open failed!</translation>
    </message>
    <message>
        <source>Port name error!</source>
        <translation>Port name error!</translation>
    </message>
    <message>
        <source>Stop Upgrade</source>
        <translation>Stop Upgrade</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Exit&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Exit&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Unexpected Reply Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Unexpected Reply Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 open OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 open error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Port %1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Port %1 open OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Port %1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Port %1 open error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Version Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Version Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Send Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Send Check Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Recv Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Recv Check Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Timeout Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Timeout Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;File Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;File open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;File open OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Open Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;File Open Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Erase Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Erase Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Size Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;File Size Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Length Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Length Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrading now, please wait...&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Upgrading now, please wait...&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgraded OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Upgraded OK&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Address Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Address Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Flash Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Flash Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Head Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Head Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrade complete, the new firmware is running&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;Upgrade complete, the new firmware is running&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Go to App Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Go to App Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Device Error, please check module connection&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;Device Error, please check module connection&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;State Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;State Error&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;The firmware was written and accepted, but the device did not confirm that it started. Power it off and on, then check its firmware version.&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;The firmware was written and accepted, but the device did not confirm that it started. Power it off and on, then check its firmware version.&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
</context>
<context>
    <name>UpdateFailure</name>
    <message>
        <source>the server cannot be reached: %1</source>
        <translation>the server cannot be reached: %1</translation>
    </message>
    <message>
        <source>no connection to the server could be made within %1 s</source>
        <translation>no connection to the server could be made within %1 s</translation>
    </message>
    <message>
        <source>the proxy %1 cannot be reached: %2</source>
        <translation>the proxy %1 cannot be reached: %2</translation>
    </message>
    <message>
        <source>no connection to the proxy %1 could be made within %2 s</source>
        <translation>no connection to the proxy %1 could be made within %2 s</translation>
    </message>
    <message>
        <source>the proxy %1 did not answer the request for a tunnel to the server: %2</source>
        <translation>the proxy %1 did not answer the request for a tunnel to the server: %2</translation>
    </message>
    <message>
        <source>the proxy %1 refused the tunnel to the server: %2</source>
        <translation>the proxy %1 refused the tunnel to the server: %2</translation>
    </message>
    <message>
        <source>the proxy %1 or the server behind it answered with status %2</source>
        <translation>the proxy %1 or the server behind it answered with status %2</translation>
    </message>
    <message>
        <source>the connection through the proxy %1 ended before the server answered: %2</source>
        <translation>the connection through the proxy %1 ended before the server answered: %2</translation>
    </message>
    <message>
        <source>the certificate of the proxy %1 is not accepted: %2</source>
        <translation>the certificate of the proxy %1 is not accepted: %2</translation>
    </message>
    <message>
        <source>no secure connection to the proxy %1: %2</source>
        <translation>no secure connection to the proxy %1: %2</translation>
    </message>
    <message>
        <source>the answer through the proxy %1 is not HTTP: %2</source>
        <translation>the answer through the proxy %1 is not HTTP: %2</translation>
    </message>
    <message>
        <source>fewer than %1 bytes in %2 s from the proxy %3 or the server behind it</source>
        <translation>fewer than %1 bytes in %2 s from the proxy %3 or the server behind it</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not accepted: %1</source>
        <translation>the server&apos;s certificate is not accepted: %1</translation>
    </message>
    <message>
        <source>no secure connection to the server: %1</source>
        <translation>no secure connection to the server: %1</translation>
    </message>
    <message>
        <source>refused redirection to %1</source>
        <translation>refused redirection to %1</translation>
    </message>
    <message>
        <source>refused redirection: its target can be read more than one way: %1</source>
        <translation>refused redirection: its target can be read more than one way: %1</translation>
    </message>
    <message>
        <source>the answer that redirects to the file is larger than %1 bytes</source>
        <translation>the answer that redirects to the file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>more than %1 redirections</source>
        <translation>more than %1 redirections</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>the server answered with status %1</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not HTTP: %1</source>
        <translation>the server&apos;s answer is not HTTP: %1</translation>
    </message>
    <message>
        <source>the server answered in HTTP/2, though it was asked in HTTP/1.1</source>
        <translation>the server answered in HTTP/2, though it was asked in HTTP/1.1</translation>
    </message>
    <message>
        <source>the answer&apos;s header holds a line with a control character: %1</source>
        <translation>the answer&apos;s header holds a line with a control character: %1</translation>
    </message>
    <message>
        <source>the answer&apos;s header holds a field folded onto a second line, which readers take in different ways: %1</source>
        <translation>the answer&apos;s header holds a field folded onto a second line, which readers take in different ways: %1</translation>
    </message>
    <message>
        <source>the answer&apos;s header holds a line that is no field name directly followed by a colon: %1</source>
        <translation>the answer&apos;s header holds a line that is no field name directly followed by a colon: %1</translation>
    </message>
    <message>
        <source>the server announces a length that is not a number: %1</source>
        <translation>the server announces a length that is not a number: %1</translation>
    </message>
    <message>
        <source>the server announces lengths that disagree: %1</source>
        <translation>the server announces lengths that disagree: %1</translation>
    </message>
    <message>
        <source>the server announces a length larger than 64 bits can hold: %1</source>
        <translation>the server announces a length larger than 64 bits can hold: %1</translation>
    </message>
    <message>
        <source>the server frames an HTTP/1.0 answer with Transfer-Encoding, which HTTP/1.0 does not have: %1</source>
        <translation>the server frames an HTTP/1.0 answer with Transfer-Encoding, which HTTP/1.0 does not have: %1</translation>
    </message>
    <message>
        <source>the answer is chunked more than once, which HTTP forbids: %1</source>
        <translation>the answer is chunked more than once, which HTTP forbids: %1</translation>
    </message>
    <message>
        <source>the answer&apos;s last transfer coding is not chunked, so its end is not known: %1</source>
        <translation>the answer&apos;s last transfer coding is not chunked, so its end is not known: %1</translation>
    </message>
    <message>
        <source>the answer gives both a transfer coding and a length, which HTTP counts as an error: %1</source>
        <translation>the answer gives both a transfer coding and a length, which HTTP counts as an error: %1</translation>
    </message>
    <message>
        <source>the answer&apos;s chunk framing cannot be read: %1</source>
        <translation>the answer&apos;s chunk framing cannot be read: %1</translation>
    </message>
    <message>
        <source>the answer is sent in a coding not asked for: %1</source>
        <translation>the answer is sent in a coding not asked for: %1</translation>
    </message>
    <message>
        <source>the answer&apos;s header is larger than %1 bytes</source>
        <translation>the answer&apos;s header is larger than %1 bytes</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>the answer is larger than %1 bytes</translation>
    </message>
    <message>
        <source>the answer is %1 bytes, not the %2 the update configuration gives</source>
        <translation>the answer is %1 bytes, not the %2 the update configuration gives</translation>
    </message>
    <message>
        <source>the connection ended before the end of the answer: %1</source>
        <translation>the connection ended before the end of the answer: %1</translation>
    </message>
    <message>
        <source>the server gave no length and the connection ended after %1 bytes: the answer may be cut off</source>
        <translation>the server gave no length and the connection ended after %1 bytes: the answer may be cut off</translation>
    </message>
    <message>
        <source>the server&apos;s answer is empty</source>
        <translation>the server&apos;s answer is empty</translation>
    </message>
    <message>
        <source>no complete answer within %1 s</source>
        <translation>no complete answer within %1 s</translation>
    </message>
    <message>
        <source>fewer than %1 bytes in %2 s</source>
        <translation>fewer than %1 bytes in %2 s</translation>
    </message>
    <message>
        <source>the transfer failed: %1</source>
        <translation>the transfer failed: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>no file for the configuration in the temporary folder</source>
        <translation>no file for the configuration in the temporary folder</translation>
    </message>
    <message>
        <source>the update configuration is not well-formed XML within its limits</source>
        <translation>the update configuration is not well-formed XML within its limits</translation>
    </message>
    <message>
        <source>the version is not a whole number from 0 to 65535</source>
        <translation>the version is not a whole number from 0 to 65535</translation>
    </message>
    <message>
        <source>the update configuration gives no size a firmware can have for %1</source>
        <translation>the update configuration gives no size a firmware can have for %1</translation>
    </message>
    <message>
        <source>refused firmware name from the server: %1</source>
        <translation>refused firmware name from the server: %1</translation>
    </message>
    <message>
        <source>cannot make %1</source>
        <translation>cannot make %1</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>cannot write in %1: %2</translation>
    </message>
    <message>
        <source>cannot store %1: %2</source>
        <translation>cannot store %1: %2</translation>
    </message>
</context>
</TS>
