<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>EditGate</name>
    <message>
        <source>Change not made: the controller is not connected, or its parameters are still being read.</source>
        <translation>修改未执行：控制器未连接，或其参数仍在读取中。</translation>
    </message>
    <message>
        <source>Command not sent: the controller is not connected, or its parameters are still being read.</source>
        <translation>命令未发送：控制器未连接，或其参数仍在读取中。</translation>
    </message>
</context>
</TS>
