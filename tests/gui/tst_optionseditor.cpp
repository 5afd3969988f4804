// The options editor's window, driven by object name: start-up from the
// settings file and the key, the limits grid, the key tiles, a new data
// folder, and what OK, Cancel and the close box leave on disk.

#include "common/MessageBoxes.h"
#include "common/SelectDir16Form.h"
#include "common/TileWidget.h"
#include "formats/AnswerKeyFile.h"
#include "options_editor/MainFrm.h"
#include "settings/IniFile.h"
#include "settings/ProgramDir.h"
#include "settings/StatSettings.h"
#include "text/Cp1251.h"
#include "text/Messages.h"

#include "support/FolderDialogDriver.h"
#include "support/NamedChild.h"
#include "support/TestFiles.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include <QTest>
#include <memory>

using optionseditor::TMainForm;

namespace {

// Drives the options editor window TMainForm through widgets found by object name, and checks what
// it reads and writes. init sets up a temporary program folder through programdir::setOverride, a
// data folder with a Cyrillic name, and a current folder holding a decoy correct.dat. Settings
// fixtures are written with @DATA@ replaced by the data folder in cp1251. Each test opens the form
// with openForm, works its year box, limits grid and key tiles, then compares the answer key, the
// grid, the scripted boxes and the bytes of SolvarStat.ini and correct.dat.
QByteArray fixture(const QString &name) {
    const QByteArray bytes = fixtureBytes(QStringLiteral("options/") + name);
    if (bytes.isEmpty())
        qFatal("missing fixture %s", qPrintable(name));
    return bytes;
}

// Lists files and folders, hidden ones too, sorted by name, so a test can show that nothing else
// was written into a folder.
QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// The key entries of class 6 as a row of the option tiles would show them:
// "1" where the file's line has "1".
QList<bool> marksOfFirstClass(const QByteArray &keyFile) {
    const QList<QByteArray> lines = keyFile.split('\n');
    QList<bool> marks;
    for (int task = 1; task <= 30; ++task) {
        const QByteArray line = lines.value(task - 1);
        for (int option = 1; option <= 5; ++option)
            marks << (line.size() >= option && line.at(option - 1) == '1');
    }
    return marks;
}

// Class headings in the order the grid columns and the panels show them, with 9ф between 9 and 10.
const QStringList DisplayedClasses = {
    QStringLiteral("6 клас"),   QStringLiteral("7 клас"),  QStringLiteral("8 клас"),
    QStringLiteral("9 клас"),   QStringLiteral("9ф клас"), QStringLiteral("10 клас"),
    QStringLiteral("10ф клас"), QStringLiteral("11 клас"), QStringLiteral("11ф клас")};

// Nine copies, one for each class column of the grid.
QStringList repeated(const QString &text) {
    return QStringList(9, text);
}

} // namespace

class TestOptionsEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_program; // the program folder with SolvarStat.ini
    QString m_data;    // the data folder the settings name
    QString m_cwd;     // the current directory while a test runs
    // The current folder when the case started, restored in cleanup.
    QString m_startCwd;

    QString iniPath() const { return m_program + QStringLiteral("/SolvarStat.ini"); }
    QString keyPath() const { return m_data + QStringLiteral("/correct.dat"); }
    QString tmpPath(const QString &name) const { return m_tmp->path() + QLatin1Char('/') + name; }

    // "@DATA@" in a settings fixture stands for the test's data folder.
    QByteArray settings(QByteArray bytes, const QString &folder = {}) const {
        // bytes is a copy, so the fixture is untouched. The folder goes in as cp1251 bytes, the
        // same encoding the editor writes, which okWritesBothFiles compares byte for byte.
        return bytes.replace("@DATA@", cp1251::encode(folder.isEmpty() ? m_data : folder));
    }

    std::unique_ptr<TMainForm> openForm() {
        // A window that is never exposed only produces a warning, so the test still runs.
        auto form = std::make_unique<TMainForm>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("editor window not exposed");
        return form;
    }

    static TileWidget *tile(TMainForm &form, const QString &name) {
        return namedChild<TileWidget>(&form, name);
    }

    static void click(TMainForm &form, const QString &name) {
        // The tiles live on the second tab, so that tab is made current before the mouse click
        // reaches one.
        form.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTest::mouseClick(tile(form, name), Qt::LeftButton);
    }

    static bool marked(TMainForm &form, const QString &name) {
        // A tile counts as selected when its colour is clRed.
        return tile(form, name)->colorValue() == settings::clRed;
    }

    static QLineEdit *edit1(TMainForm &form) {
        return form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    }
    static QTableWidget *grid(TMainForm &form) {
        return form.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    }
    static QSpinBox *year(TMainForm &form) {
        return form.findChild<QSpinBox *>(QStringLiteral("UpDown1"));
    }

    // Reads grid columns 1..9 of row r; a cell with no item reads as empty.
    static QStringList row(TMainForm &form, int r) {
        QStringList texts;
        for (int column = 1; column < 10; ++column)
            texts << (grid(form)->item(r, column) ? grid(form)->item(r, column)->text()
                                                  : QString());
        return texts;
    }

    static QList<bool> firstClassTiles(TMainForm &form) {
        // Tags are task * 10 + option, so task 3, option 2 is pOption32; the order matches
        // marksOfFirstClass.
        QList<bool> marks;
        for (int task = 1; task <= 30; ++task)
            for (int option = 1; option <= 5; ++option)
                marks << marked(form, QStringLiteral("pOption%1").arg(task * 10 + option));
        return marks;
    }

    static void pressOk(TMainForm &form) {
        form.findChild<QPushButton *>(QStringLiteral("BitBtn6"))->click();
    }

