/*
 * Builds the read-only place-information dialog and fills it from one nazvy.dat entry. The
 * constructor lays out four labelled, read-only line edits from a table, with an exit button that
 * accepts the dialog. setEntry copies the entry's code, name, locality and coordinator into them.
 * ShowPlaceInfo looks the place code up in the file in the data folder and shows the dialog
 * modally only when an entry comes back; otherwise it shows the error text in a box.
 */
#include "NameFrm.h"

#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/TextConv.h"
#include "formats/NazvyFile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace answerentry {

TNameForm::TNameForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NameForm"));
    setWindowTitle(QStringLiteral("Інформація про місце проведення конкурсу"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *grid = new QGridLayout;
    // The loop builds each edit from this table and stores it through r.edit, so all four member
    // pointers are set before use below.
    const struct {
        const char *name;
        const char16_t *label;
        QLineEdit **edit;
        int width;
    } rows[] = {{"Edit1", u"Код ", &Edit1, 70},
                {"Edit2", u"Назва", &Edit2, 380},
                {"Edit3", u"Населений пункт", &Edit3, 380},
                {"Edit4", u"Координатор", &Edit4, 380}};
    int row = 0;
    for (const auto &r : rows) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(r.name));
        edit->setReadOnly(true);
        edit->setFixedWidth(r.width);
        // The edit's base is painted in the button colour, so the read-only fields look like
        // labels rather than input boxes.
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        edit->setPalette(pal);
        *r.edit = edit;
        auto *label = new QLabel(QString::fromUtf16(r.label), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }
    // The code field holds at most the five characters of a place code.
    Edit1->setMaxLength(5);

    BitBtn2 = new QPushButton(QStringLiteral("Вихід"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TNameForm::setEntry(const formats::NazvyEntry &entry) {
    Edit1->setText(ui(entry.code));
    Edit2->setText(ui(entry.name));
    Edit3->setText(ui(entry.locality));
    Edit4->setText(ui(entry.coordinator));
    // setText leaves the cursor at the end, so long texts in the 380-pixel fields would show only
    // their tail; moving it to 0 shows their beginning.
    for (QLineEdit *edit : {Edit2, Edit3, Edit4})
        edit->setCursorPosition(0);
}

void ShowPlaceInfo(const QString &code, const QString &dataDir, QWidget *parent) {
    QString error;
    bool found = false;
    const std::optional<formats::NazvyEntry> entry = formats::NazvyFile::find(
        formats::NazvyFile::pathIn(dataDir), bytesOf(code), &found, &error);
    // With no entry, the message that find left in error is shown and no dialog appears.
    if (!entry) {
        MessageBoxes::error(error, parent);
        return;
    }
    // The dialog lives only for this call; exec blocks until Вихід or the close button ends it.
    TNameForm dialog(parent);
    dialog.setEntry(*entry);
    dialog.exec();
}

} // namespace answerentry
