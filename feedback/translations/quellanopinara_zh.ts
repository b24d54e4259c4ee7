<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>FtpSettings</name>
        <message>
            <source>Cannot read %1: %2</source>
            <translation>无法读取 %1：%2</translation>
        </message>
        <message>
            <source>No server set (Ftp/Server in %1)</source>
            <translation>未设置服务器（%1 中的 Ftp/Server）</translation>
        </message>
        <message>
            <source>The port must be a number from 1 to 65535 (Ftp/Port in %1)</source>
            <translation>端口必须是 1 到 65535 之间的数字（%1 中的 Ftp/Port）</translation>
        </message>
        <message>
            <source>The server is no valid host name or address (Ftp/Server in %1)</source>
            <translation>服务器不是有效的主机名或地址（%1 中的 Ftp/Server）</translation>
        </message>
        <message>
            <source>No user name set (Ftp/User in %1)</source>
            <translation>未设置用户名（%1 中的 Ftp/User）</translation>
        </message>
        <message>
            <source>No password set (Ftp/Password in %1)</source>
            <translation>未设置密码（%1 中的 Ftp/Password）</translation>
        </message>
        <message>
            <source>The user name is not UTF-8 text (Ftp/User in %1)</source>
            <translation>用户名不是 UTF-8 文本（%1 中的 Ftp/User）</translation>
        </message>
        <message>
            <source>The password is not UTF-8 text (Ftp/Password in %1)</source>
            <translation>密码不是 UTF-8 文本（%1 中的 Ftp/Password）</translation>
        </message>
        <message>
            <source>The user name is longer than %1 bytes of UTF-8, the most libcurl sends (Ftp/User in %2)</source>
            <translation>用户名长于 %1 字节（UTF-8），超出 libcurl 能发送的上限（%2 中的 Ftp/User）</translation>
        </message>
        <message>
            <source>The password is longer than %1 bytes of UTF-8, the most libcurl sends (Ftp/Password in %2)</source>
            <translation>密码长于 %1 字节（UTF-8），超出 libcurl 能发送的上限（%2 中的 Ftp/Password）</translation>
        </message>
        <message>
            <source>The user name holds a line break or a NUL character (Ftp/User in %1)</source>
            <translation>用户名中含有换行符或 NUL 字符（%1 中的 Ftp/User）</translation>
        </message>
        <message>
            <source>The password holds a line break or a NUL character (Ftp/Password in %1)</source>
            <translation>密码中含有换行符或 NUL 字符（%1 中的 Ftp/Password）</translation>
        </message>
    </context>
    <context>
        <name>RegularFile</name>
        <message>
            <source>it is a directory, not a regular file</source>
            <translation>它是文件夹，不是普通文件</translation>
        </message>
        <message>
            <source>it is a FIFO, not a regular file</source>
            <translation>它是 FIFO（命名管道），不是普通文件</translation>
        </message>
        <message>
            <source>it is a device, not a regular file</source>
            <translation>它是设备，不是普通文件</translation>
        </message>
        <message>
            <source>it is a socket, not a regular file</source>
            <translation>它是套接字，不是普通文件</translation>
        </message>
        <message>
            <source>it is not a regular file</source>
            <translation>它不是普通文件</translation>
        </message>
        <message>
            <source>it links to %1, which is missing</source>
            <translation>它链接到 %1，但该文件不存在</translation>
        </message>
        <message>
            <source>it is larger than %1 bytes</source>
            <translation>它大于 %1 字节</translation>
        </message>
    </context>
    <context>
        <name>RvFtpObject</name>
        <message>
            <source>it could not be read</source>
            <translation>无法读取它</translation>
        </message>
        <message>
            <source>it could not be read within %1 s</source>
            <translation>%1 秒内未能读取它</translation>
        </message>
        <message>
            <source>it has changed since it was added</source>
            <translation>添加之后它已被修改</translation>
        </message>
        <message>
            <source>it is no longer a regular file that can be read</source>
            <translation>它已不再是可以读取的普通文件</translation>
        </message>
        <message>
            <source>it is no longer there</source>
            <translation>它已不存在</translation>
        </message>
        <message>
            <source>the program&apos;s file reader %1 is missing or cannot be started</source>
            <translation>程序的文件读取器 %1 缺失或无法启动</translation>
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
            <translation>意见反馈</translation>
        </message>
    </context>
    <context>
        <name>RvOpinaraClient</name>
        <message>
            <source>The feedback cannot be sent: a file you added cannot be read as it was when you added it.</source>
            <translation>无法提交反馈：无法按添加时的样子读取您添加的某个文件。</translation>
        </message>
        <message>
            <source>This picture is too large to be shown! It can be added as an attachment.</source>
            <translation>该图片太大，无法显示！可以将它作为附件添加。</translation>
        </message>
        <message>
            <source>This picture cannot be shown: the program&apos;s picture decoder %1 is missing or cannot be started. It can be added as an attachment.</source>
            <translation>无法显示这张图片：程序的图片解码器 %1 缺失或无法启动。可以将它作为附件添加。</translation>
        </message>
    <message>
        <source>The feedback cannot be sent: the program&apos;s settings cannot be used.</source>
        <translation>无法提交反馈：程序的设置无法使用。</translation>
    </message>
        <message>
            <source>Submit</source>
            <translation>提交</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt; font-weight:600; color:#00007f;"&gt;Do you have any questions or suggestions want to say to us?&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:10pt; font-weight:600; color:#00007f;"&gt;您有什么问题或建议想告诉我们吗？&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Add Files</source>
            <translation>添加附件</translation>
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
            <translation>电话</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>邮箱</translation>
        </message>
        <message>
            <source>Other</source>
            <translation>其他</translation>
        </message>
        <message>
            <source>Add Pictures</source>
            <translation>添加图片</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#00007f;"&gt;Your Contact:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#00007f;"&gt;联系方式：&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#878787;"&gt;Please leave the contact information to help us quickly locate the reason of your promblem.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" color:#878787;"&gt;请留下您的联系方式，以便我们尽快找到问题的原因。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>Notice</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Please choose an existing file that can be read!</source>
            <translation>请选择一个存在且可以读取的文件！</translation>
        </message>
        <message>
            <source>This file is not a picture that can be shown!</source>
            <translation>该文件不是可以显示的图片！</translation>
        </message>
        <message>
            <source>Each picture size must less than 1M bytes!</source>
            <translation>每张图片不能超过 1M 字节！</translation>
        </message>
        <message>
            <source>File size must less than 5M bytes!</source>
            <translation>文件总大小不能超过 5M 字节！</translation>
        </message>
        <message>
            <source>This file has been added!</source>
            <translation>该文件已经添加过了！</translation>
        </message>
        <message>
            <source>Only support uploading 3 pictures!</source>
            <translation>最多只能上传 3 张图片！</translation>
        </message>
        <message>
            <source>Open Image</source>
            <translation>打开图片</translation>
        </message>
        <message>
            <source>Image Files(*.jpg *.png *.gif *.bmp)</source>
            <translation>图片文件(*.jpg *.png *.gif *.bmp)</translation>
        </message>
        <message>
            <source>Only support uploading 3 attachments!</source>
            <translation>最多只能上传 3 个附件！</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>打开文件</translation>
        </message>
    </context>
    <context>
        <name>RvUploadStatus</name>
        <message>
            <source>Return</source>
            <translation>返回</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;Being submitted, please wait...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;正在提交，请稍候……&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#ff0000;"&gt;Submit error, please check your network, try again later...&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#ff0000;"&gt;提交失败，请检查您的网络，稍后再试……&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;Your problem has submitted sucessfully! &lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;We will find a solution as quickly as possible.&lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;您的问题已成功提交！&lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;span style=" font-size:12pt; font-weight:600; color:#00007f;"&gt;我们会尽快找到解决办法。&lt;/span&gt;&lt;/p&gt;&lt;p style=" margin-top:0px; margin-bottom:0px;"&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
    </context>
</TS>
