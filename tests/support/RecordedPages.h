#pragma once
// Reading a page of the recording canvas back in report tests.

#include "report/RecordingCanvas.h"

#include <optional>

namespace recorded {

// The plain texts at one x on a page, above the footer (y < 6600 on the page
// of 7016 dots), in the order drawn.
inline QList<report::RecordingCanvas::Op> column(const report::RecordingCanvas &c, int page,
                                                 int x) {
    QList<report::RecordingCanvas::Op> out;
    for (const report::RecordingCanvas::Op &o : c.textsOnPage(page))
        if (o.kind == report::RecordingCanvas::Op::Text && o.at.x() == x && o.at.y() < 6600)
            out.append(o);
    return out;
}

// The first plain text on a page that reads `text`.
inline std::optional<report::RecordingCanvas::Op> find(const report::RecordingCanvas &c, int page,
                                                       const QString &text) {
    for (const report::RecordingCanvas::Op &o : c.textsOnPage(page))
        if (o.kind == report::RecordingCanvas::Op::Text && o.text == text)
            return o;
    return std::nullopt;
}

} // namespace recorded
