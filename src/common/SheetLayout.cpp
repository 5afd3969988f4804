/*
 * Builds the shared answer sheet's widgets. buildSheetHead lays the logo and a two-pass title over
 * the place and pupil code panels and the names and class panels. buildSheetColumns makes the
 * three bands of ten tasks, each task with five answer tiles. Both return plain structs of
 * pointers to widgets parented under the given widget, so Qt's parent ownership frees them. Every
 * tile starts in the unselected look of setSelectedLook, and callers use the same function to
 * switch tiles later. The edit helper's zero-means-no-limit rule is how HeadOptions::limitTyping
 * reaches the line edits.
 */
#include "SheetLayout.h"

#include "TextConv.h"
#include "TileWidget.h"
#include "VclConv.h"
#include "contest/Vocabulary.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace sheetlayout {

namespace {

// Side of a class tile in pixels; the 3×3 class grid with spacing 2 comes to 3·28 + 2·2 = 88
// pixels square.
constexpr int ClassTileSize = 28;

QColor labelColor() {
    // clBrown is 0x00004080, which toQColor reads low byte first as RGB(0x80, 0x40, 0x00).
    return vcl::toQColor(clBrown);
}

// The form's title, drawn twice: grey, and in brown two pixels up and left.
class TitleLabel : public QWidget {
public:
    TitleLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
        QFont f = font();
        f.setBold(true);
        // The title is 1.6 times the inherited point size and bold.
        f.setPointSizeF(f.pointSizeF() * 1.6);
        setFont(f);
        // Six extra pixels leave room for the two copies being drawn two pixels apart.
        setFixedHeight(QFontMetrics(f).height() + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setFont(font());
        // The grey copy is drawn 2 pixels in from the top-left and the brown copy is shifted back
        // to the widget's origin, so brown sits up and left of its grey shadow.
        const QRect r = rect().adjusted(2, 2, 0, 0);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_text);
        p.setPen(labelColor());
        p.drawText(r.translated(-2, -2), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

// The program's logo: a blue disc with the contest's initial.
QPixmap logoPixmap() {
    QPixmap pm(72, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4-pixel pen is centred on the disc's edge (4..68 in a 72-pixel map), so the outline
    // spans 2..70 and stays inside the pixmap.
    p.setPen(QPen(vcl::toQColor(clOrange), 4));
    p.setBrush(QColor(0x20, 0x40, 0xA0));
    p.drawEllipse(QRectF(4, 4, 64, 64));
    QFont f;
    f.setBold(true);
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 72, 72), Qt::AlignCenter, QStringLiteral("С"));
    return pm;
}

QLineEdit *edit(const char *name, int maxLength, int width, QWidget *parent) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // A maxLength of 0 or less keeps QLineEdit's own default limit; buildSheetHead passes 0
    // through limit() when limitTyping is off.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setFixedWidth(width);
    return e;
}

} // namespace

QLabel *brownLabel(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, labelColor());
    label->setPalette(pal);
    return label;
}

QFrame *panel(const char *name, QWidget *parent) {
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return frame;
}

void setSelectedLook(TileWidget *tile, bool selected) {
    // Looks are Windows colour values: blue on white when selected, button face with black text
    // otherwise.
    if (selected)
        tile->setLook(settings::clBlue, settings::clWhite);
    else
        tile->setLook(settings::clBtnFace, settings::clBlack);
}

