#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

// The child of `root` named `name`; a test that names a widget the form lacks stops at once.
template <typename T>
T *childNamed(QObject *root, const char *name)
{
    T *child = root->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no widget %s", name);
    return child;
}

// Clicks a control where a user would: a check box or radio button on its box (the widget may be much
// wider than its box and text), anything else in its middle.
inline void userClick(QWidget *control)
{
    if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control))
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    else
        QTest::mouseClick(control, Qt::LeftButton);
}
