<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdvanceSettingPage</name>
    <message>
        <source>Invalid Param!</source>
        <translation>参数无效！</translation>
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
        <translation>表单</translation>
    </message>
    <message>
        <source> Motor </source>
        <translation> 电机 </translation>
    </message>
    <message>
        <source>Motor Idel Speed</source>
        <translation>电机怠速</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>LOW</source>
        <translation>低</translation>
    </message>
    <message>
        <source>RECOMMENDED</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>HIGH</source>
        <translation>高</translation>
    </message>
    <message>
        <source> FailSafe  </source>
        <translation> 失控保护  </translation>
    </message>
    <message>
        <source>Failsafe Methods</source>
        <translation>失控保护方式</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>悬停</translation>
    </message>
    <message>
        <source>Alt Go-Home</source>
        <translation>定高返航</translation>
    </message>
    <message>
        <source>Go-Home Alt</source>
        <translation>返航高度</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Go-Home Heading</source>
        <translation>返航机头朝向</translation>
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
        <source>One Key Go-Home</source>
        <translation>一键返航</translation>
    </message>
    <message>
        <source>Go-Home Enable</source>
        <translation>启用返航</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>待命</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Rev.</source>
        <translation>反向</translation>
    </message>
    <message>
        <source>  IOC  </source>
        <translation>  智能航向  </translation>
    </message>
    <message>
        <source>Intelligent Orientation Control</source>
        <translation>智能航向控制</translation>
    </message>
    <message>
        <source>IOC Enable</source>
        <translation>启用 IOC</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Point of Interest</source>
        <translation>兴趣点环绕</translation>
    </message>
    <message>
        <source>Home Lock</source>
        <translation>返航点锁定</translation>
    </message>
    <message>
        <source>Course Lock</source>
        <translation>航向锁定</translation>
    </message>
    <message>
        <source> Voltage </source>
        <translation> 电压 </translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Current Voltage(V)</source>
        <translation>当前电压(V)</translation>
    </message>
    <message>
        <source>Calibration Voltage</source>
        <translation>校准电压</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Recommend Settings</source>
        <translation>推荐设置</translation>
    </message>
    <message>
        <source>  2S LiPo</source>
        <translation>  2S 锂电池</translation>
    </message>
    <message>
        <source>  3S LiPo</source>
        <translation>  3S 锂电池</translation>
    </message>
    <message>
        <source>  4S LiPo</source>
        <translation>  4S 锂电池</translation>
    </message>
    <message>
        <source>  5S LiPo</source>
        <translation>  5S 锂电池</translation>
    </message>
    <message>
        <source>  6S LiPo</source>
        <translation>  6S 锂电池</translation>
    </message>
    <message>
        <source>First Level Protection</source>
        <translation>一级保护</translation>
    </message>
    <message>
        <source>No Load</source>
        <translation>空载电压</translation>
    </message>
    <message>
        <source>Safeguard:</source>
        <translation>保护措施：</translation>
    </message>
    <message>
        <source>LED Warning</source>
        <translation>LED 报警</translation>
    </message>
    <message>
        <source>LED Warning and GoHome Landing</source>
        <translation>LED 报警并返航降落</translation>
    </message>
    <message>
        <source>Second Level Protection</source>
        <translation>二级保护</translation>
    </message>
    <message>
        <source>LED Warning and Decending</source>
        <translation>LED 报警并下降</translation>
    </message>
    <message>
        <source>  Limits  </source>
        <translation>  飞行限制  </translation>
    </message>
    <message>
        <source>Altitude Limit</source>
        <translation>高度限制</translation>
    </message>
    <message>
        <source>Max Altitude</source>
        <translation>最大高度</translation>
    </message>
    <message>
        <source>Distance Limit</source>
        <translation>距离限制</translation>
    </message>
    <message>
        <source>Max Radius</source>
        <translation>最大半径</translation>
    </message>
    <message>
        <source>Forbiden Area Limit</source>
        <translation>禁飞区限制</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>  Gear  </source>
        <translation>  起落架  </translation>
    </message>
    <message>
        <source>Intelligent Gear</source>
        <translation>智能起落架</translation>
    </message>
    <message>
        <source>Gear</source>
        <translation>起落架</translation>
    </message>
    <message>
        <source>DOWN</source>
        <translation>放下</translation>
    </message>
    <message>
        <source>UP</source>
        <translation>收起</translation>
    </message>
</context>
</TS>
