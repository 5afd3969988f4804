// What the chart option dialogs preset from the chart styles and apply back to
// them, and the file names of the chart pictures.

#include "contest/Vocabulary.h"
#include "stats/ChartOptions.h"
#include "stats/ChartPictures.h"
#include "text/Cp1251.h"

#include <QDir>
#include <QMap>
#include <QTest>

using namespace stats;
using settings::VclFont;

using Fields = QMap<QString, QString>;
// Declared so the dialog and picture kinds can serve as QTest data columns.
Q_DECLARE_METATYPE(stats::ChartOptionsDialog)
Q_DECLARE_METATYPE(stats::ChartPicture)

namespace {

// The fixture gives these two negative values to the backgrounds of charts 1 and 3 as system
// colours. The values are kept exactly as given.
constexpr std::int32_t ButtonFace = -16777201;
constexpr std::int32_t WindowBackground = -16777211;

// A font with every field off its default, told apart by its name.
VclFont fixtureFont(const char *name) {
    // Bold stays at its default, so making only the title bold shows up as a change.
    VclFont font;
    font.color = -16777208;
    font.height = -13;
    font.name = QByteArray(name);
    font.pitch = 2;
    font.pixelsPerInch = 120;
    font.italic = true;
    return font;
}

QString text(const VclFont &font) {
    // Fonts are compared as the text of FontToString, so a mismatch in Fields names the differing
    // font.
    return QString::fromLatin1(settings::FontToString(font));
}

QString fontText(const char *name, bool bold = false) {
    VclFont font = fixtureFont(name);
    // The bold variant matches the title font, which the schools dialog sets to its chosen font
    // made bold.
    font.bold = bold;
    return text(font);
}

// Styles in which every value differs from every other, two backgrounds
// system colours, the marks mixed.
ChartStyles fixtureStyles() {
    ChartStyles s;
    for (int c = 1; c <= 7; ++c) {
        ChartStyle &chart = s.Chart[c];
        // Chart c gets the colour c * 0x10000 + 0x11. For example, chart 2 gives 0x020011 and
        // chart 6 gives 0x060011, the backgrounds the tasks and scores presets expect.
        chart.color = 0x00010000 * c + 0x11;
        const QByteArray n = QByteArray::number(c);
        chart.legendFont = fixtureFont("Legend" + n);
        chart.bottomAxisFont = fixtureFont("Bottom" + n);
        chart.leftAxisFont = fixtureFont("Left" + n);
        chart.titleFont = fixtureFont("Title" + n);
        chart.footFont = fixtureFont("Foot" + n);
    }
    s.Chart[1].color = ButtonFace;
    s.Chart[3].color = WindowBackground;
    // Series are {colour, marks}. The colour's middle byte groups them by dialog: 01 for classes,
    // 02 for schools, 03 for tasks, 04 for scores, as the preset rows show.
    s.BarSeries1 = {0x000101, false};
    s.BarSeries2 = {0x000102, true};
    s.Series5 = {0x000103, true};
    s.Series2 = {0x000201, true};
    s.Series3 = {0x000202, false};
    s.Series4 = {0x000203, false};
    s.BarSeries3 = {0x000301, false};
    s.BarSeries4 = {0x000401, true};
    for (int r = 1; r <= contest::RegionCount; ++r)
        s.RegionColour[r] = 0x00500000 + r;
    return s;
}

// Every value of the styles and the region colours by name.
Fields fields(const ChartStyles &s) {
    // Flattens every style value into a map keyed by name, so a failed comparison lists exactly
    // which value differs.
    Fields f;
    for (int c = 1; c <= 7; ++c) {
        const QString chart = QStringLiteral("Chart%1.").arg(c);
        const ChartStyle &style = s.Chart[c];
        f[chart + QStringLiteral("color")] = QString::number(style.color);
        f[chart + QStringLiteral("legendFont")] = text(style.legendFont);
        f[chart + QStringLiteral("bottomAxisFont")] = text(style.bottomAxisFont);
        f[chart + QStringLiteral("leftAxisFont")] = text(style.leftAxisFont);
        f[chart + QStringLiteral("titleFont")] = text(style.titleFont);
        f[chart + QStringLiteral("footFont")] = text(style.footFont);
    }
    const std::pair<const char *, const SeriesStyle &> series[] = {
        {"BarSeries1", s.BarSeries1}, {"BarSeries2", s.BarSeries2}, {"Series5", s.Series5},
        {"Series2", s.Series2},       {"Series3", s.Series3},       {"Series4", s.Series4},
        {"BarSeries3", s.BarSeries3}, {"BarSeries4", s.BarSeries4},
    };
    for (const auto &[name, style] : series) {
        f[QLatin1String(name) + QStringLiteral(".color")] = QString::number(style.color);
        // Marks are flattened to "y" or "n".
        f[QLatin1String(name) + QStringLiteral(".marks")] = style.marks ? "y" : "n";
    }
    for (int r = 1; r <= contest::RegionCount; ++r)
        f[QStringLiteral("Region%1").arg(r)] = QString::number(s.RegionColour[r]);
    return f;
}

// The fixture's fields with some replaced.
Fields fixtureWith(const Fields &changes) {
    Fields f = fields(fixtureStyles());
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // An unknown name stops the run, so a misspelt field cannot pass as unchanged.
        if (!f.contains(it.key()))
            qFatal("no field %s", qPrintable(it.key()));
        f[it.key()] = it.value();
    }
    return f;
}