SheetHead buildSheetHead(QWidget *parent, const HeadOptions &options) {
    SheetHead h;
    // With limitTyping off every capacity becomes 0, which edit() treats as no limit.
    const auto limit = [&](int capacity) { return options.limitTyping ? capacity : 0; };
    auto *head = new QWidget(parent);
    h.widget = head;
    auto *outer = new QHBoxLayout(head);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    auto *logo = new QLabel(head);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(logoPixmap());
    logo->setFixedSize(76, 76);
    outer->addWidget(logo, 0, Qt::AlignTop);

    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    outer->addLayout(right, 1);
    right->addWidget(new TitleLabel(QStringLiteral("БЛАНК  ВІДПОВІДЕЙ  УЧАСНИКА"), head));

    // Place code and pupil code.
    h.Panel5 = panel("Panel5", head);
    auto *p5 = new QHBoxLayout(h.Panel5);
    p5->setContentsMargins(8, 4, 8, 4);
    h.Edit1 = edit("Edit1", limit(5), 64, h.Panel5);
    p5->addWidget(brownLabel(QStringLiteral("Код місця проведення"), h.Panel5));
    p5->addWidget(h.Edit1);
    if (options.placeButton) {
        h.BitBtn2 = new QPushButton(h.Panel5);
        h.BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
        h.BitBtn2->setIcon(head->style()->standardIcon(QStyle::SP_DialogOpenButton));
        // Without this the button could become a dialog's default when focused and take Enter
        // typed in the code edits.
        h.BitBtn2->setAutoDefault(false);
        p5->addWidget(h.BitBtn2);
    }

    h.Panel4 = panel("Panel4", head);
    auto *p4 = new QHBoxLayout(h.Panel4);
    p4->setContentsMargins(8, 4, 8, 4);
    h.Edit2 = edit("Edit2", limit(8), 100, h.Panel4);
    p4->addWidget(brownLabel(QStringLiteral("Код учасника"), h.Panel4));
    p4->addWidget(h.Edit2);

    auto *codes = new QHBoxLayout;
    codes->addWidget(h.Panel5);
    codes->addWidget(h.Panel4);
    codes->addStretch();
    right->addLayout(codes);

    // Names and class.
    h.Panel1 = panel("Panel1", head);
    auto *p1 = new QGridLayout(h.Panel1);
    p1->setContentsMargins(8, 4, 8, 4);
    p1->setVerticalSpacing(3);
    h.Edit3 = edit("Edit3", limit(20), 230, h.Panel1);
    h.Edit4 = edit("Edit4", limit(20), 230, h.Panel1);
    h.Edit5 = edit("Edit5", limit(20), options.fifthWidth, h.Panel1);
    const struct {
        QString label;
        QLineEdit *e;
    } names[] = {{QStringLiteral("Прізвище  "), h.Edit3},
                 {QStringLiteral("Ім'я  "), h.Edit4},
                 {options.fifthLabel, h.Edit5}};
    // The loop fills grid rows 0..2 in the order surname, first name, third field.
    int row = 0;
    for (const auto &n : names) {
        QLabel *label = brownLabel(n.label, h.Panel1);
        // The buddy lets a label's mnemonic move focus to its edit.
        label->setBuddy(n.e);
        p1->addWidget(label, row, 0, Qt::AlignRight);
        p1->addWidget(n.e, row, 1);
        // Overwritten on each pass, so after the loop it holds the label of the third field.
        h.fifthLabel = label;
        ++row;
    }

    h.Panel8 = panel("Panel8", head);
    auto *p8 = new QHBoxLayout(h.Panel8);
    p8->setContentsMargins(8, 4, 8, 4);
    p8->addWidget(brownLabel(QStringLiteral("Клас   "), h.Panel8), 0, Qt::AlignTop);
    auto *classGrid = new QGridLayout;
    classGrid->setSpacing(2);
    const char *classNames[contest::ClassCount] = {"pKlas6",  "pKlas7",   "pKlas8",
                                                   "pKlas9",  "pKlas10",  "pKlas11",
                                                   "pKlas9c", "pKlas10c", "pKlas11c"};
    for (int i = 0; i < contest::ClassCount; ++i) {
        // classText is indexed from 1, so tile i shows class i + 1; class tiles carry tag 0.
        auto *tile = new TileWidget(ui(contest::classText(i + 1)), 0, h.Panel8);
        tile->setObjectName(QLatin1String(classNames[i]));
        tile->setFixedSize(ClassTileSize, ClassTileSize);
        setSelectedLook(tile, false);
        // Row i % 3, column i / 3: i = 4 (pKlas10) lands at row 1, column 1, so each grid column
        // holds three consecutive classes (6–8, 9–11, 9c–11c).
        classGrid->addWidget(tile, i % 3, i / 3); // three columns of three
        h.classTiles.append(tile);
    }
    p8->addLayout(classGrid);

    auto *namesRow = new QHBoxLayout;
    namesRow->addWidget(h.Panel1);
    namesRow->addWidget(h.Panel8);
    namesRow->addStretch();
    right->addLayout(namesRow);
    return h;
}

SheetColumns buildSheetColumns(QWidget *parent, int tileSize) {
    SheetColumns s;
    s.Panel2 = panel("Panel2", parent);
    auto *columns = new QHBoxLayout(s.Panel2);
    columns->setContentsMargins(8, 6, 8, 6);
    columns->setSpacing(18);
    // Column c gets band colour bandColors[c]: orange, brown, then black.
    const qint32 bandColors[3] = {clOrange, clBrown, settings::clBlack};
    const QString word = QStringLiteral("Завдання");
    const QString letters[5] = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                QStringLiteral("Г"), QStringLiteral("Д")};
    for (int c = 0; c < 3; ++c) {
        auto *grid = new QGridLayout;
        grid->setSpacing(2);
        // The band: the word letter under letter, then the column's tasks.
        QString band;
        // For c = 1 the band reads the eight letters of the word one per line, a blank line, then
        // "11", "-", "20".
        for (QChar ch : word)
            band += ch + QLatin1Char('\n');
        band += QLatin1Char('\n') + QString::number(c * 10 + 1) + QLatin1String("\n-\n") +
                QString::number(c * 10 + 10);
        auto *bandTile = new TileWidget(band, 0, s.Panel2);
        bandTile->setLook(bandColors[c], settings::clWhite);
        bandTile->setBold(true);
        bandTile->setFixedWidth(30);
        // The band spans all ten task rows in grid column 0.
        grid->addWidget(bandTile, 0, 0, 10, 1);
        for (int r = 0; r < 10; ++r) {
            const int task = c * 10 + r + 1;
            auto *number = new TileWidget(QString::number(task), 0, s.Panel2);
            number->setLook(bandColors[c], settings::clWhite);
            number->setBold(true);
            number->setFixedSize(tileSize, tileSize);
            grid->addWidget(number, r, 1);
            for (int letter = 1; letter <= 5; ++letter) {
                // Tag task × 10 + option: task 23, option В (3) gives 233, named "pAnswer233".
                auto *tile = new TileWidget(letters[letter - 1], task * 10 + letter, s.Panel2);
                tile->setObjectName(QStringLiteral("pAnswer%1").arg(task * 10 + letter));
                tile->setFixedSize(tileSize, tileSize);
                setSelectedLook(tile, false);
                grid->addWidget(tile, r, 1 + letter);
                // Appended task by task, so the tile for a task and option is at index (task − 1)
                // × 5 + option − 1.
                s.answerTiles.append(tile);
            }
        }
        columns->addLayout(grid);
        // Kept so windows can put their own widgets in rows 10 and below.
        s.grids[c] = grid;
    }
    return s;
}

} // namespace sheetlayout
