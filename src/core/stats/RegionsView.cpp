/*
 * Builds what the regions page shows. regionThreshold turns the user's count or percentage text
 * into a whole number of participants, and that value becomes regionPie's threshold. The default
 * of -1 merges no region whose total is not negative. regionPie walks the region records in list
 * order, adds either a slice or a "Name (count)" entry to the foot, and ends with one rest slice.
 * RegionControls keeps the control states, and each user action updates them.
 */
#include "RegionsView.h"

#include "Selectors.h"
#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/Numbers.h"

#include <QLocale>
#include <cmath>
#include <optional>

using contest::TShkola;

namespace stats {

namespace {

// A threshold text in the user's notation; nothing on failure.
std::optional<double> thresholdNumber(const QString &text) {
    // The default locale follows the user's notation. Rejecting group separators makes a text like
    // "1,000" fail rather than be read with its separator dropped.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    // Infinite or NaN results count as failures, so the rounding and the comparison in regionPie
    // only ever see finite numbers.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Round, halves to even; a number too large to have a fraction stays as it is.
double roundedThreshold(double v) {
    // Doubles of this size or more have no fraction anyway. The bound also keeps the integer
    // conversion in range. For example, 2.5 becomes 2 and 3.5 becomes 4.
    return std::fabs(v) < 1e15 ? static_cast<double>(num::roundHalfEven(v)) : v;
}

// The participants of the specialised classes 9ф, 10ф and 11ф.
std::int32_t specialClassPupils(const TShkola &record) {
    return record.Pupils[7] + record.Pupils[8] + record.Pupils[9];
}

} // namespace

RegionThreshold regionThreshold(bool byCount, const QString &countText, bool byPercent,
                                const QString &percentText, std::int32_t contestTotal) {
    RegionThreshold threshold;
    const QString *text = nullptr;
    if (byCount && !countText.isEmpty())
        text = &countText;
    else if (byPercent && !percentText.isEmpty())
        text = &percentText;
    // If neither mode is chosen with text, the result is value -1 and no error. When both are, the
    // count text wins.
    if (!text)
        return threshold;
    const std::optional<double> v = thresholdNumber(*text);
    if (!v) {
        threshold.error = QStringLiteral("'%1' is not a valid floating point value").arg(*text);
        return threshold;
    }
    // The address comparison tells which text was chosen. For example, a percentage of 5 with a
    // contest total of 150 gives 7.5, which rounds to 8.
    threshold.value =
        roundedThreshold(text == &countText ? *v : *v * static_cast<double>(contestTotal) * 0.01);
    return threshold;
}

ChartState regionPie(const contest::RecordList<TShkola> &shkola, const ChartStyles &styles,
                     double threshold, bool specialOnly, bool footShown) {
    ChartState chart = styledChart(styles, 5);
    chart.kind = ChartKind::Pie;
    chart.footVisible = footShown;

    const QString prefix = QStringLiteral("Решта областей:  ");
    double others = 0;
    QString line = prefix;
    for (const auto &item : shkola) {
        const TShkola &record = *item;
        if (!isRegionCode(record.Code.view()))
            continue;
        // The code is already known to be "1".."25". Its number indexes both RegionColour and the
        // region name.
        const int region = record.Code.bytes().toInt();
        const std::int32_t v = specialOnly ? specialClassPupils(record) : record.PupilsTotal;
        const QString name = cp1251::decode(contest::regionDisplayName(region));
        // The merge is decided on the total of all classes even with specialOnly, while the value
        // that is added or drawn is the special-class count.
        if (static_cast<double>(record.PupilsTotal) < threshold) {
            others += v;
            // Regions with no participants at all are merged into the rest but are left out of the
            // foot list.
            if (record.PupilsTotal != 0)
                line += name + QStringLiteral(" (") + QString::number(v) + QStringLiteral("), ");
        } else {
            chart.slices.append({name, static_cast<double>(v), styles.RegionColour[region]});
        }
        // This is checked after each entry. The overflowing line goes to the foot as it is, and
        // the next line starts empty, without the prefix.
        if (line.size() > 70) {
            chart.foot.append(line);
            line.clear();
        }
    }
    if (others > 0) {
        chart.slices.append({QStringLiteral("Решта областей"), others, RestOfRegionsColour});
    }
    // Regions merged with nobody in the chosen classes still close the list.
    const bool listed = !chart.foot.isEmpty() || line != prefix;
    if (listed) {
        // An empty line means the last entry has just been moved to the foot, so the trailing ", "
        // is chopped from there. Otherwise it is chopped from the pending line, which is then
        // added.
        QString &last = line.isEmpty() ? chart.foot.last() : line;
        if (last.endsWith(QStringLiteral(", ")))
            last.chop(2);
        if (!line.isEmpty())
            chart.foot.append(line);
    }
    return chart;
}

void RegionControls::mergeClicked(bool checked, bool countTextEmpty, bool percentTextEmpty) {
    mergeChecked = checked;
    radiosEnabled = checked;
    byCountChecked = checked;
    byPercentChecked = false;
    countEditEnabled = checked;
    percentEditEnabled = false;
    // The foot check box is enabled only when the merge is on and at least one edit holds text.
    footCheckEnabled = checked && (!countTextEmpty || !percentTextEmpty);
}

// The merge box and the foot check box are left as they are.
void RegionControls::modeChosen(bool byCount) {
    byCountChecked = byCount;
    byPercentChecked = !byCount;
    countEditEnabled = byCount;
    percentEditEnabled = !byCount;
}

} // namespace stats
