#include "MainFrm.h"

#include "NameFrm.h"
#include "SearchFrm.h"
#include "common/FileTextValidator.h"
#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/TextConv.h"
#include "common/TileWidget.h"
#include "common/VclConv.h"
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

// Windows colours of the sheet: 0x00BBGGRR.
constexpr qint32 clOrange = 0x004080FF;
constexpr qint32 clBrown = 0x00004080;
const QColor LabelColor = vcl::toQColor(clBrown);

constexpr int ClientWidth = 793;
constexpr int ClientHeight = 553;
constexpr int AnswerTileSize = 25;
constexpr int ClassTileSize = 28;

// The form's title, drawn twice: grey, and in brown two pixels up and left.
class TitleLabel : public QWidget {
public:
    TitleLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text) {
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.6);
        setFont(f);
        setFixedHeight(QFontMetrics(f).height() + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setFont(font());
        const QRect r = rect().adjusted(2, 2, 0, 0);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_text);
        p.setPen(LabelColor);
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

QLabel *brownLabel(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, LabelColor);
    label->setPalette(pal);
    return label;
}

QFrame *panel(const char *name, QWidget *parent) {
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    return frame;
}

QLineEdit *edit(const char *name, int maxLength, int width, QWidget *parent) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setFixedWidth(width);
    return e;
}

void setSelectedLook(TileWidget *tile, bool selected) {
    if (selected)
        tile->setLook(settings::clBlue, settings::clWhite);
    else
        tile->setLook(settings::clBtnFace, settings::clBlack);
}

} // namespace

// --- message boxes ----------------------------------------------------------

entry::EntryPrompts::Button TMainForm::Prompts::ask(Kind kind, const QString &text, int buttons,
                                                    int defaultButton) {
    const auto boxKind = kind == Kind::Error         ? MessageBoxes::Kind::Error
                         : kind == Kind::Warning     ? MessageBoxes::Kind::Warning
                         : kind == Kind::Information ? MessageBoxes::Kind::Information
                                                     : MessageBoxes::Kind::Confirm;
    const auto boxButtonsOf = [](int entryButtons) {
        MessageBoxes::Buttons out;
        if (entryButtons & Ok)
            out |= MessageBoxes::Ok;
        if (entryButtons & Cancel)
            out |= MessageBoxes::Cancel;
        if (entryButtons & Yes)
            out |= MessageBoxes::Yes;
        if (entryButtons & No)
            out |= MessageBoxes::No;
        return out;
    };
    const MessageBoxes::Buttons boxButtons = boxButtonsOf(buttons);
    const MessageBoxes::Buttons boxDefault = boxButtonsOf(defaultButton);
    const MessageBoxes::Button answer =
        boxDefault ? MessageBoxes::show(boxKind, text, boxButtons,
                                        MessageBoxes::Button(boxDefault.toInt()), m_parent)
                   : MessageBoxes::show(boxKind, text, boxButtons, m_parent);
    switch (answer) {
    case MessageBoxes::Ok:
        return Ok;
    case MessageBoxes::Cancel:
        return Cancel;
    case MessageBoxes::Yes:
        return Yes;
    case MessageBoxes::No:
        return No;
    }
    return Cancel;
}

// --- construction -----------------------------------------------------------

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Бланк відповідей учасника конкурсу \"СОЛВАР\""));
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
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());

    FormCreate();
}

TMainForm::~TMainForm() {
    FormDestroy();
}

