#include "SelectDir16Form.h"

#include "HandlerGuard.h"
#include "MessageBoxes.h"
#include "settings/IniFile.h"
#include "settings/ProgramDir.h"
#include "text/Cp1251.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

namespace {

QStringList &drivesOverride() {
    static QStringList drives;
    return drives;
}

// A folder that can be entered: what the old system checked by making it the
// current directory.
bool canEnter(const QString &path) {
    const QFileInfo info(path);
    return info.isDir() && info.isExecutable();
}

bool holds(const QString &root, const QString &path) {
    if (root == path || root == QLatin1String("/"))
        return true;
    return path.startsWith(root + QLatin1Char('/'));
}

QLabel *makeLabel(const QString &text, const char *name, int x, int y, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, 200, 15);
    return label;
}

} // namespace

TSelectDir16Form::TSelectDir16Form(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectDir16Form"));
    setWindowTitle(QStringLiteral("Виберіть папку"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(422, 253);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    m_label1 = makeLabel(QStringLiteral("Вибрана папка:"), "Label1", 8, 8, this);

    m_edDir = new QLineEdit(QStringLiteral("*.*"), this);
    m_edDir->setObjectName(QStringLiteral("edDir"));
    m_edDir->setGeometry(8, 24, 313, 21);

    m_label2 = makeLabel(QStringLiteral("Папки:"), "Label2", 8, 56, this);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_tree->setGeometry(8, 72, 213, 123);
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    connectGuarded(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   &TSelectDir16Form::DirectoryListBox1Change);
    // The model reads folders in the background: the folders that come in
    // around the one shown push it down, so it is brought back into view once
    // they are sorted in (the model sorts a little later).
    connect(m_model, &QFileSystemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (!holds(QDir::cleanPath(m_model->filePath(parent)), m_directory))
            return;
        m_revealAfterSort = true;
        QTimer::singleShot(0, this, &TSelectDir16Form::revealCurrent);
    });
    connect(m_model, &QFileSystemModel::layoutChanged, this, [this] {
        if (!m_revealAfterSort)
            return;
        m_revealAfterSort = false;
        revealCurrent();
    });

    m_label4 = makeLabel(QStringLiteral("Файли: (*.*)"), "Label4", 232, 56, this);

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->setGeometry(232, 72, 185, 97);
    m_files->setEnabled(false);

    m_label3 = makeLabel(QStringLiteral("Диски:"), "Label3", 232, 176, this);

    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("DriveComboBox1"));
    m_drives->setGeometry(232, 192, 185, 21);
    connectGuarded(m_drives, &QComboBox::activated, this, &TSelectDir16Form::DriveComboBox1Change);
    fillDrives();

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setGeometry(264, 224, 75, 25);
    m_ok->setDefault(true);
    connectGuarded(m_ok, &QPushButton::clicked, this, &TSelectDir16Form::BitBtn1Click);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    m_cancel->setGeometry(344, 224, 75, 25);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectDir16Form::~TSelectDir16Form() = default;

std::optional<QString> TSelectDir16Form::choose(QWidget *parent, const QString &startFolder) {
    TSelectDir16Form dialog(parent);
    dialog.setDirectory(!startFolder.isEmpty() && canEnter(startFolder) ? startFolder
                                                                        : programdir::path());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenPath();
}

QStringList TSelectDir16Form::systemDrives() {
    if (!drivesOverride().isEmpty())
        return drivesOverride();
    QStringList drives{QStringLiteral("/")};
    const QString home = QDir::cleanPath(QDir::homePath());
    if (!drives.contains(home))
        drives << home;
    QStringList volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Real file systems only: a block device behind them, and not the
        // read-only images that package managers mount.
        if (!volume.isValid() || !volume.isReady())
            continue;
        if (!volume.device().startsWith("/dev/") || volume.fileSystemType() == "squashfs")
            continue;
        const QString root = QDir::cleanPath(volume.rootPath());
        if (!drives.contains(root) && !volumes.contains(root))
            volumes << root;
    }
    volumes.sort();
    return drives + volumes;
}

void TSelectDir16Form::setDrivesOverride(const QStringList &drives) {
    drivesOverride() = drives;
}

void TSelectDir16Form::fillDrives() {
    const QSignalBlocker block(m_drives);
    m_drives->clear();
    for (const QString &drive : systemDrives())
        m_drives->addItem(QDir::toNativeSeparators(drive), QDir::cleanPath(drive));
}

