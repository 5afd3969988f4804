/*
 * Gives the file name and data-folder path a chart picture is saved under, or the error text a
 * failed save shows when no path can be given. Four pictures are keyed by the selection (a place
 * code or the two-digit region), the other three have fixed names. picturePath checks the data
 * folder first and then a selected place code before handing out a path.
 */
#include "ChartPictures.h"

#include "checking/AnswerFiles.h"
#include "contest/Vocabulary.h"
#include "formats/StreamMessages.h"
#include "text/Cp1251.h"

#include <QDir>
#include <cerrno>

namespace stats {

namespace {

// The pictures whose name starts with key(); the fixed names ignore the selection.
bool placeKeyed(ChartPicture picture) {
    switch (picture) {
    case ChartPicture::Tasks:
    case ChartPicture::Participants:
    case ChartPicture::Averages:
    case ChartPicture::Schools:
        return true;
    default:
        return false;
    }
}

QString key(const PictureSelection &selection) {
    // A selected place's text wins; else the region in two digits, so region 7 gives "07" and all
    // regions "00".
    if (selection.placeSelected)
        return selection.placeText;
    return QString::fromLatin1(contest::ZeroPad2(selection.region));
}

} // namespace

QString pictureFileName(ChartPicture picture, const PictureSelection &selection) {
    switch (picture) {
    case ChartPicture::Regions:
        return QStringLiteral("oblasti.bmp");
    case ChartPicture::Answers:
        return QStringLiteral("vidpovidi.bmp");
    case ChartPicture::Scores:
        return QStringLiteral("baly.bmp");
    case ChartPicture::Tasks: {
        QString name = key(selection) + QLatin1Char('_');
        // A class outside 1..9, such as 0 for all classes, adds no class part: region 3 with all
        // classes gives "03_z.bmp".
        if (selection.classIndex >= 1 && selection.classIndex <= contest::ClassCount)
            name += cp1251::decode(contest::classText(selection.classIndex)) + QLatin1Char('_');
        return name + QStringLiteral("z.bmp");
    }
    case ChartPicture::Participants:
        return key(selection) + QStringLiteral("_k.bmp");
    case ChartPicture::Averages:
        return key(selection) + QStringLiteral("_b.bmp");
    case ChartPicture::Schools:
        return key(selection) + QStringLiteral("_s.bmp");
    }
    return QString();
}

PicturePath picturePath(const QString &dataFolder, ChartPicture picture,
                        const PictureSelection &selection) {
    const QString name = pictureFileName(picture, selection);
    PicturePath result;
    // Checked first, so this error names only the file, not a path.
    if (dataFolder.isEmpty()) {
        // As a folder that does not exist.
        result.error = streammsg::cannotCreateFile(name, qt_error_string(ENOENT));
        return result;
    }
    const QString path = QDir(dataFolder).filePath(name);
    // Only a keyed picture with a selected place checks the code; its error carries the
    // native-separator path and the text for EINVAL.
    if (placeKeyed(picture) && selection.placeSelected &&
        !contest::isPlaceCode(selection.placeText.toLatin1())) {
        result.error =
            streammsg::cannotCreateFile(QDir::toNativeSeparators(path), qt_error_string(EINVAL));
        return result;
    }
    result.path = path;
    return result;
}

} // namespace stats
