#pragma once
// The shared settings file SolvarStat.ini in the program folder, key by key.
// The workstation reads it at start-up and writes the data folder, the print
// font and the chart settings at exit; the options editor reads and writes the
// data folder, the contest year and the limits. Every reader here takes its
// defaults as the settings file's rules say; writers change only their own keys
// (IniFile keeps every other line). Nothing here touches the disk except
// loadStatSettingsFile and the callers' IniFile::save().
//
// Section names as the programs write them; reading matches any letter case.

#include "FontText.h"
#include "IniFile.h"
#include "contest/Vocabulary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace statsettings {

// Sections and keys.
inline constexpr char Directories[] = "DIRECTORIES";
inline constexpr char DataDirKey[] = "DataDir";
inline constexpr char YearSection[] = "YEAR";
inline constexpr char YearKey[] = "Year";
inline constexpr char LimitsSection[] = "LIMITS";
inline constexpr char General[] = "GENERAL";
inline constexpr char PriceKey[] = "Price";
inline constexpr char PrintFontSection[] = "Print Font";
inline constexpr char PrintKey[] = "Print";
inline constexpr char LevelDiagram[] = "LEVEL DIAGRAM";
inline constexpr char SchoolDiagram[] = "SCHOOL DIAGRAM";
inline constexpr char ZadachiDiagram[] = "ZADACHI DIAGRAM";
inline constexpr char OblastiDiagram[] = "OBLASTI DIAGRAM";
inline constexpr char BalyDiagram[] = "BALY DIAGRAM";

// "SolvarStat.ini" and its path in the program folder.
QString fileName();
QString filePath();
// The settings file of the program folder as a document (see IniFile).
settings::IniFile loadStatSettingsFile();

// "Excellent_6" .. "Excellent_11c", "Good_6" .. "Good_11c" for ClassIndex 1..9.
QByteArray excellentKey(int classIndex);
QByteArray goodKey(int classIndex);

// Directories / DataDir, empty when missing.
QString readDataDir(const settings::IniFile &ini);
// Writes the data folder. A path with a character Windows-1251 lacks cannot be
// stored: the key is left as it was and the result is false.
bool writeDataDir(settings::IniFile &ini, const QString &folder);

// YEAR / Year as the workstation reads it: text, "2002" when missing.
QByteArray readContestYear(const settings::IniFile &ini);
// YEAR / Year as the options editor reads it: a missing key reads "2004"; a
// whole number is the year; an empty value or no number gives 2002.
int readEditorYear(const settings::IniFile &ini);
// The options editor writes the year as a decimal number.
void writeContestYear(settings::IniFile &ini, int year);

// LIMITS as the workstation reads them: a missing key, or a value that is no
// integer, reads 105 (excellent) or 75 (good).
contest::Limits readLimits(const settings::IniFile &ini);

// LIMITS as texts, the way the options editor shows and writes them, indexed by
// ClassIndex 1..9 (slot 0 unused). Missing keys read "105" and "75".
struct LimitTexts {
    std::array<QByteArray, contest::ClassCount + 1> excellent;
    std::array<QByteArray, contest::ClassCount + 1> good;
};
LimitTexts readLimitTexts(const settings::IniFile &ini);
// Writes the eighteen keys as they stand, in the options editor's column
// order: Excellent_6, Good_6, Excellent_7, ..., Excellent_9, Good_9,
// Excellent_9c, Good_9c, Excellent_10, ...
void writeLimitTexts(settings::IniFile &ini, const LimitTexts &limits);

// GENERAL / Year: the registration year, empty when missing.
QByteArray readRegistrationYear(const settings::IniFile &ini);

// GENERAL / Price: a decimal number with the default locale's decimal
// separator, as single precision; "nan", "inf" and a value single precision
// cannot hold ("1e39") are no number.
std::optional<float> parsePrice(QByteArrayView text);
struct PriceSetting {
    float value = 0;     // 0 when the text is missing or no number
    QByteArray text;     // the text read, empty when missing
    text::Status status; // failure: "'<text>' is not a valid floating point value"
};
PriceSetting readPrice(const settings::IniFile &ini);

// Print Font / Print through StringToFont; a missing or empty value leaves the
// font as it is. A failure keeps the fields set before the failing one.
text::Status readPrintFont(const settings::IniFile &ini, settings::VclFont &font);
void writePrintFont(settings::IniFile &ini, const settings::VclFont &font);

// The chart settings kept between runs. Defaults are the charts' current
// values: the reader changes only what the file holds.
struct ChartSettings {
    // LEVEL DIAGRAM: the two classes charts
    std::int32_t barSeries1Color = 0;
    std::int32_t barSeries2Color = 0;
    std::int32_t series5Color = 0;
    std::int32_t chart3Color = 0;
    std::int32_t chart4Color = 0;
    settings::VclFont chart3Font;
    bool chart3Marks = true;
    // SCHOOL DIAGRAM
    std::int32_t series2Color = 0;
    std::int32_t series3Color = 0;
    std::int32_t series4Color = 0;
    std::int32_t chart1Color = 0;
    settings::VclFont chart1Font;
    bool chart1Marks = true;
    // ZADACHI DIAGRAM
    std::int32_t barSeries3Color = 0;
    std::int32_t chart2Color = 0;
    settings::VclFont chart2Font;
    bool chart2Marks = true;
    // OBLASTI DIAGRAM
    settings::VclFont chart5Font;
    // BALY DIAGRAM
    std::int32_t barSeries4Color = 0;
    std::int32_t chart6Color = 0;
    settings::VclFont chart6Font;
    bool chart6Marks = true;

    friend bool operator==(const ChartSettings &, const ChartSettings &) = default;
};
// Reads the five diagram sections into charts, in the order of the file's
// table; a font that fails adds its error and the remaining keys are still read.
QStringList readChartSettings(const settings::IniFile &ini, ChartSettings &charts);
void writeChartSettings(settings::IniFile &ini, const ChartSettings &charts);

// Everything the file holds, with the workstation's defaults.
struct StatSettings {
    QByteArray registrationYear; // GENERAL / Year
    PriceSetting price;          // GENERAL / Price
    QString dataDir;             // Directories / DataDir
    settings::VclFont printFont = settings::designedPrintFont();
    ChartSettings charts;
    QByteArray contestYear = QByteArray("2002");
    contest::Limits limits;
};
// What the reader tells its caller on the way: each error text as it arises,
// and the moment the data folder has been read (the workstation changes its
// folder there, and that step's own messages come before the print font's).
struct ReadHooks {
    std::function<void(const QString &)> error;
    std::function<void(const StatSettings &)> dataFolderRead;
};
// Reads every key in the workstation's order: registration year, price, data
// folder, print font, charts, contest year, limits. Returns the error texts of
// the values that could not be converted (the price, fonts); the other keys are
// still read. `settings` holds the defaults on entry.
QStringList readStatSettings(const settings::IniFile &ini, StatSettings &settings,
                             const ReadHooks &hooks = {});

// What the workstation writes at exit, in this order: the data folder, the print
// font, the chart keys. Returns false when the data folder could not be stored
// (see writeDataDir); everything else is written.
bool writeWorkstationSettings(settings::IniFile &ini, const QString &dataDir,
                              const settings::VclFont &printFont, const ChartSettings &charts);

// What the options editor writes on OK, in this order: the data folder, the
// contest year, the limits. Returns false as writeDataDir does.
bool writeEditorSettings(settings::IniFile &ini, const QString &dataDir, int year,
                         const LimitTexts &limits);

} // namespace statsettings
