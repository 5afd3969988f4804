#pragma once
// The frame the result card and the sheet viewer share: a fixed window centred
// on the screen with the answer sheet of the entry program for display only
// (edits, class tiles and sheet panel disabled), a legend of the two tile
// colours and the button BitBtn1 "   Вихід" that closes it.

#include "common/SheetLayout.h"
#include "formats/AnswerFile.h"
#include "stats/SheetCard.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace workstation {

class SheetForm : public QDialog {
    Q_OBJECT

protected:
    SheetForm(const QString &fifthLabel, int fifthWidth, int tileSize, QWidget *parent);

    // Lays the window out once the derived form has added its cells: fixed
    // size, centred on the screen.
    void finishLayout();

    // The place code and the record's pupil code, surname and first name.
    void showFields(const QString &placeCode, const formats::TAnswer &record);
    // A text in one of the disabled edits, shown from its start: the user
    // cannot scroll a disabled edit to a start it has cut off.
    static void showText(QLineEdit *edit, const QString &text);
    // Lights the class tile and the answer tiles of the plan.
    void showPlan(const stats::SheetPlan &plan);

    sheetlayout::SheetHead m_head;
    sheetlayout::SheetColumns m_sheet;

private slots:
    void BitBtn1Click();

private:
    QVBoxLayout *m_layout = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

} // namespace workstation
