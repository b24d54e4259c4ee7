#pragma once

#include <QCoreApplication>
#include <QVector>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// The form of the engineering parameter page: a tab widget with five tabs of fixed-position spin boxes,
// each with a caption label to its left, four group boxes and six command buttons. The form is large and
// uniform, so it is built from the tables below rather than written out widget by widget; the tables keep
// every object name, position, range and text, in creation order (which is also the Tab-key order).
//
// The form object only points at the widgets; they belong to the page widget the form is set up on.
class InternalSettingPageUi
{
    Q_DECLARE_TR_FUNCTIONS(InternalSettingPageUi)

public:
    // Where a spin box and its caption sit: on a tab page or in one of the group boxes.
    enum Container : quint8 { Param1, ServoTrim, ServoRev, RcRev, Param2, ChannelMap, Param3, Param4, Param5 };
    enum CaptionAlignment : quint8 { Plain, Right };

    // One spin box with its caption label.
    struct SpinBoxRow
    {
        Container container;
        const char *name;
        const char *field;       // the UavParamBlock field the page binds it to; nullptr: none
        int x, y;
        int minimum, maximum;    // the range the form gives the box
        const char *label;
        int labelX, labelWidth;
        CaptionAlignment alignment;
        const char *caption;     // source text
    };

    struct ButtonRow
    {
        const char *name;
        const char *after;       // created right after this spin box
        int x, y, width;
        const char *text;        // source text
    };

    struct GroupBoxRow
    {
        Container container;
        const char *name;
        int tab;                 // index of the tab page it sits on
        int x, y, width, height;
        const char *title;
    };

    struct TabRow
    {
        const char *name;
        const char *title;
    };

    static constexpr int SpinBoxCount = 178;
    static constexpr int ButtonCount = 6;
    static constexpr int GroupBoxCount = 4;
    static constexpr int TabCount = 5;
    static constexpr int CurrentTabAfterBuild = 4;

    static const SpinBoxRow *spinBoxRows();
    static const ButtonRow *buttonRows();
    static const GroupBoxRow *groupBoxRows();
    static const TabRow *tabRows();

    // Builds the widgets onto `form` (named "InternalSettingPageUi" unless it has a name already), applies
    // the texts, brings "Param5" to the front and connects the slots of `form` named on_<object>_<signal>
    // to the controls of the form: valueChanged(int) of each spin box, clicked() of each button. Slots
    // named after controls the form does not hold stay unconnected, and nothing is logged about them.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    // The spin box of that object name; nullptr when the form has none.
    QSpinBox *spinBox(const char *name) const;

    QTabWidget *tabWidget = nullptr;
    QWidget *tab = nullptr;
    QWidget *tab_2 = nullptr;
    QWidget *tab_3 = nullptr;
    QWidget *tab_4 = nullptr;
    QWidget *tab_9 = nullptr;
    QGroupBox *groupBox = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    // Indexed like the tables.
    QVector<QSpinBox *> spinBoxes;
    QVector<QLabel *> labels;
    QVector<QPushButton *> pushButtons;

private:
    QWidget *containerWidget(Container container) const;
    void connectSlotsByName(QWidget *form) const;
};
