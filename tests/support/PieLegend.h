#pragma once
// Checks the legend of a pie panel as shown and as saved in its picture.

#include "common/ChartPanel.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>

// Empty when every slice of the panel has its legend entry "LegendEntryN":
// shown with the slice's label, whole, inside the panel, clear of the other
// entries, and its text dark on white in `picture` (the panel saved);
// otherwise what is wrong with the first entry that fails. The entries' boxes
// go to `boxes`.
inline QString pieLegendFault(const ChartPanel &panel, const QImage &picture,
                              QList<QRect> *boxes = nullptr) {
    QList<QRect> taken;
    const auto &slices = panel.state().slices;
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const QString name = QStringLiteral("LegendEntry%1").arg(i + 1);
        const auto *entry = panel.findChild<QLabel *>(name);
        if (!entry || !entry->isVisible())
            return name + QStringLiteral(" is not shown");
        if (entry->text() != slices[i].label)
            return name + QStringLiteral(" reads ") + entry->text();
        const QRect box(entry->mapTo(&panel, QPoint(0, 0)), entry->size());
        if (!panel.rect().contains(box))
            return name + QStringLiteral(" leaves the panel");
        if (entry->width() < entry->sizeHint().width() ||
            entry->height() < entry->fontMetrics().height())
            return name + QStringLiteral(" is cut");
        for (const QRect &other : std::as_const(taken))
            if (other.intersects(box))
                return name + QStringLiteral(" covers another entry");
        taken.append(box);
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128;
        if (dark <= 20)
            return name + QStringLiteral(" is missing from the picture");
    }
    if (boxes)
        *boxes = taken;
    return {};
}
