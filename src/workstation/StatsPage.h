#pragma once
// The base of the seven statistics pages. A page reads its files and draws its
// first view only when it is shown while stale; after that it keeps its data
// and selections until a checking run or a change of the data folder marks it
// stale again. The loaded flag is the page widget's property "Tag": 0 stale,
// 1 loaded.
//
// A missing result file is reported by its loader and the loading goes on (the
// page counts as loaded); a file that cannot be read, or any error raised
// while loading, ends the loading with an error box and leaves the page stale,
// so the next visit reads again.

#include "common/HandlerGuard.h"

#include <QWidget>

namespace resultfiles {
struct Report;
}
namespace stats {
class TextGrid;
}

namespace workstation {

class ChartOrTableView;
struct WorkstationContext;

class StatsPage : public QWidget {
    Q_OBJECT

public:
    StatsPage(WorkstationContext &context, const char *objectName, QWidget *parent = nullptr);

    bool loaded() const;
    // A checking run or a change of the data folder: the page reads its data
    // again when next shown.
    virtual void markStale();

    // Loads the page when it is stale; does nothing when it is loaded. It runs
    // inside a guarded handler (the tab change, an export or a print): a load
    // that throws leaves the page stale and its handler shows the error.
    void visit();

protected:
    // Reads what the page needs and draws its first view. Returns false when a
    // read failed (the failure has been shown).
    virtual bool load() = 0;

    // Shows every message of a loader in an error box, in order. False when a
    // read failed, so what depends on it must not go on.
    bool showReport(const resultfiles::Report &report);
    // The same for the reads of load(): when there is anything to tell, the
    // page is emptied first, so that no box stands over the data of before.
    bool showLoadReport(const resultfiles::Report &report);
    // Shows no chart, list, choice or count of any data (before a load tells
    // its errors, and so after a failed one).
    virtual void showNoData() = 0;

    // Before an export or a print: whether the page's data is a whole read.
    // After a failed load the page reads again first, and a read that fails
    // once more shows its error again, so nothing is written from part of a
    // file or from another folder's data.
    bool dataReadWhole();
    // The table of a chart-or-table view to export or print: after
    // dataReadWhole, built anew when stale; null when it cannot be.
    const stats::TextGrid *tableToWrite(ChartOrTableView &view);

    // Runs a handler of the page, guarded, whenever a widget's signal fires.
    template <class Sender, class Signal, class Page>
    void onSignal(Sender *sender, Signal signal, void (Page::*handler)()) {
        connectGuarded(sender, signal, static_cast<Page *>(this), handler);
    }

    WorkstationContext &m_context;

private:
    bool m_loadFailed = false;
};

} // namespace workstation
