/*
 * Opens the workstation main window on DIR with message boxes scripted, clicks BitBtn6, then times
 * a click on BitBtn9 and prints the seconds as a "window" line, lists every box on standard error,
 * and returns 1 when an error box marked a failure.
 */
#include "BenchWindow.h"

#include "BenchOutput.h"

#include "common/MessageBoxes.h"
#include "workstation/MainForm.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

int benchWindow(const QString &dir) {
    MessageBoxes::setScripted(true);
    workstation::TMainForm form;
    form.show();
    form.setDataFolder(dir);
    auto *all = form.findChild<QPushButton *>(QStringLiteral("BitBtn6"));
    auto *check = form.findChild<QPushButton *>(QStringLiteral("BitBtn9"));
    if (!all || !check || !all->isEnabled()) {
        err(QStringLiteral("no answer files in %1").arg(dir));
        return 1;
    }
    all->click();
    // Boxes from the first click are dropped, so the loop below sees only those of the timed
    // click.
    MessageBoxes::clear();
    QElapsedTimer timer;
    timer.start();
    check->click();
    const qint64 ns = timer.nsecsElapsed();
    bool failed = false;
    for (const MessageBoxes::Shown &box : MessageBoxes::shown()) {
        err(box.text.trimmed());
        // An error box whose text contains "Кількість помилок" is not a failure.
        failed = failed || (box.kind == MessageBoxes::Kind::Error &&
                            !box.text.contains(QStringLiteral("Кількість помилок")));
    }
    const QByteArray line =
        "window\t" + QByteArray::number(static_cast<double>(ns) / 1e9, 'f', 3) + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    return failed ? 1 : 0;
}