void TSelectDir16Form::setDirectory(const QString &folder) {
    if (folder.isEmpty())
        return;
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo(path).isDir())
        return;

    // The drive list shows the entry that holds the folder (the deepest one).
    int drive = -1;
    int best = -1;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemData(i).toString();
        if (holds(root, path) && root.size() > best) {
            best = int(root.size());
            drive = i;
        }
    }
    const QString root = drive >= 0 ? m_drives->itemData(drive).toString() : QStringLiteral("/");
    {
        const QSignalBlocker block(m_drives);
        m_drives->setCurrentIndex(drive);
    }

    m_model->setRootPath(root);
    m_tree->setRootIndex(m_model->index(root));
    const QModelIndex index = m_model->index(path);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_tree->expand(up);
    m_tree->setCurrentIndex(index);
    revealCurrent();
    if (m_directory != path) {
        // The tree did not report a move (the folder is its own root).
        m_directory = path;
        m_edDir->setText(QDir::toNativeSeparators(path));
        fillFiles();
    }
}

void TSelectDir16Form::revealCurrent() {
    const QModelIndex current = m_tree->currentIndex();
    if (current.isValid())
        m_tree->scrollTo(current);
}

void TSelectDir16Form::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Over the window that asks for the folder, kept on its screen; without
    // one the dialog stays centred on the screen.
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect place(QPoint(), frameGeometry().size());
        place.moveCenter(owner->frameGeometry().center());
        if (const QScreen *screen = owner->screen()) {
            const QRect desk = screen->availableGeometry();
            place.moveLeft(std::clamp(place.left(), desk.left(),
                                      std::max(desk.left(), desk.right() - place.width() + 1)));
            place.moveTop(std::clamp(place.top(), desk.top(),
                                     std::max(desk.top(), desk.bottom() - place.height() + 1)));
        }
        move(place.topLeft());
    }
    // Scrolling before the tree had its size left the folder out of view.
    revealCurrent();
}

void TSelectDir16Form::DirectoryListBox1Change() {
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return;
    const QString path = QDir::cleanPath(m_model->filePath(current));
    if (path.isEmpty())
        return;
    m_directory = path;
    m_edDir->setText(QDir::toNativeSeparators(path));
    fillFiles();
}

void TSelectDir16Form::DriveComboBox1Change(int index) {
    if (index < 0)
        return;
    const QString root = m_drives->itemData(index).toString();
    if (canEnter(root))
        setDirectory(root);
}

void TSelectDir16Form::fillFiles() {
    m_files->clear();
    if (m_directory.isEmpty())
        return;
    m_files->addItems(QDir(m_directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TSelectDir16Form::BitBtn1Click() {
    const QString typed = m_edDir->text();
    if (typed.isEmpty()) {
        // An empty path names no folder, and none can be made of it.
        MessageBoxes::show(MessageBoxes::Kind::Confirm,
                           QStringLiteral("Такої папки не існує. Створити?"),
                           MessageBoxes::Yes | MessageBoxes::No, this);
        return;
    }
    // A relative path counts from the folder the dialog shows; the caller always
    // gets the absolute path of the folder that was checked or created.
    const QDir base(m_directory.isEmpty() ? programdir::path() : m_directory);
    const QString path = QDir::cleanPath(base.absoluteFilePath(typed));

    // The settings files keep folders in Windows-1251.
    if (!cp1251::canEncode(path)) {
        MessageBoxes::warning(
            QStringLiteral("Шлях до папки містить символи, яких не можна записати у файл "
                           "налаштувань (кодування Windows-1251).\nВиберіть іншу папку."),
            this);
        return;
    }

    // They read back at most MaxValueLength bytes of a value: a longer folder
    // would come back cut at the next start.
    if (cp1251::encode(path).size() > settings::IniFile::MaxValueLength) {
        MessageBoxes::warning(QStringLiteral("Шлях до папки довший за %1 символів: файл "
                                             "налаштувань не може його зберегти.\nВиберіть "
                                             "іншу папку.")
                                  .arg(settings::IniFile::MaxValueLength),
                              this);
        return;
    }

    if (canEnter(path)) {
        m_chosen = path;
        accept();
        return;
    }
    if (MessageBoxes::show(MessageBoxes::Kind::Confirm,
                           QStringLiteral("Такої папки не існує. Створити?"),
                           MessageBoxes::Yes | MessageBoxes::No, this) != MessageBoxes::Yes)
        return;
    // Wildcards are not allowed in folder names: "*.*" in the edit is a mask,
    // not a folder to make.
    const QString name = QFileInfo(path).fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        return;
    // One level only: the parent must exist. A failure leaves the dialog open.
    if (QDir().mkdir(path) && canEnter(path)) {
        m_chosen = path;
        accept();
    }
}
