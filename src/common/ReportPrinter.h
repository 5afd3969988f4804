#pragma once
// The printing canvas: the reports' canvas over one QPrinter and a QPainter.
// The workstation keeps one object for all its printing, so the job title,
// the orientation and the pen width that the last report left stay set. The
// QPrinter is made when first needed (high resolution).
//
// Text is placed by its top-left corner (drawn at its baseline, ascent dots
// lower) on an opaque box of the brush colour; metrics are those of the
// printer, never the screen's. Font sizes in points are scaled to the
// printer's dots by the painter.
//
// The print dialog is a seam: tests and the benchmark put a function that sets
// the printer up (a PDF file, say) and answers like the dialog.
//
// The pages, the copies and the order chosen in the dialog are printed by the
// canvas itself, to a printer and to a file alike: pages outside the range
// are not drawn, each copy is drawn again (the whole document for collated
// copies, each page in turn otherwise), and a job in reverse order keeps its
// pages and draws them last page first when the document ends. On a
// two-sided job the unit is the sheet: each collated copy starts a sheet of
// its own, an uncollated copy repeats a sheet, the reverse order reverses
// sheets; a file has one side. A grayscale job prints its colours and
// pictures in gray. A range that holds no page of the document prints nothing
// and fails with noPagesChosenText().
//
// Each report's dialog opens on all pages, one copy, in order, whatever the
// last job chose: a range or copies chosen for one report never reach the
// next one unseen. The printer, its paper and the colour and sides stay. The
// dialog of the application forms keeps the copies and the order (each form
// is a job of its own, printed with the copies chosen) and offers page 1
// alone.
//
// The dialog does not offer the odd or even pages only, nor a list of pages:
// the print server would take them from the pages the canvas sends, and a
// file ignores them. It offers two-sided printing only for a printer that
// has it.
//
// A job the dialog sends to a file is written as PDF into a temporary file
// beside it, with the printer's page layout, resolution and title, and
// replaces the file only when the document ended with every byte written: a
// failed write leaves the old file whole and names the system's reason.

#include "report/ReportCanvas.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <functional>
#include <memory>

class QImage;
class QPdfWriter;
class QPrinter;
class QWidget;

class ReportPrinter : public report::ReportCanvas {
public:
    // Shows the dialog for the printer; false for Cancel.
    using Dialog = std::function<bool(QPrinter &printer)>;

    ReportPrinter();
    ~ReportPrinter() override;
    ReportPrinter(const ReportPrinter &) = delete;
    ReportPrinter &operator=(const ReportPrinter &) = delete;

    QPrinter &printer();
    // The dialog in place of QPrintDialog; an empty function restores it.
    void setDialog(Dialog dialog) { m_dialog = std::move(dialog); }
    // The window the print dialog belongs to.
    void setDialogParent(QWidget *parent) { m_parent = parent; }

    void setTitle(const QString &title) override;
    void setPortrait() override;
    bool choosePrinter() override;
    bool choosePrinterForPages(int lastPage) override;
    bool printsToFile() override;
    QSize pageSize() override;
    bool beginDoc() override;
    bool newPage() override;
    bool endDoc() override;
    void abort() override;
    QString failureText() override { return m_failure; }

    void setPenWidth(int width) override { m_penWidth = width; }
    void setFont(const settings::VclFont &font) override;
    void setBold(bool bold) override;
    void setFontSize(int points) override;
    void setFontColor(std::int32_t windowsColor) override;
    void setBrushColor(std::int32_t windowsColor) override;
    int textWidth(const QString &text) override;
    int textHeight(const QString &text) override;
    void textOut(int x, int y, const QString &text) override;
    void textRect(const QRect &clip, int x, int y, const QString &text) override;
    void rectangle(const QRect &rect) override;
    void line(QPoint from, QPoint to) override;
    void stretchDraw(const QRect &target, const report::Picture &picture) override;

protected:
    // Whether the job prints on both sides of the sheet, as the printer is
    // set.
    virtual bool twoSided();

private:
    using Op = std::function<void(QPainter &)>;
    // What one job prints once begun: the page range chosen (from 0: all
    // pages), the copies, the order, the sides, the colour mode, the
    // document's page being drawn, whether the device's first page was taken,
    // and the pages kept for further copies or a later order.
    struct Job {
        bool begun = false;
        int from = 0;
        int to = 0;
        int copies = 1;
        bool collate = true;
        bool reverse = false;
        bool twoSided = false;
        bool grayscale = false;
        int page = 1;
        bool deviceUsed = false;
        QList<QList<Op>> kept;
        // Whether the pages are kept and printed when the document ends
        // rather than as they are drawn.
        bool deferred() const { return reverse || (twoSided && copies > 1); }
    };

    void drawText(int x, int y, const QString &text);
    // The colour as the job prints it: its gray for a grayscale job.
    QColor tone(const QColor &color) const;
    // Draws on the current page when it is printed, and keeps it for the
    // copies.
    void draw(Op op);
    void replay(const QList<Op> &page);
    // Prints `copies` copies of the kept pages as the job lays them out.
    bool printKept(int copies);
    bool runDialog(int lastPage);
    bool inRange(int page) const;
    bool startPage();
    bool enterPage();
    bool leavePage();
    void endJob();
    bool beginFile(const QString &path);
    bool endFile(bool ended);
    void discardFile();
    bool failed(const QString &text);

    std::unique_ptr<QPrinter> m_printer;
    // While a job goes to a file: the file being written and its PDF writer.
    class FileSink;
    std::unique_ptr<FileSink> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_failure;
    Job m_job;
    QPainter m_painter;
    Dialog m_dialog;
    QWidget *m_parent = nullptr;
    int m_penWidth = 1; // the canvas's pen, kept from one job to the next
    QFont m_font;
    QColor m_fontColor = Qt::black;
    QColor m_brush = Qt::white;
};

// A picture for the canvas from an image.
report::Picture reportPicture(const QImage &image);
