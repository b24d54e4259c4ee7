<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>updatesettingpage</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>设备类型:</translation>
    </message>
    <message>
        <source>----------------------</source>
        <translation>----------------------</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>Current version:</source>
        <translation>当前版本:</translation>
    </message>
    <message>
        <source>-----------------</source>
        <translation>-----------------</translation>
    </message>
    <message>
        <source>No updates</source>
        <translation>无更新</translation>
    </message>
    <message>
        <source>Open Firmware</source>
        <translation>打开固件</translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation>开始升级</translation>
    </message>
    <message>
        <source>Software Info</source>
        <translation>软件信息</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>软件版本:</translation>
    </message>
    <message>
        <source>Update Online</source>
        <translation>在线更新</translation>
    </message>
    <message>
        <source>Quellan-M Assistant</source>
        <translation>Quellan-M 调参助手</translation>
    </message>
    <message>
        <source>Quellan Multi-Rotor Controller</source>
        <translation>Quellan 多旋翼主控</translation>
    </message>
    <message>
        <source>Online Upgrade</source>
        <translation>在线升级</translation>
    </message>
    <message>
        <source>Firmware File(*.qfwb)</source>
        <translation>固件文件(*.qfwb)</translation>
    </message>
    <message>
        <source>Firmware File: </source>
        <translation>固件文件：</translation>
    </message>
    <message>
        <source>Firmware not exist!</source>
        <translation>固件不存在！</translation>
    </message>
    <message>
        <source>Port name error! Make sure you have select right port!</source>
        <translation>端口名称错误！请确认选择了正确的端口！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Upgrade Progress: %1%</source>
        <translation>升级进度：%1%</translation>
    </message>
    <message>
        <source>New firmware available!</source>
        <translation>有新固件可用！</translation>
    </message>
    <message>
        <source>No Update</source>
        <translation>无更新</translation>
    </message>
    <message>
        <source>Update check failed</source>
        <translation>检查更新失败</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Exit&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;退出&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Unexpected Reply Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;意外应答错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 打开成功&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 打开失败&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Port %1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;端口 %1 打开成功&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Port %1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;端口 %1 打开失败&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Version Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;版本错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Send Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;发送校验错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Recv Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;接收校验错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Timeout Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;超时错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;文件错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;File open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;文件打开成功&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Open Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;文件打开失败&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Erase Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;擦除错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Size Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;文件大小错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Length Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;长度错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrading now, please wait...&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;正在升级，请稍候...&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgraded OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;固件数据写入完成&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Address Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;地址错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Flash Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;闪存写入错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Head Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;程序头错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrade complete, the new firmware is running&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;升级完成，新固件已运行&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Go to App Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;启动应用程序错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Device Error, please check module connection&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;设备错误，请检查模块连接&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;State Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;状态错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;The firmware was written and accepted, but the device did not confirm that it started. Power it off and on, then check its firmware version.&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;固件已写入并通过设备校验，但设备没有确认新固件已启动。请将设备断电再上电，然后查看其固件版本。&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
</context>
<context>
    <name>FlashwellDialog</name>
    <message>
        <source>Reason: %1</source>
        <translation>原因：%1</translation>
    </message>
    <message>
        <source>Flashwell</source>
        <translation>Flashwell</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>当前版本:</translation>
    </message>
    <message>
        <source>--------</source>
        <translation>--------</translation>
    </message>
    <message>
        <source>DownLoad</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The latest firmware version: </source>
        <translation>最新固件版本：</translation>
    </message>
    <message>
        <source>Update:</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Checking for firmware updates...</source>
        <translation>正在检查固件更新...</translation>
    </message>
    <message>
        <source>Server error: Can Not Check Update Information!</source>
        <translation>服务器错误：无法检查更新信息！</translation>
    </message>
    <message>
        <source>State error:#001!</source>
        <translation>状态错误：#001！</translation>
    </message>
    <message>
        <source>Download failed! The file size does not match.</source>
        <translation>下载失败！文件大小不符。</translation>
    </message>
    <message>
        <source>Download failed!</source>
        <translation>下载失败！</translation>
    </message>
    <message>
        <source>Download firmware file OK!</source>
        <translation>固件文件下载成功！</translation>
    </message>
    <message>
        <source>Start Upgrade</source>
        <translation>开始升级</translation>
    </message>
    <message>
        <source>The latest firmware version: %1</source>
        <translation>最新固件版本：%1</translation>
    </message>
    <message>
        <source>No updates available!</source>
        <translation>没有可用的更新！</translation>
    </message>
    <message>
        <source>Download firmware file name error!</source>
        <translation>固件文件名错误！</translation>
    </message>
    <message>
        <source>Do not exsit right file folder!</source>
        <translation>固件文件夹不存在！</translation>
    </message>
    <message>
        <source>Firmware file open failed!</source>
        <translation>固件文件打开失败！</translation>
    </message>
    <message>
        <source>Port name error!</source>
        <translation>端口名称错误！</translation>
    </message>
    <message>
        <source>Stop Upgrade</source>
        <translation>停止升级</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Exit&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;退出&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Unexpected Reply Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;意外应答错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;COM%1 打开成功&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;COM%1 打开失败&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Port %1 open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;端口 %1 打开成功&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Port %1 open error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;端口 %1 打开失败&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Version Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;版本错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Send Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;发送校验错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Recv Check Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;接收校验错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Timeout Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;超时错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;文件错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;File open OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;文件打开成功&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Open Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;文件打开失败&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Erase Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;擦除错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;File Size Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;文件大小错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Length Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;长度错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrading now, please wait...&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;正在升级，请稍候...&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgraded OK&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;固件数据写入完成&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Address Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;地址错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Flash Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;闪存写入错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Head Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;程序头错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#000000&gt;Upgrade complete, the new firmware is running&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#000000&gt;升级完成，新固件已运行&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Go to App Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;启动应用程序错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;Device Error, please check module connection&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;设备错误，请检查模块连接&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;State Error&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;状态错误&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
    <message>
        <source>&lt;h6&gt;&lt;font color=#ff0000&gt;The firmware was written and accepted, but the device did not confirm that it started. Power it off and on, then check its firmware version.&lt;/font&gt;&lt;/h6&gt;</source>
        <translation>&lt;h6&gt;&lt;font color=#ff0000&gt;固件已写入并通过设备校验，但设备没有确认新固件已启动。请将设备断电再上电，然后查看其固件版本。&lt;/font&gt;&lt;/h6&gt;</translation>
    </message>
