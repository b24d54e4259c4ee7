<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>ViewPage</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Mounting</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>MC Orientation:</source>
        <translation>主控方向:</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>无</translation>
    </message>
    <message>
        <source>MC X(cm):</source>
        <translation>主控 X(cm):</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>MC Y(cm):</source>
        <translation>主控 Y(cm):</translation>
    </message>
    <message>
        <source>MC Z(cm):</source>
        <translation>主控 Z(cm):</translation>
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
        <translation>飞行器</translation>
    </message>
    <message>
        <source>Model Type:</source>
        <translation>机型:</translation>
    </message>
    <message>
        <source>RC</source>
        <translation>遥控</translation>
    </message>
    <message>
        <source>Receiver Type:</source>
        <translation>接收机类型:</translation>
    </message>
    <message>
        <source>Basic Gain</source>
        <translation>基础感度</translation>
    </message>
    <message>
        <source>Pitch:</source>
        <translation>俯仰:</translation>
    </message>
    <message>
        <source>Roll:</source>
        <translation>横滚:</translation>
    </message>
    <message>
        <source>Yaw:</source>
        <translation>航向:</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>垂直:</translation>
    </message>
    <message>
        <source>Channel Monitor</source>
        <translation>通道监视</translation>
    </message>
    <message>
        <source>Channel Mapping</source>
        <translation>通道映射</translation>
    </message>
    <message>
        <source>Aileron</source>
        <translation>副翼</translation>
    </message>
    <message>
        <source> Elevator</source>
        <translation>升降</translation>
    </message>
    <message>
        <source> Throttle</source>
        <translation>油门</translation>
    </message>
    <message>
        <source> Rudder</source>
        <translation>方向</translation>
    </message>
    <message>
        <source> Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Attitude Gain</source>
        <translation>姿态感度</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>电机</translation>
    </message>
    <message>
        <source>Motor Idle Speed:</source>
        <translation>电机怠速:</translation>
    </message>
    <message>
        <source>F/S</source>
        <translation>失控保护</translation>
    </message>
    <message>
        <source>FailSafe Methods:</source>
        <translation>失控保护方式:</translation>
    </message>
    <message>
        <source>Go-Home Heading:</source>
        <translation>返航机头朝向:</translation>
    </message>
    <message>
        <source>Go-Home Enable:</source>
        <translation>返航开关:</translation>
    </message>
    <message>
        <source>IOC</source>
        <translation>智能方向</translation>
    </message>
    <message>
        <source>Intelligent Orientation Control:</source>
        <translation>智能方向控制:</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Current Voltage(V):</source>
        <translation>当前电压(V):</translation>
    </message>
    <message>
        <source>First Level Protection:</source>
        <translation>一级保护:</translation>
    </message>
    <message>
        <source>Second Level Protection:</source>
        <translation>二级保护:</translation>
    </message>
    <message>
        <source>Quad-rotor I</source>
        <translation>四旋翼 I</translation>
    </message>
    <message>
        <source>Quad-rotor X</source>
        <translation>四旋翼 X</translation>
    </message>
    <message>
        <source>Hexa-rotor I</source>
        <translation>六旋翼 I</translation>
    </message>
    <message>
        <source>Hexa-rotor V</source>
        <translation>六旋翼 V</translation>
    </message>
    <message>
        <source>Hexa-rotor IY</source>
        <translation>六旋翼 IY</translation>
    </message>
    <message>
        <source>Hexa-rotor Y</source>
        <translation>六旋翼 Y</translation>
    </message>
    <message>
        <source>Octo-rotor X</source>
        <translation>八旋翼 X</translation>
    </message>
    <message>
        <source>Octo-rotor I</source>
        <translation>八旋翼 I</translation>
    </message>
    <message>
        <source>Octo-rotor V</source>
        <translation>八旋翼 V</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>向左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>向右</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>向前</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>向后</translation>
    </message>
    <message>
        <source>Convention</source>
        <translation>普通</translation>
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
        <translation>最低</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>较低</translation>
    </message>
    <message>
        <source>Recommanded</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>Higher</source>
        <translation>较高</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Unknown (%1)</source>
        <translation>未知 (%1)</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>悬停</translation>
    </message>
    <message>
        <source>Go-Home</source>
        <translation>返航</translation>
    </message>
    <message>
        <source>Towards</source>
        <translation>朝向返航点</translation>
    </message>
    <message>
        <source>Backwards</source>
        <translation>背向返航点</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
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
        <translation>英文</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The language could not be saved: %1 cannot be written.</source>
        <translation>无法保存语言设置：%1 不可写入。</translation>
    </message>
    <message>
        <source>&lt;font color = &apos;black&apos;&gt;Please restart the application!&lt;/font&gt;</source>
        <translation>&lt;font color = &apos;black&apos;&gt;请重启应用程序!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>The manual cannot be opened: this file is missing:
%1</source>
        <translation>无法打开说明书：缺少此文件：
%1</translation>
    </message>
    <message>
        <source>The manual cannot be opened: no program to show PDF files was found. You can open it with a PDF viewer yourself:
%1</source>
        <translation>无法打开说明书：找不到可以显示 PDF 文件的程序。您可以自己用 PDF 阅读器打开：
%1</translation>
    </message>
    <message>
        <source>Write flash now...</source>
        <translation>正在写入Flash...</translation>
    </message>
</context>
<context>
    <name>statusWidget</name>
    <message>
        <source>COM port open failed</source>
        <translation>串口打开失败</translation>
    </message>
    <message>
        <source>Parameters uploaded OK</source>
        <translation>参数上传成功</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>正在上传...</translation>
    </message>
    <message>
        <source>Save parameters to flash OK</source>
        <translation>保存参数到Flash成功</translation>
    </message>
    <message>
        <source>Calibrate RC Neu. OK</source>
        <translation>遥控中位校准成功</translation>
    </message>
    <message>
        <source>Start calibrate RC scale...</source>
        <translation>开始校准遥控行程...</translation>
    </message>
    <message>
        <source>Stop calibrate RC scale OK</source>
        <translation>遥控行程校准完成</translation>
    </message>
    <message>
        <source>Accelerometer calibrated OK</source>
        <translation>加速度计校准成功</translation>
    </message>
    <message>
        <source>Gyroscope calibrated OK</source>
        <translation>陀螺仪校准成功</translation>
    </message>
    <message>
        <source>Voltage calibrated OK</source>
        <translation>电压校准成功</translation>
    </message>
    <message>
        <source>Save parameters to flash error</source>
        <translation>保存参数到Flash错误</translation>
    </message>
    <message>
        <source>Calibrate RC Neu. error</source>
        <translation>遥控中位校准错误</translation>
    </message>
    <message>
        <source>Start calibrate RC scale error</source>
        <translation>开始校准遥控行程错误</translation>
    </message>
    <message>
        <source>Stop calibrate RC scale error</source>
        <translation>停止校准遥控行程错误</translation>
    </message>
    <message>
        <source>Accelerometer calibrated error</source>
        <translation>加速度计校准错误</translation>
    </message>
    <message>
        <source>Gyroscope calibrated error</source>
        <translation>陀螺仪校准错误</translation>
    </message>
    <message>
        <source>Voltage calibrated error</source>
        <translation>电压校准错误</translation>
    </message>
    <message>
        <source>DSM Binded OK</source>
        <translation>DSM对频成功</translation>
    </message>
    <message>
        <source>DSM Binded error</source>
        <translation>DSM对频错误</translation>
    </message>
    <message>
        <source>Unconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Reading parameters...</source>
        <translation>正在读取参数...</translation>
    </message>
    <message>
        <source>The last change may not have reached the controller: the pages show what it holds now.</source>
        <translation>最后一次修改可能没有到达控制器：页面显示的是控制器现在的参数。</translation>
    </message>
    <message>
        <source>Permission denied: add yourself to the group &quot;%1&quot; (sudo usermod -aG %1 $USER), then log in again.</source>
        <translation>权限不足：请把自己加入用户组“%1”（sudo usermod -aG %1 $USER），然后重新登录。</translation>
    </message>
    <message>
        <source>Permission denied: the port is closed to users. An administrator can open it to a group with a udev rule.</source>
        <translation>权限不足：该串口不对用户开放。管理员可以用 udev 规则把它开放给一个用户组。</translation>
    </message>
    <message>
        <source>Device or resource busy: another program, such as ModemManager, holds the port. Close it and connect again.</source>
        <translation>设备或资源忙：另一个程序（例如 ModemManager）正占用该串口。请关闭它后重新连接。</translation>
    </message>
    <message>
        <source>No such file or directory: the port is gone. Plug the controller in and choose its port again.</source>
        <translation>找不到该设备：串口已不存在。请插好飞控，重新选择它的串口。</translation>
    </message>
    <message>
        <source>Not a serial port: choose the port of the controller.</source>
        <translation>不是串口：请选择飞控的串口。</translation>
    </message>
    <message>
        <source>The system says: %1</source>
        <translation>系统提示：%1</translation>
    </message>
</context>
<context>
    <name>titleWidget</name>
    <message>
        <source>   Quellan-M Assistant  </source>
        <translation>   Quellan-M 调参助手  </translation>
    </message>
    <message>
        <source> Language</source>
        <translation> 语言</translation>
    </message>
    <message>
        <source>Help </source>
        <translation>帮助 </translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>toolWidget</name>
    <message>
        <source>View</source>
        <translation>概览</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基础</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Write Flash</source>
        <translation>写入Flash</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
</context>
</TS>
