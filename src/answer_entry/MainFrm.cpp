/*
 * Main window of the answer-entry program. It builds a tool bar, a head with the place code, pupil
 * fields and class tiles, a sheet of answer tiles and a two-panel status bar. All entry state
 * lives in the EntrySession that FormCreate makes: widget handlers pass edits and clicks to it,
 * and ShowRecord redraws the screen from it. Any edit of the place code locks the sheet until a
 * place is opened again. The data folder is changed by double-clicking the right status panel, and
 * it is written back once when the form is destroyed.
 */
#include "MainFrm.h"

#include "NameFrm.h"
#include "SearchFrm.h"
#include "common/FileTextValidator.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/SheetLayout.h"
#include "common/TextConv.h"
#include "common/TileWidget.h"
#include "contest/Vocabulary.h"
#include "entry/EntrySettings.h"
#include "settings/ProgramDir.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using entry::EntrySession;

namespace answerentry {

namespace {

using sheetlayout::setSelectedLook;

// Outer size of the window, fixed by setFixedSize in the constructor, so the layout cannot resize
// it.
constexpr int ClientWidth = 793;
constexpr int ClientHeight = 553;
// Side in pixels of each answer tile, passed to buildSheetColumns.
constexpr int AnswerTileSize = 25;

} // namespace

// --- construction -----------------------------------------------------------

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Бланк відповідей учасника конкурсу \"СОЛВАР\""));
    // A fixed-size window with only title, minimize and close buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    buildToolBar();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    layout->addWidget(buildHead());
    layout->addWidget(buildSheet(), 0, Qt::AlignHCenter);
    layout->addStretch();
    setCentralWidget(central);
    buildStatusBar();

    setFixedSize(ClientWidth, ClientHeight);
    // Centres the window on the screen's available area; if there is no screen, the window is left
    // where it is.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());

    // FormCreate must run last, because it disables the actions and panels that the build steps
    // above create.
    FormCreate();
}

TMainForm::~TMainForm() {
    // FormDestroy returns at once on a second call, so the data folder is written only once.
    FormDestroy();
}

void TMainForm::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(22, 22));
    // With its view action disabled, the tool bar cannot be hidden from the context menu.
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Makes one tool-bar action with its icon, tooltip and member slot, connected through
    // connectGuarded like the other handlers.
    const auto action = [this](const char *name, const QIcon &icon, const QString &hint,
                               void (TMainForm::*slot)()) {
        auto *a = new QAction(icon, hint, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        connectGuarded(a, &QAction::triggered, this, slot);
        ToolBar1->addAction(a);
        return a;
    };
    QStyle *st = style();
    tbFirst = action("tbFirst", st->standardIcon(QStyle::SP_MediaSkipBackward),
                     QStringLiteral("Перший"), &TMainForm::tbFirstClick);
    tbPrev = action("tbPrev", st->standardIcon(QStyle::SP_MediaSeekBackward),
                    QStringLiteral("Попередній"), &TMainForm::tbPrevClick);
    tbNext = action("tbNext", st->standardIcon(QStyle::SP_MediaSeekForward),
                    QStringLiteral("Наступний"), &TMainForm::tbNextClick);
    tbLast = action("tbLast", st->standardIcon(QStyle::SP_MediaSkipForward),
                    QStringLiteral("Останній"), &TMainForm::tbLastClick);
    ToolBar1->addSeparator();
    tbSave = action("tbSave", st->standardIcon(QStyle::SP_DialogSaveButton),
                    QStringLiteral("Записати"), &TMainForm::tbSaveClick);
    // Uses the theme's find icon, or a standard style icon when the theme has none.
    tbFind = action("tbFind",
                    QIcon::fromTheme(QStringLiteral("edit-find"),
                                     st->standardIcon(QStyle::SP_FileDialogContentsView)),
                    QStringLiteral("Пошук"), &TMainForm::tbFindClick);
    tbInfo =
        action("tbInfo", st->standardIcon(QStyle::SP_MessageBoxInformation),
               QStringLiteral("Інформація про місце проведення конкурсу"), &TMainForm::tbInfoClick);
    ToolBar1->addSeparator();
    tbClose = action("tbClose", st->standardIcon(QStyle::SP_DialogCloseButton),
                     QStringLiteral("Вихід"), &TMainForm::tbCloseClick);
}

