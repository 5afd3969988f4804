// Printed tables and pupil lists on a real printer into PDF files read back
// with poppler's pdfinfo and pdftotext: the page count worked out from the size
// the printer reports, the Cyrillic texts intact. The print buttons of the
// classes, schools and pupils pages through the print-dialog seam, the pupils
// page's print options, the printer that fails, the print-font dialog and the
// logo of the About tab.

#include "common/Logo.h"
#include "common/MessageBoxes.h"
#include "common/PrintFontDialog.h"
#include "common/ReportPrinter.h"
#include "formats/ResultFiles.h"
#include "report/PupilReport.h"
#include "report/RecordingCanvas.h"
#include "report/TableReports.h"
#include "support/ModalDriver.h"
#include "support/NamedChild.h"
#include "support/RealBoxes.h"
#include "support/TestFiles.h"
#include "text/Cp1251.h"
#include "workstation/LevelsPage.h"
#include "workstation/MainForm.h"
#include "workstation/SchoolsPage.h"
#include "workstation/UchniPage.h"
#include "workstation/WorkstationContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray OldPdf = QByteArrayLiteral("%PDF-1.4 an older report, whole\n%%EOF\n");

// What the error box says for a file that could not be written.
QString notWritten(const QString &path, const QString &reason) {
    return QStringLiteral("Cannot create file \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The dialog answered OK with a PDF file at 600 dpi on A4.
ReportPrinter::Dialog pdfDialog(const QString &path) {
    return [path](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
}

QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfText(const QString &path) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The footers ("стор. N") of a PDF's pages, page by page.
QStringList pageFooters(const QString &path) {
    QStringList out;
    static const QRegularExpression footer(QStringLiteral("стор\\. (\\d+)"));
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (const QString &page : pages) {
        const QRegularExpressionMatch m = footer.match(page);
        out << (m.hasMatch() ? m.captured(1) : QStringLiteral("?"));
    }
    return out;
}

// What the user sets in the real print dialog: the file, the pages (from 0:
// all), the copies and the order; then OK.
struct DialogChoice {
    QString file;
    int from = 0;
    int to = 0;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
};

// What the dialog showed: its options, its last page, whether it stood on all
// pages, the copies and the order it opened on, and the choices it offered
// for the file (the object names of the controls enabled and not hidden).
struct DialogShown {
    QAbstractPrintDialog::PrintDialogOptions options;
    int maxPage = 0;
    bool allPages = false;
    int copies = 0;
    bool reverse = false;
    QStringList choices;
};

void answerPrintDialog(const DialogChoice &choice, DialogShown *shown) {
    whenModal<QPrintDialog>([=](QPrintDialog *dialog) {
        shown->options = dialog->options();
        shown->maxPage = dialog->maxPage();
        shown->allPages = namedChild<QRadioButton>(dialog, QStringLiteral("printAll"))->isChecked();
        shown->copies = namedChild<QSpinBox>(dialog, QStringLiteral("copies"))->value();
        shown->reverse = namedChild<QCheckBox>(dialog, QStringLiteral("reverse"))->isChecked();
        namedChild<QLineEdit>(dialog, QStringLiteral("filename"))->setText(choice.file);
        // The dialog offers the page set and the list of pages again for a
        // printer that has them.
        for (const char *name : {"pageSetCombo", "pagesRadioButton"}) {
            auto *w = namedChild<QWidget>(dialog, QLatin1StringView(name));
            w->setEnabled(true);
            w->show();
        }
        for (const char *name :
             {"printRange", "pagesRadioButton", "copies", "collate", "reverse", "pageSetCombo",
              "color", "grayscale", "duplexLong", "duplexShort"}) {
            const auto *w = namedChild<QWidget>(dialog, QLatin1StringView(name));
            if (w->isEnabled() && !w->isHidden())
                shown->choices << QLatin1StringView(name);
        }
        if (choice.from > 0) {
            namedChild<QRadioButton>(dialog, QStringLiteral("printRange"))->setChecked(true);
            namedChild<QSpinBox>(dialog, QStringLiteral("from"))->setValue(choice.from);
            namedChild<QSpinBox>(dialog, QStringLiteral("to"))->setValue(choice.to);
        }
        namedChild<QSpinBox>(dialog, QStringLiteral("copies"))->setValue(choice.copies);
        namedChild<QCheckBox>(dialog, QStringLiteral("collate"))->setChecked(choice.collate);
        namedChild<QCheckBox>(dialog, QStringLiteral("reverse"))->setChecked(choice.reverse);
        dialog->accept();
    });
}

stats::TextGrid classGrid(int rows) {
    stats::TextGrid grid({QStringLiteral("Код"), QStringLiteral("Назва"),
                          QStringLiteral("Населений пункт"), QStringLiteral("Учасників"),
                          QStringLiteral("Середній бал")},
                         {50, 200, 100, 60, 60});
    for (int i = 1; i <= rows; ++i)
        grid.addRow({QStringLiteral("01%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Ліцей №%1").arg(i), QStringLiteral(" м. Житомир"),
                     QString::number(i), QStringLiteral("55,5")});
    return grid;
}

// The class table of three pages for the printer, set to 600 dpi on A4.
stats::TextGrid threePages(ReportPrinter &printer) {
    printer.printer().setResolution(600);
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    const std::optional<report::PageMeasures> m =
        report::PageMeasures::of(QSize(printer.printer().width(), printer.printer().height()));
    if (!m)
        qFatal("no page measures");
    const int p = m->truncLimit();
    return classGrid((p - 6) + (p - 5) + 3);
}

stats::TextGrid schoolGrid(int records) {
    stats::TextGrid grid({QStringLiteral("Код"), QStringLiteral("Назва"),
                          QStringLiteral("Населений пункт"), QStringLiteral("Кількість")},
                         {50, 200, 100, 60});
    for (int i = 1; i <= records; ++i) {
        grid.addRow({QStringLiteral("02%1").arg(i, 3, 10, QLatin1Char('0')),
                     QStringLiteral("Гімназія «Світанок» №%1").arg(i), QStringLiteral("Ірпінь"),
                     QString::number(i)});
        grid.addRow({QString(), QStringLiteral("   Відмінних результатів"), QString(),
                     QStringLiteral("1")});
        grid.addRow(
            {QString(), QStringLiteral("   Добрих результатів"), QString(), QStringLiteral("2")});
    }
    return grid;
}

// Pupils of place 01001 with surnames "Прізвище1".., class 9ф, scores 110
// (excellent), 80 (good) and 50 in turn.
void addPupils(contest::RecordList<contest::TUchInfo> &list, int n) {
    for (int i = 1; i <= n; ++i) {
        contest::TUchInfo *p = list.add();
        p->PlaceCode = "01001";
        p->PupilCode = QByteArray::number(100000 + i);
        p->Surname = cp1251::encode(QStringLiteral("Прізвище%1").arg(i));
        p->FirstName = cp1251::lit("Ярина");
        p->Klas = cp1251::lit("9ф");
        p->Score = i % 3 == 1 ? 110 : i % 3 == 2 ? 80 : 50;
    }
}

contest::TShkola place01001() {
    contest::TShkola r;
    r.Code = "01001";
    r.Pupils[7] = 5;
    r.PupilsTotal = 5;
    return r;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void classTablePdf();
    void schoolTablePdf();
    void pupilReportPdf_data();
    void pupilReportPdf();
    void pupilsPrintButton();
    void pupilsPrintOptions();
    void printButtons_data();
    void printButtons();
    void printerStaysSet();
    void fileNotWrittenWhole_data();
    void fileNotWrittenWhole();
    void printButtonShowsWriteFailure();
    void rangePastTheEndInTheWindow();
    void dialogChoicesArePrinted_data();
    void dialogChoicesArePrinted();
    void twoSidedJob_data();
    void twoSidedJob();
    void formsDialogOffersOnePage();
    void colourModeOfTheJob_data();
    void colourModeOfTheJob();
    void printFontDialog_data();
    void printFontDialog();
    void aboutTabShowsTheLogo();

private:
    QTemporaryDir m_dir;
};

void TestReports::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QFAIL("poppler-utils missing: run scripts/setup.sh");
    QVERIFY(m_dir.isValid());
}

void TestReports::init() {
    MessageBoxes::setScripted(true);
    MessageBoxes::clear();
}

void TestReports::cleanup() {
    MessageBoxes::setScripted(false);
    printfont::setDialog({});
}

void TestReports::classTablePdf() {
    const QString pdf = m_dir.filePath(QStringLiteral("classes.pdf"));
    ReportPrinter printer;
    printer.setDialog(pdfDialog(pdf));
    // The page size the printer reports after the dialog gives the limit:
    // rows 7..P on the first page, 6..P on the others; three rows spill
    // onto a third page.
    QVERIFY(printer.choosePrinter());
    const std::optional<report::PageMeasures> m = report::PageMeasures::of(printer.pageSize());
    QVERIFY(m);
    const int p = m->truncLimit();
    const stats::TextGrid grid = classGrid((p - 6) + (p - 5) + 3);
    QCOMPARE(report::printClassTable(printer, settings::designedPrintFont(), grid, false),
             report::Outcome::Printed);
    QCOMPARE(pdfPages(pdf), 3);
    const QString text = pdfText(pdf);
    for (const QString &expected :
         {QStringLiteral("стор. 1"), QStringLiteral("стор. 3"), QStringLiteral("Код"),
          QStringLiteral("Назва"), QStringLiteral("Нас. пункт"), QStringLiteral("К-ть уч."),
          QStringLiteral("Сер. бал"), QStringLiteral("Ліцей №1, м. Житомир"),
          QStringLiteral("55,5")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY(!text.contains(QStringLiteral("стор. 4")));
}

void TestReports::schoolTablePdf() {
    const QString pdf = m_dir.filePath(QStringLiteral("schools.pdf"));
    ReportPrinter printer;
    printer.setDialog(pdfDialog(pdf));
    QVERIFY(printer.choosePrinter());
    // Page breaks do not depend on the font: the recording canvas on the same
    // page size counts the pages the printer must print.
    const stats::TextGrid grid = schoolGrid(45);
    report::RecordingCanvas expected;
    expected.page = printer.pageSize();
    QCOMPARE(report::printSchoolTable(expected, settings::designedPrintFont(), grid, false),
             report::Outcome::Printed);
    QVERIFY(expected.pages >= 2);
    QCOMPARE(report::printSchoolTable(printer, settings::designedPrintFont(), grid, false),
             report::Outcome::Printed);
    QCOMPARE(pdfPages(pdf), expected.pages);
    const QString text = pdfText(pdf);
    for (const QString &t :
         {QStringLiteral("Гімназія «Світанок» №45"), QStringLiteral("Відмінних результатів"),
          QStringLiteral("Ірпінь"), QStringLiteral("стор. %1").arg(expected.pages)})
        QVERIFY2(text.contains(t), qPrintable(t));
}

void TestReports::pupilReportPdf_data() {
    QTest::addColumn<bool>("list");
    QTest::newRow("list and summary") << true;
    QTest::newRow("summary alone") << false;
}

void TestReports::pupilReportPdf() {
    QFETCH(bool, list);
    const QString pdf =
        m_dir.filePath(list ? QStringLiteral("pupils.pdf") : QStringLiteral("summary.pdf"));
    ReportPrinter printer;
    printer.setDialog(pdfDialog(pdf));
    // Rows 21..P on the list's first page, one more row on the second, then
    // the summary page.
    QVERIFY(printer.choosePrinter());
    const std::optional<report::PageMeasures> m = report::PageMeasures::of(printer.pageSize());
    QVERIFY(m);
    contest::RecordList<contest::TUchInfo> pupils;
    addPupils(pupils, m->truncLimit() - 20 + 1);
    stats::PupilChoice choice;
    choice.place = QByteArray("01001");
    choice.specialsOnly = true;
    const stats::PupilList rows = stats::PupilList::build(pupils, choice, contest::Limits());
    const contest::TShkola record = place01001();
    report::PupilReport r;
    r.place = QStringLiteral("01001");
    r.institution = QStringLiteral("Ліцей «Ґрунт» №7");
    r.contestYear = QStringLiteral("2004");
    r.choice = choice;
    r.list = &rows;
    r.record = &record;
    r.printList = list;
    r.logo = reportPicture(solvarLogo());
    const report::PupilReportResult result =
        report::printPupilReport(printer, settings::designedPrintFont(), r);
    QCOMPARE(result.outcome, report::Outcome::Printed);
    const int pages = list ? 3 : 1;
    QCOMPARE(pdfPages(pdf), pages);
    const QString text = pdfText(pdf);
    QStringList expected{QStringLiteral("01001, стор. %1").arg(pages),
                         QStringLiteral("Учасників по рівнях:"),
                         QStringLiteral("9с клас"),
                         QStringLiteral("Всього учасників"),
                         QStringLiteral("Сертифікати"),
                         QStringLiteral("Відмінний"),
                         QStringLiteral("Учасника")};
    if (list)
        expected << QStringLiteral("СОЛВАР-2004") << QStringLiteral("Код місця проведення:")
                 << QStringLiteral("Ліцей «Ґрунт» №7") << QStringLiteral("тільки спецкласи )")
                 << QStringLiteral("Прізвище1 ") << QStringLiteral("Ярина")
                 << QStringLiteral("Сума балів") << QStringLiteral("01001, стор. 2");
    for (const QString &t : expected)
        QVERIFY2(text.contains(t), qPrintable(t));
    QCOMPARE(text.contains(QStringLiteral("Прізвище1 ")), list);
}

void TestReports::pupilsPrintButton() {
    // The page over a data folder with the pupils fixture: place 01001 has
    // five pupils, one excellent and one good with the designed limits.
    QLocale::setDefault(QLocale::c());
    QTemporaryDir data;
    QVERIFY(writeFile(data.filePath(QStringLiteral("great.dat")),
                      fixtureBytes(QStringLiteral("pupils/great.dat"))));
    contest::RecordList<contest::TShkola> shkola;
    shkola.add(std::make_unique<contest::TShkola>(place01001()));
    QVERIFY(
        writeFile(data.filePath(QStringLiteral("shkola.dat")), resultfiles::shkolaBytes(shkola)));
    workstation::WorkstationContext context;
    context.dataFolder = data.path();
    context.contestYear = QByteArray("2005");
    contest::TNazva *name = context.results.NazvaList.add();
    name->Code = "01001";
    name->Name = cp1251::lit("Ліцей №7, м. Львів");
    ReportPrinter printer;
    context.printer = &printer;
    workstation::UchniPage page(context);
    page.visit();
    auto *place = namedChild<QComboBox>(&page, QStringLiteral("cbUchniMisce"));
    place->setCurrentIndex(1);
    emit place->activated(1);
    auto *button = namedChild<QPushButton>(&page, QStringLiteral("btUchniPrint"));
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("   Друкувати"));

    // Cancelled: nothing printed, nothing said.
    printer.setDialog([](QPrinter &) { return false; });
    button->click();
    QVERIFY(MessageBoxes::shown().isEmpty());

    const QString pdf = m_dir.filePath(QStringLiteral("button.pdf"));
    printer.setDialog(pdfDialog(pdf));
    button->click();
    QVERIFY(MessageBoxes::shown().isEmpty());
    QCOMPARE(pdfPages(pdf), 2);
    const QString text = pdfText(pdf);
    for (const QString &t :
         {QStringLiteral("СОЛВАР-2005"), QStringLiteral("Ліцей №7, м. Львів"),
          QStringLiteral("Адаменко"), QStringLiteral("Дорош"), QStringLiteral("01001, стор. 1"),
          QStringLiteral("Учасників по рівнях:"), QStringLiteral("01001, стор. 2")})
        QVERIFY2(text.contains(t), qPrintable(t));
    // Pupils of another place are not on it.
    QVERIFY(!text.contains(QStringLiteral("Ємець")));
    QCOMPARE(namedChild<QLabel>(&page, QStringLiteral("StatusBar4Panel1"))->text(), QString());

    // The summary alone with a page number that is no integer: printed with
    // the number counted, then the error.
    namedChild<QCheckBox>(&page, QStringLiteral("CheckBox6"))->click();
    auto *edit = namedChild<QLineEdit>(&page, QStringLiteral("Edit4"));
    QTest::keyClicks(edit, QStringLiteral("x"));
    QFile::remove(pdf);
    button->click();
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].title, QStringLiteral("Error"));
    QCOMPARE(MessageBoxes::shown()[0].text, QStringLiteral("'x' is not a valid integer value"));
    QCOMPARE(pdfPages(pdf), 1);
    QVERIFY(pdfText(pdf).contains(QStringLiteral("01001, стор. 1")));
    QVERIFY(printer.printer().printerState() != QPrinter::Active);

    // A file that cannot be made.
    MessageBoxes::clear();
    const QString missing = m_dir.filePath(QStringLiteral("none/x.pdf"));
    printer.setDialog(pdfDialog(missing));
    button->click();
    QCOMPARE(MessageBoxes::shown().size(), 1);
    QCOMPARE(MessageBoxes::shown()[0].text,
             notWritten(missing, QStringLiteral("No such file or directory")));
}

void TestReports::pupilsPrintOptions() {
    workstation::WorkstationContext context;
    workstation::UchniPage page(context);
    auto *list = namedChild<QCheckBox>(&page, QStringLiteral("CheckBox6"));
    auto *summary = namedChild<QCheckBox>(&page, QStringLiteral("CheckBox7"));
    auto *edit = namedChild<QLineEdit>(&page, QStringLiteral("Edit4"));
    auto *label = namedChild<QLabel>(&page, QStringLiteral("Label26"));
    QCOMPARE(list->text(), QStringLiteral("  Друкувати список учасників "));
    QCOMPARE(summary->text(), QStringLiteral("  Друкувати підсумки"));
    QCOMPARE(label->text(), QStringLiteral("ст."));
    // Both ticked, the page number disabled and empty.
    QVERIFY(list->isChecked() && summary->isChecked());
    QVERIFY(!edit->isEnabled() && !label->isEnabled());
    QVERIFY(edit->text().isEmpty());
    // The summary alone takes a page number; any other state empties it.
    list->click();
    QVERIFY(edit->isEnabled() && label->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("7"));
    summary->click();
    QVERIFY(!edit->isEnabled());
    QVERIFY(edit->text().isEmpty());
    summary->click();
    QTest::keyClicks(edit, QStringLiteral("7"));
    list->click();
    QVERIFY(!edit->isEnabled());
    QVERIFY(edit->text().isEmpty());

    // The print font: OK changes it for every report, Cancel keeps it.
    auto *font = namedChild<QPushButton>(&page, QStringLiteral("BitBtn16"));
    QCOMPARE(font->text(), QStringLiteral("   Змінити шрифт"));
    printfont::setDialog([](const QFont &, QWidget *) -> std::optional<QFont> {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSize(11);
        return f;
    });
    font->click();
    QCOMPARE(context.printFont.name, QByteArray("DejaVu Serif"));
    QCOMPARE(context.printFont.size(), 11);
    printfont::setDialog([](const QFont &, QWidget *) -> std::optional<QFont> { return {}; });
    font->click();
    QCOMPARE(context.printFont.name, QByteArray("DejaVu Serif"));
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestReports::printButtons_data() {
    QTest::addColumn<bool>("schools");
    QTest::addColumn<QString>("outcome");
    for (bool schools : {false, true})
        for (const char *outcome : {"printed", "cancelled", "failed", "past the end"})
            QTest::addRow("%s %s", schools ? "schools" : "classes", outcome)
                << schools << QString::fromLatin1(outcome);
}

void TestReports::printButtons() {
    QFETCH(bool, schools);
    QFETCH(QString, outcome);
    workstation::WorkstationContext context;
    ReportPrinter printer;
    context.printer = &printer;
    const QString pdf =
        m_dir.filePath(outcome + (schools ? QStringLiteral("-s.pdf") : QStringLiteral("-c.pdf")));
    QFile::remove(pdf);
    if (outcome == QStringLiteral("cancelled"))
        printer.setDialog([](QPrinter &) { return false; });
    else if (outcome == QStringLiteral("failed"))
        // A file that cannot be made: the printer cannot begin.
        printer.setDialog(pdfDialog(m_dir.filePath(QStringLiteral("none/x.pdf"))));
    else if (outcome == QStringLiteral("past the end"))
        // Pages 2 to 3 of a table of one page.
        printer.setDialog([&](QPrinter &p) {
            pdfDialog(pdf)(p);
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(2, 3);
            return true;
        });
    else
        printer.setDialog(pdfDialog(pdf));

    std::unique_ptr<QWidget> page;
    if (schools)
        page = std::make_unique<workstation::SchoolsPage>(context);
    else
        page = std::make_unique<workstation::LevelsPage>(context);
    auto *button = namedChild<QPushButton>(page.get(), schools ? QStringLiteral("btSchoolsPrint")
                                                               : QStringLiteral("btLevelsPrint"));
    QCOMPARE(button->text(), QStringLiteral("   Друкувати"));
    button->click();

    if (outcome == QStringLiteral("failed")) {
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown()[0].title, QStringLiteral("Error"));
        QCOMPARE(MessageBoxes::shown()[0].text,
                 notWritten(m_dir.filePath(QStringLiteral("none/x.pdf")),
                            QStringLiteral("No such file or directory")));
        QVERIFY(printer.printer().printerState() != QPrinter::Active);
    } else if (outcome == QStringLiteral("past the end")) {
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown()[0].title, QStringLiteral("Error"));
        QCOMPARE(MessageBoxes::shown()[0].text,
                 QStringLiteral("Жодної сторінки звіту не вибрано."));
    } else {
        QVERIFY(MessageBoxes::shown().isEmpty());
    }
    QCOMPARE(QFile::exists(pdf), outcome == QStringLiteral("printed"));
    if (outcome == QStringLiteral("printed")) {
        // An empty table: one page with its header bar and footer.
        QCOMPARE(pdfPages(pdf), 1);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Код")));
        QVERIFY(text.contains(QStringLiteral("стор. 1")));
    }
}

