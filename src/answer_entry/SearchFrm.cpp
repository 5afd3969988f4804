/*
 * Builds the search dialog: surname, first name and pupil code, each an editable combo box, with
 * OK accepting and Cancel rejecting. The caller fills the drop-down histories with setHistories
 * and shows the dialog. Each showing runs FormActivate, which empties the typed texts and puts
 * focus on the surname. After acceptance the caller reads the three texts through pupilCode,
 * surname and firstName.
 */
#include "SearchFrm.h"

#include "common/HandlerGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace answerentry {

namespace {
QComboBox *exactCombo(const char *name, QWidget *parent) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // The search compares texts exactly: no completion, no inserted items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMinimumWidth(220);
    return combo;
}
} // namespace

TSearchForm::TSearchForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Пошук"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // The creation order differs from the screen order: the rows table below puts surname, first
    // name and code top to bottom, and ComboBox1 is the code.
    ComboBox2 = exactCombo("ComboBox2", this);
    ComboBox3 = exactCombo("ComboBox3", this);
    ComboBox1 = exactCombo("ComboBox1", this);

    auto *grid = new QGridLayout;
    const struct {
        const char16_t *label;
        QComboBox *combo;
    } rows[] = {{u"Прізвище", ComboBox2}, {u"Ім'я", ComboBox3}, {u"Код", ComboBox1}};
    int row = 0;
    for (const auto &r : rows) {
        auto *label = new QLabel(QString::fromUtf16(r.label), this);
        label->setBuddy(r.combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.combo, row, 1);
        ++row;
    }

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Without this, Cancel would become the default while it has focus and take the Enter key;
    // Enter always means OK.
    BitBtn2->setAutoDefault(false);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSearchForm::setHistories(const QStringList &codes, const QStringList &surnames,
                               const QStringList &firstNames) {
    const struct {
        QComboBox *combo;
        const QStringList &items;
    } lists[] = {{ComboBox1, codes}, {ComboBox2, surnames}, {ComboBox3, firstNames}};
    for (const auto &l : lists) {
        // Signals are blocked while the list is refilled, and unblocked when each pass of the loop
        // ends.
        const QSignalBlocker block(l.combo);
        l.combo->clear();
        l.combo->addItems(l.items);
    }
}

QString TSearchForm::pupilCode() const {
    // For an editable combo this is the typed text, even when it is not in the list, and empty
    // when nothing was typed.
    return ComboBox1->currentText();
}
QString TSearchForm::surname() const {
    return ComboBox2->currentText();
}
QString TSearchForm::firstName() const {
    return ComboBox3->currentText();
}

void TSearchForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TSearchForm::FormActivate() {
    // The lists stay; only the texts are emptied.
    for (QComboBox *combo : {ComboBox1, ComboBox2, ComboBox3}) {
        const QSignalBlocker block(combo);
        // Both are needed: the index -1 drops any selected history item, and the empty edit text
        // clears what was typed.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    ComboBox2->setFocus();
}

} // namespace answerentry
