/*
 * Builds the viewer for a sheet named by an error row. makeSheetViewer looks the record up by its
 * number in the place's answer file, then builds a TAnswerForm and fills it through showSheet;
 * openSheetViewer runs that viewer modally.
 */
#include "AnswerForm.h"

#include "common/MessageBoxes.h"
#include "common/TextConv.h"

#include <QLineEdit>

namespace workstation {

TAnswerForm::TAnswerForm(QWidget *parent) : SheetForm(QStringLiteral("Клас"), 230, 25, parent) {
    setObjectName(QStringLiteral("AnswerForm"));
    finishLayout();
}

void TAnswerForm::showSheet(const QString &placeCode, const formats::TAnswer *record,
                            const checking::AnswerKey &key, const QString &classCell) {
    // Returning here skips showPlan, so only Edit1 gets the place code.
    if (!record) {
        showText(m_head.Edit1, placeCode);
        return;
    }
    showFields(placeCode, *record);
    showText(m_head.Edit5, classCell);
    showPlan(stats::sheetPlan(*record, key));
}

std::unique_ptr<TAnswerForm> makeSheetViewer(QWidget *parent, const QString &folder,
                                             const checking::AnswerKey &key,
                                             const QString &placeCode, const QString &recordText,
                                             const QString &classCell) {
    bool isNumber = false;
    // A record text that is not a number is sent to the lookup as 0: "12" asks for record 12, "x"
    // for record 0.
    const int number = recordText.toInt(&isNumber);
    const stats::SheetLookup lookup =
        stats::findSheetByNumber(folder, bytesOf(placeCode), isNumber ? number : 0);
    // Only a read error drops the viewer; any other outcome still builds one.
    if (lookup.outcome == stats::SheetLookup::ReadError) {
        MessageBoxes::error(lookup.error, parent);
        return nullptr;
    }
    auto viewer = std::make_unique<TAnswerForm>(parent);
    // Every outcome other than Found passes a null record, so showSheet shows the place code
    // alone.
    viewer->showSheet(placeCode,
                      lookup.outcome == stats::SheetLookup::Found ? &lookup.record : nullptr, key,
                      classCell);
    return viewer;
}

void openSheetViewer(QWidget *parent, const QString &folder, const checking::AnswerKey &key,
                     const QString &placeCode, const QString &recordText,
                     const QString &classCell) {
    // The viewer is destroyed when exec returns; after a read error nothing further is shown.
    if (auto viewer = makeSheetViewer(parent, folder, key, placeCode, recordText, classCell))
        viewer->exec();
}

} // namespace workstation