void TestReports::printerStaysSet() {
    // What the reports leave on the one printer stays for the next job.
    ReportPrinter printer;
    printer.setDialog(pdfDialog(m_dir.filePath(QStringLiteral("kept.pdf"))));
    printer.printer().setPageOrientation(QPageLayout::Landscape);
    QCOMPARE(report::printClassTable(printer, settings::designedPrintFont(), classGrid(1), false),
             report::Outcome::Printed);
    QCOMPARE(printer.printer().docName(), QStringLiteral("Solvar Stats"));
    QCOMPARE(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
}

void TestReports::fileNotWrittenWhole_data() {
    QTest::addColumn<QString>("report");
    for (const char *report : {"classes", "schools", "pupils", "summary"})
        QTest::newRow(report) << QString::fromLatin1(report);
}

void TestReports::fileNotWrittenWhole() {
    // The disk fills up while the report is written: the report fails with
    // the system's reason, the old file stays as it was and no temporary file
    // is left beside it.
    QFETCH(QString, report);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(writeFile(pdf, OldPdf));
    ReportPrinter printer;
    printer.setDialog(pdfDialog(pdf));
    const stats::TextGrid classes = classGrid(3);
    const stats::TextGrid schools = schoolGrid(3);
    contest::RecordList<contest::TUchInfo> pupils;
    addPupils(pupils, 3);
    stats::PupilChoice choice;
    choice.place = QByteArray("01001");
    const stats::PupilList rows = stats::PupilList::build(pupils, choice, contest::Limits());
    const contest::TShkola record = place01001();
    report::PupilReport r;
    r.place = QStringLiteral("01001");
    r.choice = choice;
    r.list = &rows;
    r.record = &record;
    r.printList = report == QStringLiteral("pupils");
    r.logo = reportPicture(solvarLogo());
    const auto print = [&] {
        const settings::VclFont font = settings::designedPrintFont();
        if (report == QStringLiteral("classes"))
            return report::printClassTable(printer, font, classes, false);
        if (report == QStringLiteral("schools"))
            return report::printSchoolTable(printer, font, schools, false);
        return report::printPupilReport(printer, font, r).outcome;
    };
    {
        WriteFault full;
        QCOMPARE(print(), report::Outcome::PrinterFailed);
    }
    QCOMPARE(printer.failureText(), notWritten(pdf, QStringLiteral("File too large")));
    QCOMPARE(fileBytes(pdf), OldPdf);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             {QStringLiteral("report.pdf")});
    QVERIFY(printer.printer().printerState() != QPrinter::Active);
    // With room again the same printer replaces the file with the whole report.
    QCOMPARE(print(), report::Outcome::Printed);
    QCOMPARE(printer.failureText(), QStringLiteral("Printer selected is not valid"));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("стор. 1")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             {QStringLiteral("report.pdf")});
}