QString number(std::int32_t n) {
    return QString::number(n);
}

} // namespace

class TestChartOptionValues : public QObject {
    Q_OBJECT
private slots:
    void preset_data();
    void preset();
    void okWithoutChange_data();
    void okWithoutChange();
    void applyReachesEveryTarget_data();
    void applyReachesEveryTarget();
    void captions();
    void pictureNames_data();
    void pictureNames();
    void picturePaths_data();
    void picturePaths();
};

void TestChartOptionValues::preset_data() {
    QTest::addColumn<ChartOptionsDialog>("dialog");
    QTest::addColumn<QList<std::int32_t>>("colours");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<QByteArray>("fontName");
    // Classes: the three series colours, then Chart3's colour as the background, marks from
    // BarSeries1 and the legend font of chart 4.
    QTest::newRow("classes") << ChartOptionsDialog::Levels
                             << QList<std::int32_t>{0x000101, 0x000102, 0x000103, WindowBackground}
                             << false << QByteArray("Legend4");
    // Schools: Series2 to Series4, then Chart1's background, marks from Series2 and the legend
    // font of chart 1.
    QTest::newRow("schools") << ChartOptionsDialog::Schools
                             << QList<std::int32_t>{0x000201, 0x000202, 0x000203, ButtonFace}
                             << true << QByteArray("Legend1");
    // Tasks and scores: one bar colour plus the background of chart 2 or chart 6, with the marks
    // of that bar series.
    QTest::newRow("tasks") << ChartOptionsDialog::Tasks << QList<std::int32_t>{0x000301, 0x020011}
                           << false << QByteArray("Legend2");
    QTest::newRow("scores") << ChartOptionsDialog::Scores << QList<std::int32_t>{0x000401, 0x060011}
                            << true << QByteArray("Legend6");
    QList<std::int32_t> regions;
    // The 25 region colours make up the regions dialog's swatches.
    for (int r = 1; r <= 25; ++r)
        regions << 0x00500000 + r;
    QTest::newRow("regions") << ChartOptionsDialog::Regions << regions << true
                             << QByteArray("Legend5");
}

void TestChartOptionValues::preset() {
    QFETCH(ChartOptionsDialog, dialog);
    QFETCH(QList<std::int32_t>, colours);
    QFETCH(bool, marks);
    QFETCH(QByteArray, fontName);
    const ChartOptions options = presetChartOptions(dialog, fixtureStyles());
    QCOMPARE(options.colours, colours);
    QCOMPARE(options.marks, marks);
    QCOMPARE(options.font, fixtureFont(fontName.constData()));
    // There is one swatch caption for each preset colour.
    QCOMPARE(swatchCaptions(dialog).size(), colours.size());
}

