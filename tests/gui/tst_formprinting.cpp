// Application forms drawn and printed for real: the texts on a synthetic grey
// blank (each on its white box at its place, the blank untouched elsewhere),
// the blank that is missing or no bitmap, and the two print buttons of the
// registration tab on a printer that writes PDF files (pages counted and
// measured with pdfinfo), with the question and the error boxes scripted.

#include "common/FormPicture.h"
#include "common/MessageBoxes.h"
#include "common/ReportPrinter.h"
#include "db/ApplicationsDb.h"
#include "registration/ApplicationTab.h"
#include "report/ApplicationForms.h"
#include "support/NamedChild.h"
#include "support/RealBoxes.h"
#include "support/Register.h"
#include "support/TestFiles.h"
#include "workstation/WorkstationContext.h"
#include "workstation/ZayavkaPage.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using db::ApplicationRow;

namespace {

// Exercises form filling and printing on real pictures and on a printer that writes PDF files.
// Helpers build a grey 840 x 700 BMP blank or an all-black 1-bit one, a sample FormContent, an ink
// probe and a pdfinfo reader. init makes a fresh temporary folder current, because the blank
// zaja.bmp is read from the current folder. openPage then builds a register, a ReportPrinter whose
// dialog callback aims it at forms.pdf, and the registration tab, and cleanup takes these down
// page first. Message boxes are scripted, so tests read what was shown and set the answers to
// questions.
const QRgb Grey = qRgb(0xC0, 0xC0, 0xC0);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);

// A plain grey blank of 840 x 700 pixels.
bool writeGreyBlank(const QString &path, QImage::Format format = QImage::Format_RGB32) {
    // The picture is always made in 32-bit colour. For a 1-bit blank it is filled black before the
    // conversion, so the mono blank is wholly black, and textsOnTheBlank takes black as its
    // ground. The result of save is returned so callers can QVERIFY the write.
    QImage image(840, 700, QImage::Format_RGB32);
    image.fill(Grey);
    if (format == QImage::Format_Mono) {
        image.fill(Qt::black);
        image = image.convertToFormat(QImage::Format_Mono);
    }
    return image.save(path, "BMP");
}

// The bytes of the grey blank.
QByteArray greyBlankBytes(QImage::Format format = QImage::Format_RGB32) {
    // The temporary folder and its file vanish when the function returns, after the bytes have
    // been read; a failed write gives an empty array.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blank.bmp"));
    return writeGreyBlank(path, format) ? fileBytes(path) : QByteArray();
}

report::FormContent sampleForm() {
    report::FormContent form;
    // These four values go into the first four slots of texts in order; the named slots below fill
    // the rest of the address.
    const QStringList address{QStringLiteral("Ліцей №1"), QStringLiteral("Мельник"),
                              QStringLiteral("Ганна"), QStringLiteral("10001")};
    for (int i = 0; i < address.size(); ++i)
        form.texts[size_t(i)] = address[i];
    form.texts[ApplicationRow::District] = QStringLiteral("Ружинський р-н");
    form.texts[ApplicationRow::Town] = QStringLiteral("Ружин");
    form.texts[ApplicationRow::Street] = QStringLiteral("Шкільна, 5");
    form.texts[ApplicationRow::Tel] = QStringLiteral("3-12-45");
    form.texts[ApplicationRow::Fax] = QStringLiteral("3-12-46");
    form.texts[ApplicationRow::Email] = QStringLiteral("ruzhyn@example.org");
    form.texts[ApplicationRow::MidName] = QStringLiteral("Петрівна");
    // Counts in some cells only, one of them no integer.
    form.texts[ApplicationRow::KlassUkrN7] = QStringLiteral("12");
    form.texts[ApplicationRow::KlassUkrN11S] = QStringLiteral("3");
    // This cell's text is still drawn, but it adds nothing to the total, which textsOnTheBlank
    // expects to be 12 + 3 = 15.
    form.texts[ApplicationRow::KlassRusN9] = QStringLiteral("два");
    form.regionName = QStringLiteral("Житомирська");
    form.year = QStringLiteral("2005");
    form.placeCode = QStringLiteral("06042");
    return form;
}