void TMainForm::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(22, 22));
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    const auto action = [this](const char *name, const QIcon &icon, const QString &hint,
                               void (TMainForm::*slot)()) {
        auto *a = new QAction(icon, hint, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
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
    auto *head = new QWidget(this);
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
    Panel5 = panel("Panel5", head);
    auto *p5 = new QHBoxLayout(Panel5);
    p5->setContentsMargins(8, 4, 8, 4);
    Edit1 = edit("Edit1", 5, 64, Panel5);
    BitBtn2 = new QPushButton(Panel5);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    BitBtn2->setAutoDefault(false);
    p5->addWidget(brownLabel(QStringLiteral("Код місця проведення"), Panel5));
    p5->addWidget(Edit1);
    p5->addWidget(BitBtn2);

    Panel4 = panel("Panel4", head);
    auto *p4 = new QHBoxLayout(Panel4);
    p4->setContentsMargins(8, 4, 8, 4);
    Edit2 = edit("Edit2", 8, 100, Panel4);
    p4->addWidget(brownLabel(QStringLiteral("Код учасника"), Panel4));
    p4->addWidget(Edit2);

    auto *codes = new QHBoxLayout;
    codes->addWidget(Panel5);
    codes->addWidget(Panel4);
    codes->addStretch();
    right->addLayout(codes);

    // Names and class.
    Panel1 = panel("Panel1", head);
    auto *p1 = new QGridLayout(Panel1);
    p1->setContentsMargins(8, 4, 8, 4);
    p1->setVerticalSpacing(3);
    Edit3 = edit("Edit3", 20, 230, Panel1);
    Edit4 = edit("Edit4", 20, 230, Panel1);
    Edit5 = edit("Edit5", 20, 230, Panel1);
    const struct {
        const char16_t *label;
        QLineEdit *e;
    } names[] = {{u"Прізвище  ", Edit3}, {u"Ім'я  ", Edit4}, {u"По батькові  ", Edit5}};
    int row = 0;
    for (const auto &n : names) {
        QLabel *label = brownLabel(QString::fromUtf16(n.label), Panel1);
        label->setBuddy(n.e);
        p1->addWidget(label, row, 0, Qt::AlignRight);
        p1->addWidget(n.e, row, 1);
        ++row;
    }

    Panel8 = panel("Panel8", head);
    auto *p8 = new QHBoxLayout(Panel8);
    p8->setContentsMargins(8, 4, 8, 4);
    p8->addWidget(brownLabel(QStringLiteral("Клас   "), Panel8), 0, Qt::AlignTop);
    auto *classGrid = new QGridLayout;
    classGrid->setSpacing(2);
    const char *classNames[contest::ClassCount] = {"pKlas6",  "pKlas7",   "pKlas8",
                                                   "pKlas9",  "pKlas10",  "pKlas11",
                                                   "pKlas9c", "pKlas10c", "pKlas11c"};
    for (int i = 0; i < contest::ClassCount; ++i) {
        auto *tile = new TileWidget(ui(contest::classText(i + 1)), 0, Panel8);
        tile->setObjectName(QLatin1String(classNames[i]));
        tile->setFixedSize(ClassTileSize, ClassTileSize);
        setSelectedLook(tile, false);
        connect(tile, &TileWidget::clicked, this, &TMainForm::pKlas6Click);
        classGrid->addWidget(tile, i % 3, i / 3); // three columns of three
        m_classTiles.append(tile);
    }
    p8->addLayout(classGrid);

    auto *namesRow = new QHBoxLayout;
    namesRow->addWidget(Panel1);
    namesRow->addWidget(Panel8);
    namesRow->addStretch();
    right->addLayout(namesRow);

    // Names are stored in Windows-1251, one field a line of the answer file.
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5})
        e->setValidator(new FileTextValidator(e));

    connect(Edit1, &QLineEdit::textChanged, this, &TMainForm::Edit1Change);
    connect(Edit1, &QLineEdit::returnPressed, this, &TMainForm::Edit1KeyDown);
    connect(BitBtn2, &QPushButton::clicked, this, &TMainForm::BitBtn2Click);
    connect(Edit2, &QLineEdit::textChanged, this, &TMainForm::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TMainForm::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TMainForm::Edit4Change);
    connect(Edit5, &QLineEdit::textChanged, this, &TMainForm::Edit5Change);
    return head;
}

QWidget *TMainForm::buildSheet() {
    Panel2 = panel("Panel2", this);
    auto *columns = new QHBoxLayout(Panel2);
    columns->setContentsMargins(8, 6, 8, 6);
    columns->setSpacing(18);
    const qint32 bandColors[3] = {clOrange, clBrown, settings::clBlack};
    const QString word = QStringLiteral("Завдання");
    const QString letters[5] = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                QStringLiteral("Г"), QStringLiteral("Д")};
    for (int c = 0; c < 3; ++c) {
        auto *grid = new QGridLayout;
        grid->setSpacing(2);
        // The band: the word letter under letter, then the column's tasks.
        QString band;
        for (QChar ch : word)
            band += ch + QLatin1Char('\n');
        band += QLatin1Char('\n') + QString::number(c * 10 + 1) + QLatin1String("\n-\n") +
                QString::number(c * 10 + 10);
        auto *bandTile = new TileWidget(band, 0, Panel2);
        bandTile->setLook(bandColors[c], settings::clWhite);
        bandTile->setBold(true);
        bandTile->setFixedWidth(30);
        grid->addWidget(bandTile, 0, 0, 10, 1);
        for (int r = 0; r < 10; ++r) {
            const int task = c * 10 + r + 1;
            auto *number = new TileWidget(QString::number(task), 0, Panel2);
            number->setLook(bandColors[c], settings::clWhite);
            number->setBold(true);
            number->setFixedSize(AnswerTileSize, AnswerTileSize);
            grid->addWidget(number, r, 1);
            for (int letter = 1; letter <= 5; ++letter) {
                auto *tile = new TileWidget(letters[letter - 1], task * 10 + letter, Panel2);
                tile->setObjectName(QStringLiteral("pAnswer%1").arg(task * 10 + letter));
                tile->setFixedSize(AnswerTileSize, AnswerTileSize);
                setSelectedLook(tile, false);
                connect(tile, &TileWidget::clicked, this, &TMainForm::Panel9Click);
                grid->addWidget(tile, r, 1 + letter);
                m_answerTiles.append(tile);
            }
        }
        columns->addLayout(grid);
    }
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
    if (m_destroyed || !m_session)
        return;
    m_destroyed = true;
    const text::Status status =
        entry::EntrySettings::writeDataDir(programdir::path(), m_session->dataDir());
    if (!status)
        MessageBoxes::error(status.error());
}