// OK on a dialog nobody touched: what was preset from a property goes back to
// it unchanged (system colours and every font field too); the targets that
// were not the preset source take the source's value.
void TestChartOptionValues::okWithoutChange_data() {
    QTest::addColumn<ChartOptionsDialog>("dialog");
    QTest::addColumn<Fields>("changes");
    const QString legend4 = fontText("Legend4"), legend1 = fontText("Legend1"),
                  legend2 = fontText("Legend2"), legend6 = fontText("Legend6"),
                  legend5 = fontText("Legend5");
    // The background goes to Chart4 as well. BarSeries1's marks, false, spread to BarSeries2 and
    // Series5. Chart4's legend font goes to Chart3's legend and axis fonts and to Chart4's axis
    // fonts.
    QTest::newRow("classes") << ChartOptionsDialog::Levels
                             << Fields{{"Chart4.color", number(WindowBackground)},
                                       {"BarSeries2.marks", "n"},
                                       {"Series5.marks", "n"},
                                       {"Chart3.legendFont", legend4},
                                       {"Chart3.bottomAxisFont", legend4},
                                       {"Chart3.leftAxisFont", legend4},
                                       {"Chart4.bottomAxisFont", legend4},
                                       {"Chart4.leftAxisFont", legend4}};
    // Series2's marks, true, spread to Series3 and Series4. The legend font goes to the axes and,
    // made bold, to the title.
    QTest::newRow("schools") << ChartOptionsDialog::Schools
                             << Fields{{"Series3.marks", "y"},
                                       {"Series4.marks", "y"},
                                       {"Chart1.bottomAxisFont", legend1},
                                       {"Chart1.leftAxisFont", legend1},
                                       {"Chart1.titleFont", fontText("Legend1", true)}};
    QTest::newRow("tasks") << ChartOptionsDialog::Tasks
                           << Fields{{"Chart2.bottomAxisFont", legend2},
                                     {"Chart2.leftAxisFont", legend2}};
    QTest::newRow("scores") << ChartOptionsDialog::Scores
                            << Fields{{"Chart6.bottomAxisFont", legend6},
                                      {"Chart6.leftAxisFont", legend6}};
    // The legend font of chart 5 also becomes its foot font.
    QTest::newRow("regions") << ChartOptionsDialog::Regions << Fields{{"Chart5.footFont", legend5}};
}

void TestChartOptionValues::okWithoutChange() {
    QFETCH(ChartOptionsDialog, dialog);
    QFETCH(Fields, changes);
    ChartStyles styles = fixtureStyles();
    // Presets a dialog and applies it straight back, as pressing OK without touching anything
    // would.
    applyChartOptions(dialog, presetChartOptions(dialog, styles), styles);
    QCOMPARE(fields(styles), fixtureWith(changes));
}

// New colours, the marks switched and a new font: each reaches its targets
// and nothing else changes.
void TestChartOptionValues::applyReachesEveryTarget_data() {
    QTest::addColumn<ChartOptionsDialog>("dialog");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<Fields>("changes");
    const QString chosen = fontText("Chosen");
    // Matches the colours the test sets: swatch i, counted from 0, gets 0x00AA0000 + i + 1, so
    // c(1) is the first swatch.
    auto c = [](int i) { return number(0x00AA0000 + i); };
    // The fourth colour is the background, applied to both Chart3 and Chart4. Only BarSeries1's
    // marks change, since BarSeries2 and Series5 are already marked.
    QTest::newRow("classes") << ChartOptionsDialog::Levels << true
                             << Fields{{"BarSeries1.color", c(1)},
                                       {"BarSeries2.color", c(2)},
                                       {"Series5.color", c(3)},
                                       {"Chart3.color", c(4)},
                                       {"Chart4.color", c(4)},
                                       {"BarSeries1.marks", "y"},
                                       {"Chart3.legendFont", chosen},
                                       {"Chart3.bottomAxisFont", chosen},
                                       {"Chart3.leftAxisFont", chosen},
                                       {"Chart4.legendFont", chosen},
                                       {"Chart4.bottomAxisFont", chosen},
                                       {"Chart4.leftAxisFont", chosen}};
    // Only Series2's marks change to "n", since Series3 and Series4 are already unmarked.
    QTest::newRow("schools") << ChartOptionsDialog::Schools << false
                             << Fields{{"Series2.color", c(1)},
                                       {"Series3.color", c(2)},
                                       {"Series4.color", c(3)},
                                       {"Chart1.color", c(4)},
                                       {"Series2.marks", "n"},
                                       {"Chart1.legendFont", chosen},
                                       {"Chart1.bottomAxisFont", chosen},
                                       {"Chart1.leftAxisFont", chosen},
                                       {"Chart1.titleFont", fontText("Chosen", true)}};
    QTest::newRow("tasks") << ChartOptionsDialog::Tasks << true
                           << Fields{{"BarSeries3.color", c(1)},
                                     {"Chart2.color", c(2)},
                                     {"BarSeries3.marks", "y"},
                                     {"Chart2.legendFont", chosen},
                                     {"Chart2.bottomAxisFont", chosen},
                                     {"Chart2.leftAxisFont", chosen}};
    QTest::newRow("scores") << ChartOptionsDialog::Scores << false
                            << Fields{{"BarSeries4.color", c(1)},
                                      {"Chart6.color", c(2)},
                                      {"BarSeries4.marks", "n"},
                                      {"Chart6.legendFont", chosen},
                                      {"Chart6.bottomAxisFont", chosen},
                                      {"Chart6.leftAxisFont", chosen}};
    // Every region colour plus chart 5's legend and foot fonts change. No marks change.
    Fields regions{{"Chart5.legendFont", chosen}, {"Chart5.footFont", chosen}};
    for (int r = 1; r <= 25; ++r)
        regions[QStringLiteral("Region%1").arg(r)] = c(r);
    QTest::newRow("regions") << ChartOptionsDialog::Regions << true << regions;
}

