#pragma once
// The folder-choice dialog "Виберіть папку" shared by the three programs. The
// user browses folders (or types a path) and presses OK: an existing folder is
// accepted at once; for a missing one the dialog asks "Такої папки не існує.
// Створити?" and on Yes creates that one folder (its parent must exist). A folder
// that is not wanted or cannot be created leaves the dialog open. The chosen
// folder is handed back as an absolute path without a trailing separator (a path
// typed relative counts from the folder the dialog shows). The process's current
// directory is never changed.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

class TSelectDir16Form : public QDialog {
    Q_OBJECT
public:
    explicit TSelectDir16Form(QWidget *parent = nullptr);
    ~TSelectDir16Form() override;

    // The callers' whole protocol: starts the tree at startFolder when it is a
    // folder that can be entered, else at the program folder; shows the dialog
    // modally; gives the chosen folder on OK and nothing on Cancel.
    static std::optional<QString> choose(QWidget *parent, const QString &startFolder);

    // Moves the folder tree (and the drive list) to folder; the edit follows.
    void setDirectory(const QString &folder);
    // The folder the tree shows (absolute, empty before the first move).
    QString directory() const { return m_directory; }
    // The folder accepted by OK (absolute, without a trailing separator).
    QString chosenPath() const { return m_chosen; }

    // The roots offered by the drive list: "/", the user's home folder and the
    // mounted volumes that hold real file systems.
    static QStringList systemDrives();
    // Tests replace the drive list with folders of their own; an empty list
    // restores the machine's.
    static void setDrivesOverride(const QStringList &drives);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void DirectoryListBox1Change();
    void BitBtn1Click();
    void DriveComboBox1Change(int index);

private:
    void fillDrives();
    void fillFiles();
    // Scrolls the tree so that the folder it shows is in view.
    void revealCurrent();

    QLabel *m_label1 = nullptr;
    QLineEdit *m_edDir = nullptr;
    QLabel *m_label2 = nullptr;
    QTreeView *m_tree = nullptr;
    QFileSystemModel *m_model = nullptr;
    QLabel *m_label4 = nullptr;
    QListWidget *m_files = nullptr;
    QLabel *m_label3 = nullptr;
    QComboBox *m_drives = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QString m_directory;
    QString m_chosen;
    bool m_revealAfterSort = false; // folders came in above the one shown
};