// Whether a dark pixel (text) lies in the rectangle.
bool hasInk(const QImage &image, const QRect &rect) {
    // Every pixel of the rectangle is scanned, edges included, stopping at the first whose grey
    // level is below 0x60. The grey ground (0xC0) and the white box (0xFF) never count as ink.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 0x60)
                return true;
    return false;
}

QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    // A run that does not finish within 60 seconds, or that exits non-zero, gives an empty string.
    // pdfInfo then reports pages -1, so the page checks fail.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo's "Pages:" and whether the first page is wider than high.
struct PdfInfo {
    // Stays -1 when pdfinfo printed no Pages line.
    int pages = -1;
    bool landscape = false;
};
PdfInfo pdfInfo(const QString &path) {
    PdfInfo info;
    for (const QString &line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            info.pages = line.mid(6).trimmed().toInt();
        if (line.startsWith(QLatin1String("Page size:"))) {
            // After the ten characters of "Page size:", a line such as "595.276 x 841.89 pts (A4)"
            // splits into 595.276, x, 841.89, and so on. Comparing width parts[0] with height
            // parts[2] gives landscape false for that portrait A4.
            const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
            info.landscape = parts.size() >= 3 && parts[0].toDouble() > parts[2].toDouble();
        }
    }
    return info;
}

} // namespace

class TestFormPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void textsOnTheBlank_data();
    void textsOnTheBlank();
    void blankProblems_data();
    void blankProblems();

    void printButton_data();
    void printButton();
    void printAllButton_data();
    void printAllButton();
    void fileNotWrittenWhole_data();
    void fileNotWrittenWhole();

private:
    // Finds a widget of the tab by its object name; it has something to search only after
    // openPage.
    template <class T> T *child(const char *name) {
        return namedChild<T>(m_page.get(), QLatin1StringView(name));
    }
    void openPage();
    QString pdfPath() const { return m_dir->filePath(QStringLiteral("forms.pdf")); }

    // Restored in cleanup and cleanupTestCase, because init makes each test's temporary folder
    // current.
    QString m_startFolder;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<db::ApplicationsDb> m_db;
    std::unique_ptr<ReportPrinter> m_printer;
    std::unique_ptr<workstation::WorkstationContext> m_context;
    std::unique_ptr<workstation::ZayavkaPage> m_page;
    // Counts calls of the print dialog callback; openPage resets it to zero.
    int m_dialogs = 0;
};

void TestFormPrinting::initTestCase() {
    // Page counts and orientation come only from pdfinfo, so the whole case stops without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QFAIL("poppler-utils missing: run scripts/setup.sh");
    // From here on, boxes are recorded in MessageBoxes::shown and answered from setNextAnswer.
    MessageBoxes::setScripted(true);
    m_startFolder = QDir::currentPath();
}

void TestFormPrinting::cleanupTestCase() {
    QDir::setCurrent(m_startFolder);
}