void TMainForm::closeEvent(QCloseEvent *event) {
    bool close = false;
    guarded([&] { close = m_session->mayClose(); }, this);
    if (close)
        event->accept();
    else
        event->ignore();
}

// --- place code -------------------------------------------------------------

void TMainForm::Edit1Change(const QString &text) {
    BitBtn2->setEnabled(text.size() == 5);
    lockSheet();
}

void TMainForm::Edit1KeyDown() {
    // Enter opens the place whatever the state of the open button.
    BitBtn2Click();
}

void TMainForm::BitBtn2Click() {
    guarded(
        [&] {
            switch (m_session->openPlace(Edit1->text())) {
            case EntrySession::OpenResult::Ignored:
            case EntrySession::OpenResult::InvalidCode:
                return;
            case EntrySession::OpenResult::AlreadyOpen:
                unlockSheet();
                return;
            case EntrySession::OpenResult::KeptOpenPlace:
                Edit1->setText(ui(m_session->openPlaceCode()));
                unlockSheet();
                return;
            case EntrySession::OpenResult::Opened:
                unlockSheet();
                Edit2->setFocus();
                return;
            }
        },
        this);
}

void TMainForm::lockSheet() {
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, Panel2, Panel8, Panel4})
        w->setEnabled(false);
    for (QAction *a : {tbNext, tbLast, tbPrev, tbFirst, tbSave, tbFind, tbInfo})
        a->setEnabled(false);
}

void TMainForm::unlockSheet() {
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, Panel2, Panel8, Panel4})
        w->setEnabled(true);
    for (QAction *a : {tbNext, tbSave, tbFind, tbInfo})
        a->setEnabled(true);
    BitBtn2->setEnabled(false);
    ShowRecord();
}

// --- the record on screen ---------------------------------------------------

void TMainForm::ShowRecord() {
    const EntrySession &s = *m_session;
    const int index = s.currentIndex();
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
    const formats::TAnswer shown = record;
    Edit2->setText(ui(shown.PupilCode.bytes()));
    Edit3->setText(ui(shown.Surname.bytes()));
    Edit4->setText(ui(shown.FirstName.bytes()));
    Edit5->setText(ui(shown.Patronymic.bytes()));
    m_session->setModified(modified);

    showCounter(s.recordCounterText());
}

void TMainForm::Edit2Change(const QString &text) {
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
    if (!m_session->placeLoaded())
        return;
    const bool selected = m_session->toggleClass(bytesOf(tile->caption()));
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
    guarded(
        [&] {
            const bool appended = m_session->next() == EntrySession::NextResult::Appended;
            ShowRecord();
            // The next sheet starts at its pupil code: the proposal stands,
            // and the operator types on at its end.
            if (appended) {
                Edit2->setFocus();
                Edit2->deselect();
                Edit2->end(false);
            }
        },
        this);
}

void TMainForm::tbLastClick() {
    m_session->last();
    ShowRecord();
}

void TMainForm::tbSaveClick() {
    guarded(
        [&] {
            if (m_session->save() == EntrySession::SaveResult::NoPlace)
                Edit1->setFocus();
        },
        this);
}

void TMainForm::tbFindClick() {
    guarded(
        [&] {
            TSearchForm dialog(this);
            dialog.setHistories(m_session->codeHistory().items(),
                                m_session->surnameHistory().items(),
                                m_session->firstNameHistory().items());
            if (dialog.exec() != QDialog::Accepted)
                return;
            if (m_session->search(dialog.pupilCode(), dialog.surname(), dialog.firstName()))
                ShowRecord();
        },
        this);
}

void TMainForm::tbInfoClick() {
    guarded([&] { ShowPlaceInfo(Edit1->text(), m_session->dataDir(), this); }, this);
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
            StatusBar1MouseMove(
                static_cast<QWidget *>(watched)->mapTo(StatusBar1, me->position().toPoint()).x());
            break;
        }
        case QEvent::MouseButtonDblClick:
            StatusBar1DblClick();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::StatusBar1MouseMove(int x) {
    m_overFolderPanel = x > m_statusPanel0->geometry().right();
}

void TMainForm::StatusBar1DblClick() {
    if (!m_overFolderPanel)
        return;
    guarded(
        [&] {
            const std::optional<QString> chosen =
                TSelectDir16Form::choose(this, m_session->dataDir());
            if (chosen && m_session->changeDataDir(*chosen))
                showFolder();
        },
        this);
}

void TMainForm::showCounter(const QString &text) {
    m_statusPanel0->setText(text);
    // A longer counter widens the panel rather than being cut.
    const int needed = m_statusPanel0->sizeHint().width();
    if (needed > m_statusPanel0->width())
        m_statusPanel0->setFixedWidth(needed);
}

void TMainForm::showFolder() {
    m_statusPanel1->setText(EntrySession::folderPanelText(m_session->dataDir()));
}

} // namespace answerentry