void TestChartOptionValues::applyReachesEveryTarget() {
    QFETCH(ChartOptionsDialog, dialog);
    QFETCH(bool, marks);
    QFETCH(Fields, changes);
    ChartStyles styles = fixtureStyles();
    ChartOptions options = presetChartOptions(dialog, styles);
    for (qsizetype i = 0; i < options.colours.size(); ++i)
        options.colours[i] = 0x00AA0000 + std::int32_t(i) + 1;
    options.marks = marks;
    options.font = fixtureFont("Chosen");
    applyChartOptions(dialog, options, styles);
    QCOMPARE(fields(styles), fixtureWith(changes));
}

void TestChartOptionValues::captions() {
    QCOMPARE(swatchCaptions(ChartOptionsDialog::Levels),
             QStringList({QStringLiteral("\"Кількість учасників\""),
                          QStringLiteral("\"Середній бал по місцю проведення\""),
                          QStringLiteral("\"Середній бал по конкурсу\""),
                          QStringLiteral("Колір фону")}));
    QCOMPARE(
        swatchCaptions(ChartOptionsDialog::Schools),
        QStringList({QStringLiteral("\"Всього учасників\""), QStringLiteral("\"Добрий результат\""),
                     QStringLiteral("\"Відмінний результат\""), QStringLiteral("Колір фону")}));
    QCOMPARE(swatchCaptions(ChartOptionsDialog::Tasks),
             QStringList({QStringLiteral("Колір стовбців"), QStringLiteral("Колір фону")}));
    QVERIFY(!hasMarksOption(ChartOptionsDialog::Regions));
    QVERIFY(hasMarksOption(ChartOptionsDialog::Scores));

    // The pie's labels by region number: " область" after every name but
    // that of region 1.
    const QStringList regions = swatchCaptions(ChartOptionsDialog::Regions);
    QCOMPARE(regions.size(), 25);
    QCOMPARE(regions[0], QStringLiteral("Крим"));
    QCOMPARE(regions[12], cp1251::decode(contest::regionNameOf(13)) + QStringLiteral(" область"));
    QCOMPARE(regions[24], cp1251::decode(contest::regionNameOf(25)) + QStringLiteral(" область"));
}

