#pragma once
// Where the chart pages' "Експорт в *.bmp" buttons save their pictures: a
// file in the data folder whose name is fixed or, for the charts of a
// selection, begins with a key:
//   - the place code when a place is selected (the place list is shown and
//     its item 0, "Вся область", is not the one selected);
//   - otherwise the region number in two digits, "00" for all regions.
// Tasks: key + "_" + class part + "z.bmp", the class part "6_" .. "11ф_" by the
// class list's index 1..9, nothing for all classes (0).
//
// A place key comes from the result files: only five digits make a file
// name, and a data folder must be set. Otherwise no path is given and the
// error text is the one a failed save shows. Names are UTF-8 file names.

#include <QString>

namespace stats {

enum class ChartPicture {
    Regions,      // oblasti.bmp
    Tasks,        // key_<class>z.bmp
    Participants, // key_k.bmp (classes page, first chart)
    Averages,     // key_b.bmp (classes page, second chart)
    Schools,      // key_s.bmp
    Answers,      // vidpovidi.bmp
    Scores,       // baly.bmp
};

// What the page's selectors hold; ignored by the fixed names.
struct PictureSelection {
    int region = 0;             // 0 all regions, else 1..25
    bool placeSelected = false; // the place list is shown and its index is not 0
    QString placeText;          // the selected place code
    int classIndex = 0;         // tasks only: 0 all classes, 1..9
};

// The picture's file name.
QString pictureFileName(ChartPicture picture, const PictureSelection &selection = {});

struct PicturePath {
    QString path;  // empty when nothing may be written
    QString error; // "Cannot create file ..." when nothing may be written
};

// The picture's path in the data folder, or why none can be written.
PicturePath picturePath(const QString &dataFolder, ChartPicture picture,
                        const PictureSelection &selection = {});

} // namespace stats