void TestReports::printButtonShowsWriteFailure() {
    // The classes page shown, its print button pressed on a full disk: the real
    // error box names the file and the reason, and the old file stays whole.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("classes.pdf"));
    QVERIFY(writeFile(pdf, OldPdf));
    workstation::WorkstationContext context;
    ReportPrinter printer;
    printer.setDialog(pdfDialog(pdf));
    context.printer = &printer;
    workstation::LevelsPage page(context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    RealBoxes boxes(QStringLiteral("OK"));
    {
        WriteFault full;
        namedChild<QPushButton>(&page, QStringLiteral("btLevelsPrint"))->click();
    }
    QCOMPARE(boxes.texts(), QStringList{notWritten(pdf, QStringLiteral("File too large"))});
    QCOMPARE(fileBytes(pdf), OldPdf);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             {QStringLiteral("classes.pdf")});
}

void TestReports::rangePastTheEndInTheWindow() {
    // The schools page shown and its print button pressed twice through the
    // real print dialog: pages 5 to 6 of a table of one page show the real
    // error box and write no file; the next dialog opens on all pages and
    // one copy and prints the table.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("schools.pdf"));
    workstation::WorkstationContext context;
    ReportPrinter printer;
    context.printer = &printer;
    workstation::SchoolsPage page(context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *button = namedChild<QPushButton>(&page, QStringLiteral("btSchoolsPrint"));
    MessageBoxes::setScripted(false);
    struct BoxShown {
        QString title;
        QString text;
        QStringList buttons;
    } box;
    whenModal<QMessageBox>([&](QMessageBox *shown) {
        box.title = shown->windowTitle();
        box.text = shown->text();
        for (QAbstractButton *b : shown->buttons())
            box.buttons << b->text();
        shown->defaultButton()->click();
    });
    DialogShown first;
    answerPrintDialog({pdf, 5, 6, 2, true, false}, &first);
    button->click();
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.text, QStringLiteral("Жодної сторінки звіту не вибрано."));
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    DialogShown second;
    answerPrintDialog({pdf}, &second);
    button->click();
    QVERIFY(second.allPages);
    QCOMPARE(second.copies, 1);
    QCOMPARE(pageFooters(pdf), QStringList{QStringLiteral("1")});
    MessageBoxes::setScripted(true);
    QVERIFY(MessageBoxes::shown().isEmpty());
}

