#include "AnswersView.h"

namespace stats {

namespace {

constexpr std::int32_t ButtonFace = -16777201;
constexpr std::int32_t Black = 0x00000000;
constexpr std::int32_t White = 0x00FFFFFF;
constexpr std::int32_t Red = 0x000000FF;
constexpr std::int32_t Yellow = 0x0000FFFF;

constexpr char16_t Letters[] = u"АБВГД";

} // namespace

QString optionLetter(int option) {
    return QString(QChar(Letters[option - 1]));
}

QString optionLabel(int option) {
    return QStringLiteral("Варіант ") + optionLetter(option);
}

std::int32_t optionColour(int option) {
    static constexpr std::int32_t colours[] = {0x00008000, 0x00FF0000, Yellow, White, Red};
    return colours[option - 1];
}

std::array<bool, contest::OptionCount> rightOptions(QByteArrayView keyEntry) {
    std::array<bool, contest::OptionCount> right{};
    for (int k = 0; k < contest::OptionCount; ++k)
        right[static_cast<size_t>(k)] = k < keyEntry.size() && keyEntry[k] == '1';
    return right;
}

PanelLook optionPanelLook(bool right) {
    return right ? PanelLook{Red, White} : PanelLook{ButtonFace, Black};
}

std::int32_t taskPanelColour(bool shown) {
    return shown ? Yellow : ButtonFace;
}

ChartState answersPie(const contest::TVidpovid *answers, const contest::TShkola *participants,
                      int classIndex, int task, const QString &title, const ChartStyles &styles) {
    ChartState chart = styledChart(styles, 7);
    chart.kind = ChartKind::Pie;
    chart.title = title;
    if (!answers || !participants)
        return chart;
    const auto &marks = answers->Marks[classIndex][task];
    double sum = 0;
    for (int k = 1; k <= contest::OptionCount; ++k)
        sum += marks[k];
    if (sum == 0)
        return chart;
    for (int k = 1; k <= contest::OptionCount; ++k)
        chart.slices.append({optionLabel(k), static_cast<double>(marks[k]), optionColour(k)});
    return chart;
}

} // namespace stats
