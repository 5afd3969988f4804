#pragma once
// The text exports of the statistics pages: the classes table (klasy.txt), the
// schools table (shkoly.txt) and the pupils list (uchni.txt, or the place code
// and ".txt"), written from the very tables the pages show, one body row a
// line, the heading row never.
//
// Form: Windows-1251 without a byte-order mark, every line ended by CR LF, the
// cells exactly as the table shows them (numbers as on screen, so the bytes
// follow QLocale()). Files are replaced whole through QSaveFile and streamed:
// a failed export leaves the old file as it was and returns the platform's
// error text. Nothing here shows anything.

#include "PupilList.h"
#include "TextGrid.h"
#include "text/Status.h"

#include <QString>

namespace text {
class TextWriter;
}

namespace stats {

extern const char KlasyFile[];  // "klasy.txt"
extern const char ShkolyFile[]; // "shkoly.txt"
extern const char UchniFile[];  // "uchni.txt"

// The lines of each file. klasy: record rows (a code in column 0) numbered
// "N.  " from 1, then columns 0..4 each followed by two blanks. shkoly: every
// column followed by two blanks. Pupils: surname, a blank, first name, then
// four blanks before the place code, the class and the score.
void writeKlasyLines(text::TextWriter &out, const TextGrid &grid);
void writeShkolyLines(text::TextWriter &out, const TextGrid &grid);
void writePupilLines(text::TextWriter &out, const PupilList &list);

// The pupils file for the place selector's text: the code and ".txt" for a
// place (five digits), uchni.txt for a text of another length. A text of five
// characters that is not five digits names no file: empty.
QString pupilsFileName(const QString &placeText);
// "Неправильний код місця проведення: <text>. Файл не записано."
QString invalidPlaceCodeMessage(const QString &placeText);

// Write the files into the data folder. An empty folder writes nothing and
// gives "File not found", as a folder that does not exist does.
text::Status exportKlasy(const QString &folder, const TextGrid &grid);
text::Status exportShkoly(const QString &folder, const TextGrid &grid);
text::Status exportPupils(const QString &folder, const QString &placeText, const PupilList &list);

} // namespace stats