void TestReports::dialogChoicesArePrinted_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    // The footers' numbers; empty: no page of the report chosen, no file.
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("all pages") << 0 << 0 << 1 << true << false << QStringList{"1", "2", "3"};
    QTest::newRow("pages 2 to 2") << 2 << 2 << 1 << true << false << QStringList{"2"};
    QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << false << QStringList{"2", "3"};
    QTest::newRow("two copies, collated")
        << 0 << 0 << 2 << true << false << QStringList{"1", "2", "3", "1", "2", "3"};
    QTest::newRow("two copies, uncollated")
        << 0 << 0 << 2 << false << false << QStringList{"1", "1", "2", "2", "3", "3"};
    QTest::newRow("page 3, three copies")
        << 3 << 3 << 3 << false << false << QStringList{"3", "3", "3"};
    QTest::newRow("pages past the end") << 5 << 6 << 1 << true << false << QStringList();
    QTest::newRow("reverse") << 0 << 0 << 1 << true << true << QStringList{"3", "2", "1"};
    QTest::newRow("pages 2 to 3, reverse") << 2 << 3 << 1 << true << true << QStringList{"3", "2"};
    QTest::newRow("two copies, collated, reverse")
        << 0 << 0 << 2 << true << true << QStringList{"3", "2", "1", "3", "2", "1"};
    QTest::newRow("two copies, uncollated, reverse")
        << 1 << 2 << 2 << false << true << QStringList{"2", "2", "1", "1"};
    QTest::newRow("pages past the end, reverse") << 5 << 6 << 2 << true << true << QStringList();
}

