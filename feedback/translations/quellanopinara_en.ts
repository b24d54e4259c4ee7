<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
    <context>
        <name>FtpSettings</name>
        <message>
            <source>Cannot read %1: %2</source>
            <translation>Cannot read %1: %2</translation>
        </message>
        <message>
            <source>No server set (Ftp/Server in %1)</source>
            <translation>No server set (Ftp/Server in %1)</translation>
        </message>
        <message>
            <source>The port must be a number from 1 to 65535 (Ftp/Port in %1)</source>
            <translation>The port must be a number from 1 to 65535 (Ftp/Port in %1)</translation>
        </message>
        <message>
            <source>The server is no valid host name or address (Ftp/Server in %1)</source>
            <translation>The server is no valid host name or address (Ftp/Server in %1)</translation>
        </message>
        <message>
            <source>No user name set (Ftp/User in %1)</source>
            <translation>No user name set (Ftp/User in %1)</translation>
        </message>
        <message>
            <source>No password set (Ftp/Password in %1)</source>
            <translation>No password set (Ftp/Password in %1)</translation>
        </message>
        <message>
            <source>The user name is not UTF-8 text (Ftp/User in %1)</source>
            <translation>The user name is not UTF-8 text (Ftp/User in %1)</translation>
        </message>
        <message>
            <source>The password is not UTF-8 text (Ftp/Password in %1)</source>
            <translation>The password is not UTF-8 text (Ftp/Password in %1)</translation>
        </message>
        <message>
            <source>The user name is longer than %1 bytes of UTF-8, the most libcurl sends (Ftp/User in %2)</source>
            <translation>The user name is longer than %1 bytes of UTF-8, the most libcurl sends (Ftp/User in %2)</translation>
        </message>
        <message>
            <source>The password is longer than %1 bytes of UTF-8, the most libcurl sends (Ftp/Password in %2)</source>
            <translation>The password is longer than %1 bytes of UTF-8, the most libcurl sends (Ftp/Password in %2)</translation>
        </message>
        <message>
            <source>The user name holds a line break or a NUL character (Ftp/User in %1)</source>
            <translation>The user name holds a line break or a NUL character (Ftp/User in %1)</translation>
        </message>
        <message>
            <source>The password holds a line break or a NUL character (Ftp/Password in %1)</source>
            <translation>The password holds a line break or a NUL character (Ftp/Password in %1)</translation>
        </message>
    </context>
    <context>
        <name>RegularFile</name>
        <message>
            <source>it is a directory, not a regular file</source>
            <translation>it is a directory, not a regular file</translation>
        </message>
        <message>
            <source>it is a FIFO, not a regular file</source>
            <translation>it is a FIFO, not a regular file</translation>
        </message>
        <message>
            <source>it is a device, not a regular file</source>
            <translation>it is a device, not a regular file</translation>
        </message>
        <message>
            <source>it is a socket, not a regular file</source>
            <translation>it is a socket, not a regular file</translation>
        </message>
        <message>
            <source>it is not a regular file</source>
            <translation>it is not a regular file</translation>
        </message>
        <message>
            <source>it links to %1, which is missing</source>
            <translation>it links to %1, which is missing</translation>
        </message>
        <message>
            <source>it is larger than %1 bytes</source>
            <translation>it is larger than %1 bytes</translation>
        </message>
    </context>
    <context>
        <name>RvFtpObject</name>
        <message>
            <source>it could not be read</source>
            <translation>it could not be read</translation>
        </message>
        <message>
            <source>it could not be read within %1 s</source>
            <translation>it could not be read within %1 s</translation>
        </message>
        <message>
            <source>it has changed since it was added</source>
            <translation>it has changed since it was added</translation>
        </message>
        <message>
            <source>it is no longer a regular file that can be read</source>
            <translation>it is no longer a regular file that can be read</translation>
        </message>
        <message>
            <source>it is no longer there</source>
            <translation>it is no longer there</translation>
        </message>
        <message>
            <source>the program&apos;s file reader %1 is missing or cannot be started</source>
            <translation>the program&apos;s file reader %1 is missing or cannot be started</translation>
        </message>
        <message>
            <source>yyyyMMddhhmmss</source>
            <translation>yyyyMMddhhmmss</translation>
        </message>
    </context>
    <context>
        <name>RvMainWidget</name>
        <message>
            <source>Feedback</source>
            <translation>Feedback</translation>
        </message>
    </context>
    <context>
        <name>RvOpinaraClient</name>
        <message>
            <source>The feedback cannot be sent: a file you added cannot be read as it was when you added it.</source>
            <translation>The feedback cannot be sent: a file you added cannot be read as it was when you added it.</translation>
        </message>
        <message>
            <source>This picture is too large to be shown! It can be added as an attachment.</source>
            <translation>This picture is too large to be shown! It can be added as an attachment.</translation>
        </message>
        <message>
            <source>This picture cannot be shown: the program&apos;s picture decoder %1 is missing or cannot be started. It can be added as an attachment.</source>
            <translation>This picture cannot be shown: the program&apos;s picture decoder %1 is missing or cannot be started. It can be added as an attachment.</translation>
        </message>
    <message>
        <source>The feedback cannot be sent: the program&apos;s settings cannot be used.</source>
        <translation>The feedback cannot be sent: the program&apos;s settings cannot be used.</translation>
    </message>
        <message>
            <source>Submit</source>
            <translation>Submit</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt; font-weight:600; color:#00007f;"&gt;Do you have any questions or suggestions want to say to us?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt; font-weight:600; color:#00007f;"&gt;Do you have any questions or suggestions want to say to us?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Add Files</source>
            <translation>Add Files</translation>
        </message>
        <message>
            <source>QQ</source>
            <translation>QQ</translation>
        </message>
        <message>
            <source>MSN</source>
            <translation>MSN</translation>
        </message>
        <message>
            <source>Tel</source>
            <translation>Tel</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>Email</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>Other</translation>
        </message>
        <message>
            <source>Add Pictures</source>
            <translation>Add Pictures</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#00007f;"&gt;Your Contact:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#00007f;"&gt;Your Contact:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#878787;"&gt;Please leave the contact information to help us quickly locate the reason of your promblem.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#878787;"&gt;Please leave the contact information to help us quickly locate the reason of your promblem.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Notice</source>
            <translation>Notice</translation>
        </message>
        <message>
            <source>Please choose an existing file that can be read!</source>
            <translation>Please choose an existing file that can be read!</translation>
        </message>
        <message>
            <source>This file is not a picture that can be shown!</source>
            <translation>This file is not a picture that can be shown!</translation>
        </message>
        <message>
            <source>Each picture size must less than 1M bytes!</source>
            <translation>Each picture size must less than 1M bytes!</translation>
        </message>
        <message>
            <source>File size must less than 5M bytes!</source>
            <translation>File size must less than 5M bytes!</translation>
        </message>
        <message>
            <source>This file has been added!</source>
            <translation>This file has been added!</translation>
        </message>
        <message>
            <source>Only support uploading 3 pictures!</source>
            <translation>Only support uploading 3 pictures!</translation>
        </message>
        <message>
            <source>Open Image</source>
            <translation>Open Image</translation>
        </message>
        <message>
            <source>Image Files(*.jpg *.png *.gif *.bmp)</source>
            <translation>Image Files(*.jpg *.png *.gif *.bmp)</translation>
        </message>
        <message>
            <source>Only support uploading 3 attachments!</source>
            <translation>Only support uploading 3 attachments!</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Open File</translation>
        </message>
    </context>
    <context>
        <name>RvUploadStatus</name>
        <message>
            <source>Return</source>
            <translation>Return</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;Being submitted, please wait...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;Being submitted, please wait...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#ff0000;"&gt;Submit error, please check your network, try again later...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#ff0000;"&gt;Submit error, please check your network, try again later...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;Your problem has submitted sucessfully! &lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;We will find a solution as quickly as possible.&lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;Your problem has submitted sucessfully! &lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;We will find a solution as quickly as possible.&lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
    </context>
</TS>
