/*
 * Builds the pupils page's row of print options and answers the print run's questions about it.
 * The constructor lays out the two print boxes, the page-number edit with its "ст." label and the
 * font button. It then runs CheckBox7Click once so the edit starts in the state the boxes imply,
 * and later clicks on either box rerun it. The print handler reads the three getters on each
 * press, so nothing is cached here. The font button writes into the shared context's print font.
 */
#include "UchniPrintOptions.h"

#include "PageWidgets.h"
#include "WorkstationContext.h"
#include "common/HandlerGuard.h"
#include "common/PrintFontDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace workstation {

UchniPrintOptions::UchniPrintOptions(WorkstationContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    CheckBox6 = new QCheckBox(QStringLiteral("  Друкувати список учасників "), this);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    CheckBox6->setChecked(true);
    CheckBox7 = new QCheckBox(QStringLiteral("  Друкувати підсумки"), this);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    CheckBox7->setChecked(true);
    Label26 = new QLabel(QStringLiteral("ст."), this);
    Label26->setObjectName(QStringLiteral("Label26"));
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    // The edit is as wide as five zero digits in its own font, plus 12 pixels of margin.
    Edit4->setFixedWidth(Edit4->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    BitBtn16 = namedButton(this, "BitBtn16", QStringLiteral("   Змінити шрифт"));
    row->addWidget(CheckBox6);
    row->addWidget(CheckBox7);
    row->addWidget(Label26);
    row->addWidget(Edit4);
    row->addWidget(BitBtn16);
    // Both boxes start ticked, so this first call empties and disables the page-number edit and
    // its label before any click.
    CheckBox7Click();

    // A change to either box can start or end the "summary printed alone" case, so both run the
    // same slot.
    for (QCheckBox *box : {CheckBox6, CheckBox7})
        connectGuarded(box, &QCheckBox::clicked, this, &UchniPrintOptions::CheckBox7Click);
    connectGuarded(BitBtn16, &QPushButton::clicked, this, &UchniPrintOptions::BitBtn16Click);
}

bool UchniPrintOptions::printList() const {
    return CheckBox6->isChecked();
}

bool UchniPrintOptions::printSummary() const {
    return CheckBox7->isChecked();
}

QString UchniPrintOptions::summaryPage() const {
    return Edit4->text();
}

void UchniPrintOptions::CheckBox7Click() {
    // A page number only for the summary printed alone.
    const bool summaryAlone = !CheckBox6->isChecked() && CheckBox7->isChecked();
    // The number is emptied whenever that case ends, so ticking the list box again drops a number
    // typed for a summary printed alone.
    if (!summaryAlone)
        Edit4->clear();
    Edit4->setEnabled(summaryAlone);
    Label26->setEnabled(summaryAlone);
}

void UchniPrintOptions::BitBtn16Click() {
    // A cancelled dialog returns no font and leaves the print font as it was. A chosen font
    // replaces it in the context that every page shares.
    if (const std::optional<settings::VclFont> font =
            printfont::choose(m_context.printFont, window()))
        m_context.printFont = *font;
}

} // namespace workstation
