/*
 * Builds what the schools page shows. schoolsChart gives each of its three series one point per
 * class, from 1 to ClassCount, and then a total point. Each series has a matching category label,
 * with "Разом" last. schoolsTable keeps the records that tableTakes accepts and writes three rows
 * for each: the name and count row, then the excellent total and the good total in the count
 * column.
 */
#include "SchoolsView.h"

#include "LevelsView.h"
#include "Selectors.h"
#include "contest/Vocabulary.h"
#include "text/Cp1251.h"

namespace stats {

ChartState schoolsChart(const contest::TShkola *record, const QString &title,
                        const ChartStyles &styles) {
    ChartState chart = styledChart(styles, 1);
    chart.title = title;
    chart.barWidth = 0.8;
    BarSeries pupils = styledSeries(styles.Series2, QStringLiteral("Series2"),
                                    QStringLiteral("   Всього учасників   "), MarkFormat::General);
    BarSeries good = styledSeries(styles.Series3, QStringLiteral("Series3"),
                                  QStringLiteral("   Добрий результат   "), MarkFormat::General);
    BarSeries excellent =
        styledSeries(styles.Series4, QStringLiteral("Series4"),
                     QStringLiteral("   Відмінний результат      "), MarkFormat::General);
    // One copy of the participants series' mark font is resized and given to all three series, so
    // their marks look alike.
    settings::VclFont markFont = pupils.markFont; // 9-pixel Arial
    markFont.height = -9;
    for (BarSeries *s : {&pupils, &good, &excellent})
        s->markFont = markFont;
    if (record) {
        // Class index 0 is not plotted here. Only the classes 1..ClassCount are, followed by the
        // totals.
        for (int c = 1; c <= contest::ClassCount; ++c) {
            pupils.values.append(record->Pupils[c]);
            good.values.append(record->Good[c]);
            excellent.values.append(record->Excellent[c]);
        }
        pupils.values.append(record->PupilsTotal);
        good.values.append(record->GoodTotal);
        excellent.values.append(record->ExcellentTotal);
        // classItems(false) must give at least seven items, because the seventh label is replaced.
        chart.categories = classItems(false);
        chart.categories[6] = QStringLiteral("9Ф клас");
        chart.categories.append(QStringLiteral("Разом"));
    }
    chart.series = {pupils, good, excellent};
    return chart;
}

TextGrid schoolsTable(const contest::RecordList<contest::TShkola> &shkola,
                      const contest::RecordList<contest::TNazva> &nazva, bool byRegions) {
    TextGrid grid =
        byRegions
            ? TextGrid({QStringLiteral("Код"), QStringLiteral("Область"),
                        QStringLiteral("Кількість учасників")},
                       {52, 577, 101})
            : TextGrid({QStringLiteral("Код"), QStringLiteral("Назва"),
                        QStringLiteral("Населений пункт"), QStringLiteral("Кількість учасників")},
                       {52, 451, 125, 101});
    // The regions table has three columns and the places table four. The count is always the last
    // column.
    const int countColumn = byRegions ? 2 : 3;
    bool any = false;
    for (const auto &item : shkola) {
        const contest::TShkola &record = *item;
        if (!tableTakes(record, byRegions))
            continue;
        any = true;
        QStringList head = recordNameCells(record, nazva, byRegions);
        head << QString::number(record.PupilsTotal);
        grid.addRow(head);
        // Lists of countColumn empty cells put the label in the name column and the appended total
        // in the count column. For example, with byRegions this gives "", the label, and the
        // total.
        QStringList excellent(countColumn), good(countColumn);
        excellent[1] = QStringLiteral("   Відмінних результатів");
        good[1] = QStringLiteral("   Добрих результатів");
        excellent << QString::number(record.ExcellentTotal);
        good << QString::number(record.GoodTotal);
        grid.addRow(excellent);
        grid.addRow(good);
    }
    // Three empty rows match the height of one record's block.
    if (!any) {
        for (int i = 0; i < 3; ++i)
            grid.addEmptyRow();
    }
    return grid;
}

} // namespace stats
