#pragma once
// The printed pupil list of one place and its summary page, as one job: the
// list as the pupils page shows it (heading block with the logo, the pupils'
// codes, names, classes and scores, the marks for excellent and good results
// worked out from each pupil's class and score), then a page with the place's
// participants per class stream, its certificates and an empty table for
// books. Footers read the place code, ", стор. " and the page number; the
// summary takes the number after the list's, or the one the user typed.
//
// It reads only the values the page holds (the list, its counters, the
// choices, the place's statistics record), never a window.

#include "PageFrame.h"
#include "contest/Records.h"
#include "contest/Vocabulary.h"
#include "stats/PupilList.h"

namespace report {

struct PupilReport {
    // The place chosen; anything but a five-character code prints nothing.
    QString place;
    // The institution's name (heading line 3; may be empty).
    QString institution;
    QString contestYear;
    // The filters the list was built with (heading line 4).
    stats::PupilChoice choice;
    // The list as shown, with its counters; must outlive the call.
    const stats::PupilList *list = nullptr;
    contest::Limits limits;
    // The place's statistics record; none prints no summary page.
    const contest::TShkola *record = nullptr;
    bool printList = true;
    bool printSummary = true;
    // The summary's page number as typed; empty for the next number.
    QString summaryPage;
    Picture logo;
};

struct PupilReportResult {
    Outcome outcome = Outcome::Cancelled;
    // Set when the typed page number is no integer: the page was printed with
    // the number counted, and this message is shown afterwards.
    QString pageNumberError;
};

PupilReportResult printPupilReport(ReportCanvas &canvas, const settings::VclFont &printFont,
                                   const PupilReport &report, const PageProgress &progress = {});

// Heading line 4: the ticked filters' captions in lower case between "( " and
// " )", joined by ", "; empty when none is ticked.
QString filterLine(const stats::PupilChoice &choice);

} // namespace report
