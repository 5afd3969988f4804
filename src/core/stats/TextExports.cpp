#include "TextExports.h"

#include "contest/Vocabulary.h"
#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/TextWriter.h"

#include <QHash>
#include <bit>
#include <cstdint>
#include <functional>

namespace stats {

const char KlasyFile[] = "klasy.txt";
const char ShkolyFile[] = "shkoly.txt";
const char UchniFile[] = "uchni.txt";

namespace {

constexpr int KlasyCells = 5;
const QByteArray CellEnd("  ");
const QByteArray PupilGap("    ");

text::Status writeInto(const QString &folder, const QString &fileName,
                       const std::function<void(text::TextWriter &)> &produce) {
    if (folder.isEmpty())
        return text::Status::failure(msg::fileNotFound());
    return fileio::replaceWith(fileio::join(folder, fileName), produce);
}

// A cell as one line of the file can hold it: an institution name that another
// program stored with a line end, 0x1A or another control character would
// break the file's one-row-a-line form, so each such character becomes a blank.
QByteArray fileCell(const QString &cell) {
    QByteArray bytes = cp1251::encode(cell);
    for (char &ch : bytes)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            ch = ' ';
    return bytes;
}

} // namespace

void writeKlasyLines(text::TextWriter &out, const TextGrid &grid) {
    QByteArray line;
    int number = 0;
    for (int r = 1; r < grid.rowCount(); ++r) {
        line.clear();
        if (!grid.cell(r, 0).isEmpty())
            line += QByteArray::number(++number) + '.' + CellEnd;
        // The regions table has four columns: its fifth cell reads empty.
        for (int c = 0; c < KlasyCells; ++c)
            line += fileCell(grid.cell(r, c)) + CellEnd;
        out.line(line);
    }
}

void writeShkolyLines(text::TextWriter &out, const TextGrid &grid) {
    QByteArray line;
    for (int r = 1; r < grid.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < grid.columnCount(); ++c)
            line += fileCell(grid.cell(r, c)) + CellEnd;
        out.line(line);
    }
}

namespace {

// The score cell of each value formatted once per file: scores are quarter
// points, so a list of a million pupils holds a few hundred values, and each
// formatting builds the user's locale.
class ScoreCells {
public:
    explicit ScoreCells(const PupilList &list) : m_list(list) {}
    QByteArray operator()(int row) {
        const contest::TUchInfo *pupil = m_list.pupil(row);
        if (!pupil)
            return m_list.cellBytes(row, PupilList::ScoreColumn);
        const auto value = std::bit_cast<std::uint64_t>(pupil->Score);
        if (const auto found = m_cells.constFind(value); found != m_cells.cend())
            return *found;
        QByteArray cell = m_list.cellBytes(row, PupilList::ScoreColumn);
        if (m_cells.size() < MaxValues)
            m_cells.insert(value, cell);
        return cell;
    }

private:
    static constexpr qsizetype MaxValues = 1 << 16;
    const PupilList &m_list;
    QHash<std::uint64_t, QByteArray> m_cells;
};

} // namespace

void writePupilLines(text::TextWriter &out, const PupilList &list) {
    QByteArray line;
    ScoreCells scoreCell(list);
    for (int r = 1; r < list.rowCount(); ++r) {
        line.clear();
        line += list.cellBytes(r, PupilList::SurnameColumn);
        line += ' ';
        line += list.cellBytes(r, PupilList::FirstNameColumn);
        line += PupilGap;
        line += list.cellBytes(r, PupilList::PlaceColumn);
        line += PupilGap;
        line += list.cellBytes(r, PupilList::ClassColumn);
        line += PupilGap;
        line += scoreCell(r);
        out.line(line);
    }
}

QString pupilsFileName(const QString &placeText) {
    if (placeText.size() != 5)
        return QString::fromLatin1(UchniFile);
    // The name comes from a code read out of shkola.dat: only a place code
    // may name a file.
    return contest::isPlaceCode(placeText) ? placeText + QStringLiteral(".txt") : QString();
}

QString invalidPlaceCodeMessage(const QString &placeText) {
    return QStringLiteral("Неправильний код місця проведення: %1. Файл не записано.")
        .arg(placeText);
}

text::Status exportKlasy(const QString &folder, const TextGrid &grid) {
    return writeInto(folder, QString::fromLatin1(KlasyFile),
                     [&grid](text::TextWriter &out) { writeKlasyLines(out, grid); });
}

text::Status exportShkoly(const QString &folder, const TextGrid &grid) {
    return writeInto(folder, QString::fromLatin1(ShkolyFile),
                     [&grid](text::TextWriter &out) { writeShkolyLines(out, grid); });
}

text::Status exportPupils(const QString &folder, const QString &placeText, const PupilList &list) {
    const QString fileName = pupilsFileName(placeText);
    if (fileName.isEmpty())
        return text::Status::failure(invalidPlaceCodeMessage(placeText));
    return writeInto(folder, fileName,
                     [&list](text::TextWriter &out) { writePupilLines(out, list); });
}

} // namespace stats
