/*
 * Builds and runs the options editor's dialog: a general tab with the data folder, the contest
 * year and the limits grid, and an answers tab of class panels over a 30 × 5 grid of option tiles.
 * The constructor builds both tabs, connects every control and calls FormCreate, which fills the
 * grid, reads the settings file and loads the folder's key with m_loading set, so Edit1Change
 * stays silent during start-up. m_answerKey holds the key being edited: the selected class panel
 * decides which class's entries the tiles show, and each tile click toggles one option of one
 * entry. OK writes the key file, then the editor's settings, and accepts only when both succeed.
 */
#include "MainFrm.h"

#include "KeyEditing.h"

#include "common/HandlerGuard.h"
#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/TextConv.h"
#include "common/TileWidget.h"
#include "contest/Vocabulary.h"
#include "settings/ProgramDir.h"
#include "settings/StatSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace optionseditor {

namespace {

// One heading column plus nine class columns, one per class in the editor's display order.
constexpr int GridColumns = 10;
constexpr int GridRows = 3;
// The year spin box's range; StartYear stays shown unless an existing settings file supplies a
// year.
constexpr int FirstYear = 2000;
constexpr int LastYear = 2100;
constexpr int StartYear = 2002;

// The three blocks of the answer area: tasks 1..10, 11..20, 21..30, each with
// its strip colour and strip text.
struct Block {
    qint32 color;
    // One character per CR LF line, so the text reads top to bottom down the narrow strip.
    const char *strip;
};
const Block Blocks[3] = {
    {0x004080FF, "З\r\nа\r\nв\r\nд\r\nа\r\nн\r\nн\r\nя\r\n\r\n\r\n1\r\n-\r\n10"},
    {0x00004080, "З\r\nа\r\nв\r\nд\r\nа\r\nн\r\nн\r\nя\r\n\r\n11\r\n-\r\n20"},
    {settings::clBlack, "З\r\nа\r\nв\r\nд\r\nа\r\nн\r\nн\r\nя\r\n\r\n21\r\n-\r\n30"},
};
// Captions of the five option tiles, in option order 1..5.
const char *const OptionCaptions[contest::OptionCount] = {"А", "Б", "В", "Г", "Д"};

// Red on white marks a selected tile or panel; button face with black text marks an unselected
// one.
void setSelectedLook(TileWidget *tile, bool selected) {
    if (selected)
        tile->setLook(settings::clRed, settings::clWhite);
    else
        tile->setLook(settings::clBtnFace, settings::clBlack);
}

// Selection is kept only in the tile's colour: a tile counts as selected exactly when its colour
// is clRed, so any other look reads as unselected.
bool isSelected(const TileWidget *tile) {
    return tile->colorValue() == settings::clRed;
}

// The headings of the limits grid's rows, top to bottom.
const char *const RowHeadings[GridRows] = {"Сума балів / Клас", "Відмінний результат >",
                                           "Добрий результат >"};

// The width of a grid column whose cells show `texts` whole in the grid's
// font: the text (its fractional width rounded up), the cell's margins on both
// sides and the grid line.
int columnWidthFor(const QTableWidget *grid, const QStringList &texts) {
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetricsF metrics(grid->font());
    qreal widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // For a widest text of 120.3 px and a margin of 2, the width is 121 + 2 * 2 + 1 = 126.
    return int(std::ceil(widest)) + 2 * margin + 1;
}

// A group box whose title is drawn navy through a style sheet on the title sub-control.
QGroupBox *navyGroup(const QString &title, QWidget *parent) {
    auto *group = new QGroupBox(title, parent);
    group->setStyleSheet(QStringLiteral("QGroupBox::title { color: #000080; }"));
    return group;
}

// A read-only cell: with only ItemIsEnabled set it can be neither selected nor edited, and it is
// shaded in the palette's button colour.
QTableWidgetItem *fixedItem(const QString &text, const QPalette &palette) {
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(palette.color(QPalette::Button));
    return item;
}

} // namespace

QString TMainForm::noDataFolderText() {
    return QStringLiteral("Не вибрано робочий каталог.\n\rВиберіть папку, в яку буде записано файл "
                          "з правильними відповідями.");
}

