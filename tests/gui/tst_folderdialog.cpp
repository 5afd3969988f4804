// The folder-choice dialog: what OK accepts, creates or refuses; the edit
// following the folder tree; the drive list; the callers' entry point.

#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "settings/ProgramDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// All tests work in one temporary tree: shown/inner, exists, a Cyrillic and a CJK-named folder,
// and a regular file. The drive list and the program folder are overridden to point into that
// tree.
class TestFolderDialog : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_root;  // the temporary folder, cleaned
    QString m_shown; // the folder the dialog shows in the accept table

    // Replaces the {tmp} placeholder in data rows, so the tables do not depend on where the
    // temporary folder lies.
    QString expand(QString text) const { return text.replace(QLatin1String("{tmp}"), m_root); }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        m_root = QDir::cleanPath(m_tmp.path());
        m_shown = m_root + QStringLiteral("/shown");
        QVERIFY(QDir().mkpath(m_shown + QStringLiteral("/inner")));
        QVERIFY(QDir().mkdir(m_root + QStringLiteral("/exists")));
        QVERIFY(QDir().mkdir(m_root + QStringLiteral("/Тека")));
        QVERIFY(QDir().mkdir(m_root + QStringLiteral("/名")));
        QFile file(m_root + QStringLiteral("/plain.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Any content will do; plain.txt only has to be a regular file.
        file.write("x\r\n");
        file.close();
        // Two drives: "/" and the temporary root. editFollowsTree expects the root at index 1.
        TSelectDir16Form::setDrivesOverride({QStringLiteral("/"), m_root});
        // choose() falls back to this folder when its start folder is missing or empty, as the
        // choose_data rows expect.
        programdir::setOverride(m_root + QStringLiteral("/exists"));
        MessageBoxes::setScripted(true);
    }

    void cleanupTestCase() {
        // Clears both overrides, so later code in the process sees the real drives and program
        // folder.
        TSelectDir16Form::setDrivesOverride({});
        programdir::setOverride(QString());
    }

    void init() { MessageBoxes::clear(); }

    // Traces: "missing parent, Yes" is answered Yes, but nope/new3 is not made and nope stays
    // absent, so creating makes only the last folder. "relative upwards" resolves from shown to
    // {tmp}/exists. "*.*" and "a?b" are asked about yet never created. An empty edit asks and is
    // refused.
    void acceptTable_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // to the question, when it comes
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("chosen");  // when accepted
        QTest::addColumn<QString>("created"); // a folder that must exist afterwards, or ""
        QTest::addColumn<QString>("absent");  // a path that must not exist afterwards, or ""

        // Kept as int for the table column and cast back to MessageBoxes::Button before the click.
        const int yes = MessageBoxes::Yes;
        const int no = MessageBoxes::No;
        QTest::newRow("existing") << "{tmp}/exists" << yes << false << true << "{tmp}/exists"
                                  << ""
                                  << "";
        QTest::newRow("existing, trailing separator")
            << "{tmp}/exists/" << yes << false << true << "{tmp}/exists"
            << ""
            << "";
        QTest::newRow("existing, Cyrillic") << "{tmp}/Тека" << yes << false << true << "{tmp}/Тека"
                                            << ""
                                            << "";
        QTest::newRow("missing, Yes") << "{tmp}/new1" << yes << true << true << "{tmp}/new1"
                                      << "{tmp}/new1"
                                      << "";
        QTest::newRow("missing, No") << "{tmp}/new2" << no << true << false << ""
                                     << ""
                                     << "{tmp}/new2";
        QTest::newRow("missing parent, Yes") << "{tmp}/nope/new3" << yes << true << false << ""
                                             << ""
                                             << "{tmp}/nope";
        QTest::newRow("regular file, Yes") << "{tmp}/plain.txt" << yes << true << false << ""
                                           << ""
                                           << "";
        QTest::newRow("mask *.*, Yes") << "*.*" << yes << true << false << ""
                                       << ""
                                       << "{tmp}/shown/*.*";
        QTest::newRow("wildcard ?, Yes") << "{tmp}/a?b" << yes << true << false << ""
                                         << ""
                                         << "{tmp}/a?b";
        QTest::newRow("relative existing") << "inner" << yes << false << true << "{tmp}/shown/inner"
                                           << ""
                                           << "";
        QTest::newRow("relative upwards") << "../exists" << yes << false << true << "{tmp}/exists"
                                          << ""
                                          << "";
        QTest::newRow("relative missing, Yes")
            << "made" << yes << true << true << "{tmp}/shown/made"
            << "{tmp}/shown/made"
            << "";
        QTest::newRow("empty") << "" << yes << true << false << ""
                               << ""
                               << "";
    }

    // The process's current folder is set to the root, so a relative path resolved against it
    // would go wrong: "inner" would give {tmp}/inner, which does not exist. The test also checks
    // that the dialog leaves the process folder where it was, and restores it afterwards.
    void acceptTable() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, accepted);
        QFETCH(QString, chosen);
        QFETCH(QString, created);
        QFETCH(QString, absent);

        // The process's current folder is somewhere else than the dialog's.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_root));

        TSelectDir16Form dialog;
        dialog.setDirectory(m_shown);
        dialog.show();
        dialog.findChild<QLineEdit *>(QStringLiteral("edDir"))->setText(expand(typed));
        // The scripted confirmation returns this answer when the dialog asks whether to create the
        // folder.
        MessageBoxes::setNextAnswer(MessageBoxes::Button(answer));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);

        const auto shown = MessageBoxes::shown();
        QCOMPARE(shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(shown[0].kind, MessageBoxes::Kind::Confirm);
            QCOMPARE(shown[0].text, QStringLiteral("Такої папки не існує. Створити?"));
            QCOMPARE(shown[0].buttons, MessageBoxes::Yes | MessageBoxes::No);
        }
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // An accepted dialog is hidden; a refused one stays open for another try.
        QCOMPARE(dialog.isVisible(), !accepted);
        if (accepted)
            QCOMPARE(dialog.chosenPath(), expand(chosen));
        if (!created.isEmpty())
            QVERIFY(QFileInfo(expand(created)).isDir());
        if (!absent.isEmpty())
            QVERIFY(!QFileInfo::exists(expand(absent)));
        // The reported current path can resolve links in the temporary folder's path, so it is
        // compared with the root's canonical form.
        QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir(m_root).canonicalPath());
        QVERIFY(QDir::setCurrent(before));
    }

    // The CJK-named folder cannot be written in Windows-1251. OK warns about that code page,
    // leaves the dialog open and sets no chosen path.
    void folderOutsideCodePageRefused() {
        TSelectDir16Form dialog;
        dialog.setDirectory(m_shown);
        dialog.show();
        dialog.findChild<QLineEdit *>(QStringLiteral("edDir"))
            ->setText(m_root + QStringLiteral("/名"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown()[0].kind, MessageBoxes::Kind::Warning);
        QVERIFY(MessageBoxes::shown()[0].text.contains(QStringLiteral("Windows-1251")));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.chosenPath().isEmpty());
    }

    // Refusal happens at 2048 characters for both letters, and 2047 is accepted.
    void folderTooLongForSettingsRefused_data() {
        QTest::addColumn<QString>("letter"); // what the folder names are made of
        QTest::addColumn<int>("length");     // of the whole path, in characters
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Latin, 2047") << "a" << 2047 << true;
        QTest::newRow("Latin, 2048") << "a" << 2048 << false;
        QTest::newRow("Cyrillic, 2047") << "ж" << 2047 << true;
        QTest::newRow("Cyrillic, 2048") << "ж" << 2048 << false;
    }

    // The settings files read back at most 2047 bytes of a value: a longer
    // folder would come back cut at the next start.
    void folderTooLongForSettingsRefused() {
        QFETCH(QString, letter);
        QFETCH(int, length);
        QFETCH(bool, accepted);
        // Existing folders of at most 100 characters each (a file system holds
        // 255 bytes per name).
        QString path = m_root + QStringLiteral("/long-") + letter;
        // Appends existing-sized folder names of at most 100 letters until the path reaches the
        // length. With 47 characters left, name is min(100, 46) = 46, and "/" plus 46 letters
        // reaches the length exactly.
        while (path.size() < length) {
            const qsizetype name = std::min<qsizetype>(100, length - path.size() - 1);
            path += u'/' + (name > 0 ? letter.repeated(name) : QString());
        }
        if (path.size() > length) // a last name of one letter could not fit
            path.chop(path.size() - length);
        QCOMPARE(path.size(), length);
        // The long path is really created, so the refusal comes from its length and not from the
        // folder being missing.
        QVERIFY(QDir().mkpath(path));

        TSelectDir16Form dialog;
        dialog.setDirectory(m_shown);
        dialog.show();
        dialog.findChild<QLineEdit *>(QStringLiteral("edDir"))->setText(path);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (accepted) {
            QCOMPARE(dialog.chosenPath(), path);
            QVERIFY(MessageBoxes::shown().isEmpty());
            return;
        }
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.chosenPath().isEmpty());
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown()[0].kind, MessageBoxes::Kind::Warning);
        QCOMPARE(MessageBoxes::shown()[0].text,
                 QStringLiteral("Шлях до папки довший за 2047 символів: файл налаштувань не "
                                "може його зберегти.\nВиберіть іншу папку."));
    }

    // The dialog comes up over the window that asks for it, with the preset
    // folder in view (below many other folders), also through choose().
    void opensOverParentWithFolderInView() {
        // dir00 to dir39 and zz make 41 folders, and zz sorts last at row 40. The preset therefore
        // lies below the others, and the tree has to scroll to show it.
        const QString crowd = m_root + QStringLiteral("/crowd");
        for (int i = 0; i < 40; ++i)
            QVERIFY(
                QDir().mkpath(crowd + QStringLiteral("/dir%1").arg(i, 2, 10, QLatin1Char('0'))));
        const QString preset = crowd + QStringLiteral("/zz/target");
        QVERIFY(QDir().mkpath(preset));

        QWidget window;
        window.setGeometry(40, 50, 800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool checked = false;
        // The timer fires inside choose()'s modal loop, where the dialog is the active modal
        // widget. The scope guard rejects the dialog on every way out of the lambda, including a
        // failed check, so choose() returns.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TSelectDir16Form *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto close = qScopeGuard([&] { dialog->reject(); });
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("DirectoryListBox1"));
            auto *model = qobject_cast<QFileSystemModel *>(tree->model());
            QCOMPARE(QDir::cleanPath(model->filePath(tree->currentIndex())), preset);
            // The folders around the preset one come in while the dialog shows.
            QTRY_COMPARE(model->rowCount(model->index(crowd)), 41);
            QTRY_COMPARE(model->index(40, 0, model->index(crowd)).data().toString(),
                         QStringLiteral("zz"));
            QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
            // The dialog's centre must be within 2 pixels of the parent window's centre.
            const QPoint offset =
                dialog->frameGeometry().center() - window.frameGeometry().center();
            QVERIFY2(offset.manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
            checked = true;
        });
        TSelectDir16Form::choose(&window, preset);
        QVERIFY(checked);
    }

    // Before any folder is set, the edit holds "*.*" and the dialog has its fixed title and size.
    // The disabled file list shows the files of the shown folder: plain.txt at the root and none
    // in shown.
    void editFollowsTree() {
        TSelectDir16Form dialog;
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edDir"));
        auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("DirectoryListBox1"));
        auto *drives = dialog.findChild<QComboBox *>(QStringLiteral("DriveComboBox1"));
        auto *files = dialog.findChild<QListWidget *>(QStringLiteral("FileListBox1"));
        QVERIFY(edit && tree && drives && files);
        QCOMPARE(edit->text(), QStringLiteral("*.*"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Виберіть папку"));
        QCOMPARE(dialog.size(), QSize(422, 253));

        // The preset moves the tree; the drive holding the folder is selected.
        dialog.setDirectory(m_root);
        QCOMPARE(edit->text(), m_root);
        QCOMPARE(drives->count(), 2);
        // Index 1 is the temporary root from the drive override, the drive that holds the preset
        // folder.
        QCOMPARE(drives->currentIndex(), 1);
        QVERIFY(!files->isEnabled());
        QCOMPARE(files->count(), 1);
        QCOMPARE(files->item(0)->text(), QStringLiteral("plain.txt"));

        // Browsing in the tree.
        auto *model = qobject_cast<QFileSystemModel *>(tree->model());
        QVERIFY(model);
        tree->setCurrentIndex(model->index(m_shown));
        QCOMPARE(edit->text(), m_shown);
        QCOMPARE(dialog.directory(), m_shown);
        QCOMPARE(files->count(), 0);
        tree->setCurrentIndex(model->index(m_shown + QStringLiteral("/inner")));
        QCOMPARE(edit->text(), m_shown + QStringLiteral("/inner"));

        // Choosing a drive moves the tree to its root.
        drives->setCurrentIndex(0);
        emit drives->activated(0);
        QCOMPARE(edit->text(), QStringLiteral("/"));
        QCOMPARE(dialog.directory(), QStringLiteral("/"));

        // A relative path then counts from the folder shown, not the process's.
        dialog.setDirectory(m_shown);
        dialog.show();
        edit->setText(QStringLiteral("inner"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
        QCOMPARE(dialog.chosenPath(), m_shown + QStringLiteral("/inner"));
    }

    // A missing or empty start folder falls back to the overridden program folder {tmp}/exists.
    // Cancel gives no value.
    void choose_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected"); // result, "" for none

        QTest::newRow("start folder, OK") << "{tmp}/shown" << true << "{tmp}/shown";
        QTest::newRow("missing start: program folder") << "{tmp}/gone" << true << "{tmp}/exists";
        QTest::newRow("empty start: program folder") << "" << true << "{tmp}/exists";
        QTest::newRow("Cancel") << "{tmp}/shown" << false << "";
    }

    // The timer presses OK (BitBtn1) or Cancel (BitBtn2) inside choose()'s modal loop. choose()
    // must then return the chosen folder or nothing, leave the process's current folder as it was,
    // and show no message box.
    void choose() {
        QFETCH(QString, start);
        QFETCH(bool, ok);
        QFETCH(QString, expected);

        const QString before = QDir::currentPath();
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TSelectDir16Form *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            dialog
                ->findChild<QPushButton *>(ok ? QStringLiteral("BitBtn1")
                                              : QStringLiteral("BitBtn2"))
                ->click();
        });
        // A null parent is passed: choose() must also work without a window to open over.
        const std::optional<QString> result = TSelectDir16Form::choose(nullptr, expand(start));
        QVERIFY(seen);
        QCOMPARE(result.has_value(), ok);
        if (ok)
            QCOMPARE(*result, expand(expected));
        QCOMPARE(QDir::currentPath(), before);
        QVERIFY(MessageBoxes::shown().isEmpty());
    }
};

QTEST_MAIN(TestFolderDialog)
#include "tst_folderdialog.moc"
