#pragma once
// The print options of the pupils page: print the pupil list (CheckBox6), print
// the summary page (CheckBox7), the summary's page number (Edit4, beside "ст.")
// and the print font's button (BitBtn16). Both boxes start ticked; the page
// number can be typed, and is kept, only while the summary is printed alone.
// Nothing of it is stored. A font chosen with BitBtn16 becomes the print font of
// every report at once; it is stored only when the workstation ends.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace workstation {

struct WorkstationContext;

class UchniPrintOptions : public QWidget {
    Q_OBJECT

public:
    explicit UchniPrintOptions(WorkstationContext &context, QWidget *parent = nullptr);

    bool printList() const;
    bool printSummary() const;
    // The summary's page number as typed; empty for the next number.
    QString summaryPage() const;

private slots:
    void CheckBox7Click();
    void BitBtn16Click();

private:
    WorkstationContext &m_context;
    QCheckBox *CheckBox6 = nullptr;
    QCheckBox *CheckBox7 = nullptr;
    QLabel *Label26 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QPushButton *BitBtn16 = nullptr;
};

} // namespace workstation