QString TMainForm::reloadKeyText() {
    return QStringLiteral("Дана папка містить файл з правильними відповідями.\n\rОбновити варіанти "
                          "правильних відповідей?");
}

TMainForm::TMainForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(
        QStringLiteral("Настройки програми статистичної обробки результатів конкурсу \"СОЛВАР\""));
    // Title bar with system menu, minimize and close buttons, but no maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { width: 80px; }"));
    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("TabSheet1"));
    auto *answers = new QWidget;
    answers->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(general, QStringLiteral("Загальні"));
    PageControl1->addTab(answers, QStringLiteral("Відповіді"));
    buildGeneralTab(general);
    buildAnswersTab(answers);
    layout->addWidget(PageControl1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn6 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    // OK is the default button, so Enter triggers it; Cancel opts out of auto-default so focusing
    // it does not take Enter away from OK.
    BitBtn6->setDefault(true);
    BitBtn5 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setAutoDefault(false);
    buttons->addWidget(BitBtn6);
    buttons->addWidget(BitBtn5);
    layout->addLayout(buttons);
    // The dialog is held at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connections are made only after both tabs exist, because the loops below walk the panel and
    // tile arrays that buildAnswersTab fills.
    connectGuarded(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connectGuarded(Edit1, &QLineEdit::textChanged, this, &TMainForm::Edit1Change);
    for (TileWidget *panel : m_classPanels)
        connectGuarded(panel, &TileWidget::clicked, this, &TMainForm::pKlas6Click);
    for (TileWidget *tile : m_optionTiles)
        connectGuarded(tile, &TileWidget::clicked, this, &TMainForm::Panel1Click);
    connectGuarded(BitBtn6, &QPushButton::clicked, this, &TMainForm::BitBtn6Click);
    connectGuarded(BitBtn5, &QPushButton::clicked, this, &TMainForm::BitBtn5Click);

    // FormCreate runs after the connections, so Edit1's textChanged fires during it; the m_loading
    // flag it sets makes Edit1Change return early.
    FormCreate();
}

void TMainForm::buildGeneralTab(QWidget *page) {
    auto *layout = new QVBoxLayout(page);

    auto *folderGroup = navyGroup(QStringLiteral("Робочий каталог"), page);
    auto *folderLayout = new QGridLayout(folderGroup);
    folderLayout->addWidget(new QLabel(QStringLiteral("Робочий каталог"), folderGroup), 0, 0, 1, 2);
    Edit1 = new QLineEdit(folderGroup);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    // The read-only edit is shaded like a button; its text comes only from Button1's dialog or the
    // settings file.
    QPalette grey = Edit1->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    Edit1->setPalette(grey);
    Button1 = new QPushButton(QStringLiteral("..."), folderGroup);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->setFixedWidth(25);
    folderLayout->addWidget(Edit1, 1, 0);
    folderLayout->addWidget(Button1, 1, 1);
    layout->addWidget(folderGroup);

    auto *yearGroup = navyGroup(QStringLiteral("Рік проведення"), page);
    auto *yearLayout = new QHBoxLayout(yearGroup);
    yearLayout->addWidget(new QLabel(QStringLiteral("Рік проведення"), yearGroup));
    UpDown1 = new QSpinBox(yearGroup);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(FirstYear, LastYear);
    // This year stays unless FormCreate reads one from an existing settings file.
    UpDown1->setValue(StartYear);
    UpDown1->setGroupSeparatorShown(false);
    // The spin box's inner line edit gets its own object name, when one is found.
    if (auto *edit = UpDown1->findChild<QLineEdit *>())
        edit->setObjectName(QStringLiteral("Edit2"));
    yearLayout->addWidget(UpDown1);
    yearLayout->addStretch();
    layout->addWidget(yearGroup);

    auto *limitsGroup = navyGroup(QStringLiteral("Оцінювання результатів"), page);
    auto *limitsLayout = new QVBoxLayout(limitsGroup);
    StringGrid1 = new QTableWidget(GridRows, GridColumns, limitsGroup);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Columns fit their headings in the font in use; the class columns are
    // all as wide as the widest class heading.
    QStringList headings;
    for (const char *heading : RowHeadings)
        headings << QString::fromUtf8(heading);
    QStringList classHeadings;
    for (int classIndex : contest::editorDisplayOrder())
        classHeadings << ui(contest::classCaption(classIndex));
    // The first column is at least 164 px and each class column at least 64 px, wider when the
    // font needs more.
    const int firstWidth = std::max(164, columnWidthFor(StringGrid1, headings));
    const int classWidth = std::max(64, columnWidthFor(StringGrid1, classHeadings));
    int width = 0;
    for (int column = 0; column < GridColumns; ++column) {
        StringGrid1->setColumnWidth(column, column == 0 ? firstWidth : classWidth);
        // The width is read back from the table, so the fixed size below matches what the table
        // applied.
        width += StringGrid1->columnWidth(column);
    }
    for (int row = 0; row < GridRows; ++row)
        StringGrid1->setRowHeight(row, 18);
    // The table is fixed to its columns and rows plus the frame on both sides, so every cell shows
    // without scrolling.
    const int frame = 2 * StringGrid1->frameWidth();
    StringGrid1->setFixedSize(width + frame, GridRows * 18 + frame);
    limitsLayout->addWidget(StringGrid1);
    layout->addWidget(limitsGroup);
    layout->addStretch();
}

void TMainForm::buildAnswersTab(QWidget *page) {
    auto *layout = new QVBoxLayout(page);

    // The class panels in the editor's display order; each panel's tag is
    // the class number that numbers the key's entries.
    auto *classRow = new QHBoxLayout;
    for (int classIndex : contest::editorDisplayOrder()) {
        // classIndex counts from 1, so the tag and the m_classPanels slot both run 0..8.
        auto *panel = new TileWidget(ui(contest::classCaption(classIndex)), classIndex - 1, page);
        panel->setObjectName(QStringLiteral("pKlas") + ui(contest::classKeySuffix(classIndex)));
        panel->setBold(true);
        panel->setMinimumSize(64, 25);
        setSelectedLook(panel, false);
        m_classPanels[static_cast<size_t>(classIndex - 1)] = panel;
        classRow->addWidget(panel);
    }
    layout->addLayout(classRow);

    Panel2 = new QFrame(page);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *blocks = new QHBoxLayout(Panel2);
    // Three blocks of ten rows; each row shows the task number in column 1 and its five option
    // tiles in columns 2..6, beside the strip in column 0.
    for (int b = 0; b < 3; ++b) {
        auto *block = new QGridLayout;
        block->setSpacing(1);
        auto *strip = new TileWidget(QString::fromUtf8(Blocks[b].strip), 0, Panel2);
        strip->setObjectName(QStringLiteral("pStrip%1").arg(b + 1));
        strip->setLook(Blocks[b].color, settings::clWhite);
        strip->setBold(true);
        strip->setFixedWidth(20);
        // The strip spans all ten rows of column 0.
        block->addWidget(strip, 0, 0, 10, 1);
        for (int row = 0; row < 10; ++row) {
            const int task = b * 10 + row + 1;
            auto *number = new TileWidget(QString::number(task), 0, Panel2);
            number->setObjectName(QStringLiteral("pTask%1").arg(task));
            number->setLook(Blocks[b].color, settings::clWhite);
            number->setBold(true);
            number->setFixedSize(24, 21);
            block->addWidget(number, row, 1);
            for (int option = 1; option <= contest::OptionCount; ++option) {
                // Task 12, option 3 gets tag 123; Panel1Click splits the tag back with TaskOfTag
                // and OptionOfTag.
                const int tag = keyediting::OptionTag(task, option);
                auto *tile =
                    new TileWidget(QString::fromUtf8(OptionCaptions[option - 1]), tag, Panel2);
                tile->setObjectName(QStringLiteral("pOption%1").arg(tag));
                tile->setBold(true);
                tile->setFixedSize(24, 21);
                setSelectedLook(tile, false);
                // Slot (task - 1) * 5 + option - 1: task 30, option 5 lands in slot 149, the last
                // of the 150.
                m_optionTiles[static_cast<size_t>((task - 1) * contest::OptionCount + option - 1)] =
                    tile;
                block->addWidget(tile, row, option + 1);
            }
        }
        blocks->addLayout(block);
    }
    layout->addWidget(Panel2);
    layout->addStretch();
}

void TMainForm::FormCreate() {
    // Set before the edit is filled, so the setText below does not trigger the reload question in
    // Edit1Change.
    m_loading = true;
    guarded(
        [&] {
            const QPalette pal = StringGrid1->palette();
            // Column 0 holds the fixed row headings and row 0 the fixed class captions; rows 1 and
            // 2 of the class columns get empty editable items, so the limit load below and
            // cellBytes find an item there.
            for (int row = 0; row < GridRows; ++row)
                StringGrid1->setItem(row, 0, fixedItem(QString::fromUtf8(RowHeadings[row]), pal));
            const auto &order = contest::editorDisplayOrder();
            for (int column = 1; column < GridColumns; ++column) {
                StringGrid1->setItem(
                    0, column,
                    fixedItem(ui(contest::classCaption(order[static_cast<size_t>(column - 1)])),
                              pal));
                StringGrid1->setItem(1, column, new QTableWidgetItem);
                StringGrid1->setItem(2, column, new QTableWidgetItem);
            }

            const settings::IniFile ini = statsettings::loadStatSettingsFile();
            // A settings file that fails to load shows its error and keeps the default folder,
            // year and limits; a missing file keeps them without any message.
            if (!ini.loadStatus().ok())
                MessageBoxes::error(ini.loadStatus().error(), this);
            else if (ini.fileExisted()) {
                Edit1->setText(statsettings::readDataDir(ini));
                // The spin box keeps a year outside its range at its nearest end.
                UpDown1->setValue(statsettings::readEditorYear(ini));
                const statsettings::LimitTexts limits = statsettings::readLimitTexts(ini);
                for (int column = 1; column < GridColumns; ++column) {
                    const auto classIndex =
                        static_cast<size_t>(order[static_cast<size_t>(column - 1)]);
                    StringGrid1->item(1, column)->setText(ui(limits.excellent[classIndex]));
                    StringGrid1->item(2, column)->setText(ui(limits.good[classIndex]));
                }
            }
            // Runs whether or not the settings were read; with an empty folder, the key stays
            // cleared.
            loadKey(Edit1->text());
        },
        this);
    // Outside the guarded block, the first panel (class 6) is selected and its key shown each time
    // the form is created.
    pKlas6Click(m_classPanels[0]);
    m_loading = false;
}

// Every entry back to "00000", then the folder's correct.dat when there is a
// folder. A file that fails part-way keeps the entries read before the failure.
void TMainForm::loadKey(const QString &folder) {
    m_answerKey.clear();
    // A blank or whitespace-only folder keeps the cleared key without reading any file.
    if (folder.trimmed().isEmpty())
        return;
    const formats::AnswerKeyContent content =
        formats::readAnswerKey(formats::answerKeyPath(folder));
    m_answerKey = content.key;
    if (!content.status.ok())
        MessageBoxes::error(content.status.error(), this);
}

void TMainForm::Button1Click() {
    const QString current = Edit1->text().trimmed();
    // Browsing starts at the current folder while it is still a directory, otherwise at the
    // program folder.
    const QString start =
        !current.isEmpty() && QFileInfo(current).isDir() ? current : programdir::path();
    const std::optional<QString> chosen = TSelectDir16Form::choose(this, start);
    // A cancelled dialog leaves the folder and the key as they are.
    if (!chosen)
        return;
    // The dialog hands back only folders the settings file can hold.
    // QLineEdit reports a change only when the text differs.
    Edit1->setText(*chosen);
}

void TMainForm::Edit1Change() {
    if (m_loading)
        return;
    const QString folder = Edit1->text();
    // The question is asked only when the new folder already holds a key file; otherwise the key
    // being edited stays as it is.
    if (folder.trimmed().isEmpty() || !QFileInfo::exists(formats::answerKeyPath(folder)))
        return;
    // Answering No also keeps the edited key, even though the folder has changed.
    if (MessageBoxes::show(MessageBoxes::Kind::Confirm, reloadKeyText(),
                           MessageBoxes::Yes | MessageBoxes::No, this) != MessageBoxes::Yes)
        return;
    loadKey(folder);
    // Class 6 is selected anew even when it was selected, so its tiles
    // show the new key.
    unselectAllClasses();
    pKlas6Click(m_classPanels[0]);
}

void TMainForm::unselectAllClasses() {
    for (TileWidget *panel : m_classPanels)
        setSelectedLook(panel, false);
}

// Repaints all 150 tiles from the class's 30 entries; a position missing from an entry shows as
// unmarked.
void TMainForm::showClassKey(int classNumber) {
    for (int task = 1; task <= contest::TaskCount; ++task) {
        const QByteArray &entry =
            m_answerKey.entry(formats::EditorAnswerKey::indexOf(classNumber, task));
        for (int option = 1; option <= contest::OptionCount; ++option)
            setSelectedLook(
                m_optionTiles[static_cast<size_t>((task - 1) * contest::OptionCount + option - 1)],
                keyediting::IsMarked(entry, option));
    }
}

void TMainForm::pKlas6Click(TileWidget *panel) {
    // Clicking the panel that is already selected does nothing, so a click can never leave no
    // class selected.
    if (isSelected(panel))
        return;
    unselectAllClasses();
    setSelectedLook(panel, true);
    showClassKey(panel->tag());
}

void TMainForm::Panel1Click(TileWidget *tile) {
    // The selection is read from the panels' colours; with one panel selected, as pKlas6Click
    // leaves it, ToggleClass returns that panel's class.
    std::array<bool, contest::ClassCount> selected{};
    for (size_t c = 0; c < selected.size(); ++c)
        selected[c] = isSelected(m_classPanels[c]);
    const int classNumber = keyediting::ToggleClass(selected);
    const int index =
        formats::EditorAnswerKey::indexOf(classNumber, keyediting::TaskOfTag(tile->tag()));
    // The entry is copied out, toggled, then stored back with setEntry; the tiles of other classes
    // are not touched.
    QByteArray entry = m_answerKey.entry(index);
    const bool marked = keyediting::ToggleOption(entry, keyediting::OptionOfTag(tile->tag()));
    m_answerKey.setEntry(index, entry);
    // Only the clicked tile is repainted, from the toggle's result.
    setSelectedLook(tile, marked);
}

void TMainForm::BitBtn6Click() {
    const QString folder = Edit1->text();
    // Without a data folder the key would land in no folder the user chose.
    if (folder.trimmed().isEmpty()) {
        MessageBoxes::warning(noDataFolderText(), this);
        return;
    }
    // The settings file is read now, so that keys another program wrote
    // since start-up stay; a file that cannot be read is not replaced.
    settings::IniFile ini = statsettings::loadStatSettingsFile();
    if (!ini.loadStatus().ok()) {
        MessageBoxes::error(ini.loadStatus().error(), this);
        return;
    }
    // The key file is written first; if that fails, the settings are not written and the dialog
    // stays open.
    const text::Status key = formats::writeAnswerKey(formats::answerKeyPath(folder), m_answerKey);
    if (!key.ok()) {
        MessageBoxes::error(key.error(), this);
        return;
    }
    // The editor's keys: the folder, the year, then column by column the
    // excellent and the good limit as typed.
    statsettings::LimitTexts limits;
    const auto &order = contest::editorDisplayOrder();
    for (int column = 1; column < GridColumns; ++column) {
        const int classIndex = order[static_cast<size_t>(column - 1)];
        limits.excellent[static_cast<size_t>(classIndex)] = cellBytes(1, column);
        limits.good[static_cast<size_t>(classIndex)] = cellBytes(2, column);
    }
    // Only the editor's keys are set, in the ini read just above; save then writes that file.
    statsettings::writeEditorSettings(ini, folder, UpDown1->value(), limits);
    const text::Status saved = ini.save();
    // A failed save keeps the dialog open, though correct.dat has already been written.
    if (!saved.ok()) {
        MessageBoxes::error(saved.error(), this);
        return;
    }
    accept();
}

QByteArray TMainForm::cellBytes(int row, int column) const {
    const QTableWidgetItem *item = StringGrid1->item(row, column);
    // A cell without an item yields an empty limit.
    return item ? bytesOf(item->text()) : QByteArray();
}

void TMainForm::BitBtn5Click() {
    // Closes without writing anything; the key edits are dropped.
    reject();
}

} // namespace optionseditor
