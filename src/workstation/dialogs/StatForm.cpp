/*
 * Lays out the statistics window at fixed pixel positions: a caption label, a three-row grid of
 * the two languages by class, a one-row totals grid under it, a grand total label and a close
 * button. Both grids are disabled nine-column tables with an item made for every cell, so setCell
 * can write to any cell of them. The headings and row names are written each time the window is
 * shown, and showStatistics fills in the caption, the counts and the totals from a prepared view.
 */
#include "StatForm.h"

#include "common/HandlerGuard.h"
#include "common/VclConv.h"
#include "settings/WinColors.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace workstation {

namespace {

// Pixel size rather than point size, so the text fits the window's fixed pixel geometry.
QFont formFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A grid for display only: disabled, nothing selected, no editor, the texts
// as legible as in an enabled grid.
QTableWidget *grid(QWidget *parent, const char *name, int rows, const QRect &geometry) {
    // Nine columns: the language or row name, then eight class columns.
    auto *g = new QTableWidget(rows, 9, parent);
    g->setObjectName(QLatin1StringView(name));
    g->setGeometry(geometry);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // The language names whole; the classes share the rest.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    g->setColumnWidth(0, 86);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setShowGrid(true);
    // A disabled widget normally draws its text in the disabled colour; copying the active text
    // colour into the disabled group is what keeps the text legible.
    QPalette palette = g->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
    g->setPalette(palette);
    // Every cell gets an item here because setCell and the background loops call item(), which
    // gives null for a cell without one.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 9; ++c)
            g->setItem(r, c, new QTableWidgetItem);
    g->setEnabled(false);
    return g;
}

void setCell(QTableWidget *grid, int row, int column, const QString &text) {
    grid->item(row, column)->setText(text);
}

} // namespace

TStatForm::TStatForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StatForm"));
    setWindowTitle(QStringLiteral("Статистика"));
    setFont(formFont(11));
    setFixedSize(747, 255);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setFont(formFont(21, true));
    lblCaption->setGeometry(96, 16, 640, 32);

    sgStat = grid(this, "sgStat", 3, QRect(80, 64, 590, 78));
    // The heading row and the language column get the sky-blue background; the totals row is grey.
    for (int c = 0; c < 9; ++c)
        sgStat->item(0, c)->setBackground(vcl::toQColor(settings::clSkyBlue));
    for (int r = 1; r < 3; ++r)
        sgStat->item(r, 0)->setBackground(vcl::toQColor(settings::clSkyBlue));
    // Starts at y 140 while sgStat, at y 64 and 78 high, ends at 142, so the two grids overlap by
    // two pixels and read as one table.
    sgResults = grid(this, "sgResults", 1, QRect(80, 140, 590, 30));
    for (int c = 0; c < 9; ++c)
        sgResults->item(0, c)->setBackground(vcl::toQColor(settings::clMediumGrey));

    lblItogo = new QLabel(this);
    lblItogo->setObjectName(QStringLiteral("lblItogo"));
    lblItogo->setTextFormat(Qt::PlainText);
    lblItogo->setFont(formFont(21));
    lblItogo->setGeometry(96, 184, 480, 32);

    btnCLose = new QPushButton(QStringLiteral("Вихід"), this);
    btnCLose->setObjectName(QStringLiteral("btnCLose"));
    btnCLose->setGeometry(600, 200, 73, 33);
    // Closing in any way answers Cancel; nobody reads the answer.
    connectGuarded(btnCLose, &QPushButton::clicked, this, &QDialog::reject);
}

// The base class handles the event first, then the headings are rewritten; this happens on every
// show.
void TStatForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormShow();
}

void TStatForm::FormShow() {
    // The special classes with a capital letter here, unlike the tab's grid.
    const QStringList headings{QStringLiteral("Клас"), QStringLiteral("7"),  QStringLiteral("8"),
                               QStringLiteral("9"),    QStringLiteral("9Ф"), QStringLiteral("10"),
                               QStringLiteral("10Ф"),  QStringLiteral("11"), QStringLiteral("11Ф")};
    // Nine headings, one per column of the grid.
    for (int c = 0; c < 9; ++c)
        setCell(sgStat, 0, c, headings[c]);
    setCell(sgStat, 1, 0, QStringLiteral("Українська"));
    setCell(sgStat, 2, 0, QStringLiteral("Російська"));
    setCell(sgResults, 0, 0, QStringLiteral("Разом"));
}

// Language 0 goes to row 1 and language 1 to row 2, and class c goes to column 1 + c; the writes
// rely on registration::ClassColumns fitting the eight columns after the first.
void TStatForm::showStatistics(const registration::ParticipantStatsView &view) {
    lblCaption->setText(view.caption);
    for (int language = 0; language < 2; ++language)
        for (int c = 0; c < registration::ClassColumns; ++c)
            setCell(sgStat, 1 + language, 1 + c, view.cells[size_t(language)][c]);
    for (int c = 0; c < registration::ClassColumns; ++c)
        setCell(sgResults, 0, 1 + c, view.classTotals[c]);
    lblItogo->setText(view.grandTotal);
}

} // namespace workstation
