/*
 * Builds the content of the classes page: two charts of per-class participants and averages, the
 * status texts, and the places or regions table. A record's per-class arrays are read for classes
 * 1..ClassCount. Averages are turned into text through averageText, while chart points use the
 * unrounded quotient. The table uses tableTakes to filter records and recordNameCells for the
 * leading cells.
 */
#include "LevelsView.h"

#include "Selectors.h"
#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/Numbers.h"

using contest::TShkola;

namespace stats {

QString averageText(double sum, std::int32_t count) {
    // A count of zero returns "0" before any division. Otherwise, for example, sum 125 and count
    // 10 give average1 of 12.5, which is then formatted.
    if (count == 0)
        return QStringLiteral("0");
    return num::formatGeneral(num::average1(sum, count));
}

std::pair<QString, QString> splitNameAndTown(const QString &name) {
    if (!name.contains(QLatin1Char(',')))
        return {name, QString()};
    // The last comma among all characters but the final one; 1-based p, 0 when
    // the only comma is the final character.
    const qsizetype p =
        name.size() > 1 ? name.lastIndexOf(QLatin1Char(','), name.size() - 2) + 1 : 0;
    return {p > 1 ? name.left(p - 1) : QString(), name.mid(p)};
}

namespace {

double quotient(double sum, std::int32_t count) {
    // Zero pupils give a point of 0 instead of a division by zero.
    return count == 0 ? 0.0 : sum / count;
}

QStringList classCaptions() {
    return classItems(false);
}

} // namespace

LevelsCharts levelsCharts(const TShkola *record, const TShkola &contestRecord,
                          const ChartStyles &styles) {
    LevelsCharts charts;
    charts.participants = styledChart(styles, 3);
    charts.averages = styledChart(styles, 4);
    // The averages axis is fixed at 0..140 and so does not rescale with the data.
    charts.averages.valueRange = ValueRange::Fixed;
    charts.averages.valueMin = 0;
    charts.averages.valueMax = 140;
    charts.participants.barWidth = 0.65;
    charts.averages.barWidth = 0.8;

    BarSeries pupils =
        styledSeries(styles.BarSeries1, QStringLiteral("BarSeries1"),
                     QStringLiteral("     Кількість учасників     "), MarkFormat::General);
    BarSeries own =
        styledSeries(styles.BarSeries2, QStringLiteral("BarSeries2"),
                     QStringLiteral(" Середній бал по місцю проведення "), MarkFormat::OneDecimal);
    BarSeries contestAverage =
        styledSeries(styles.Series5, QStringLiteral("Series5"),
                     QStringLiteral(" Середній бал по конкурсу"), MarkFormat::OneDecimal);
    // Without a record, every series and the categories stay empty, but the series are still
    // attached below so their legends show.
    if (record) {
        for (int c = 1; c <= contest::ClassCount; ++c) {
            pupils.values.append(record->Pupils[c]);
            own.values.append(quotient(record->ScoreSum[c], record->Pupils[c]));
            contestAverage.values.append(
                quotient(contestRecord.ScoreSum[c], contestRecord.Pupils[c]));
        }
        charts.participants.categories = classCaptions();
        charts.averages.categories = classCaptions();
    }
    charts.participants.series = {pupils};
    charts.averages.series = {own, contestAverage};
    return charts;
}

QString participantsStatusText(const TShkola &record) {
    return QStringLiteral("  Всього учасників:  ") + QString::number(record.PupilsTotal);
}

QString averageStatusText(const TShkola &record) {
    return QStringLiteral("  Середній бал:  ") +
           averageText(record.ScoreSumTotal, record.PupilsTotal);
}

QString regionColumnText(QByteArrayView code) {
    // A code that is not a number gives 0 from toInt().
    return cp1251::decode(contest::regionDisplayName(code.toByteArray().toInt()));
}

QStringList recordNameCells(const TShkola &record,
                            const contest::RecordList<contest::TNazva> &nazva, bool byRegions) {
    const QByteArrayView code = record.Code.view();
    // The code cell is read as Latin-1, while names go through CP1251.
    QStringList cells{QString::fromLatin1(code)};
    if (byRegions) {
        cells.append(regionColumnText(code));
    } else {
        const QByteArray *name = institutionName(nazva, code);
        // A place the directory does not know gives two empty cells, so every row keeps the same
        // column count.
        const auto [institution, town] =
            name ? splitNameAndTown(cp1251::decode(*name)) : std::pair<QString, QString>();
        cells << institution << town;
    }
    return cells;
}

bool tableTakes(const TShkola &record, bool byRegions) {
    return byRegions ? isRegionCode(record.Code.view()) : record.Code.size() == 5;
}

TextGrid levelsTable(const contest::RecordList<TShkola> &source,
                     const contest::RecordList<contest::TNazva> &nazva, bool byRegions,
                     bool perClass) {
    TextGrid grid =
        byRegions
            ? TextGrid({QStringLiteral("Код"), QStringLiteral("Область"),
                        QStringLiteral("Кількість учасників"), QStringLiteral("Середній бал")},
                       {52, 491, 101, 85})
            : TextGrid({QStringLiteral("Код"), QStringLiteral("Назва"),
                        QStringLiteral("Населений пункт"), QStringLiteral("Кількість учасників"),
                        QStringLiteral("Середній бал")},
                       {52, 366, 125, 101, 85});
    // countColumn equals the number of name cells. A class row therefore starts with that many
    // empty cells, with its caption put in cell 1 (the region or name column).
    const int countColumn = byRegions ? 2 : 3;
    const QStringList captions = classCaptions();
    // first stays true until a record is written. It keeps the separator row from going above the
    // first record, and it adds one empty row when no record passes.
    bool first = true;
    for (const auto &item : source) {
        const TShkola &record = *item;
        if (!tableTakes(record, byRegions))
            continue;
        if (perClass && !first)
            grid.addEmptyRow();
        first = false;
        QStringList cells = recordNameCells(record, nazva, byRegions);
        cells << QString::number(record.PupilsTotal)
              << averageText(record.ScoreSumTotal, record.PupilsTotal);
        grid.addRow(cells);
        if (!perClass)
            continue;
        for (int c = 1; c <= contest::ClassCount; ++c) {
            QStringList row(countColumn);
            // classCaptions() is zero-based while c runs from 1, hence c - 1.
            row[1] = QStringLiteral("         ") + captions[c - 1];
            row << QString::number(record.Pupils[c])
                << averageText(record.ScoreSum[c], record.Pupils[c]);
            grid.addRow(row);
        }
    }
    if (first)
        grid.addEmptyRow();
    return grid;
}

} // namespace stats