</context>
<context>
    <name>UpdateFailure</name>
    <message>
        <source>the server cannot be reached: %1</source>
        <translation>无法连接服务器：%1</translation>
    </message>
    <message>
        <source>no connection to the server could be made within %1 s</source>
        <translation>%1 秒内无法建立与服务器的连接</translation>
    </message>
    <message>
        <source>the proxy %1 cannot be reached: %2</source>
        <translation>无法连接代理服务器 %1：%2</translation>
    </message>
    <message>
        <source>no connection to the proxy %1 could be made within %2 s</source>
        <translation>%2 秒内无法建立与代理服务器 %1 的连接</translation>
    </message>
    <message>
        <source>the proxy %1 did not answer the request for a tunnel to the server: %2</source>
        <translation>代理服务器 %1 未应答建立到服务器的隧道的请求：%2</translation>
    </message>
    <message>
        <source>the proxy %1 refused the tunnel to the server: %2</source>
        <translation>代理服务器 %1 拒绝建立到服务器的隧道：%2</translation>
    </message>
    <message>
        <source>the proxy %1 or the server behind it answered with status %2</source>
        <translation>代理服务器 %1 或其后的服务器以状态码 %2 应答</translation>
    </message>
    <message>
        <source>the connection through the proxy %1 ended before the server answered: %2</source>
        <translation>经代理服务器 %1 的连接在服务器应答前中断：%2</translation>
    </message>
    <message>
        <source>the certificate of the proxy %1 is not accepted: %2</source>
        <translation>代理服务器 %1 的证书未被接受：%2</translation>
    </message>
    <message>
        <source>no secure connection to the proxy %1: %2</source>
        <translation>无法与代理服务器 %1 建立安全连接：%2</translation>
    </message>
    <message>
        <source>the answer through the proxy %1 is not HTTP: %2</source>
        <translation>经代理服务器 %1 收到的应答不是 HTTP：%2</translation>
    </message>
    <message>
        <source>fewer than %1 bytes in %2 s from the proxy %3 or the server behind it</source>
        <translation>%2 秒内从代理服务器 %3 或其后的服务器收到的数据少于 %1 字节</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not accepted: %1</source>
        <translation>服务器的证书未被接受：%1</translation>
    </message>
    <message>
        <source>no secure connection to the server: %1</source>
        <translation>无法与服务器建立安全连接：%1</translation>
    </message>
    <message>
        <source>refused redirection to %1</source>
        <translation>拒绝重定向到 %1</translation>
    </message>
    <message>
        <source>refused redirection: its target can be read more than one way: %1</source>
        <translation>拒绝重定向：其目标地址可有多种理解：%1</translation>
    </message>
    <message>
        <source>the answer that redirects to the file is larger than %1 bytes</source>
        <translation>重定向到文件的应答大于 %1 字节</translation>
    </message>
    <message>
        <source>more than %1 redirections</source>
        <translation>重定向超过 %1 次</translation>
    </message>
    <message>
        <source>the server answered with status %1</source>
        <translation>服务器返回状态码 %1</translation>
    </message>
    <message>
        <source>the server&apos;s answer is not HTTP: %1</source>
        <translation>服务器的答复不是 HTTP：%1</translation>
    </message>
    <message>
        <source>the server answered in HTTP/2, though it was asked in HTTP/1.1</source>
        <translation>请求使用 HTTP/1.1，服务器却以 HTTP/2 应答</translation>
    </message>
    <message>
        <source>the answer&apos;s header holds a line with a control character: %1</source>
        <translation>应答头中有一行含控制字符：%1</translation>
    </message>
    <message>
        <source>the answer&apos;s header holds a field folded onto a second line, which readers take in different ways: %1</source>
        <translation>应答头中有字段折行到第二行，不同的读取方对此理解不一：%1</translation>
    </message>
    <message>
        <source>the answer&apos;s header holds a line that is no field name directly followed by a colon: %1</source>
        <translation>应答头中有一行不是紧跟冒号的字段名：%1</translation>
    </message>
    <message>
        <source>the server announces a length that is not a number: %1</source>
        <translation>服务器声明的长度不是数字：%1</translation>
    </message>
    <message>
        <source>the server announces lengths that disagree: %1</source>
        <translation>服务器声明的长度互不一致：%1</translation>
    </message>
    <message>
        <source>the server announces a length larger than 64 bits can hold: %1</source>
        <translation>服务器声明的长度超出 64 位所能表示的范围：%1</translation>
    </message>
    <message>
        <source>the server frames an HTTP/1.0 answer with Transfer-Encoding, which HTTP/1.0 does not have: %1</source>
        <translation>服务器在 HTTP/1.0 应答中使用了 HTTP/1.0 所没有的 Transfer-Encoding：%1</translation>
    </message>
    <message>
        <source>the answer is chunked more than once, which HTTP forbids: %1</source>
        <translation>应答被多次分块编码，这是 HTTP 所禁止的：%1</translation>
    </message>
    <message>
        <source>the answer&apos;s last transfer coding is not chunked, so its end is not known: %1</source>
        <translation>应答的最后一个传输编码不是 chunked，因此无法确定其结尾：%1</translation>
    </message>
    <message>
        <source>the answer gives both a transfer coding and a length, which HTTP counts as an error: %1</source>
        <translation>应答同时给出传输编码和长度，HTTP 将此视为错误：%1</translation>
    </message>
    <message>
        <source>the answer&apos;s chunk framing cannot be read: %1</source>
        <translation>无法读取应答的分块格式：%1</translation>
    </message>
    <message>
        <source>the answer is sent in a coding not asked for: %1</source>
        <translation>答复使用了未请求的编码：%1</translation>
    </message>
    <message>
        <source>the answer&apos;s header is larger than %1 bytes</source>
        <translation>答复的头部超过 %1 字节</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>答复超过 %1 字节</translation>
    </message>
    <message>
        <source>the answer is %1 bytes, not the %2 the update configuration gives</source>
        <translation>答复为 %1 字节，而不是更新配置给出的 %2 字节</translation>
    </message>
    <message>
        <source>the connection ended before the end of the answer: %1</source>
        <translation>答复结束之前连接已断开：%1</translation>
    </message>
    <message>
        <source>the server gave no length and the connection ended after %1 bytes: the answer may be cut off</source>
        <translation>服务器未给出长度，连接在 %1 字节后结束：答复可能不完整</translation>
    </message>
    <message>
        <source>the server&apos;s answer is empty</source>
        <translation>服务器的答复为空</translation>
    </message>
    <message>
        <source>no complete answer within %1 s</source>
        <translation>%1 秒内未收到完整答复</translation>
    </message>
    <message>
        <source>fewer than %1 bytes in %2 s</source>
        <translation>%2 秒内收到的数据少于 %1 字节</translation>
    </message>
    <message>
        <source>the transfer failed: %1</source>
        <translation>传输失败：%1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>no file for the configuration in the temporary folder</source>
        <translation>无法在临时文件夹中创建配置文件</translation>
    </message>
    <message>
        <source>the update configuration is not well-formed XML within its limits</source>
        <translation>更新配置不是限制范围内格式正确的 XML</translation>
    </message>
    <message>
        <source>the version is not a whole number from 0 to 65535</source>
        <translation>版本号不是 0 到 65535 之间的整数</translation>
    </message>
    <message>
        <source>the update configuration gives no size a firmware can have for %1</source>
        <translation>更新配置为 %1 给出的大小不可能是固件的大小</translation>
    </message>
    <message>
        <source>refused firmware name from the server: %1</source>
        <translation>拒绝服务器提供的固件名称：%1</translation>
    </message>
    <message>
        <source>cannot make %1</source>
        <translation>无法创建 %1</translation>
    </message>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>无法在 %1 中写入：%2</translation>
    </message>
    <message>
        <source>cannot store %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
</context>
</TS>