void TestReports::dialogChoicesArePrinted() {
    // The class table of three pages printed through the real print dialog:
    // the pages, copies and order chosen there are what the file holds, and
    // it offers no choice for a file that the file would not show. A range
    // past the end prints nothing and says so. The next report's dialog
    // opens on all pages, one copy, in order, whatever this one chose.
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QStringList, pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    ReportPrinter printer;
    const stats::TextGrid grid = threePages(printer);

    DialogShown shown;
    answerPrintDialog({pdf, from, to, copies, collate, reverse}, &shown);
    QCOMPARE(report::printClassTable(printer, settings::designedPrintFont(), grid, false),
             pages.isEmpty() ? report::Outcome::PrinterFailed : report::Outcome::Printed);
    QVERIFY(shown.options.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(shown.options.testFlag(QAbstractPrintDialog::PrintCollateCopies));
    QVERIFY(shown.options.testFlag(QAbstractPrintDialog::PrintToFile));
    QCOMPARE(shown.choices,
             (QStringList{"printRange", "copies", "collate", "reverse", "color", "grayscale"}));
    QCOMPARE(QFile::exists(pdf), !pages.isEmpty());
    if (!pages.isEmpty())
        QCOMPARE(pageFooters(pdf), pages);
    else
        QCOMPARE(printer.failureText(), QStringLiteral("Жодної сторінки звіту не вибрано."));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             pages.isEmpty() ? QStringList() : QStringList{QStringLiteral("chosen.pdf")});
    QVERIFY(printer.printer().printerState() != QPrinter::Active);

    // The next report, confirmed as its dialog opens: the whole table, once.
    const QString next = dir.filePath(QStringLiteral("next.pdf"));
    DialogShown again;
    answerPrintDialog({next}, &again);
    QCOMPARE(report::printClassTable(printer, settings::designedPrintFont(), grid, false),
             report::Outcome::Printed);
    QVERIFY(again.allPages);
    QCOMPARE(again.copies, 1);
    QVERIFY(!again.reverse);
    QCOMPARE(pageFooters(next), (QStringList{"1", "2", "3"}));
}

