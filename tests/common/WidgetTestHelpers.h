#pragma once

// Finding and using the widgets of a form as a user would.

#include <QAbstractSpinBox>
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

// Clicks a control where a user would: a check box or radio button on its indicator (the widget may be much
// wider than its indicator and text), anything else in its middle.
inline void userClick(QWidget *control)
{
    if (qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control))
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(7, control->height() / 2));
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
