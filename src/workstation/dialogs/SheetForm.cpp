/*
 * Builds the display-only answer sheet frame that the result card and the sheet viewer share: the
 * sheet head and columns from sheetlayout, a legend of the two tile colours and a close button. A
 * derived form adds its own cells and then calls finishLayout, which fixes the size and centres
 * the window. showFields fills the head's edits from a record, and showPlan colours the class tile
 * and the answer tiles from a prepared plan, finding each tile's place in the plan from its tag.
 */
#include "SheetForm.h"

#include "common/HandlerGuard.h"
#include "common/TextConv.h"
#include "common/TileWidget.h"
#include "contest/Vocabulary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace workstation {

namespace {

// A legend tile "А" in a look, with its text.
void addLegend(QHBoxLayout *row, QWidget *parent, qint32 color, const QString &text) {
    // The legend tile shows the letter in the given colour with white text, as a fixed 22-pixel
    // square.
    auto *tile = new TileWidget(QStringLiteral("А"), 0, parent);
    tile->setLook(color, settings::clWhite);
    tile->setFixedSize(22, 22);
    row->addWidget(tile);
    row->addWidget(sheetlayout::brownLabel(text, parent));
    row->addSpacing(16);
}

} // namespace

SheetForm::SheetForm(const QString &fifthLabel, int fifthWidth, int tileSize, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Бланк відповідей учасника конкурсу \"СОЛВАР\""));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    sheetlayout::HeadOptions options;
    options.fifthLabel = fifthLabel;
    options.fifthWidth = fifthWidth;
    options.limitTyping = false;
    m_head = sheetlayout::buildSheetHead(this, options);
    m_sheet = sheetlayout::buildSheetColumns(this, tileSize);
    // Here the special streams' tiles read "9c", "10c", "11c"; they only show.
    for (int c = 7; c <= contest::ClassCount; ++c)
        m_head.classTiles[c - 1]->setCaption(QString::fromLatin1(contest::classKeySuffix(c)));
    for (QWidget *w : std::initializer_list<QWidget *>{m_head.Panel5, m_head.Panel4, m_head.Panel1,
                                                       m_head.Panel8, m_sheet.Panel2})
        w->setEnabled(false);

    auto *foot = new QHBoxLayout;
    addLegend(foot, this, settings::clBlue, QStringLiteral("--- відповідь учасника конкурсу"));
    addLegend(foot, this, settings::clRed, QStringLiteral("--- правильна відповідь"));
    foot->addStretch();
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("   Вихід"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    foot->addWidget(BitBtn1);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &SheetForm::BitBtn1Click);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 4, 6, 6);
    m_layout->setSpacing(6);
    m_layout->addWidget(m_head.widget);
    m_layout->addWidget(m_sheet.Panel2, 0, Qt::AlignHCenter);
    m_layout->addLayout(foot);
}

// Must run after the derived form has added its widgets, because the fixed size is taken from the
// size hint at that moment; without a screen the window stays where it is.
void SheetForm::finishLayout() {
    setFixedSize(sizeHint());
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void SheetForm::showFields(const QString &placeCode, const formats::TAnswer &record) {
    showText(m_head.Edit1, placeCode);
    showText(m_head.Edit2, ui(record.PupilCode.view()));
    showText(m_head.Edit3, ui(record.Surname.view()));
    showText(m_head.Edit4, ui(record.FirstName.view()));
}

void SheetForm::showText(QLineEdit *edit, const QString &text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

// A class tile is lit only when its number c + 1 equals plan.classTile. An answer tile's tens give
// the plan row and its units the column, so tag 73 reads plan.tiles[6][2]; Marked is drawn blue,
// Right red, and any other look gets the unselected look.
void SheetForm::showPlan(const stats::SheetPlan &plan) {
    for (int c = 0; c < m_head.classTiles.size(); ++c)
        sheetlayout::setSelectedLook(m_head.classTiles[c], plan.classTile == c + 1);
    for (TileWidget *tile : std::as_const(m_sheet.answerTiles)) {
        const stats::TileLook look = plan.tiles[tile->tag() / 10 - 1][tile->tag() % 10 - 1];
        if (look == stats::TileLook::Marked)
            tile->setLook(settings::clBlue, settings::clWhite);
        else if (look == stats::TileLook::Right)
            tile->setLook(settings::clRed, settings::clWhite);
        else
            sheetlayout::setSelectedLook(tile, false);
    }
}

void SheetForm::BitBtn1Click() {
    close();
}

} // namespace workstation