private slots:
    void initTestCase() {
        // Boxes are recorded and answered by script for every test.
        MessageBoxes::setScripted(true);
        m_startCwd = QDir::currentPath();
    }

    void init() {
        // Each test gets fresh program, data and current folders.
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_program = tmpPath(QStringLiteral("bin"));
        // The data folder's name has Cyrillic letters and a space, so paths go through cp1251
        // encoding.
        m_data = tmpPath(QStringLiteral("Дані 2004"));
        m_cwd = tmpPath(QStringLiteral("cwd"));
        QVERIFY(QDir().mkdir(m_program) && QDir().mkdir(m_data) && QDir().mkdir(m_cwd));
        // The editor looks for SolvarStat.ini in m_program.
        programdir::setOverride(m_program);
        // A key lies in the current directory: a folder-less editor must not read it.
        QVERIFY(writeFile(m_cwd + QStringLiteral("/correct.dat"),
                          fixture(QStringLiteral("correct_b.dat"))));
        QVERIFY(QDir::setCurrent(m_cwd));
        MessageBoxes::clear();
    }

    void cleanup() {
        // The test leaves the current folder and drops the override before the temporary folders
        // are removed.
        QDir::setCurrent(m_startCwd);
        programdir::setOverride(QString());
        m_tmp.reset();
    }

    void windowLayout() {
        // With no settings file, the first tab is current, the year box is limited to 2000..2100
        // with no separators, and the folder field is read-only.
        auto form = openForm();
        QCOMPARE(form->windowTitle(),
                 QStringLiteral(
                     "Настройки програми статистичної обробки результатів конкурсу \"СОЛВАР\""));
        auto *pages = form->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->tabText(0), QStringLiteral("Загальні"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Відповіді"));
        QCOMPARE(year(*form)->minimum(), 2000);
        QCOMPARE(year(*form)->maximum(), 2100);
        QVERIFY(!year(*form)->isGroupSeparatorShown());
        QVERIFY(edit1(*form)->isReadOnly());

        QTableWidget *g = grid(*form);
        QCOMPARE(g->item(0, 0)->text(), QStringLiteral("Сума балів / Клас"));
        QCOMPARE(g->item(1, 0)->text(), QStringLiteral("Відмінний результат >"));
        QCOMPARE(g->item(2, 0)->text(), QStringLiteral("Добрий результат >"));
        QCOMPARE(row(*form, 0), DisplayedClasses);
        // The heading row and the label column are read-only, while limit cells such as row 1,
        // column 5 are editable.
        QVERIFY(!(g->item(0, 3)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(g->item(2, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(g->item(1, 5)->flags() & Qt::ItemIsEditable);

        // The class panels left to right, each tagged with its class number.
        pages->setCurrentIndex(1);
        // Events are processed so the panels on the newly shown tab are laid out before their x
        // positions are compared.
        QApplication::processEvents();
        QList<TileWidget *> panels;
        for (TileWidget *t : form->findChildren<TileWidget *>())
            if (t->objectName().startsWith(QStringLiteral("pKlas")))
                panels << t;
        std::sort(panels.begin(), panels.end(),
                  [](TileWidget *a, TileWidget *b) { return a->x() < b->x(); });
        QStringList names, captions;
        QList<int> tags;
        for (TileWidget *p : panels) {
            names << p->objectName();
            captions << p->caption();
            tags << p->tag();
        }
        QCOMPARE(names, (QStringList{"pKlas6", "pKlas7", "pKlas8", "pKlas9", "pKlas9c", "pKlas10",
                                     "pKlas10c", "pKlas11", "pKlas11c"}));
        QCOMPARE(captions, DisplayedClasses);
        // The tag is the class's place in the stored key, not on screen. Classes 6..11 take 0..5
        // and 9ф, 10ф and 11ф take 6..8, so 9ф, shown fifth, has tag 6.
        QCOMPARE(tags, (QList<int>{0, 1, 2, 3, 6, 4, 7, 5, 8}));
        // Class 6 starts selected.
        QVERIFY(marked(*form, QStringLiteral("pKlas6")));

        const QString letters = QStringLiteral("АБВГД");
        // Each option tile carries the tag task * 10 + option and one of the letters А..Д for
        // options 1..5.
        for (int task = 1; task <= 30; ++task)
            for (int option = 1; option <= 5; ++option) {
                TileWidget *t = tile(*form, QStringLiteral("pOption%1").arg(task * 10 + option));
                QCOMPARE(t->tag(), task * 10 + option);
                QCOMPARE(t->caption(), QString(letters.at(option - 1)));
            }
        // Strip captions are written one character per line, with \r\n between them.
        QCOMPARE(tile(*form, QStringLiteral("pStrip1"))->caption(),
                 QStringLiteral("З\r\nа\r\nв\r\nд\r\nа\r\nн\r\nн\r\nя\r\n\r\n\r\n1\r\n-\r\n10"));
        QCOMPARE(tile(*form, QStringLiteral("pStrip2"))->caption(),
                 QStringLiteral("З\r\nа\r\nв\r\nд\r\nа\r\nн\r\nн\r\nя\r\n\r\n11\r\n-\r\n20"));
        QCOMPARE(tile(*form, QStringLiteral("pStrip3"))->caption(),
                 QStringLiteral("З\r\nа\r\nв\r\nд\r\nа\r\nн\r\nн\r\nя\r\n\r\n21\r\n-\r\n30"));
        QCOMPARE(tile(*form, QStringLiteral("pTask1"))->colorValue(), 0x004080FF);
        QCOMPARE(tile(*form, QStringLiteral("pTask11"))->colorValue(), 0x00004080);
        QCOMPARE(tile(*form, QStringLiteral("pTask30"))->caption(), QStringLiteral("30"));
    }

    void startUp_data() {
        // folderSet says whether Edit1 should show the data folder. excellent and good are grid
        // rows 1 and 2 in display order.
        QTest::addColumn<bool>("hasSettings");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("folderSet");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("excellent");
        QTest::addColumn<QStringList>("good");

        const QStringList none = repeated(QString());
        const QStringList e105 = repeated(QStringLiteral("105"));
        const QStringList g75 = repeated(QStringLiteral("75"));
        // Without a settings file the year is 2002 and the limits are empty.
        QTest::newRow("no settings file") << false << QByteArray() << false << 2002 << none << none;
        // Columns in display order: 9ф sits between 9 and 10.
        QTest::newRow("full settings")
            << true << fixture(QStringLiteral("full.ini")) << true << 2005
            << QStringList{"106", "107", "108", "109", "119", "110", "120", "111", "121"}
            << QStringList{"76", "77", "78", "79", "89", "80", "90", "81", "91"};
        // Section and key names match regardless of case. With no year key the year is 2004, and
        // missing limits read 105 and 75.
        QTest::newRow("no year key, section in other case")
            << true << QByteArray("[directories]\r\nDataDir=@DATA@\r\n") << true << 2004 << e105
            << g75;
        // An empty or non-numeric year gives 2002, and a year outside 2000..2100 is clamped to the
        // nearer bound.
        QTest::newRow("empty year")
            << true << QByteArray("[YEAR]\r\nYear=\r\n") << false << 2002 << e105 << g75;
        QTest::newRow("year not a number")
            << true << QByteArray("[YEAR]\r\nYear=abc\r\n") << false << 2002 << e105 << g75;
        QTest::newRow("year below range")
            << true << QByteArray("[YEAR]\r\nYear=1999\r\n") << false << 2000 << e105 << g75;
        QTest::newRow("year above range")
            << true << QByteArray("[year]\r\nYEAR=2150\r\n") << false << 2100 << e105 << g75;
        // Only the keys given change. Excellent_9c puts 99 in column 5 (9ф), Good_11 keeps its
        // text abc in column 8, and an empty good_6 leaves column 1 empty.
        QTest::newRow("some limits")
            << true << QByteArray("[limits]\r\nExcellent_9c=99\r\nGood_11=abc\r\ngood_6=\r\n")
            << false << 2004
            << QStringList{"105", "105", "105", "105", "99", "105", "105", "105", "105"}
            << QStringList{"", "75", "75", "75", "75", "75", "75", "abc", "75"};
    }

    void startUp() {
        QFETCH(bool, hasSettings);
        QFETCH(QByteArray, ini);
        QFETCH(bool, folderSet);
        QFETCH(int, year);
        QFETCH(QStringList, excellent);
        QFETCH(QStringList, good);
        if (hasSettings)
            QVERIFY(writeFile(iniPath(), settings(ini)));
        // The key lies in the data folder in every row; whether it is read depends only on the
        // folder being set.
        const QByteArray key = fixture(QStringLiteral("correct_a.dat"));
        QVERIFY(writeFile(keyPath(), key));

        auto form = openForm();
        QCOMPARE(edit1(*form)->text(), folderSet ? m_data : QString());
        QCOMPARE(TestOptionsEditor::year(*form)->value(), year);
        // Edit2 mirrors the year box.
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("Edit2"))->text(),
                 QString::number(year));
        QCOMPARE(row(*form, 1), excellent);
        QCOMPARE(row(*form, 2), good);
        // Without a data folder no key is read from anywhere.
        QCOMPARE(formats::answerKeyBytes(form->answerKey()),
                 folderSet ? key : formats::answerKeyBytes(formats::EditorAnswerKey()));
        // With no folder the class 6 tiles are all unmarked, because marksOfFirstClass of an empty
        // key is all false.
        QCOMPARE(firstClassTiles(*form), marksOfFirstClass(folderSet ? key : QByteArray()));
        // None of these start-ups shows a box.
        QCOMPARE(MessageBoxes::shown().size(), 0);
    }

    void unreadableFilesAtStartUp_data() {
        QTest::addColumn<QString>("directoryNamed");
        QTest::newRow("key file") << QStringLiteral("key");
        QTest::newRow("settings file") << QStringLiteral("settings");
    }

    // A folder created at a file's path makes that path present but not readable as a file.
    void unreadableFilesAtStartUp() {
        QFETCH(QString, directoryNamed);
        if (directoryNamed == QLatin1String("key")) {
            QVERIFY(writeFile(iniPath(), settings("[DIRECTORIES]\r\nDataDir=@DATA@\r\n")));
            QVERIFY(QDir().mkdir(keyPath()));
        } else {
            QVERIFY(QDir().mkdir(iniPath()));
        }
        auto form = openForm();
        // Exactly one Error box appears, and the editor still opens with the default key and class
        // 6 selected.
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown().at(0).kind, MessageBoxes::Kind::Error);
        // The settings file is named: the key file's own messages are about it.
        QCOMPARE(MessageBoxes::shown().at(0).text,
                 directoryNamed == QLatin1String("key")
                     ? msg::fileAccessDenied()
                     : msg::naming(msg::fileAccessDenied(), iniPath()));
        QCOMPARE(formats::answerKeyBytes(form->answerKey()),
                 formats::answerKeyBytes(formats::EditorAnswerKey()));
        QVERIFY(marked(*form, QStringLiteral("pKlas6")));
    }

    void tilesShowTheSelectedClass() {
        // The odd key: "1", "  101", "01", a blank line, ..., line 31 blank,
        // lines 32..40 "11111".
        QVERIFY(writeFile(iniPath(), settings("[DIRECTORIES]\r\nDataDir=@DATA@\r\n")));
        QVERIFY(writeFile(keyPath(), fixture(QStringLiteral("correct_odd.dat"))));
        auto form = openForm();
        // Class 6 holds entries 0..29, one per line. Task 1 is "1", so only option 1 is set. Task
        // 2 is "  101", so options 3 and 5 are on and the spaces count as off. Task 3 is "01", so
        // option 2 is on. Task 4 is blank, so nothing is set.
        const QList<QPair<int, bool>> classSix = {
            {11, true}, {12, false}, {15, false}, {21, false}, {22, false}, {23, true}, {24, false},
            {25, true}, {31, false}, {32, true},  {33, false}, {41, false}, {45, false}};
        for (const auto &[tag, on] : classSix)
            QVERIFY2(marked(*form, QStringLiteral("pOption%1").arg(tag)) == on,
                     qPrintable(QString::number(tag)));

        click(*form, QStringLiteral("pKlas7"));
        QVERIFY(marked(*form, QStringLiteral("pKlas7")));
        QVERIFY(!marked(*form, QStringLiteral("pKlas6")));
        for (int option = 1; option <= 5; ++option) {
            QVERIFY(!marked(*form, QStringLiteral("pOption%1").arg(10 + option)));
            QVERIFY(marked(*form, QStringLiteral("pOption%1").arg(100 + option)));
            QVERIFY(!marked(*form, QStringLiteral("pOption%1").arg(110 + option)));
        }
    }

    void toggles_data() {
        QTest::addColumn<QString>("panel");     // clicked first, when given
        QTest::addColumn<bool>("noneSelected"); // every class panel turned back first
        QTest::addColumn<QList<int>>("clicks"); // option tiles by tag
        // The index of the key entry the clicks change. expected is its text afterwards, and
        // lastMarked is the state of the last clicked tile.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("lastMarked");

        // Entry 0, which is "1", is padded with 0 to five places before option 3 is set, giving
        // 10100.
        QTest::newRow("short entry filled up")
            << QString() << false << QList<int>{13} << 0 << QByteArray("10100") << true;
        // A blank in the toggled place becomes 0 and the tile stays unmarked, while the other
        // blank stays a space.
        QTest::newRow("blank becomes 0")
            << QString() << false << QList<int>{21} << 1 << QByteArray("0 101") << false;
        QTest::newRow("marked option cleared")
            << QString() << false << QList<int>{23} << 1 << QByteArray("  001") << false;
        QTest::newRow("two toggles give it back")
            << QString() << false << QList<int>{53, 53} << 4 << QByteArray("00101") << true;
        // The entry is tag * 30 + task - 1. 9ф has tag 6, so its task 1 is entry 180. 10 has tag
        // 4, so its task 30 is 149. 11ф has tag 8, so its task 30 is 269.
        QTest::newRow("9ф panel holds entries 180..209")
            << QStringLiteral("pKlas9c") << false << QList<int>{12} << 180 << QByteArray("01000")
            << true;
        QTest::newRow("10 after 9ф in the panels")
            << QStringLiteral("pKlas10") << false << QList<int>{301} << 149 << QByteArray("10000")
            << true;
        QTest::newRow("11ф selected") << QStringLiteral("pKlas11c") << false << QList<int>{305}
                                      << 269 << QByteArray("00001") << true;
        // With no panel red, the clicks land on 11ф, task 1, which is entry 240.
        QTest::newRow("no class selected goes to 11ф")
            << QString() << true << QList<int>{11, 12} << 240 << QByteArray("11000") << true;
    }

    void toggles() {
        QFETCH(QString, panel);
        QFETCH(bool, noneSelected);
        QFETCH(QList<int>, clicks);
        QFETCH(int, entry);
        QFETCH(QByteArray, expected);
        QFETCH(bool, lastMarked);
        QVERIFY(writeFile(iniPath(), settings("[DIRECTORIES]\r\nDataDir=@DATA@\r\n")));
        QVERIFY(writeFile(keyPath(), fixture(QStringLiteral("correct_odd.dat"))));
        auto form = openForm();
        const formats::EditorAnswerKey before = form->answerKey();
        if (!panel.isEmpty())
            click(*form, panel);
        // Every panel is given the unselected look, so none of them shows red.
        if (noneSelected)
            for (TileWidget *t : form->findChildren<TileWidget *>())
                if (t->objectName().startsWith(QStringLiteral("pKlas")))
                    t->setLook(settings::clBtnFace, settings::clBlack);
        for (int tag : clicks)
            click(*form, QStringLiteral("pOption%1").arg(tag));

        // Only the target entry changes; every other entry keeps the bytes read at start-up.
        QCOMPARE(form->answerKey().entry(entry), expected);
        QCOMPARE(marked(*form, QStringLiteral("pOption%1").arg(clicks.last())), lastMarked);
        for (int i = 0; i < formats::EditorAnswerKey::EntryCount; ++i)
            if (i != entry)
                QCOMPARE(form->answerKey().entry(i), before.entry(i));
    }

    void newDataFolder_data() {
        QTest::addColumn<QString>("keyThere"); // fixture in the chosen folder, or none
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("keyAfter"); // fixture the editor then holds

        const int yes = MessageBoxes::Yes, no = MessageBoxes::No;
        // The question is asked only when the chosen folder differs and holds a correct.dat. Yes
        // loads that key, and No keeps correct_a.
        QTest::newRow("key there, yes") << QStringLiteral("correct_b.dat") << false << yes << true
                                        << QStringLiteral("correct_b.dat");
        QTest::newRow("key there, no") << QStringLiteral("correct_b.dat") << false << no << true
                                       << QStringLiteral("correct_a.dat");
        QTest::newRow("no key there")
            << QString() << false << yes << false << QStringLiteral("correct_a.dat");
        // Choosing the folder that is already set asks nothing.
        QTest::newRow("same folder")
            << QString() << true << yes << false << QStringLiteral("correct_a.dat");
    }

    void newDataFolder() {
        QFETCH(QString, keyThere);
        QFETCH(bool, sameFolder);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, keyAfter);
        QVERIFY(writeFile(iniPath(), settings(fixture(QStringLiteral("full.ini")))));
        QVERIFY(writeFile(keyPath(), fixture(QStringLiteral("correct_a.dat"))));
        const QString other = tmpPath(QStringLiteral("other"));
        QVERIFY(QDir().mkdir(other));
        if (!keyThere.isEmpty())
            QVERIFY(writeFile(other + QStringLiteral("/correct.dat"), fixture(keyThere)));
        const QString chosen = sameFolder ? m_data : other;

        auto form = openForm();
        QVERIFY(marked(*form, QStringLiteral("pKlas6")));
        // The answer is set beforehand because the question comes during chooseFolder.
        MessageBoxes::setNextAnswer(MessageBoxes::Button(answer));
        QVERIFY(chooseFolder(*form, chosen));
        QCOMPARE(edit1(*form)->text(), chosen);
        QCOMPARE(MessageBoxes::shown().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(MessageBoxes::shown().at(0).kind, MessageBoxes::Kind::Confirm);
            QCOMPARE(MessageBoxes::shown().at(0).buttons,
                     MessageBoxes::Buttons(MessageBoxes::Yes | MessageBoxes::No));
            QCOMPARE(MessageBoxes::shown().at(0).text, TMainForm::reloadKeyText());
            QCOMPARE(TMainForm::reloadKeyText(),
                     QStringLiteral("Дана папка містить файл з правильними відповідями.\n\r"
                                    "Обновити варіанти правильних відповідей?"));
        }
        const QByteArray key = fixture(keyAfter);
        QCOMPARE(formats::answerKeyBytes(form->answerKey()), key);
        // Class 6 was selected all along; its tiles show the key now held.
        QVERIFY(marked(*form, QStringLiteral("pKlas6")));
        QCOMPARE(firstClassTiles(*form), marksOfFirstClass(key));

        // OK writes the key held into the chosen folder.
        pressOk(*form);
        // OK accepts the dialog, writes the held key into the chosen folder, and stores that
        // folder as DataDir.
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(fileBytes(chosen + QStringLiteral("/correct.dat")), key);
        statsettings::StatSettings read;
        statsettings::readStatSettings(settings::IniFile(iniPath()), read);
        QCOMPARE(read.dataDir, chosen);
    }

    void okWritesBothFiles_data() {
        QTest::addColumn<QString>("iniFixture"); // none: no settings file
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("expectedIni");
        QTest::addColumn<bool>("keyThere");

        QTest::newRow("unchanged")
            << QStringLiteral("full.ini") << false << QStringLiteral("full.ini") << true;
        QTest::newRow("year and limits edited")
            << QStringLiteral("full.ini") << true << QStringLiteral("full_edited.ini") << true;
        // With no settings file a folder must be chosen before OK. With no key in that folder, the
        // editor writes its default key.
        QTest::newRow("no settings file, folder chosen")
            << QString() << false << QStringLiteral("created.ini") << false;
    }

    void okWritesBothFiles() {
        QFETCH(QString, iniFixture);
        QFETCH(bool, edit);
        QFETCH(QString, expectedIni);
        QFETCH(bool, keyThere);
        if (!iniFixture.isEmpty())
            QVERIFY(writeFile(iniPath(), settings(fixture(iniFixture))));
        if (keyThere)
            QVERIFY(writeFile(keyPath(), fixture(QStringLiteral("correct_a.dat"))));

        auto form = openForm();
        // With no settings, no folder is set and OK would refuse (see okRefused), so a folder is
        // chosen first.
        if (iniFixture.isEmpty())
            QVERIFY(chooseFolder(*form, m_data));
        if (edit) {
            year(*form)->setValue(2007);
            grid(*form)->item(1, 5)->setText(QStringLiteral("130")); // excellent, 9ф
            grid(*form)->item(2, 6)->setText(QString());             // good, 10
        }
        pressOk(*form);

        QCOMPARE(MessageBoxes::shown().size(), 0);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
        // The written settings must equal the expected fixture byte for byte, with the data folder
        // in cp1251.
        QCOMPARE(fileBytes(iniPath()), settings(fixture(expectedIni)));
        QCOMPARE(fileBytes(keyPath()), keyThere ? fixture(QStringLiteral("correct_a.dat"))
                                                : QByteArray("00000\r\n").repeated(270));
        // Only these two files exist afterwards.
        QCOMPARE(entries(m_program), QStringList{QStringLiteral("SolvarStat.ini")});
        QCOMPARE(entries(m_data), QStringList{QStringLiteral("correct.dat")});
    }

    void cancelWritesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("close box") << QStringLiteral("close");
        QTest::newRow("Escape") << QStringLiteral("escape");
    }

    void cancelWritesNothing() {
        QFETCH(QString, how);
        const QByteArray ini = settings(fixture(QStringLiteral("full.ini")));
        const QByteArray key = fixture(QStringLiteral("correct_a.dat"));
        QVERIFY(writeFile(iniPath(), ini));
        QVERIFY(writeFile(keyPath(), key));
        const QString other = tmpPath(QStringLiteral("other"));
        QVERIFY(QDir().mkdir(other));

        auto form = openForm();
        // The folder, the year, a limit and a tile are all changed before leaving, so any write
        // would show.
        QVERIFY(chooseFolder(*form, other));
        year(*form)->setValue(2010);
        grid(*form)->item(1, 1)->setText(QStringLiteral("1"));
        click(*form, QStringLiteral("pOption11"));
        if (how == QLatin1String("cancel"))
            form->findChild<QPushButton *>(QStringLiteral("BitBtn5"))->click();
        else if (how == QLatin1String("close"))
            form->close();
        else
            QTest::keyClick(form.get(), Qt::Key_Escape);

        // Each way rejects the dialog. Both files keep their bytes, and the chosen folder stays
        // empty.
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(fileBytes(iniPath()), ini);
        QCOMPARE(fileBytes(keyPath()), key);
        QCOMPARE(entries(other), QStringList());
        QCOMPARE(entries(m_program), QStringList{QStringLiteral("SolvarStat.ini")});
        QCOMPARE(MessageBoxes::shown().size(), 0);
    }

    void okRefused_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keyWritten");

        const int warning = int(MessageBoxes::Kind::Warning),
                  error = int(MessageBoxes::Kind::Error);
        QTest::newRow("no data folder")
            << QStringLiteral("nofolder") << warning << TMainForm::noDataFolderText() << false;
        QTest::newRow("data folder gone")
            << QStringLiteral("gone") << error << msg::fileNotFound() << false;
        QTest::newRow("settings file unreadable")
            << QStringLiteral("unreadable") << error << msg::fileAccessDenied() << false;
        // The key is written even though the settings write then fails.
        QTest::newRow("settings file unwritable")
            << QStringLiteral("unwritable") << error << QStringLiteral("unwritable") << true;
    }

    void okRefused() {
        QFETCH(QString, setup);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, keyWritten);

        QByteArray ini;
        // In the nofolder row the settings hold only a year, so there is no data folder. In the
        // gone row, DataDir names a folder that was never created.
        if (setup == QLatin1String("nofolder"))
            ini = "[YEAR]\r\nYear=2003\r\n";
        else if (setup == QLatin1String("gone"))
            ini = settings("[DIRECTORIES]\r\nDataDir=@DATA@\r\n", tmpPath(QStringLiteral("gone")));
        if (!ini.isEmpty())
            QVERIFY(writeFile(iniPath(), ini));
        if (setup == QLatin1String("unreadable")) {
            // A folder at the settings path makes it unreadable; the message names that path, so
            // text is filled in here.
            QVERIFY(QDir().mkdir(iniPath()));
            text = msg::naming(msg::fileAccessDenied(), iniPath());
        }
        if (setup == QLatin1String("unwritable")) {
            // The program folder does not exist, so SolvarStat.ini cannot be written there.
            programdir::setOverride(tmpPath(QStringLiteral("no such program folder")));
            text = msg::unableToWriteTo(
                tmpPath(QStringLiteral("no such program folder/SolvarStat.ini")));
        }

        auto form = openForm();
        if (setup == QLatin1String("unreadable") || setup == QLatin1String("unwritable"))
            edit1(*form)->setText(m_data);
        // The start-up box of the unreadable row is dropped, so only OK's box is counted.
        MessageBoxes::clear();
        pressOk(*form);

        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(int(MessageBoxes::shown().at(0).kind), kind);
        QCOMPARE(MessageBoxes::shown().at(0).text, text);
        // A refused OK leaves the window open.
        QVERIFY(form->isVisible());
        if (!ini.isEmpty())
            QCOMPARE(fileBytes(iniPath()), ini);
        QCOMPARE(QFileInfo::exists(keyPath()), keyWritten);
        // Nothing lands beside the program or in the current directory.
        QCOMPARE(entries(m_cwd), QStringList{QStringLiteral("correct.dat")});
        QCOMPARE(fileBytes(m_cwd + QStringLiteral("/correct.dat")),
                 fixture(QStringLiteral("correct_b.dat")));
        // In the unreadable row ini is empty, yet a folder named SolvarStat.ini stands in the
        // program folder, so the check is skipped there.
        if (setup != QLatin1String("unreadable"))
            QCOMPARE(entries(m_program),
                     ini.isEmpty() ? QStringList() : QStringList{QStringLiteral("SolvarStat.ini")});
    }

    // The workstation reads what the editor wrote with the same limits, year
    // and folder, and the workstation's own keys stay.
    void workstationReadsWhatOkWrote() {
        QVERIFY(writeFile(iniPath(), settings(fixture(QStringLiteral("full.ini")))));
        auto form = openForm();
        year(*form)->setValue(2009);
        // Excellent limits become 200 + column and good limits 100 + column, so column 5 (9ф) gets
        // 205 and 105.
        for (int column = 1; column < 10; ++column) {
            grid(*form)->item(1, column)->setText(QString::number(200 + column));
            grid(*form)->item(2, column)->setText(QString::number(100 + column));
        }
        pressOk(*form);
        QCOMPARE(form->result(), int(QDialog::Accepted));

        statsettings::StatSettings read;
        // An empty list means the file was read without complaint.
        QCOMPARE(statsettings::readStatSettings(settings::IniFile(iniPath()), read), QStringList());
        QCOMPARE(read.dataDir, m_data);
        QCOMPARE(read.contestYear, QByteArray("2009"));
        // Column n of the grid holds the class in display order.
        const std::array<int, 10> columnOfClass = {0, 1, 2, 3, 4, 6, 8, 5, 7, 9};
        // The reader numbers classes in stored order from 1: 6, 7, 8, 9, 10, 11, 9ф, 10ф, 11ф.
        // columnOfClass[7] is 5, so excellent[7], which is 9ф, must be 205.
        for (int classIndex = 1; classIndex <= 9; ++classIndex) {
            QCOMPARE(read.limits.excellent[classIndex], 200 + columnOfClass[classIndex]);
            QCOMPARE(read.limits.good[classIndex], 100 + columnOfClass[classIndex]);
        }
        // Keys the editor does not show, read from full.ini, survive its write.
        QCOMPARE(read.registrationYear, cp1251::lit("2004-2005 навчальний рік"));
        QCOMPARE(settings::FontToString(read.printFont), QByteArray("0|-13|Arial|0|96|10|ynnn"));
    }

    // Every heading of the limits grid shows whole in its column, whatever
    // the font: "10ф клас" is the widest class heading.
    void gridHeadingsFitTheirColumns() {
        auto form = openForm();
        QTableWidget *g = grid(*form);
        // Twice the focus-frame margin plus one pixel; a metric of 2 gives 6 pixels.
        const int margin =
            2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        for (int r = 0; r < 3; ++r)
            for (int column = 0; column < 10; ++column) {
                const QTableWidgetItem *item = g->item(r, column);
                if (!item || item->text().isEmpty())
                    continue;
                // The text's advance is rounded up before the margin is added, so an advance of
                // 57.3 with a margin of 6 needs 64 pixels.
                const int needed =
                    int(std::ceil(QFontMetricsF(g->font()).horizontalAdvance(item->text()))) +
                    margin;
                QVERIFY2(g->visualItemRect(item).width() >= needed, qPrintable(item->text()));
            }
        // The grid shows all its columns.
        QVERIFY(g->viewport()->width() >= g->horizontalHeader()->length());
    }
};

QTEST_MAIN(TestOptionsEditor)
#include "tst_optionseditor.moc"