QWidget *TMainForm::buildHead() {
    sheetlayout::HeadOptions options;
    options.fifthLabel = QStringLiteral("По батькові  ");
    options.placeButton = true;
    const sheetlayout::SheetHead h = sheetlayout::buildSheetHead(this, options);
    Panel5 = h.Panel5;
    Edit1 = h.Edit1;
    BitBtn2 = h.BitBtn2;
    Panel4 = h.Panel4;
    Edit2 = h.Edit2;
    Panel1 = h.Panel1;
    Edit3 = h.Edit3;
    Edit4 = h.Edit4;
    Edit5 = h.Edit5;
    Panel8 = h.Panel8;
    m_classTiles = h.classTiles;
    // All class tiles share one handler, which receives the tile that was clicked.
    for (TileWidget *tile : std::as_const(m_classTiles))
        connectGuarded(tile, &TileWidget::clicked, this, &TMainForm::pKlas6Click);

    // Names are stored in Windows-1251, one field a line of the answer file.
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5})
        e->setValidator(new FileTextValidator(e));

    // Any change to the code locks the sheet; Enter opens the place.
    connectGuarded(Edit1, &QLineEdit::textChanged, this, &TMainForm::Edit1Change);
    connectGuarded(Edit1, &QLineEdit::returnPressed, this, &TMainForm::Edit1KeyDown);
    connectGuarded(BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connectGuarded(Edit2, &QLineEdit::textChanged, this, &TMainForm::Edit2Change);
    connectGuarded(Edit3, &QLineEdit::textChanged, this, &TMainForm::Edit3Change);
    connectGuarded(Edit4, &QLineEdit::textChanged, this, &TMainForm::Edit4Change);
    connectGuarded(Edit5, &QLineEdit::textChanged, this, &TMainForm::Edit5Change);
    return h.widget;
}

QWidget *TMainForm::buildSheet() {
    const sheetlayout::SheetColumns s = sheetlayout::buildSheetColumns(this, AnswerTileSize);
    Panel2 = s.Panel2;
    m_answerTiles = s.answerTiles;
    // Answer tiles share one handler; a tile's tag holds the question and the mark as tag/10 and
    // tag%10, so tag 34 is question 3, mark 4.
    for (TileWidget *tile : std::as_const(m_answerTiles))
        connectGuarded(tile, &TileWidget::clicked, this, &TMainForm::Panel9Click);
    return Panel2;
}

void TMainForm::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    m_statusPanel0 = new QLabel(StatusBar1);
    m_statusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    m_statusPanel1 = new QLabel(StatusBar1);
    m_statusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // The panels track the mouse and pass their events to this window, so eventFilter sees moves
    // and double clicks over them as well as over the bar.
    for (QLabel *l : {m_statusPanel0, m_statusPanel1}) {
        l->setTextFormat(Qt::PlainText);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    // The counter panel is as wide as its longest usual text in the font in
    // use: "Не завантажено", or the counter of a place of a thousand sheets.
    int width = 0;
    for (const QString &text :
         {EntrySession::notLoadedText(), QStringLiteral("Запис: 9999 (9999)")}) {
        m_statusPanel0->setText(text);
        width = std::max(width, m_statusPanel0->sizeHint().width());
    }
    // The measuring text is removed; FormCreate sets the real counter text.
    m_statusPanel0->clear();
    m_statusPanel0->setFixedWidth(width);
    StatusBar1->addWidget(m_statusPanel0);
    StatusBar1->addWidget(m_statusPanel1, 1);
    StatusBar1->setMouseTracking(true);
    StatusBar1->installEventFilter(this);
    setStatusBar(StatusBar1);
}

// --- start-up and end -------------------------------------------------------

void TMainForm::FormCreate() {
    // The session gets the prompts and the data folder read from the settings in the program's
    // directory.
    m_session = std::make_unique<EntrySession>(
        m_prompts, entry::EntrySettings::readDataDir(programdir::path()));
    showCounter(EntrySession::notLoadedText());
    showFolder();
    // Before the first place only the place code and the exit are usable; the
    // class tiles ignore clicks until then.
    for (QAction *a : {tbFirst, tbPrev, tbNext, tbLast, tbSave, tbFind, tbInfo})
        a->setEnabled(false);
    BitBtn2->setEnabled(false);
    Panel4->setEnabled(false);
    Panel1->setEnabled(false);
    Panel2->setEnabled(false);
    Edit1->setFocus();
}