void TestReports::twoSidedJob_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("pages"); // the footers' numbers, "?" for a blank side
    QTest::newRow("one copy") << 1 << true << false << QStringList{"1", "2", "3"};
    QTest::newRow("two copies, collated")
        << 2 << true << false << QStringList{"1", "2", "3", "?", "1", "2", "3"};
    QTest::newRow("two copies, uncollated")
        << 2 << false << false << QStringList{"1", "2", "1", "2", "3", "?", "3"};
    QTest::newRow("reverse") << 1 << true << true << QStringList{"3", "?", "1", "2"};
    QTest::newRow("two copies, collated, reverse")
        << 2 << true << true << QStringList{"3", "?", "1", "2", "3", "?", "1", "2"};
}

void TestReports::twoSidedJob() {
    // The class table of three pages on a two-sided job, a file standing for
    // the two-sided printer: the copies and the order go by sheets, each
    // collated copy starting on a sheet of its own.
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QStringList, pages);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sides.pdf"));
    struct TwoSidedPrinter : ReportPrinter {
        bool twoSided() override { return true; }
    } printer;
    const stats::TextGrid grid = threePages(printer);
    printer.setDialog([&](QPrinter &p) {
        pdfDialog(pdf)(p);
        p.setCopyCount(copies);
        p.setCollateCopies(collate);
        p.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        return true;
    });
    QCOMPARE(report::printClassTable(printer, settings::designedPrintFont(), grid, false),
             report::Outcome::Printed);
    QCOMPARE(pageFooters(pdf), pages);
}

