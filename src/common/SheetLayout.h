#pragma once
// The answer sheet as the entry program lays it out, shared with the
// workstation's result card and sheet viewer: the head (logo, title, place and
// pupil codes, three name fields, the nine class tiles) and the sheet panel of
// three coloured columns of ten tasks with five answer tiles each. The widgets
// keep the entry program's object names (Panel5, Edit1, pKlas6, Panel2, ...);
// answer tiles carry the tag task × 10 + option (1..5) and are named
// "pAnswer<tag>". The builders connect nothing: each window wires what it needs.

#include <QList>
#include <QString>
#include <array>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QWidget;
class TileWidget;

namespace sheetlayout {

// Windows colours of the sheet: 0x00BBGGRR.
constexpr qint32 clOrange = 0x004080FF;
constexpr qint32 clBrown = 0x00004080;
constexpr qint32 clGray = 0x00808080;

// A label in the sheet's brown.
QLabel *brownLabel(const QString &text, QWidget *parent);
// A raised panel with an object name.
QFrame *panel(const char *name, QWidget *parent);

// A selected tile is blue with a white font, any other has the form's look.
void setSelectedLook(TileWidget *tile, bool selected);

struct HeadOptions {
    // The label of the third name field ("По батькові  ", "Сума балів").
    QString fifthLabel;
    int fifthWidth = 230;
    // The entry program limits typing to the fields' capacities; a window
    // that only shows leaves the edits without limit (a limit also cuts text
    // set by code).
    bool limitTyping = true;
    // The open button BitBtn2 beside the place code.
    bool placeButton = false;
};

struct SheetHead {
    QWidget *widget = nullptr;
    QFrame *Panel5 = nullptr; // place code
    QLineEdit *Edit1 = nullptr;
    QPushButton *BitBtn2 = nullptr; // only with HeadOptions::placeButton
    QFrame *Panel4 = nullptr;       // pupil code
    QLineEdit *Edit2 = nullptr;
    QFrame *Panel1 = nullptr; // surname, first name, third field
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLabel *fifthLabel = nullptr;
    QFrame *Panel8 = nullptr;       // class tiles
    QList<TileWidget *> classTiles; // pKlas6 .. pKlas11c in ClassIndex order, unselected
};

// The head: logo and title over the code panels and the names and class panels.
SheetHead buildSheetHead(QWidget *parent, const HeadOptions &options);

struct SheetColumns {
    QFrame *Panel2 = nullptr;
    // One grid a column: rows 0..9 are its tasks; grid column 0 the band,
    // 1 the task number, 2..6 the options А..Д. Rows from 10 on are free.
    std::array<QGridLayout *, 3> grids{};
    QList<TileWidget *> answerTiles; // task by task, option by option; unselected
};

// The sheet panel Panel2 with its answer tiles of tileSize pixels.
SheetColumns buildSheetColumns(QWidget *parent, int tileSize);

} // namespace sheetlayout
