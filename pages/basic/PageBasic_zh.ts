<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConfigureSettingPage</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Calibrate RC neu. point...</source>
        <translation>正在校准遥控器中位...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Calib</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Stop calibrate RC scale</source>
        <translation>停止校准遥控器行程</translation>
    </message>
    <message>
        <source>Binding DSM Now...</source>
        <translation>正在进行 DSM 对频...</translation>
    </message>
</context>
<context>
    <name>ConfigureSettingPageUi</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source> Aircraft </source>
        <translation> 飞行器 </translation>
    </message>
    <message>
        <source>Motor Test</source>
        <translation>电机测试</translation>
    </message>
    <message>
        <source> Mounting </source>
        <translation> 安装 </translation>
    </message>
    <message>
        <source>Main Controller Orientation</source>
        <translation>主控朝向</translation>
    </message>
    <message>
        <source>Mounting Location</source>
        <translation>安装位置</translation>
    </message>
    <message>
        <source>MC X</source>
        <translation>主控 X</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>MC Y</source>
        <translation>主控 Y</translation>
    </message>
    <message>
        <source>MC Z</source>
        <translation>主控 Z</translation>
    </message>
    <message>
        <source>GPS X</source>
        <translation>GPS X</translation>
    </message>
    <message>
        <source>GPS Y</source>
        <translation>GPS Y</translation>
    </message>
    <message>
        <source>GPS Z</source>
        <translation>GPS Z</translation>
    </message>
    <message>
        <source> Receiver </source>
        <translation> 接收机 </translation>
    </message>
    <message>
        <source>Receiver Type</source>
        <translation>接收机类型</translation>
    </message>
    <message>
        <source>CONVENTION</source>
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
        <source>DSM RC Binding</source>
        <translation>DSM 对频</translation>
    </message>
    <message>
        <source>Cut Off Type</source>
        <translation>停转方式</translation>
    </message>
    <message>
        <source>Immediately</source>
        <translation>立即</translation>
    </message>
    <message>
        <source>Intelligent</source>
        <translation>智能</translation>
    </message>
    <message>
        <source>Control Mode Switch</source>
        <translation>控制模式开关</translation>
    </message>
    <message>
        <source>Att.</source>
        <translation>姿态</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>FailSafe</source>
        <translation>失控保护</translation>
    </message>
    <message>
        <source>GPS Vel.</source>
        <translation>GPS 速度</translation>
    </message>
    <message>
        <source>Rev.</source>
        <translation>反向</translation>
    </message>
    <message>
        <source> Gain </source>
        <translation> 感度 </translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>横滚</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>航向</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Attitude</source>
        <translation>姿态</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Heading Lock Ability</source>
        <translation>航向锁定能力</translation>
    </message>
    <message>
        <source> CH Mapping </source>
        <translation> 通道映射 </translation>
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
        <source>Unmapping</source>
        <translation>未映射</translation>
    </message>
    <message>
        <source>Channel 1</source>
        <translation>通道 1</translation>
    </message>
    <message>
        <source>Channel 2</source>
        <translation>通道 2</translation>
    </message>
    <message>
        <source>Channel 3</source>
        <translation>通道 3</translation>
    </message>
    <message>
        <source>Channel 4</source>
        <translation>通道 4</translation>
    </message>
    <message>
        <source>Channel 5</source>
        <translation>通道 5</translation>
    </message>
    <message>
        <source>Channel 6</source>
        <translation>通道 6</translation>
    </message>
    <message>
        <source>Channel 7</source>
        <translation>通道 7</translation>
    </message>
    <message>
        <source>Channel 8</source>
        <translation>通道 8</translation>
    </message>
    <message>
        <source>Channel 9</source>
        <translation>通道 9</translation>
    </message>
    <message>
        <source>Channel 10</source>
        <translation>通道 10</translation>
    </message>
    <message>
        <source>Channel 11</source>
        <translation>通道 11</translation>
    </message>
    <message>
        <source>Channel 12</source>
        <translation>通道 12</translation>
    </message>
    <message>
        <source>Channel 13</source>
        <translation>通道 13</translation>
    </message>
    <message>
        <source>Channel 14</source>
        <translation>通道 14</translation>
    </message>
    <message>
        <source>Channel 15</source>
        <translation>通道 15</translation>
    </message>
    <message>
        <source>Channel 16</source>
        <translation>通道 16</translation>
    </message>
    <message>
        <source>Channel 17</source>
        <translation>通道 17</translation>
    </message>
    <message>
        <source>Channel 18</source>
        <translation>通道 18</translation>
    </message>
    <message>
        <source>Elevator</source>
        <translation>升降</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>油门</translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>AUX1</source>
        <translation>AUX1</translation>
    </message>
    <message>
        <source>AUX2</source>
        <translation>AUX2</translation>
    </message>
    <message>
        <source>GoHome</source>
        <translation>返航</translation>
    </message>
    <message>
        <source>IOC</source>
        <translation>智能航向</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>起落架</translation>
    </message>
    <message>
        <source>GimbalTilt</source>
        <translation>云台俯仰</translation>
    </message>
    <message>
        <source>OSD Channel</source>
        <translation>OSD 通道</translation>
    </message>
    <message>
        <source>CamSwitch</source>
        <translation>相机开关</translation>
    </message>
    <message>
        <source>InfoSwitch</source>
        <translation>信息开关</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
</context>
<context>
    <name>DialogCalibRcNotice</name>
    <message>
        <source>Calib Notice</source>
        <translation>校准提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Make sure all your RC sticks in central position!
Keep them in static for one sencond, and then move them for calibrating RC scale!</source>
        <translation>请确认所有摇杆都在中位！
保持静止一秒钟，然后向各个方向打满摇杆以校准行程！</translation>
    </message>
</context>
<context>
    <name>MotorTestDialog</name>
    <message>
        <source>Test Motors</source>
        <translation>电机测试</translation>
    </message>
    <message>
        <source>M1</source>
        <translation>M1</translation>
    </message>
    <message>
        <source>M2</source>
        <translation>M2</translation>
    </message>
    <message>
        <source>M3</source>
        <translation>M3</translation>
    </message>
    <message>
        <source>M4</source>
        <translation>M4</translation>
    </message>
    <message>
        <source>M5</source>
        <translation>M5</translation>
    </message>
    <message>
        <source>M6</source>
        <translation>M6</translation>
    </message>
    <message>
        <source>M7</source>
        <translation>M7</translation>
    </message>
    <message>
        <source>M8</source>
        <translation>M8</translation>
    </message>
    <message>
        <source>Please click M1,M2,M3...,if motor rotated and direction is right, the test is complete!</source>
        <translation>请依次点击 M1、M2、M3……，如果电机转动且方向正确，测试即完成！</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>MotorTestWarningDialog</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>1.Ensure successful power supply for Main Controller and motors before test.
2.Test in proper place to avoid any damages as motors will rotate aptly.
Propellers off is recommended.
3.You must agree the notes above to start Motor Test.</source>
        <translation>1. 测试前请确认主控和电机已正常供电。
2. 电机会转动，请在合适的场地测试，以免造成损坏。
建议卸下螺旋桨。
3. 您必须同意以上事项才能开始电机测试。</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>同意</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>拒绝</translation>
    </message>
</context>
<context>
    <name>RcBoundingWarningDialog</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Do you want to do &quot;DSM RC Binding&quot; right now?</source>
        <translation>现在要进行“DSM 对频”吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
</TS>