void TestReports::formsDialogOffersOnePage() {
    // The application forms' dialog offers page 1 only and opens on all pages,
    // whatever range a report left; two copies of a form are two pages of the
    // file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    ReportPrinter printer;
    printer.printer().setPrintRange(QPrinter::PageRange);
    printer.printer().setFromTo(2, 2);
    DialogShown shown;
    answerPrintDialog({pdf, 1, 1, 2, true}, &shown);
    QVERIFY(printer.choosePrinterForPages(1));
    QCOMPARE(shown.maxPage, 1);
    QVERIFY(shown.allPages);
    QCOMPARE(printer.printer().fromPage(), 1);
    QCOMPARE(printer.printer().toPage(), 1);
    QVERIFY(shown.options.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(printer.beginDoc());
    printer.setFont(settings::designedPrintFont());
    printer.textOut(100, 100, QStringLiteral("стор. 1"));
    QVERIFY(printer.endDoc());
    QCOMPARE(pageFooters(pdf), (QStringList{"1", "1"}));
}

void TestReports::colourModeOfTheJob_data() {
    QTest::addColumn<bool>("grayscale");
    QTest::newRow("colour") << false;
    QTest::newRow("grayscale") << true;
}

void TestReports::colourModeOfTheJob() {
    // A red picture printed to a file in the colour mode chosen in the dialog,
    // read back as pixels.
    QFETCH(bool, grayscale);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("mode.pdf"));
    ReportPrinter printer;
    printer.setDialog([&](QPrinter &p) {
        pdfDialog(pdf)(p);
        p.setColorMode(grayscale ? QPrinter::GrayScale : QPrinter::Color);
        return true;
    });
    QVERIFY(printer.choosePrinter());
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(printer.beginDoc());
    printer.stretchDraw(QRect(0, 0, 2000, 2000), reportPicture(red));
    QVERIFY(printer.endDoc());
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // The picture's middle, inside the margins of the printable area.
    const QColor middle = page.pixelColor(page.width() / 5, page.height() / 8);
    QCOMPARE(middle.red() == middle.green() && middle.green() == middle.blue(), grayscale);
    QVERIFY(middle.red() > 50);
}

