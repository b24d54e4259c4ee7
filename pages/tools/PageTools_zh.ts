<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CalibWarningDialog</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Do you want to calibrate sensors right now?</source>
        <translation>现在要校准传感器吗？</translation>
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
<context>
    <name>ToolSettingPage</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Gyroscope(degree/s)</source>
        <translation>陀螺仪(度/秒)</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>模</translation>
    </message>
    <message>
        <source>Accelerometer(m/s^2)</source>
        <translation>加速度计(m/s^2)</translation>
    </message>
    <message>
        <source>Attitude(degree)</source>
        <translation>姿态(度)</translation>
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
        <source>Heading</source>
        <translation>航向</translation>
    </message>
    <message>
        <source>Compass error</source>
        <translation>罗盘误差</translation>
    </message>
    <message>
        <source>Altitude(m)</source>
        <translation>高度(米)</translation>
    </message>
    <message>
        <source>Export Parameters</source>
        <translation>导出参数</translation>
    </message>
    <message>
        <source>Import Parameters</source>
        <translation>导入参数</translation>
    </message>
    <message>
        <source>Restore Default Settings</source>
        <translation>恢复默认设置</translation>
    </message>
    <message>
        <source>Calibrate Accelerometer</source>
        <translation>校准加速度计</translation>
    </message>
    <message>
        <source>Calibrate Gyroscope</source>
        <translation>校准陀螺仪</translation>
    </message>
    <message>
        <source>Calibrate accelerometer now...</source>
        <translation>正在校准加速度计...</translation>
    </message>
    <message>
        <source>Calibrate gyroscope now...</source>
        <translation>正在校准陀螺仪...</translation>
    </message>
    <message>
        <source>Write flash now...</source>
        <translation>正在写入闪存...</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation>保存配置文件</translation>
    </message>
    <message>
        <source>ConfigFile(*.conf)</source>
        <translation>配置文件(*.conf)</translation>
    </message>
    <message>
        <source>The parameters could not be saved to &quot;%1&quot;. Choose another folder or file name.</source>
        <translation>无法把参数保存到“%1”。请选择其他文件夹或文件名。</translation>
    </message>
    <message>
        <source>Open Config File</source>
        <translation>打开配置文件</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file is too large to be a parameter file.</source>
        <translation>该文件太大，不是参数文件。</translation>
    </message>
    <message>
        <source>The file is damaged: some of its lines cannot be read.</source>
        <translation>该文件已损坏：其中有些行无法读取。</translation>
    </message>
    <message>
        <source>The file holds none of the parameters var0 to var198.</source>
        <translation>该文件不含 var0 到 var198 中的任何参数。</translation>
    </message>
    <message numerus="yes">
        <source>%n parameter(s) missing, the first is %1.</source>
        <translation>
            <numerusform>缺少 %n 个参数，第一个是 %1。</numerusform>
        </translation>
    </message>
    <message>
        <source>The line of %1 opens a quote that it does not close.</source>
        <translation>%1 所在的行有一个未闭合的引号。</translation>
    </message>
    <message>
        <source>The value of %1 is not a whole number: &quot;%2&quot;.</source>
        <translation>%1 的值不是整数：“%2”。</translation>
    </message>
    <message>
        <source>The value of %1 is %2, outside its range of %3 to %4.</source>
        <translation>%1 的值为 %2，超出其范围 %3 到 %4。</translation>
    </message>
    <message>
        <source>The parameter file &quot;%1&quot; was not loaded, and no parameter was changed.</source>
        <translation>未载入参数文件“%1”，参数均未改动。</translation>
    </message>
    <message>
        <source>Binding DSM Now...</source>
        <translation>正在进行 DSM 对频...</translation>
    </message>
</context>
</TS>
