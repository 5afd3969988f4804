#include "ReportPrinter.h"

#include "VclConv.h"
#include "formats/StreamMessages.h"
#include "report/PageFrame.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

// The device a document printed to a file is written through: a QSaveFile
// (a temporary file beside the target that replaces it on commit) that keeps
// the system's reason for the first write that failed. The PDF writer does
// not check its writes.
class ReportPrinter::FileSink : public QIODevice {
public:
    explicit FileSink(const QString &path) : m_file(path) {}

    // False with the reason set when the file cannot be made.
    bool create() {
        errno = 0;
        if (!m_file.open(QIODevice::WriteOnly)) {
            m_reason = m_file.errorString();
            return false;
        }
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Replaces the target when every byte was written; false with the reason
    // set otherwise, the target left as it was.
    bool commit() {
        close();
        errno = 0;
        if (m_error == 0 && !m_file.flush())
            m_error = errno ? errno : EIO;
        if (m_error != 0) {
            m_file.cancelWriting();
            m_reason = qt_error_string(m_error);
            return false;
        }
        if (!m_file.commit()) {
            m_reason = m_file.errorString();
            return false;
        }
        return true;
    }
    void cancel() {
        close();
        m_file.cancelWriting();
    }
    QString path() const { return m_file.fileName(); }
    const QString &reason() const { return m_reason; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override {
        if (m_error != 0)
            return length; // failed already: the rest is not written
        errno = 0;
        if (m_file.write(data, length) != length)
            m_error = errno ? errno : EIO;
        return length;
    }

private:
    QSaveFile m_file;
    int m_error = 0;
    QString m_reason;
};

namespace {

QString notWritten(const QString &path, const QString &reason) {
    return streammsg::cannotCreateFile(QDir::toNativeSeparators(path), reason);
}

} // namespace

ReportPrinter::ReportPrinter() : m_failure(report::printerFailedText()) {}

ReportPrinter::~ReportPrinter() {
    if (m_painter.isActive())
        abort();
}

QPrinter &ReportPrinter::printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void ReportPrinter::setTitle(const QString &title) {
    printer().setDocName(title);
}

void ReportPrinter::setPortrait() {
    printer().setPageOrientation(QPageLayout::Portrait);
}

namespace {

// What the print dialog offers: a file, a range of pages, copies, collated
// or not, and the reverse order; all of them are printed as chosen.
constexpr QAbstractPrintDialog::PrintDialogOptions DialogOptions =
    QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
    QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;

// Keeps a choice of Qt's print dialog out of sight, whatever printer is
// chosen there: the dialog shows it again when the printer changes.
class HiddenChoice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ShowToParent)
            static_cast<QWidget *>(watched)->hide();
        return false;
    }
};

// The odd or even pages of a job ("Page Set") and a list of pages ("Pages")
// go to the print server, which would pick them from the pages as the canvas
// sends them (the range, the copies and the reverse order done), and a PDF
// file ignores them: the dialog does not offer them.
void hideIgnoredChoices(QPrintDialog &dialog) {
    auto *hidden = new HiddenChoice(&dialog);
    for (const QString &name :
         {QStringLiteral("pageSetLabel"), QStringLiteral("pageSetCombo"),
          QStringLiteral("pagesRadioButton"), QStringLiteral("pagesLineEdit")})
        if (auto *choice = dialog.findChild<QWidget *>(name)) {
            choice->installEventFilter(hidden);
            choice->hide();
        }
}

} // namespace

bool ReportPrinter::choosePrinter() {
    return runDialog(0);
}

bool ReportPrinter::choosePrinterForPages(int lastPage) {
    return runDialog(lastPage);
}