void TestFormPrinting::init() {
    // Boxes recorded by the previous test are dropped.
    MessageBoxes::clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The blank is read from the current folder.
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestFormPrinting::cleanup() {
    // The page goes before the context it was built on, and the context before the printer and
    // database it points at. The current folder is restored before the temporary folder is
    // removed.
    m_page.reset();
    m_context.reset();
    m_printer.reset();
    m_db.reset();
    QDir::setCurrent(m_startFolder);
    m_dir.reset();
}

void TestFormPrinting::textsOnTheBlank_data() {
    QTest::addColumn<bool>("mono");
    QTest::newRow("grey, 24 bits a pixel") << false;
    QTest::newRow("black and white, 1 bit a pixel") << true;
}

void TestFormPrinting::textsOnTheBlank() {
    QFETCH(bool, mono);
    const QString blank = m_dir->filePath(QStringLiteral("zaja.bmp"));
    QVERIFY(writeGreyBlank(blank, mono ? QImage::Format_Mono : QImage::Format_RGB32));
    // The mono blank is all black (see writeGreyBlank), so untouched pixels there are black rather
    // than grey.
    const QRgb ground = mono ? qRgb(0, 0, 0) : Grey;
    const QList<report::FormText> texts = report::formTexts(sampleForm());
    QString error;
    // 96 is passed as the resolution; the picture must still have the blank's 840 x 700 size,
    // which is checked below.
    const std::optional<QImage> image = formpicture::fillForm(blank, texts, 96, error);
    QVERIFY2(image, qPrintable(error));
    QCOMPARE(image->size(), QSize(840, 700));

    int drawn = 0;
    for (const report::FormText &t : texts) {
        const QPoint at = t.at;
        const QString where = QStringLiteral("%1 at %2,%3").arg(t.text).arg(at.x()).arg(at.y());
        if (t.text.isEmpty()) {
            // An empty count draws nothing, not even its box.
            QCOMPARE(image->pixel(at + QPoint(1, 1)), ground);
            continue;
        }
        ++drawn;
        // The white box starts at the text's top-left corner ...
        QVERIFY2(image->pixel(at + QPoint(1, 1)) == White, qPrintable(where));
        // Both the corner and the pixel one step inside must be white, while the pixels two to the
        // left and two above must still be ground, which leaves one pixel of slack at each edge.
        QVERIFY2(image->pixel(at) == White, qPrintable(where));
        // ... and not before it.
        QVERIFY2(image->pixel(at - QPoint(2, 0)) == ground, qPrintable(where));
        QVERIFY2(image->pixel(at - QPoint(0, 2)) == ground, qPrintable(where));
        // The text itself is in it.
        QVERIFY2(hasInk(*image, QRect(at, QSize(10, 14))), qPrintable(where));
    }
    // 14 texts of the address, the code line, 3 counts and the total ("два"
    // counts 0).
    QCOMPARE(drawn, 19);
    // The total is the last entry formTexts returns.
    QCOMPARE(texts.last().text, QStringLiteral("15"));
    // Away from the texts the blank is unchanged.
    for (const QPoint p : {QPoint(0, 0), QPoint(839, 699), QPoint(30, 300), QPoint(800, 600)})
        QCOMPARE(image->pixel(p), ground);
}

void TestFormPrinting::blankProblems_data() {
    // Rows differ in whether zaja.bmp is written and with which bytes; error is the exact text
    // fillForm must report.
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // %1: the blank's full path
    QTest::newRow("missing") << false << QByteArray()
                             << QStringLiteral(
                                    "Cannot open file \"%1\". No such file or directory");
    // Starts with BM like a bitmap, but no valid header follows.
    QTest::newRow("not a picture") << true << QByteArray("BM this is no bitmap")
                                   << QStringLiteral("Bitmap image is not valid");
    // The file exists but holds zero bytes.
    QTest::newRow("empty file") << true << QByteArray()
                                << QStringLiteral("Bitmap image is not valid");
    // A picture, but no BMP: only bitmaps are read.
    QImage png(10, 10, QImage::Format_RGB32);
    png.fill(Qt::white);
    QByteArray pngBytes;
    {
        // The buffer writes into pngBytes, and the scope closes it before the bytes are used.
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }
    QTest::newRow("a PNG") << true << pngBytes << QStringLiteral("Bitmap image is not valid");
    // A bitmap cut short: its header announces more pixel data than it holds.
    const QByteArray whole = greyBlankBytes();
    QTest::newRow("cut after 3000 bytes")
        << true << whole.left(3000) << QStringLiteral("Bitmap image is not valid");
    // Only the final byte is missing, so the check must account for every byte the header
    // promises.
    QTest::newRow("last byte missing")
        << true << whole.left(whole.size() - 1) << QStringLiteral("Bitmap image is not valid");
    // The 1-bit blank loses its last 8 bytes, so the short-file check covers mono bitmaps too.
    QTest::newRow("a 1-bit bitmap cut short")
        << true << greyBlankBytes(QImage::Format_Mono).chopped(8)
        << QStringLiteral("Bitmap image is not valid");
}

void TestFormPrinting::blankProblems() {
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // blankFormPath resolves zaja.bmp against the current folder, which init set to the temporary
    // folder.
    const QString blank = formpicture::blankFormPath();
    QCOMPARE(blank, QDir(m_dir->path()).absoluteFilePath(QStringLiteral("zaja.bmp")));
    // In the missing row nothing is written, so no file exists at that path.
    if (present)
        QVERIFY(writeFile(blank, bytes));
    QString text;
    // On failure fillForm returns an empty optional and leaves its message in text.
    QVERIFY(!formpicture::fillForm(blank, report::formTexts(sampleForm()), 96, text));
    // Only the missing-file message carries %1, which is filled with the blank's absolute path.
    QCOMPARE(text, error.contains(QLatin1String("%1")) ? error.arg(blank) : error);
}

// The tab on a register with three applications of region 7 and one of region
// 6, a printer that writes forms.pdf, and a grey blank in the current folder.
void TestFormPrinting::openPage() {
    const QString path = m_dir->filePath(QStringLiteral("Addresses.mdb"));
    QVERIFY(makeRegister(path));
    m_db = std::make_unique<db::ApplicationsDb>(path);
    // Region 7 gets three applications and region 6 gets one; region 8 gets none, which
    // printAllButton uses for its error row.
    for (const ApplicationRow &row : {registerRow(7, 30, QStringLiteral("Ліцей № 30")),
                                      registerRow(7, 4, QStringLiteral("Гімназія № 4")),
                                      registerRow(7, 12, QStringLiteral("Школа № 12")),
                                      registerRow(6, 1, QStringLiteral("Колегіум"))})
        QVERIFY(m_db->insert(row).ok());
    // Written where blankFormPath looks, since m_dir is the current folder.
    QVERIFY(writeGreyBlank(m_dir->filePath(QStringLiteral("zaja.bmp"))));
    m_printer = std::make_unique<ReportPrinter>();
    const QString pdf = pdfPath();
    // The dialog callback counts each call, makes the printer write forms.pdf as a 300 dpi A4 PDF,
    // and returns true to accept.
    m_printer->setDialog([this, pdf](QPrinter &printer) {
        ++m_dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    // Reset here because the callback increments m_dialogs through this.
    m_dialogs = 0;
    m_context = std::make_unique<workstation::WorkstationContext>();
    m_context->db = m_db.get();
    m_context->printer = m_printer.get();
    m_context->registrationYear = QStringLiteral("2005");
    // The page is built on m_context, whose db and printer were set just before.
    m_page = std::make_unique<workstation::ZayavkaPage>(*m_context);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Boxes raised while the page opened are dropped, so each test counts only its own.
    MessageBoxes::clear();
}

void TestFormPrinting::printButton_data() {
    QTest::addColumn<QString>("blank"); // grey, missing, invalid
    QTest::addColumn<QString>("error");
    // The only row with an empty error is the only row expected to print.
    QTest::newRow("printed") << "grey" << QString();
    QTest::newRow("blank missing")
        << "missing" << QStringLiteral("Cannot open file \"%1\". No such file or directory");
    QTest::newRow("blank no bitmap") << "invalid" << QStringLiteral("Bitmap image is not valid");
    QTest::newRow("blank cut short") << "cut" << QStringLiteral("Bitmap image is not valid");
}

void TestFormPrinting::printButton() {
    QFETCH(QString, blank);
    QFETCH(QString, error);
    openPage();
    // An application loaded, then changed without saving: the form shows the tab.
    auto *names = child<QComboBox>("cbNazvy");
    const int index = names->findText(QStringLiteral("Гімназія № 4"));
    names->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to load the
    // application as a user's pick would.
    emit names->activated(index);
    // The town changes only on the tab. collect() taken before and after printing must agree,
    // unsaved edit included.
    child<QLineEdit>("eTown")->setText(QStringLiteral("Радомишль"));
    const registration::TabFields before = m_page->collect();
    // registerRow(7, 4, ...) shows on the tab as place code 004.
    QCOMPARE(before.codeOfPlace, QStringLiteral("004"));
    // The blank is spoilt after the page has opened, so only the print itself meets the problem.
    if (blank == QStringLiteral("missing"))
        QVERIFY(QFile::remove(formpicture::blankFormPath()));
    else if (blank == QStringLiteral("invalid"))
        QVERIFY(writeFile(formpicture::blankFormPath(), QByteArray("BM no bitmap")));
    else if (blank == QStringLiteral("cut"))
        QVERIFY(writeFile(formpicture::blankFormPath(), greyBlankBytes().left(3000)));

    // Landscape chosen: the form still prints in portrait.
    m_printer->printer().setPageOrientation(QPageLayout::Landscape);
    auto *print = child<QPushButton>("btnPrint");
    QVERIFY(print->isEnabled());
    // In every row the dialog comes before the blank is read, so m_dialogs is 1 even when the
    // blank fails.
    print->click();
    QCOMPARE(m_dialogs, 1);

    const registration::TabFields after = m_page->collect();
    // Printing must not alter what the tab shows.
    QVERIFY(after.texts == before.texts);
    QCOMPARE(after.codeOfPlace, before.codeOfPlace);
    QCOMPARE(after.regionIndex, before.regionIndex);
    if (!error.isEmpty()) {
        // A failed blank gives exactly one box, titled Error, writes no PDF at all, and leaves no
        // print job active on the printer.
        QCOMPARE(MessageBoxes::shown().size(), 1);
        QCOMPARE(MessageBoxes::shown()[0].title, QStringLiteral("Error"));
        QCOMPARE(MessageBoxes::shown()[0].text, error.contains(QLatin1String("%1"))
                                                    ? error.arg(formpicture::blankFormPath())
                                                    : error);
        QVERIFY(!QFile::exists(pdfPath()));
        QVERIFY(m_printer->printer().printerState() != QPrinter::Active);
        return;
    }
    QVERIFY(MessageBoxes::shown().isEmpty());
    // When printing succeeds there is one page, in portrait although landscape was set.
    const PdfInfo info = pdfInfo(pdfPath());
    QCOMPARE(info.pages, 1);
    QVERIFY(!info.landscape);
    // The hidden picture keeps the form last filled.
    QCOMPARE(child<QLabel>("imgPrintAll")->pixmap().size(), QSize(840, 700));
}

void TestFormPrinting::printAllButton_data() {
    QTest::addColumn<int>("region");  // row of lbOblasti + 1
    QTest::addColumn<int>("answer");  // to the question
    QTest::addColumn<int>("dialogs"); // print dialogs shown
    QTest::addColumn<int>("pages");   // of the PDF; -1 none written
    QTest::addColumn<QString>("error");
    // answer is stored as an int and turned back into MessageBoxes::Button in the test.
    QTest::newRow("three forms, one file") << 7 << int(MessageBoxes::Yes) << 1 << 3 << QString();
    QTest::newRow("one form") << 6 << int(MessageBoxes::Yes) << 1 << 1 << QString();
    QTest::newRow("answered no") << 7 << int(MessageBoxes::No) << 0 << -1 << QString();
    QTest::newRow("question closed") << 7 << int(MessageBoxes::Cancel) << 0 << -1 << QString();
    // Region 8 has no applications. The dialog is still shown, and then an error box follows the
    // question.
    QTest::newRow("no applications") << 8 << int(MessageBoxes::Yes) << 1 << -1
                                     << QStringLiteral("Записів по даній області не знайдено.");
}

void TestFormPrinting::printAllButton() {
    QFETCH(int, region);
    QFETCH(int, answer);
    QFETCH(int, dialogs);
    QFETCH(int, pages);
    QFETCH(QString, error);
    openPage();
    // lbOblasti rows count from zero, so region 7 is row 6.
    child<QListWidget>("lbOblasti")->setCurrentRow(region - 1);
    const registration::TabFields before = m_page->collect();
    // The orientation chosen stays.
    m_printer->printer().setPageOrientation(QPageLayout::Landscape);
    // The answer is set before the click because the question is asked inside it.
    MessageBoxes::setNextAnswer(MessageBoxes::Button(answer));
    child<QPushButton>("btnPrintAll")->click();

    // The question is always the first box, whatever the answer. With No or Cancel no dialog
    // follows (dialogs 0).
    QVERIFY(!MessageBoxes::shown().isEmpty());
    QCOMPARE(MessageBoxes::shown()[0].text,
             QStringLiteral("Ви дійсно бажаєте роздрукувати усі заявки по цій області?"));
    QCOMPARE(m_dialogs, dialogs);
    if (error.isEmpty()) {
        QCOMPARE(MessageBoxes::shown().size(), 1);
    } else {
        QCOMPARE(MessageBoxes::shown().size(), 2);
        QCOMPARE(MessageBoxes::shown()[1].title, QStringLiteral("Error"));
        QCOMPARE(MessageBoxes::shown()[1].text, error);
    }
    // pages -1 means no file, because declining the question or choosing an empty region writes
    // nothing.
    QCOMPARE(QFile::exists(pdfPath()), pages > 0);
    if (pages > 0) {
        const PdfInfo info = pdfInfo(pdfPath());
        QCOMPARE(info.pages, pages);
        // Unlike the single form, the batch keeps the landscape orientation set above.
        QVERIFY(info.landscape);
    }
    const registration::TabFields after = m_page->collect();
    // Printing a whole region leaves the tab's fields and region selection as they were.
    QVERIFY(after.texts == before.texts);
    QCOMPARE(after.regionIndex, before.regionIndex);
}

void TestFormPrinting::fileNotWrittenWhole_data() {
    // Object name of the push button to click.
    QTest::addColumn<QString>("button");
    // True drives the real message box instead of the scripted record.
    QTest::addColumn<bool>("realBox");
    QTest::newRow("one form, the real box") << QStringLiteral("btnPrint") << true;
    QTest::newRow("a region's forms") << QStringLiteral("btnPrintAll") << false;
}

void TestFormPrinting::fileNotWrittenWhole() {
    // The disk fills up while the forms are written: the error names the file
    // and the system's reason, and the old file stays as it was.
    QFETCH(QString, button);
    QFETCH(bool, realBox);
    openPage();
    // Row 6 is region 7, with three applications, so the batch has forms to write.
    child<QListWidget>("lbOblasti")->setCurrentRow(6);
    // An application on the tab, for the one form.
    auto *names = child<QComboBox>("cbNazvy");
    const int index = names->findText(QStringLiteral("Гімназія № 4"));
    names->setCurrentIndex(index);
    emit names->activated(index);
    // The chosen button must be enabled before the fault is set up.
    QVERIFY(child<QPushButton>(button.toLatin1().constData())->isEnabled());
    // A previous PDF, whose bytes must survive the failed write unchanged.
    const QByteArray old("%PDF-1.4 the forms printed before\n%%EOF\n");
    QVERIFY(writeFile(pdfPath(), old));
    // The path in the message uses the platform's native separators.
    const QString expected = QStringLiteral("Cannot create file \"%1\". File too large")
                                 .arg(QDir::toNativeSeparators(pdfPath()));
    if (realBox) {
        RealBoxes boxes(QStringLiteral("OK"));
        {
            // full is scoped to the click alone, so only the writing inside these braces meets the
            // fault.
            WriteFault full;
            child<QPushButton>(button.toLatin1().constData())->click();
        }
        QCOMPARE(boxes.texts(), QStringList{expected});
    } else {
        // Yes answers the question, so the batch goes on to write and fails; the second box is the
        // error.
        MessageBoxes::setNextAnswer(MessageBoxes::Yes);
        {
            WriteFault full;
            child<QPushButton>(button.toLatin1().constData())->click();
        }
        QCOMPARE(MessageBoxes::shown().size(), 2);
        QCOMPARE(MessageBoxes::shown()[1].text, expected);
    }
    // In both rows the old file keeps its bytes and the dialog was shown exactly once.
    QCOMPARE(fileBytes(pdfPath()), old);
    QCOMPARE(m_dialogs, 1);
}

QTEST_MAIN(TestFormPrinting)
#include "tst_formprinting.moc"