void TestChartOptionValues::pictureNames_data() {
    QTest::addColumn<ChartPicture>("picture");
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("placeSelected");
    QTest::addColumn<QString>("placeText");
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<QString>("name");
    const QString none;
    // Regions, answers and scores have fixed names. For the others, the name is the two-digit
    // region, or the place key when a place is selected, then the class where classIndex is above
    // 0, then a letter.
    QTest::newRow("regions") << ChartPicture::Regions << 5 << true << "05001" << 3 << "oblasti.bmp";
    QTest::newRow("answers") << ChartPicture::Answers << 13 << true << "13005" << 7
                             << "vidpovidi.bmp";
    QTest::newRow("scores") << ChartPicture::Scores << 0 << false << none << 0 << "baly.bmp";
    // Class index 1 gives "6", 6 gives "11", 7 gives "9ф" and 9 gives "11ф". Region 0 gives "00".
    QTest::newRow("tasks all regions class 6")
        << ChartPicture::Tasks << 0 << false << none << 1 << "00_6_z.bmp";
    // The place text is ignored when no place is selected: region 5 alone gives "05_z.bmp".
    QTest::newRow("tasks whole region 5")
        << ChartPicture::Tasks << 5 << false << QStringLiteral("Вся область") << 0 << "05_z.bmp";
    QTest::newRow("tasks place 9ф")
        << ChartPicture::Tasks << 13 << true << "13005" << 7 << QStringLiteral("13005_9ф_z.bmp");
    QTest::newRow("tasks class 11")
        << ChartPicture::Tasks << 25 << false << none << 6 << "25_11_z.bmp";
    QTest::newRow("tasks class 11ф")
        << ChartPicture::Tasks << 25 << false << none << 9 << QStringLiteral("25_11ф_z.bmp");
    QTest::newRow("participants all regions")
        << ChartPicture::Participants << 0 << false << none << 0 << "00_k.bmp";
    QTest::newRow("averages all regions")
        << ChartPicture::Averages << 0 << false << none << 0 << "00_b.bmp";
    QTest::newRow("averages place")
        << ChartPicture::Averages << 1 << true << "01005" << 0 << "01005_b.bmp";
    QTest::newRow("schools region 13")
        << ChartPicture::Schools << 13 << false << none << 0 << "13_s.bmp";
}

void TestChartOptionValues::pictureNames() {
    QFETCH(ChartPicture, picture);
    QFETCH(int, region);
    QFETCH(bool, placeSelected);
    QFETCH(QString, placeText);
    QFETCH(int, classIndex);
    QFETCH(QString, name);
    const PictureSelection selection{region, placeSelected, placeText, classIndex};
    QCOMPARE(pictureFileName(picture, selection), name);
    // The path joins the folder and the name with "/" and carries no error.
    const PicturePath path = picturePath(QStringLiteral("/data/Дані"), picture, selection);
    QCOMPARE(path.path, QStringLiteral("/data/Дані/") + name);
    QCOMPARE(path.error, QString());
}

// Nothing may be written: no data folder (as a folder that does not exist),
// or a place key that is not five digits.
void TestChartOptionValues::picturePaths_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<ChartPicture>("picture");
    QTest::addColumn<QString>("placeText");
    QTest::addColumn<QString>("error");
    // The error is "Cannot create file" plus the system's message: ENOENT when there is no folder,
    // shown with the bare name, and EINVAL for a key that is not five digits, shown with the
    // folder.
    const QString missing = QString::fromLocal8Bit(strerror(ENOENT));
    const QString invalid = QString::fromLocal8Bit(strerror(EINVAL));
    QTest::newRow("no data folder")
        << QString() << ChartPicture::Schools << "13005"
        << QStringLiteral("Cannot create file \"13005_s.bmp\". ") + missing;
    QTest::newRow("no data folder, fixed name")
        << QString() << ChartPicture::Regions << QString()
        << QStringLiteral("Cannot create file \"oblasti.bmp\". ") + missing;
    QTest::newRow("place key with a path")
        << "/data" << ChartPicture::Tasks << "../13"
        << QStringLiteral("Cannot create file \"/data/../13_z.bmp\". ") + invalid;
    QTest::newRow("place key with a separator")
        << "/data" << ChartPicture::Participants << "1/005"
        << QStringLiteral("Cannot create file \"/data/1/005_k.bmp\". ") + invalid;
    QTest::newRow("short place key")
        << "/data" << ChartPicture::Schools << "1300"
        << QStringLiteral("Cannot create file \"/data/1300_s.bmp\". ") + invalid;
}

void TestChartOptionValues::picturePaths() {
    QFETCH(QString, folder);
    QFETCH(ChartPicture, picture);
    QFETCH(QString, placeText);
    QFETCH(QString, error);
    // Region 13. A place counts as selected only when place text is given. Class index 0.
    const PicturePath path = picturePath(folder, picture, {13, !placeText.isEmpty(), placeText, 0});
    QCOMPARE(path.path, QString());
    QCOMPARE(path.error, error);
}

QTEST_GUILESS_MAIN(TestChartOptionValues)
#include "tst_chartoptionvalues.moc"
