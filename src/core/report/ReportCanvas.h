#pragma once
// The surface a printed report draws on: the print job (title, orientation,
// the print dialog, the page size in device dots, begin, new page, end and
// abort) and its canvas (text placed by its top-left corner, clipped text,
// text metrics in device dots, rectangles, lines, a stretched picture).
// Begin, new page and end report failure as false; the caller then aborts the
// job. A job printed to a file replaces the file only when it ended whole. The pen width, like the
// title and the orientation, stays with the printer from one job to the next.
//
// The printing canvas wraps QPrinter and QPainter (common/ReportPrinter); tests
// record what is drawn (RecordingCanvas).

#include "settings/FontText.h"
#include "settings/WinColors.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace report {

// A picture a canvas draws stretched. Core knows only its size in pixels; the
// pixels are what the canvas behind it draws (a QImage for the printer).
struct Picture {
    QSize size;
    QVariant pixels;
};

// Windows colour values of the reports: text is always black, header bars
// silver, other cells white.
constexpr std::int32_t Black = settings::clBlack;
constexpr std::int32_t Silver = settings::clSilver;
constexpr std::int32_t White = settings::clWhite;

class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;

    // The job. Title and orientation are set before the dialog and stay set.
    virtual void setTitle(const QString &title) = 0;
    virtual void setPortrait() = 0;
    // The print dialog of a report, opened on all pages, one copy, in order
    // (the printer and its paper stay as last chosen); false when the user
    // cancels it.
    virtual bool choosePrinter() = 0;
    // The same dialog offering pages 1 to lastPage only, the range ending at 1.
    virtual bool choosePrinterForPages(int lastPage) = 0;
    // Whether the printer chosen writes a file (print to file, a PDF printer)
    // rather than paper.
    virtual bool printsToFile() = 0;
    // The printable area of the printer chosen, in device dots.
    virtual QSize pageSize() = 0;
    virtual bool beginDoc() = 0;
    virtual bool newPage() = 0;
    virtual bool endDoc() = 0;
    // Ends a job that failed; nothing of it is printed where the printer allows.
    virtual void abort() = 0;
    // What the error box says about the last job that failed: a file that
    // could not be written names the file and the system's reason, a range of
    // pages that holds no page of the document is noPagesChosenText(), any
    // other failure is printerFailedText().
    virtual QString failureText() = 0;

    // The canvas.
    virtual void setPenWidth(int width) = 0;
    // Family, size and styles of the font; the colour is set apart.
    virtual void setFont(const settings::VclFont &font) = 0;
    // Regular or bold: italic, underline and strike-out are cleared either way.
    virtual void setBold(bool bold) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontColor(std::int32_t windowsColor) = 0;
    virtual void setBrushColor(std::int32_t windowsColor) = 0;
    virtual int textWidth(const QString &text) = 0;
    virtual int textHeight(const QString &text) = 0;
    // Text with its top-left corner at (x, y), on a box of the brush colour.
    virtual void textOut(int x, int y, const QString &text) = 0;
    // The same, only what lies inside clip shows.
    virtual void textRect(const QRect &clip, int x, int y, const QString &text) = 0;
    // Filled with the brush colour and outlined with the pen.
    virtual void rectangle(const QRect &rect) = 0;
    virtual void line(QPoint from, QPoint to) = 0;
    // The whole picture stretched into target.
    virtual void stretchDraw(const QRect &target, const Picture &picture) = 0;
};

} // namespace report
