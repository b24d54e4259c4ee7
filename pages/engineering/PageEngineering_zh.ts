<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>InternalSettingPageUi</name>
    <message>
        <source>trim0</source>
        <translation>微调0</translation>
    </message>
    <message>
        <source>trim1</source>
        <translation>微调1</translation>
    </message>
    <message>
        <source>trim2</source>
        <translation>微调2</translation>
    </message>
    <message>
        <source>trim3</source>
        <translation>微调3</translation>
    </message>
    <message>
        <source>trim4</source>
        <translation>微调4</translation>
    </message>
    <message>
        <source>trim5</source>
        <translation>微调5</translation>
    </message>
    <message>
        <source>trim11</source>
        <translation>微调11</translation>
    </message>
    <message>
        <source>trim9</source>
        <translation>微调9</translation>
    </message>
    <message>
        <source>trim10</source>
        <translation>微调10</translation>
    </message>
    <message>
        <source>trim6</source>
        <translation>微调6</translation>
    </message>
    <message>
        <source>trim7</source>
        <translation>微调7</translation>
    </message>
    <message>
        <source>trim8</source>
        <translation>微调8</translation>
    </message>
    <message>
        <source>rev0</source>
        <translation>0号</translation>
    </message>
    <message>
        <source>rev1</source>
        <translation>1号</translation>
    </message>
    <message>
        <source>rev2</source>
        <translation>2号</translation>
    </message>
    <message>
        <source>rev3</source>
        <translation>3号</translation>
    </message>
    <message>
        <source>rev4</source>
        <translation>4号</translation>
    </message>
    <message>
        <source>rev5</source>
        <translation>5号</translation>
    </message>
    <message>
        <source>rev11</source>
        <translation>11号</translation>
    </message>
    <message>
        <source>rev9</source>
        <translation>9号</translation>
    </message>
    <message>
        <source>rev10</source>
        <translation>10号</translation>
    </message>
    <message>
        <source>rev6</source>
        <translation>6号</translation>
    </message>
    <message>
        <source>rev7</source>
        <translation>7号</translation>
    </message>
    <message>
        <source>rev8</source>
        <translation>8号</translation>
    </message>
    <message>
        <source>Level Swash</source>
        <translation>十字盘水平</translation>
    </message>
    <message>
        <source>Motor Idel</source>
        <translation>电机怠速</translation>
    </message>
    <message>
        <source>Tail Servo Type</source>
        <translation>尾舵机类型</translation>
    </message>
    <message>
        <source>Swash Servo Type</source>
        <translation>十字盘舵机类型</translation>
    </message>
    <message>
        <source>Ele Limit</source>
        <translation>升降限幅</translation>
    </message>
    <message>
        <source>Tail Limit A</source>
        <translation>尾舵限位A</translation>
    </message>
    <message>
        <source>Ail Limit</source>
        <translation>副翼限幅</translation>
    </message>
    <message>
        <source>Tail Limit B</source>
        <translation>尾舵限位B</translation>
    </message>
    <message>
        <source>Motor Type</source>
        <translation>电机类型</translation>
    </message>
    <message>
        <source>Model Type</source>
        <translation>机型</translation>
    </message>
    <message>
        <source>Coll Ratio</source>
        <translation>总距比例</translation>
    </message>
    <message>
        <source>Receiver Type</source>
        <translation>接收机类型</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>通道七</source>
        <translation>通道七</translation>
    </message>
    <message>
        <source>通道八</source>
        <translation>通道八</translation>
    </message>
    <message>
        <source>通道九</source>
        <translation>通道九</translation>
    </message>
    <message>
        <source>通道十</source>
        <translation>通道十</translation>
    </message>
    <message>
        <source>通道十二</source>
        <translation>通道十二</translation>
    </message>
    <message>
        <source>通道十一</source>
        <translation>通道十一</translation>
    </message>
    <message>
        <source>通道十五</source>
        <translation>通道十五</translation>
    </message>
    <message>
        <source>通道十四</source>
        <translation>通道十四</translation>
    </message>
    <message>
        <source>通道十三</source>
        <translation>通道十三</translation>
    </message>
    <message>
        <source>通道十六</source>
        <translation>通道十六</translation>
    </message>
    <message>
        <source>Swash Phase</source>
        <translation>十字盘相位</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>安装方向</translation>
    </message>
    <message>
        <source>Motor Stop Type</source>
        <translation>停转方式</translation>
    </message>
    <message>
        <source>IMU Rotate</source>
        <translation>IMU旋转</translation>
    </message>
    <message>
        <source>IMU Dist X</source>
        <translation>IMU距离X</translation>
    </message>
    <message>
        <source>IMU Dist Z</source>
        <translation>IMU距离Z</translation>
    </message>
    <message>
        <source>IMU Dist Y</source>
        <translation>IMU距离Y</translation>
    </message>
    <message>
        <source>Safe Gard 2</source>
        <translation>保护2</translation>
    </message>
    <message>
        <source>Safe Gard 1</source>
        <translation>保护1</translation>
    </message>
    <message>
        <source>Battery Cell</source>
        <translation>电池节数</translation>
    </message>
    <message>
        <source>Waypoint Type</source>
        <translation>航点类型</translation>
    </message>
    <message>
        <source>Protect Volt 2</source>
        <translation>保护电压2</translation>
    </message>
    <message>
        <source>Loss Volt</source>
        <translation>电压损耗</translation>
    </message>
    <message>
        <source>VoltProtect switch</source>
        <translation>电压保护开关</translation>
    </message>
    <message>
        <source>Protect Volt 1</source>
        <translation>保护电压1</translation>
    </message>
    <message>
        <source>Governor Status</source>
        <translation>定速器状态</translation>
    </message>
    <message>
        <source>GPS Dist Z</source>
        <translation>GPS距离Z</translation>
    </message>
    <message>
        <source>GPS Dist Y</source>
        <translation>GPS距离Y</translation>
    </message>
    <message>
        <source>GPS Dist X</source>
        <translation>GPS距离X</translation>
    </message>
    <message>
        <source>p ktotal</source>
        <translation>p ktotal</translation>
    </message>
    <message>
        <source>p kp</source>
        <translation>p kp</translation>
    </message>
    <message>
        <source>p ki</source>
        <translation>p ki</translation>
    </message>
    <message>
        <source>p kd</source>
        <translation>p kd</translation>
    </message>
    <message>
        <source>q kd</source>
        <translation>q kd</translation>
    </message>
    <message>
        <source>q ki</source>
        <translation>q ki</translation>
    </message>
    <message>
        <source>q ktotal</source>
        <translation>q ktotal</translation>
    </message>
    <message>
        <source>q kp</source>
        <translation>q kp</translation>
    </message>
    <message>
        <source>r kp</source>
        <translation>r kp</translation>
    </message>
    <message>
        <source>r kd</source>
        <translation>r kd</translation>
    </message>
    <message>
        <source>r ktotal</source>
        <translation>r ktotal</translation>
    </message>
    <message>
        <source>r ki</source>
        <translation>r ki</translation>
    </message>
    <message>
        <source>phi kp</source>
        <translation>phi kp</translation>
    </message>
    <message>
        <source>phi ktotal</source>
        <translation>phi ktotal</translation>
    </message>
    <message>
        <source>phi kd</source>
        <translation>phi kd</translation>
    </message>
    <message>
        <source>phi ki</source>
        <translation>phi ki</translation>
    </message>
    <message>
        <source>theta kd</source>
        <translation>theta kd</translation>
    </message>
    <message>
        <source>theta ki</source>
        <translation>theta ki</translation>
    </message>
    <message>
        <source>theta ktotal</source>
        <translation>theta ktotal</translation>
    </message>
    <message>
        <source>theta kp</source>
        <translation>theta kp</translation>
    </message>
    <message>
        <source>psi kp</source>
        <translation>psi kp</translation>
    </message>
    <message>
        <source>psi kd</source>
        <translation>psi kd</translation>
    </message>
    <message>
        <source>psi ki</source>
        <translation>psi ki</translation>
    </message>
    <message>
        <source>psi ktotal</source>
        <translation>psi ktotal</translation>
    </message>
    <message>
        <source>h kd</source>
        <translation>h kd</translation>
    </message>
    <message>
        <source>h ki</source>
        <translation>h ki</translation>
    </message>
    <message>
        <source>h ktotal</source>
        <translation>h ktotal</translation>
    </message>
    <message>
        <source>h kp</source>
        <translation>h kp</translation>
    </message>
    <message>
        <source>v kp</source>
        <translation>v kp</translation>
    </message>
    <message>
        <source>v ktotal</source>
        <translation>v ktotal</translation>
    </message>
    <message>
        <source>v ki</source>
        <translation>v ki</translation>
    </message>
    <message>
        <source>v kd</source>
        <translation>v kd</translation>
    </message>
    <message>
        <source>position kd</source>
        <translation>位置 kd</translation>
    </message>
    <message>
        <source>position kp</source>
        <translation>位置 kp</translation>
    </message>
    <message>
        <source>position ktotal</source>
        <translation>位置 ktotal</translation>
    </message>
    <message>
        <source>position ki</source>
        <translation>位置 ki</translation>
    </message>
    <message>
        <source>rpm ktotal</source>
        <translation>转速 ktotal</translation>
    </message>
    <message>
        <source>rpm kp</source>
        <translation>转速 kp</translation>
    </message>
    <message>
        <source>rpm ki</source>
        <translation>转速 ki</translation>
    </message>
    <message>
        <source>rpm kd</source>
        <translation>转速 kd</translation>
    </message>
    <message>
        <source>rpm compensate tail</source>
        <translation>转速补偿 尾桨</translation>
    </message>
    <message>
        <source>rpm compensate colle</source>
        <translation>转速补偿 总距</translation>
    </message>
    <message>
        <source>rpm compensate cyclic</source>
        <translation>转速补偿 周期变距</translation>
    </message>
    <message>
        <source>pitch agility</source>
        <translation>俯仰灵敏度</translation>
    </message>
    <message>
        <source>roll agility</source>
        <translation>横滚灵敏度</translation>
    </message>
    <message>
        <source>burst coef</source>
        <translation>爆发系数</translation>
    </message>
    <message>
        <source>left spin</source>
        <translation>左旋</translation>
    </message>
    <message>
        <source>right spin</source>
        <translation>右旋</translation>
    </message>
    <message>
        <source>acc left</source>
        <translation>左旋加速</translation>
    </message>
    <message>
        <source>acc right</source>
        <translation>右旋加速</translation>
    </message>
    <message>
        <source>dec mainrotor</source>
        <translation>主旋翼减速</translation>
    </message>
    <message>
        <source>dec right</source>
        <translation>右旋减速</translation>
    </message>
    <message>
        <source>acc mainrotor</source>
        <translation>主旋翼加速</translation>
    </message>
    <message>
        <source>dec left</source>
        <translation>左旋减速</translation>
    </message>
    <message>
        <source>deadband rc mainrotor</source>
        <translation>遥控主旋翼死区</translation>
    </message>
    <message>
        <source>deadband gyro z</source>
        <translation>陀螺Z死区</translation>
    </message>
    <message>
        <source>deadband rc rudder</source>
        <translation>遥控方向死区</translation>
    </message>
    <message>
        <source>deadband gyro xy</source>
        <translation>陀螺XY死区</translation>
    </message>
    <message>
        <source>tail compensate colle zero</source>
        <translation>尾桨补偿 总距零点</translation>
    </message>
    <message>
        <source>tail compensate cyclic</source>
        <translation>尾桨补偿 周期变距</translation>
    </message>
    <message>
        <source>tail compensate colle</source>
        <translation>尾桨补偿 总距</translation>
    </message>
    <message>
        <source>flight trim theta</source>
        <translation>飞行微调 theta</translation>
    </message>
    <message>
        <source>flight trim phi</source>
        <translation>飞行微调 phi</translation>
    </message>
    <message>
        <source>invert flight</source>
        <translation>倒飞</translation>
    </message>
    <message>
        <source>side dist ktotal</source>
        <translation>侧距 ktotal</translation>
    </message>
    <message>
        <source>side dist kp</source>
        <translation>侧距 kp</translation>
    </message>
    <message>
        <source>side dist ki</source>
        <translation>侧距 ki</translation>
    </message>
    <message>
        <source>side dist kd</source>
        <translation>侧距 kd</translation>
    </message>
    <message>
        <source>max theta</source>
        <translation>最大 theta</translation>
    </message>
    <message>
        <source>max phi</source>
        <translation>最大 phi</translation>
    </message>
    <message>
        <source>max auto spin</source>
        <translation>最大自动旋转</translation>
    </message>
    <message>
        <source>max climbrate</source>
        <translation>最大爬升率</translation>
    </message>
    <message>
        <source>max vcruise</source>
        <translation>最大巡航速度</translation>
    </message>
    <message>
        <source>min vcruise</source>
        <translation>最小巡航速度</translation>
    </message>
    <message>
        <source>normal fail type</source>
        <translation>普通失控方式</translation>
    </message>
    <message>
        <source>max declinerate</source>
        <translation>最大下降率</translation>
    </message>
    <message>
        <source>cruise_vh_buff</source>
        <translation>巡航水平缓冲</translation>
    </message>
    <message>
        <source>turn back height</source>
        <translation>返航高度</translation>
    </message>
    <message>
        <source>max_v_byhand</source>
        <translation>手动最大速度</translation>
    </message>
    <message>
        <source>ioc enable</source>
        <translation>IOC开关</translation>
    </message>
    <message>
        <source>limit_radius</source>
        <translation>限制半径</translation>
    </message>
    <message>
        <source>limit_alt</source>
        <translation>限制高度</translation>
    </message>
    <message>
        <source>reach dist alt</source>
        <translation>到达距离高度</translation>
    </message>
    <message>
        <source>cruise vh dec</source>
        <translation>巡航水平减速</translation>
    </message>
    <message>
        <source>gps cruise fail type</source>
        <translation>GPS巡航失控方式</translation>
    </message>
    <message>
        <source>cruise vu buff</source>
        <translation>巡航垂直缓冲</translation>
    </message>
    <message>
        <source>vu_kd</source>
        <translation>vu_kd</translation>
    </message>
    <message>
        <source>vu_kp</source>
        <translation>vu_kp</translation>
    </message>
    <message>
        <source>vu_ki</source>
        <translation>vu_ki</translation>
    </message>
    <message>
        <source>vu_ktotal</source>
        <translation>vu_ktotal</translation>
    </message>
    <message>
        <source>forbid_area_enable</source>
        <translation>禁飞区开关</translation>
    </message>
    <message>
        <source>vh_stick_dec</source>
        <translation>水平摇杆减速</translation>
    </message>
    <message>
        <source>_vh_stick_acc</source>
        <translation>水平摇杆加速</translation>
    </message>
    <message>
        <source>cruise_vu_dec</source>
        <translation>巡航垂直减速</translation>
    </message>
    <message>
        <source>vu_stick_acc</source>
        <translation>垂直摇杆加速</translation>
    </message>
    <message>
        <source>cruise_vh_acc</source>
        <translation>巡航水平加速</translation>
    </message>
    <message>
        <source>vu_stick_dec</source>
        <translation>垂直摇杆减速</translation>
    </message>
    <message>
        <source>cruise_vu_acc</source>
        <translation>巡航垂直加速</translation>
    </message>
    <message>
        <source>Intelligent Gear</source>
        <translation>智能起落架</translation>
    </message>
    <message>
        <source>max_theta_byhand</source>
        <translation>手动最大 theta</translation>
    </message>
    <message>
        <source>max_phi_byhand</source>
        <translation>手动最大 phi</translation>
    </message>
    <message>
        <source>Test BEC</source>
        <translation>测试 BEC</translation>
    </message>
    <message>
        <source>Start Calib RC Scale</source>
        <translation>开始校准遥控行程</translation>
    </message>
    <message>
        <source>Bind DSM</source>
        <translation>绑定 DSM</translation>
    </message>
    <message>
        <source>Calib Volt</source>
        <translation>校准电压</translation>
    </message>
    <message>
        <source>Stop Calib RC Scale</source>
        <translation>停止校准遥控行程</translation>
    </message>
    <message>
        <source>Calib RC Neu</source>
        <translation>校准遥控中位</translation>
    </message>
    <message>
        <source>Servo Trim</source>
        <translation>舵机微调</translation>
    </message>
    <message>
        <source>Servo Rev</source>
        <translation>舵机反向</translation>
    </message>
    <message>
        <source>Rc Rev</source>
        <translation>遥控反向</translation>
    </message>
    <message>
        <source>Channel Map</source>
        <translation>通道映射</translation>
    </message>
    <message>
        <source>Param1</source>
        <translation>参数1</translation>
    </message>
    <message>
        <source>Param2</source>
        <translation>参数2</translation>
    </message>
    <message>
        <source>Param3</source>
        <translation>参数3</translation>
    </message>
    <message>
        <source>Param4</source>
        <translation>参数4</translation>
    </message>
    <message>
        <source>Param5</source>
        <translation>参数5</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
</context>
</TS>
