#pragma once
// Drives the folder-choice dialog from a window test: presses the window's
// "..." button and, once the dialog is up, types the folder and presses OK
// (an empty folder cancels the dialog instead).

#include "common/SelectDir16Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// True when the dialog came up and was answered.
inline bool chooseFolder(QWidget &form, const QString &folder) {
    bool answered = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<TSelectDir16Form *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer.stop();
        answered = true;
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("edDir"))->setText(folder);
        dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    timer.start();
    form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    return answered;
}
