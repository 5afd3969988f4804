#pragma once
// The answer-sheet viewer: a sheet the checking run could not score, shown as
// the place's answer file holds it, with the key's right options where the
// pupil's class names a stream. Nothing is scored; Edit5 shows the class of the
// error row.

#include "SheetForm.h"

#include <memory>

namespace checking {
class AnswerKey;
}

namespace workstation {

class TAnswerForm : public SheetForm {
    Q_OBJECT

public:
    explicit TAnswerForm(QWidget *parent = nullptr);

    // The place code, and the record with its tiles lit; without a record the
    // fields stay empty and no tile is lit.
    void showSheet(const QString &placeCode, const formats::TAnswer *record,
                   const checking::AnswerKey &key, const QString &classCell);
};

// The viewer for an error row: record `recordText` (its number in the file)
// of the place's file. A missing file or too few records give the viewer with
// the place code alone; an unreadable file shows the error box and no viewer.
std::unique_ptr<TAnswerForm> makeSheetViewer(QWidget *parent, const QString &folder,
                                             const checking::AnswerKey &key,
                                             const QString &placeCode, const QString &recordText,
                                             const QString &classCell);
// The same, shown modally.
void openSheetViewer(QWidget *parent, const QString &folder, const checking::AnswerKey &key,
                     const QString &placeCode, const QString &recordText, const QString &classCell);

} // namespace workstation