void TMainForm::FormDestroy() {
    // Without a session there is no folder to write.
    if (m_destroyed || !m_session)
        return;
    m_destroyed = true;
    const text::Status status =
        entry::EntrySettings::writeDataDir(programdir::path(), m_session->dataDir());
    // A failed write is reported in an error box.
    if (!status)
        MessageBoxes::error(status.error());
}

void TMainForm::closeEvent(QCloseEvent *event) {
    bool close = false;
    // close starts false, so the window stays open unless mayClose ran and returned true.
    guarded([&] { close = m_session->mayClose(); }, this);
    if (close)
        event->accept();
    else
        event->ignore();
}

// --- place code -------------------------------------------------------------

void TMainForm::Edit1Change(const QString &text) {
    // The open button is enabled only for a code of exactly five characters.
    BitBtn2->setEnabled(text.size() == 5);
    lockSheet();
}

void TMainForm::Edit1KeyDown() {
    // Enter opens the place whatever the state of the open button.
    BitBtn2Click();
}

void TMainForm::BitBtn2Click() {
    switch (m_session->openPlace(Edit1->text())) {
    case EntrySession::OpenResult::Ignored:
    // The sheet stays locked.
    case EntrySession::OpenResult::InvalidCode:
        return;
    case EntrySession::OpenResult::AlreadyOpen:
        unlockSheet();
        return;
    case EntrySession::OpenResult::KeptOpenPlace:
        // setText fires Edit1Change, which locks the sheet, so unlockSheet has to come after it.
        Edit1->setText(ui(m_session->openPlaceCode()));
        unlockSheet();
        return;
    case EntrySession::OpenResult::Opened:
        unlockSheet();
        Edit2->setFocus();
        return;
    }
}

// Also disables every navigation and tool action; only the place code and exit stay usable.
void TMainForm::lockSheet() {
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, Panel2, Panel8, Panel4})
        w->setEnabled(false);
    for (QAction *a : {tbNext, tbLast, tbPrev, tbFirst, tbSave, tbFind, tbInfo})
        a->setEnabled(false);
}

void TMainForm::unlockSheet() {
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, Panel2, Panel8, Panel4})
        w->setEnabled(true);
    // First, Prev and Last are left to ShowRecord, which sets them by position; Next stays on,
    // since next() can append a record.
    for (QAction *a : {tbNext, tbSave, tbFind, tbInfo})
        a->setEnabled(true);
    // The place is open, so the open button is turned off until the code is edited.
    BitBtn2->setEnabled(false);
    ShowRecord();
}

// --- the record on screen ---------------------------------------------------

void TMainForm::ShowRecord() {
    const EntrySession &s = *m_session;
    const int index = s.currentIndex();
    // For example, with 5 records, index 0 disables First and Prev, and index 4 (5 - 1) disables
    // Last.
    tbFirst->setEnabled(index != 0);
    tbPrev->setEnabled(index != 0);
    tbLast->setEnabled(index != s.answerList().size() - 1);

    for (TileWidget *tile : std::as_const(m_answerTiles))
        setSelectedLook(tile, s.isMarked(tile->tag() / 10, tile->tag() % 10));
    const formats::TAnswer &record = s.currentAnswer();
    for (TileWidget *tile : std::as_const(m_classTiles))
        setSelectedLook(tile, record.Klas.bytes() == bytesOf(tile->caption()));

    // Filling the edits writes the same texts back: showing is no change.
    const bool modified = s.modified();
    // The fields are read from a copy, because each setText can write through the session before
    // the next field is read.
    const formats::TAnswer shown = record;
    Edit2->setText(ui(shown.PupilCode.bytes()));
    Edit3->setText(ui(shown.Surname.bytes()));
    Edit4->setText(ui(shown.FirstName.bytes()));
    Edit5->setText(ui(shown.Patronymic.bytes()));
    m_session->setModified(modified);

    showCounter(s.recordCounterText());
}

void TMainForm::Edit2Change(const QString &text) {
    // At most 8 characters are kept, and 20 for the name fields below; a 25-character surname
    // stores its first 20.
    m_session->setPupilCode(bytesOf(QStringView(text).left(8)));
}

