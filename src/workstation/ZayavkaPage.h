#pragma once
// The registration tab "Заявка  " (tsZayavka): one application of the register
// at a time, with the institution's address, the coordinator, the payment and
// the participants per class and language. The tab's state, the snapshot, the
// names list and every statement live in registration::ApplicationTab; this
// page reads its widgets into registration::TabFields (collect), fills them
// from a row (fill) and shows what the core answers. The edits come from the
// register's column table (registration/RegisterColumns.h); the participants
// grid, the region panel and the clipboard exchange are classes of their own,
// whose actions reach the page's handlers.
//
// The names list and the region lists are loaded once the page first stands
// on screen (queued after its first showing, never inside it); the enabled
// states are applied at every showing.

#include "registration/ApplicationTab.h"
#include "registration/RegisterColumns.h"
#include "report/ApplicationForms.h"

#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

namespace workstation {

struct WorkstationContext;
class ClipboardExchange;
class ParticipantsGrid;
class RegionPanel;
class TMyDialogForm;
class TStatForm;
class RegistrationPrompts;

class ZayavkaPage : public QWidget {
    Q_OBJECT

public:
    explicit ZayavkaPage(WorkstationContext &context, QWidget *parent = nullptr);
    ~ZayavkaPage() override;

    // The change test before the window closes: false keeps the window open.
    bool closeQuery();

    // What the tab shows, and filling it from a stored row. The row's texts
    // are shown as they are stored (a control character as a blank), so
    // collect() gives them back unchanged until the user edits them.
    registration::TabFields collect() const;
    void fill(const db::ApplicationRow &row);

    // The region chosen in lbOblasti (for the statistics and the printing of a
    // region); none, after an error box "Виберіть область.", when nothing is
    // chosen: an empty name would mean every region.
    std::optional<int> chosenStatsRegion();

    const registration::ApplicationTab &tab() const { return m_tab; }
    TMyDialogForm *questionBox() const { return MyDialogForm; }

    // The participant statistics of a region (its name), or of every region
    // for an empty name, in the statistics window; a failed read of the
    // register shows its error instead.
    void ShowStat(const QString &regionName);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void cbNazvySelect(int index);
    void btnSearchClick();
    void btnNewClick();
    void cbOblastiSelect(int index);
    void SaveApplication();
    void btnDeleteClick();
    void bPayClick();
    void OplachenoChange();
    void mgridSetEditText();
    void btnPrintClick();
    void btnPrintAllClick();
    void btnStatisticsClick();
    void btnPrintableZakladyClick();
    void btnClipbrdCopyClick();
    // Enables "Вставити" exactly while the clipboard holds an application.
    void tmPasteTimer();
    void btnClipbrdPasteClick();

private:
    void buildPage();
    QWidget *buildAddress();
    QWidget *buildCoordinator();
    QWidget *buildPayment();
    QWidget *buildGrid();
    // Rows of caption and edit from `row` on, for the edits of one group.
    void addEdits(QGridLayout *grid, int row, registration::EditGroup group);
    QLineEdit *edit(const char *name, const QString &displayName = {});

    void FormShow();
    void LoadNamesOfSchools();
    void LoadNamesOfRegions();
    bool LoadZayavka(int placeNumber, int regionNumber);
    void ClearFields();
    // A new, empty application, as "Новий" starts it after the change test.
    void startNewApplication();
    void CollectParams();
    bool DataStored();
    bool SaveApp();
    void TuneOrderForm();
    void SetQuantity();
    // Shows how a print of application forms ended; the tab stays as it was.
    void formsPrinted(const report::FormsOutcome &outcome, const QImage &lastForm);
    // Mirrors one names-list entry of the core into cbNazvy.
    void insertNameItem(int index);
    void selectName(int index);

    WorkstationContext &m_context;
    registration::ApplicationTab m_tab;
    TMyDialogForm *MyDialogForm = nullptr;
    TStatForm *StatForm = nullptr;
    std::unique_ptr<RegistrationPrompts> m_prompts;
    bool m_formShown = false;

    QLineEdit *eTaboYear = nullptr;
    QComboBox *cbNazvy = nullptr;
    QStandardItemModel *m_names = nullptr;
    QLineEdit *eSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    RegionPanel *m_regions = nullptr;
    QComboBox *cbOblasti = nullptr;
    QLabel *pnCodOblasti = nullptr;
    QLineEdit *eCodeOfPlace = nullptr;
    // The 17 edits in the register's column order (db::ApplicationRow::Text).
    QList<QLineEdit *> m_edits;
    QLineEdit *ePay = nullptr;
    QPushButton *bPay = nullptr;
    QLineEdit *ePaid = nullptr;
    QLineEdit *eDebt = nullptr;
    ParticipantsGrid *mgrid = nullptr;
    QLabel *lblItogo = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClipbrdCopy = nullptr;
    QPushButton *btnClipbrdPaste = nullptr;
    ClipboardExchange *m_exchange = nullptr;
    QLabel *imgPrintAll = nullptr;
};

} // namespace workstation
