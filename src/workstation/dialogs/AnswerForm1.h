#pragma once
// The pupil result card: a scored pupil's sheet as the place's answer file
// holds it, scored again task by task by the contest's rule, with the points of
// every task (Zadacha1..Zadacha30), the sum of each group of ten (Suma1..Suma3)
// and the score in parts in Edit5.

#include "SheetForm.h"

#include <QList>
#include <memory>

namespace checking {
class AnswerKey;
}
class TileWidget;

namespace workstation {

class TAnswerForm1 : public SheetForm {
    Q_OBJECT

public:
    explicit TAnswerForm1(QWidget *parent = nullptr);

    // Shows the record found for the row, scored against the key.
    void showCard(const stats::PupilRow &row, const formats::TAnswer &record,
                  const checking::AnswerKey &key);

private:
    QList<TileWidget *> m_taskCells; // Zadacha1..Zadacha30
    QList<TileWidget *> m_sumCells;  // Suma1..Suma3
};

// The card for a row of the pupils list, or none: a place code that is not
// five digits, a missing file or no matching record tell the user so in an
// information box, an unreadable file shows the error box.
std::unique_ptr<TAnswerForm1> makePupilCard(QWidget *parent, const QString &folder,
                                            const checking::AnswerKey &key,
                                            const stats::PupilRow &row);
// The same, shown modally.
void openPupilCard(QWidget *parent, const QString &folder, const checking::AnswerKey &key,
                   const stats::PupilRow &row);

} // namespace workstation