void TMainForm::Edit3Change(const QString &text) {
    m_session->setSurname(bytesOf(QStringView(text).left(20)));
}

void TMainForm::Edit4Change(const QString &text) {
    m_session->setFirstName(bytesOf(QStringView(text).left(20)));
}

void TMainForm::Edit5Change(const QString &text) {
    m_session->setPatronymic(bytesOf(QStringView(text).left(20)));
}

void TMainForm::pKlas6Click(TileWidget *tile) {
    // Class clicks do nothing until a place is loaded.
    if (!m_session->placeLoaded())
        return;
    const bool selected = m_session->toggleClass(bytesOf(tile->caption()));
    // All tiles are cleared, and then only the clicked tile shows the state toggleClass returned,
    // so at most one class looks selected.
    for (TileWidget *t : std::as_const(m_classTiles))
        setSelectedLook(t, false);
    setSelectedLook(tile, selected);
}

void TMainForm::Panel9Click(TileWidget *tile) {
    setSelectedLook(tile, m_session->toggleAnswer(tile->tag()));
}

// --- tool bar ---------------------------------------------------------------

void TMainForm::tbFirstClick() {
    m_session->first();
    ShowRecord();
}

void TMainForm::tbPrevClick() {
    m_session->prev();
    ShowRecord();
}

void TMainForm::tbNextClick() {
    // Only an appended record moves the focus to the pupil code.
    const bool appended = m_session->next() == EntrySession::NextResult::Appended;
    ShowRecord();
    // The next sheet starts at its pupil code: the proposal stands,
    // and the operator types on at its end.
    if (appended) {
        Edit2->setFocus();
        Edit2->deselect();
        Edit2->end(false);
    }
}

void TMainForm::tbLastClick() {
    m_session->last();
    ShowRecord();
}

void TMainForm::tbSaveClick() {
    // Saving with no place open sends the focus back to the place code.
    if (m_session->save() == EntrySession::SaveResult::NoPlace)
        Edit1->setFocus();
}

void TMainForm::tbFindClick() {
    TSearchForm dialog(this);
    dialog.setHistories(m_session->codeHistory().items(), m_session->surnameHistory().items(),
                        m_session->firstNameHistory().items());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The screen is redrawn only when the search found a record.
    if (m_session->search(dialog.pupilCode(), dialog.surname(), dialog.firstName()))
        ShowRecord();
}

void TMainForm::tbInfoClick() {
    ShowPlaceInfo(Edit1->text(), m_session->dataDir(), this);
}

void TMainForm::tbCloseClick() {
    close();
}

// --- data folder ------------------------------------------------------------

bool TMainForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == StatusBar1 || watched == m_statusPanel0 || watched == m_statusPanel1) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress: {
            const auto *me = static_cast<QMouseEvent *>(event);
            // The position is mapped into the bar's coordinates, so one x test works for the bar
            // and both panels.
            StatusBar1MouseMove(
                static_cast<QWidget *>(watched)->mapTo(StatusBar1, me->position().toPoint()).x());
            break;
        }
        case QEvent::MouseButtonDblClick:
            StatusBar1DblClick();
            // The double click is consumed here and does not reach the widget.
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::StatusBar1MouseMove(int x) {
    // True when the pointer is to the right of the counter panel, that is, over the folder panel;
    // presses update it too, so a double click uses its own position.
    m_overFolderPanel = x > m_statusPanel0->geometry().right();
}

void TMainForm::StatusBar1DblClick() {
    if (!m_overFolderPanel)
        return;
    guarded(
        [&] {
            const std::optional<QString> chosen =
                TSelectDir16Form::choose(this, m_session->dataDir());
            // The folder panel is refreshed only when a folder was chosen and the session accepted
            // it.
            if (chosen && m_session->changeDataDir(*chosen))
                showFolder();
        },
        this);
}

void TMainForm::showCounter(const QString &text) {
    m_statusPanel0->setText(text);
    // A longer counter widens the panel rather than being cut.
    const int needed = m_statusPanel0->sizeHint().width();
    // The panel only widens, never narrows, so the counter is not cut.
    if (needed > m_statusPanel0->width())
        m_statusPanel0->setFixedWidth(needed);
}

void TMainForm::showFolder() {
    m_statusPanel1->setText(EntrySession::folderPanelText(m_session->dataDir()));
}

} // namespace answerentry
