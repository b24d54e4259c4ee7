#pragma once

#include "UavParamBlock.h"

#include <QAbstractSpinBox>
#include <QByteArray>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

// The child of `root` named `name`; a test that names a widget the form lacks stops at once.
template <typename T>
T *childNamed(const QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

// Clicks a control where a user would: a check box or radio button on its indicator, anything else in its
// middle.
inline void userClick(QWidget *control)
{
    if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control))
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    else
        QTest::mouseClick(control, Qt::LeftButton);
}

// Types `text` over the whole contents of `box`, as a user who selected it all.
inline void typeInto(QAbstractSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline QByteArray blockBytes(const UavParamBlock &block = uavParam)
{
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof block));
}

// A field of the block by name; a test that names a field the block lacks stops at once.
inline const UavParamField &field(const char *name)
{
    const UavParamField *f = uavParamFieldByName(name);
    if (!f)
        qFatal("no field %s", name);
    return *f;
}
inline int fieldValue(const char *name, const UavParamBlock &block = uavParam)
{
    return uavParamFieldValue(block, field(name));
}
inline void setFieldValue(const char *name, int value, UavParamBlock &block = uavParam)
{
    setUavParamFieldValue(block, field(name), value);
}
