/*
 * Maps a program's settings onto keys of its INI file in the program folder, reading each with a
 * default and writing through IniFile so other lines stay untouched. readStatSettings combines the
 * single readers into one StatSettings and collects every error text; the two write functions
 * serve the workstation and the editor. Chart keys go through one table, forEachChartKey, shared
 * by reader and writer.
 */
#include "StatSettings.h"

#include "ProgramDir.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

using settings::IniFile;
using settings::VclFont;

namespace statsettings {

QString fileName() {
    return QStringLiteral("SolvarStat.ini");
}

QString filePath() {
    return fileio::join(programdir::path(), fileName());
}

// A missing file gives an empty document, so every reader below falls back to its default.
IniFile loadStatSettingsFile() {
    return IniFile(filePath());
}

QByteArray excellentKey(int classIndex) {
    return QByteArray("Excellent_") + contest::classKeySuffix(classIndex);
}

QByteArray goodKey(int classIndex) {
    return QByteArray("Good_") + contest::classKeySuffix(classIndex);
}

QString readDataDir(const IniFile &ini) {
    return cp1251::decode(ini.readString(Directories, DataDirKey, QByteArray()));
}

// A folder the code page cannot encode is not written, so the stored folder stays as it was; false
// tells the caller.
bool writeDataDir(IniFile &ini, const QString &folder) {
    bool ok = true;
    const QByteArray bytes = cp1251::encode(folder, &ok);
    if (!ok)
        return false;
    ini.writeString(Directories, DataDirKey, bytes);
    return true;
}

QByteArray readContestYear(const IniFile &ini) {
    return ini.readString(YearSection, YearKey, QByteArray("2002"));
}

// The two defaults differ: a missing key gives "2004" and so 2004, while a stored value that is no
// integer gives 2002.
int readEditorYear(const IniFile &ini) {
    const QByteArray text = ini.readString(YearSection, YearKey, QByteArray("2004"));
    return num::strToInt(QByteArrayView(text)).value_or(2002);
}

void writeContestYear(IniFile &ini, int year) {
    ini.writeInteger(YearSection, YearKey, year);
}

// Classes run from 1 to ClassCount; a limit that is missing or no integer becomes 105 for
// excellent and 75 for good.
contest::Limits readLimits(const IniFile &ini) {
    contest::Limits limits;
    for (int c = 1; c <= contest::ClassCount; ++c) {
        limits.excellent[c] = ini.readInteger(LimitsSection, excellentKey(c), 105);
        limits.good[c] = ini.readInteger(LimitsSection, goodKey(c), 75);
    }
    return limits;
}

// The texts are kept as stored, so a value that is no integer still reaches the editor unchanged.
LimitTexts readLimitTexts(const IniFile &ini) {
    LimitTexts texts;
    for (int c = 1; c <= contest::ClassCount; ++c) {
        texts.excellent[c] = ini.readString(LimitsSection, excellentKey(c), QByteArray("105"));
        texts.good[c] = ini.readString(LimitsSection, goodKey(c), QByteArray("75"));
    }
    return texts;
}

// The order matters only for keys not yet in the file: each new key goes after the last key of its
// section, so new keys line up in grid order.
void writeLimitTexts(IniFile &ini, const LimitTexts &limits) {
    // Column by column of the options editor's grid: 6, 7, 8, 9, 9ф, 10, ...
    for (int c : contest::editorDisplayOrder()) {
        ini.writeString(LimitsSection, excellentKey(c), limits.excellent[c]);
        ini.writeString(LimitsSection, goodKey(c), limits.good[c]);
    }
}

QByteArray readRegistrationYear(const IniFile &ini) {
    return ini.readString(General, YearKey, QByteArray());
}

std::optional<float> parsePrice(QByteArrayView text) {
    // The regional notation: the default locale's decimal separator, no groups.
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // Blanks are trimmed after decoding, so " 12 " parses like "12".
    const QString t = cp1251::decode(text).trimmed();
    const double v = locale.toDouble(t, &ok);
    // "nan", "inf" and what single precision cannot hold are no price.
    if (!ok || t.isEmpty() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(v);
}

// A missing key reads as empty text, which fails to parse, so it too reports the error; the text
// field always holds what was stored.
PriceSetting readPrice(const IniFile &ini) {
    PriceSetting price;
    price.text = ini.readString(General, PriceKey, QByteArray());
    if (const auto v = parsePrice(price.text))
        price.value = *v;
    else
        price.status =
            text::Status::failure(QStringLiteral("'%1' is not a valid floating point value")
                                      .arg(cp1251::decode(price.text)));
    return price;
}

// The font's own text is the default, so a missing key sets the fields to what they were, with the
// height recomputed from the size; a bad stored text leaves the fields read before it changed.
text::Status readPrintFont(const IniFile &ini, VclFont &font) {
    return settings::StringToFont(
        ini.readString(PrintFontSection, PrintKey, settings::FontToString(font)), font);
}

void writePrintFont(IniFile &ini, const VclFont &font) {
    ini.writeString(PrintFontSection, PrintKey, settings::FontToString(font));
}

namespace {

// One pass over every chart key in the order of the file's table, for the
// reader and the writer alike.
template <typename Colour, typename Font, typename Marks>
void forEachChartKey(ChartSettings &c, Colour colour, Font font, Marks marks) {
    // Each callback gets a reference to the field, so reading assigns in place and writing only
    // reads it; a key added here is read and written alike, and new keys reach the file in this
    // order.
    colour(LevelDiagram, "BarSeries1_SeriesColor", c.barSeries1Color);
    colour(LevelDiagram, "BarSeries2_SeriesColor", c.barSeries2Color);
    colour(LevelDiagram, "Series5_SeriesColor", c.series5Color);
    colour(LevelDiagram, "Chart3_Color", c.chart3Color);
    colour(LevelDiagram, "Chart4_Color", c.chart4Color);
    font(LevelDiagram, "Chart3_Font", c.chart3Font);
    marks(LevelDiagram, "Chart3_Marks", c.chart3Marks);
    colour(SchoolDiagram, "Series2_SeriesColor", c.series2Color);
    colour(SchoolDiagram, "Series3_SeriesColor", c.series3Color);
    colour(SchoolDiagram, "Series4_SeriesColor", c.series4Color);
    colour(SchoolDiagram, "Chart1_Color", c.chart1Color);
    font(SchoolDiagram, "Chart1_Font", c.chart1Font);
    marks(SchoolDiagram, "Chart1_Marks", c.chart1Marks);
    colour(ZadachiDiagram, "BarSeries3_SeriesColor", c.barSeries3Color);
    colour(ZadachiDiagram, "Chart2_Color", c.chart2Color);
    font(ZadachiDiagram, "Chart2_Font", c.chart2Font);
    marks(ZadachiDiagram, "Chart2_Marks", c.chart2Marks);
    font(OblastiDiagram, "Chart5_Font", c.chart5Font);
    colour(BalyDiagram, "BarSeries4_SeriesColor", c.barSeries4Color);
    colour(BalyDiagram, "Chart6_Color", c.chart6Color);
    font(BalyDiagram, "Chart6_Font", c.chart6Font);
    marks(BalyDiagram, "Chart6_Marks", c.chart6Marks);
}

} // namespace

// Colours and marks keep the current field when missing or no integer; a font that fails adds its
// error and the pass goes on.
QStringList readChartSettings(const IniFile &ini, ChartSettings &charts) {
    QStringList errors;
    forEachChartKey(
        charts,
        [&](const char *section, const char *key, std::int32_t &v) {
            v = ini.readColor(section, key, v);
        },
        [&](const char *section, const char *key, VclFont &f) {
            const text::Status s =
                settings::StringToFont(ini.readString(section, key, settings::FontToString(f)), f);
            if (!s.ok())
                errors.append(s.error());
        },
        [&](const char *section, const char *key, bool &v) { v = ini.readBool(section, key, v); });
    return errors;
}

void writeChartSettings(IniFile &ini, const ChartSettings &charts) {
    // forEachChartKey takes a non-const ChartSettings, so the writer works on a copy.
    ChartSettings c = charts;
    forEachChartKey(
        c,
        [&](const char *section, const char *key, std::int32_t &v) {
            ini.writeColor(section, key, v);
        },
        [&](const char *section, const char *key, VclFont &f) {
            ini.writeString(section, key, settings::FontToString(f));
        },
        [&](const char *section, const char *key, bool &v) { ini.writeBool(section, key, v); });
}

// Errors are collected and passed to hooks.error as they arise, in reading order; dataFolderRead
// sees the registration year, price and data folder before the print font and charts are read.
// Empty hooks are skipped.
QStringList readStatSettings(const IniFile &ini, StatSettings &settings, const ReadHooks &hooks) {
    QStringList errors;
    const auto failed = [&](const QString &error) {
        errors.append(error);
        if (hooks.error)
            hooks.error(error);
    };
    settings.registrationYear = readRegistrationYear(ini);
    settings.price = readPrice(ini);
    if (!settings.price.status.ok())
        failed(settings.price.status.error());
    settings.dataDir = readDataDir(ini);
    if (hooks.dataFolderRead)
        hooks.dataFolderRead(settings);
    const text::Status font = readPrintFont(ini, settings.printFont);
    if (!font.ok())
        failed(font.error());
    for (const QString &error : readChartSettings(ini, settings.charts))
        failed(error);
    settings.contestYear = readContestYear(ini);
    settings.limits = readLimits(ini);
    return errors;
}

// The font and charts are written even when the data folder cannot be encoded; the result says
// only whether the folder was stored.
bool writeWorkstationSettings(IniFile &ini, const QString &dataDir, const VclFont &printFont,
                              const ChartSettings &charts) {
    const bool stored = writeDataDir(ini, dataDir);
    writePrintFont(ini, printFont);
    writeChartSettings(ini, charts);
    return stored;
}

bool writeEditorSettings(IniFile &ini, const QString &dataDir, int year, const LimitTexts &limits) {
    const bool stored = writeDataDir(ini, dataDir);
    writeContestYear(ini, year);
    writeLimitTexts(ini, limits);
    return stored;
}

} // namespace statsettings