bool ReportPrinter::runDialog(int lastPage) {
    m_failure = report::printerFailedText();
    QPrinter &p = printer();
    // The job's own choices start anew: a range a report left would keep
    // only the first forms of a file, and a range or copies of one report
    // would print the next one wrong, or nothing, without a word.
    p.setPrintRange(QPrinter::AllPages);
    if (lastPage > 0) {
        p.setFromTo(1, 1);
    } else {
        p.setFromTo(0, 0);
        p.setCopyCount(1);
        p.setCollateCopies(true);
        p.setPageOrder(QPrinter::FirstPageFirst);
    }
    if (m_dialog)
        return m_dialog(p);
    QPrintDialog dialog(&p, m_parent);
    dialog.setOptions(DialogOptions);
    if (lastPage > 0)
        dialog.setMinMax(1, lastPage);
    hideIgnoredChoices(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool ReportPrinter::printsToFile() {
    return printer().outputFormat() == QPrinter::PdfFormat || !printer().outputFileName().isEmpty();
}

QSize ReportPrinter::pageSize() {
    return QSize(printer().width(), printer().height());
}

bool ReportPrinter::beginDoc() {
    m_failure = report::printerFailedText();
    discardFile();
    QPrinter &p = printer();
    // The pages and copies the dialog chose are drawn here: a PDF file would
    // ignore them.
    m_job = Job{};
    m_job.begun = true;
    if (p.printRange() == QPrinter::PageRange && p.fromPage() > 0) {
        m_job.from = p.fromPage();
        m_job.to = std::max(p.fromPage(), p.toPage());
    }
    m_job.copies = std::max(1, p.copyCount());
    m_job.grayscale = p.colorMode() == QPrinter::GrayScale;
    m_job.collate = p.collateCopies();
    m_job.reverse = p.pageOrder() == QPrinter::LastPageFirst;
    m_job.twoSided = twoSided();
    p.setCopyCount(1);
    // A printer's job begins with the first page printed (startPage).
    const bool begun = p.outputFileName().isEmpty() || beginFile(p.outputFileName());
    if (!begun) {
        endJob();
        return false;
    }
    return enterPage();
}

bool ReportPrinter::twoSided() {
    // A printer set to write PDF reports one side, whatever the dialog showed.
    return printer().duplex() != QPrinter::DuplexNone;
}

bool ReportPrinter::beginFile(const QString &path) {
    m_file = std::make_unique<FileSink>(path);
    if (!m_file->create())
        return failed(notWritten(path, m_file->reason()));
    // The document the printer would write, with its measures.
    QPrinter &p = printer();
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setPdfVersion(p.pdfVersion());
    m_writer->setResolution(p.resolution());
    m_writer->setPageLayout(p.pageLayout());
    m_writer->setTitle(p.docName());
    m_writer->setCreator(p.creator());
    if (!m_painter.begin(m_writer.get()))
        return failed(report::printerFailedText());
    return true;
}

bool ReportPrinter::newPage() {
    if (!leavePage())
        return false;
    ++m_job.page;
    return enterPage();
}

bool ReportPrinter::endDoc() {
    bool drawn = leavePage();
    if (drawn && m_job.deferred())
        drawn = printKept(m_job.copies); // every page was kept, none drawn yet
    else if (drawn && m_job.collate)
        drawn = printKept(m_job.copies - 1); // the first copy is drawn
    if (!drawn)
        return false; // the caller aborts the job
    if (!m_job.deviceUsed) {
        // No page of the document lies in the range chosen: nothing is
        // printed, and the user is told why.
        abort();
        m_failure = report::noPagesChosenText();
        return false;
    }
    const bool ended = m_painter.end();
    endJob();
    if (m_file)
        return endFile(ended);
    return ended;
}

bool ReportPrinter::printKept(int copies) {
    // The sheets: a page each, or two for two-sided printing (the back of
    // the last one blank), in the job's order.
    const qsizetype sides = m_job.twoSided ? 2 : 1;
    QList<qsizetype> sheets;
    for (qsizetype first = 0; first < m_job.kept.size(); first += sides)
        sheets.append(first);
    if (m_job.reverse)
        std::reverse(sheets.begin(), sheets.end());
    // The kept page printed on each side, -1 for a blank one.
    QList<qsizetype> sidesOut;
    const auto addSheet = [&](qsizetype first) {
        for (qsizetype side = first; side < first + sides; ++side)
            sidesOut.append(side < m_job.kept.size() ? side : -1);
    };
    if (m_job.collate) {
        // The whole document again for each copy, each on sheets of its own.
        for (int copy = 0; copy < copies; ++copy)
            for (qsizetype first : std::as_const(sheets))
                addSheet(first);
    } else {
        for (qsizetype first : std::as_const(sheets))
            for (int copy = 0; copy < copies; ++copy)
                addSheet(first);
    }
    if (!sidesOut.isEmpty() && sidesOut.constLast() == -1)
        sidesOut.removeLast(); // the job's last back stays blank anyway
    for (qsizetype page : std::as_const(sidesOut)) {
        if (!startPage())
            return false;
        if (page >= 0)
            replay(m_job.kept.at(page));
    }
    return true;
}

bool ReportPrinter::inRange(int page) const {
    return m_job.from == 0 || (page >= m_job.from && page <= m_job.to);
}

bool ReportPrinter::startPage() {
    // The device's first page waits for the first page printed; on a
    // printer the job itself does, so a range that holds no page of the
    // document sends nothing, not even a blank sheet.
    if (!m_job.deviceUsed) {
        m_job.deviceUsed = true;
        return m_writer || m_painter.begin(&printer());
    }
    return m_writer ? m_writer->newPage() : printer().newPage();
}

bool ReportPrinter::enterPage() {
    if (!inRange(m_job.page))
        return true;
    m_job.kept.append(QList<Op>());
    return m_job.deferred() || startPage();
}

bool ReportPrinter::leavePage() {
    if (!inRange(m_job.page) || m_job.copies == 1 || m_job.collate || m_job.deferred())
        return true;
    // Uncollated copies: this page again before the next.
    const QList<Op> page = m_job.kept.takeLast();
    for (int copy = 2; copy <= m_job.copies; ++copy) {
        if (!startPage())
            return false;
        replay(page);
    }
    return true;
}

void ReportPrinter::draw(Op op) {
    if (!inRange(m_job.page))
        return;
    if (!m_job.deferred())
        op(m_painter);
    if (m_job.copies > 1 || m_job.deferred())
        m_job.kept.last().append(std::move(op));
}

void ReportPrinter::replay(const QList<Op> &page) {
    for (const Op &op : page)
        op(m_painter);
}

void ReportPrinter::endJob() {
    if (m_job.begun && m_printer)
        m_printer->setCopyCount(m_job.copies);
    m_job = Job{};
}

bool ReportPrinter::endFile(bool ended) {
    m_writer.reset();
    if (!ended)
        return failed(report::printerFailedText());
    if (!m_file->commit())
        return failed(notWritten(m_file->path(), m_file->reason()));
    m_file.reset();
    return true;
}

bool ReportPrinter::failed(const QString &text) {
    m_failure = text;
    discardFile();
    return false;
}

void ReportPrinter::discardFile() {
    if (m_painter.isActive() && m_writer)
        m_painter.end();
    m_writer.reset();
    if (m_file)
        m_file->cancel();
    m_file.reset();
}

void ReportPrinter::abort() {
    endJob();
    if (m_file) {
        discardFile();
        return;
    }
    printer().abort();
    if (m_painter.isActive())
        m_painter.end();
}

void ReportPrinter::setFont(const settings::VclFont &font) {
    m_font = vcl::toQFont(font);
    // The painter on the printer turns points into the printer's dots.
    if (const int points = font.size(); points > 0)
        m_font.setPointSize(points);
}

void ReportPrinter::setBold(bool bold) {
    m_font.setBold(bold);
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
}

void ReportPrinter::setFontSize(int points) {
    if (points > 0)
        m_font.setPointSize(points);
}

void ReportPrinter::setFontColor(std::int32_t windowsColor) {
    m_fontColor = vcl::toQColor(windowsColor);
}

void ReportPrinter::setBrushColor(std::int32_t windowsColor) {
    m_brush = vcl::toQColor(windowsColor);
}

int ReportPrinter::textWidth(const QString &text) {
    return QFontMetrics(m_font, &printer()).horizontalAdvance(text);
}

int ReportPrinter::textHeight(const QString &) {
    return QFontMetrics(m_font, &printer()).height();
}

QColor ReportPrinter::tone(const QColor &color) const {
    if (!m_job.grayscale)
        return color;
    const int gray = qGray(color.rgb());
    return QColor(gray, gray, gray);
}

void ReportPrinter::drawText(int x, int y, const QString &text) {
    const int ascent = QFontMetrics(m_font, &printer()).ascent();
    draw([font = m_font, color = tone(m_fontColor), brush = tone(m_brush), x, y = y + ascent,
          text](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(color);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(brush);
        painter.drawText(x, y, text);
    });
}

void ReportPrinter::textOut(int x, int y, const QString &text) {
    drawText(x, y, text);
}

void ReportPrinter::textRect(const QRect &clip, int x, int y, const QString &text) {
    draw([clip](QPainter &painter) {
        painter.save();
        painter.setClipRect(clip);
    });
    drawText(x, y, text);
    draw([](QPainter &painter) { painter.restore(); });
}

void ReportPrinter::rectangle(const QRect &rect) {
    draw([pen = QPen(Qt::black, m_penWidth), brush = tone(m_brush), rect](QPainter &painter) {
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawRect(rect);
    });
}

void ReportPrinter::line(QPoint from, QPoint to) {
    draw([pen = QPen(Qt::black, m_penWidth), from, to](QPainter &painter) {
        painter.setPen(pen);
        painter.drawLine(from, to);
    });
}

void ReportPrinter::stretchDraw(const QRect &target, const report::Picture &picture) {
    QImage image = picture.pixels.value<QImage>();
    if (image.isNull())
        return;
    if (m_job.grayscale)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    draw([target, image](QPainter &painter) { painter.drawImage(target, image); });
}

report::Picture reportPicture(const QImage &image) {
    return report::Picture{image.size(), QVariant::fromValue(image)};
}
