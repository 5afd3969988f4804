/*
 * Builds the pupil card: a SheetForm whose three grids each get one score tile per task and a
 * group-sum row beneath them. makePupilCard finds the pupil's sheet and answers every outcome but
 * Found with a message box and no card. Otherwise showCard scores the record against the key and
 * writes each task's text, the three group sums, the total in Edit5 and the key's plan.
 * openPupilCard shows the card modally.
 */
#include "AnswerForm1.h"

#include "common/MessageBoxes.h"
#include "common/TextConv.h"
#include "common/TileWidget.h"

#include <QGridLayout>
#include <QLineEdit>

namespace workstation {

namespace {

// This height is given to the score tiles and the sum labels, and is also passed to SheetForm, so
// the added rows line up with the base's tiles.
constexpr int AnswerTileSize = 22;

TileWidget *scoreCell(const QString &name, QWidget *parent) {
    auto *cell = new TileWidget(QString(), 0, parent);
    cell->setObjectName(name);
    cell->setLook(sheetlayout::clGray, settings::clWhite);
    cell->setBold(true);
    cell->setFixedSize(44, AnswerTileSize);
    return cell;
}

} // namespace

TAnswerForm1::TAnswerForm1(QWidget *parent)
    : SheetForm(QStringLiteral("Сума балів"), 300, AnswerTileSize, parent) {
    setObjectName(QStringLiteral("AnswerForm1"));
    // Grid c holds tasks c*10+1 to c*10+10, so grid 1, row 4 is task 15; m_taskCells therefore
    // ends up in task order 1 to 30, and m_sumCells in group order.
    for (int c = 0; c < 3; ++c) {
        QGridLayout *grid = m_sheet.grids[c];
        for (int r = 0; r < 10; ++r) {
            const int task = c * 10 + r + 1;
            TileWidget *cell = scoreCell(QStringLiteral("Zadacha%1").arg(task), m_sheet.Panel2);
            grid->addWidget(cell, r, 7);
            m_taskCells.append(cell);
        }
        auto *label = new TileWidget(QStringLiteral("Сума балів по групі:  "), 0, m_sheet.Panel2);
        label->setFixedHeight(AnswerTileSize);
        // The label spans columns 0 to 6, so the group's sum sits in column 7, under that group's
        // task scores.
        grid->addWidget(label, 10, 0, 1, 7);
        TileWidget *sum = scoreCell(QStringLiteral("Suma%1").arg(c + 1), m_sheet.Panel2);
        grid->addWidget(sum, 10, 7);
        m_sumCells.append(sum);
    }
    finishLayout();
}

void TAnswerForm1::showCard(const stats::PupilRow &row, const formats::TAnswer &record,
                            const checking::AnswerKey &key) {
    showFields(ui(row.placeCode), record);
    const stats::CardScores scores = stats::scoreCard(record, key);
    // Tile t reads Answers[t-1] and points[t-1], so the record and the scores must hold at least
    // as many entries as there are tiles.
    for (int t = 1; t <= m_taskCells.size(); ++t)
        m_taskCells[t - 1]->setCaption(
            stats::taskCellText(t, record.Answers[t - 1].view(), scores.points[t - 1]));
    for (int g = 0; g < m_sumCells.size(); ++g)
        m_sumCells[g]->setCaption(stats::sumCellText(scores.sums[g]));
    showText(m_head.Edit5, stats::scoreSumText(row.scoreText, scores));
    showPlan(stats::sheetPlan(record, key));
}

std::unique_ptr<TAnswerForm1> makePupilCard(QWidget *parent, const QString &folder,
                                            const checking::AnswerKey &key,
                                            const stats::PupilRow &row) {
    const stats::SheetLookup lookup = stats::findPupilSheet(folder, row);
    // BadCode gives a general not-found message, while NotFound names the place code.
    switch (lookup.outcome) {
    case stats::SheetLookup::Found:
        break;
    case stats::SheetLookup::BadCode:
        MessageBoxes::information(stats::sheetNotFoundMessage(), parent);
        return nullptr;
    case stats::SheetLookup::NotFound:
        MessageBoxes::information(stats::sheetNotInFileMessage(row.placeCode), parent);
        return nullptr;
    case stats::SheetLookup::ReadError:
        MessageBoxes::error(lookup.error, parent);
        return nullptr;
    }
    auto card = std::make_unique<TAnswerForm1>(parent);
    card->showCard(row, lookup.record, key);
    return card;
}

void openPupilCard(QWidget *parent, const QString &folder, const checking::AnswerKey &key,
                   const stats::PupilRow &row) {
    // A null card means a message box has already been shown, so nothing is run.
    if (auto card = makePupilCard(parent, folder, key, row))
        card->exec();
}

} // namespace workstation