void TestReports::printFontDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("size");
    QTest::newRow("whole size") << true << 12.0 << 12;
    QTest::newRow("half to even down") << true << 10.5 << 10;
    QTest::newRow("half to even up") << true << 11.5 << 12;
    QTest::newRow("cancel") << false << 12.0 << 0;
}

void TestReports::printFontDialog() {
    QFETCH(bool, accept);
    QFETCH(double, points);
    QFETCH(int, size);
    settings::VclFont current = settings::designedPrintFont();
    current.color = 0x00112233;
    current.pixelsPerInch = 120;
    QFont preset;
    printfont::setDialog([&](const QFont &shown, QWidget *) -> std::optional<QFont> {
        preset = shown;
        if (!accept)
            return std::nullopt;
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(true);
        return f;
    });
    const std::optional<settings::VclFont> chosen = printfont::choose(current);
    QCOMPARE(preset.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(chosen.has_value(), accept);
    if (!accept)
        return;
    const settings::VclFont &font = *chosen;
    QCOMPARE(font.size(), size);
    QCOMPARE(font.color, 0x00112233);
    QCOMPARE(font.pixelsPerInch, 120);
    QVERIFY(font.bold);
    QCOMPARE(font.name, QByteArray("DejaVu Sans"));
}

void TestReports::aboutTabShowsTheLogo() {
    workstation::TMainForm form;
    auto *image = namedChild<QLabel>(&form, QStringLiteral("Image4"));
    QCOMPARE(image->pixmap().size(), QSize(120, 150));
    QCOMPARE(solvarLogo().size(), QSize(120, 150));
    // The logo is a picture, not a blank.
    const QImage logo = solvarLogo();
    QVERIFY(logo.pixel(60, 100) != logo.pixel(2, 2));
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
