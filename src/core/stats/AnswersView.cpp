/*
 * Maps the five answer options to their letter, slice label and slice colour, reads which options
 * a key entry marks right, picks the option and task panel colours, and builds the answers pie
 * from a selection's answer counts.
 */
#include "AnswersView.h"

#include "contest/Vocabulary.h"
#include "settings/WinColors.h"

namespace stats {

namespace {

// Indexed by option - 1, so option 1 is "А" and option 5 is "Д"; callers pass 1..5.
constexpr char16_t Letters[] = u"АБВГД";

} // namespace

QString optionLetter(int option) {
    return QString(QChar(Letters[option - 1]));
}

QString optionLabel(int option) {
    return QStringLiteral("Варіант ") + optionLetter(option);
}

// Same option - 1 indexing as the letters: option 2 gives 0x00FF0000, blue in 0x00BBGGRR.
std::int32_t optionColour(int option) {
    static constexpr std::int32_t colours[] = {0x00008000, 0x00FF0000, settings::clYellow,
                                               settings::clWhite, settings::clRed};
    return colours[option - 1];
}

std::array<bool, contest::OptionCount> rightOptions(QByteArrayView keyEntry) {
    std::array<bool, contest::OptionCount> right{};
    // Marks are numbered from 1, so slot k of the result holds mark k + 1.
    for (int k = 0; k < contest::OptionCount; ++k)
        right[static_cast<size_t>(k)] = contest::markAt(keyEntry, k + 1) == '1';
    return right;
}

PanelLook optionPanelLook(bool right) {
    return right ? PanelLook{settings::clRed, settings::clWhite}
                 : PanelLook{settings::clBtnFace, settings::clBlack};
}

std::int32_t taskPanelColour(bool shown) {
    return shown ? settings::clYellow : settings::clBtnFace;
}

ChartState answersPie(const contest::TVidpovid *answers, const contest::TShkola *participants,
                      int classIndex, int task, const QString &title, const ChartStyles &styles) {
    ChartState chart = styledChart(styles, 7);
    chart.kind = ChartKind::Pie;
    chart.title = title;
    if (!answers || !participants)
        return chart;
    // Counts are indexed by option 1..5; counts 3, 0, 2, 0, 5 add up to 10 and give five slices,
    // the zero ones included.
    const auto &marks = answers->Marks[classIndex][task];
    double sum = 0;
    for (int k = 1; k <= contest::OptionCount; ++k)
        sum += marks[k];
    // A selection with no marks at all keeps the pie empty instead of five empty slices.
    if (sum == 0)
        return chart;
    for (int k = 1; k <= contest::OptionCount; ++k)
        chart.slices.append({optionLabel(k), static_cast<double>(marks[k]), optionColour(k)});
    return chart;
}

} // namespace stats
