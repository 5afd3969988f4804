#pragma once
// Finds the widgets of the window tests by object name.

#include <QObject>
#include <QString>

// The child of that object name under `root`; a test without it stops.
template <class T> T *namedChild(const QObject *root, const QString &name) {
    T *w = root->findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}
