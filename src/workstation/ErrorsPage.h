#pragma once
// The error page "Помилки": one row for every sheet the last checking run
// could not score. The grid shows its heading and one empty row until a run
// finds errors. A double click on a row shows its sheet in the viewer.

#include "checking/PlaceCheck.h"

#include <QList>
#include <QWidget>

class QModelIndex;
class QTableWidget;

namespace workstation {

struct WorkstationContext;

class ErrorsPage : public QWidget {
    Q_OBJECT

public:
    // The page reads the data folder and the answer key of the context.
    explicit ErrorsPage(const WorkstationContext &context, QWidget *parent = nullptr);

    // Back to the heading and one empty row.
    void clearRows();
    // The rows of a run; without rows the grid keeps its empty row.
    void addErrorRows(const QList<checking::ErrorRow> &rows);

private slots:
    void StringGrid4DblClick(const QModelIndex &index);

private:
    const WorkstationContext &m_context;
    QTableWidget *StringGrid4 = nullptr;
};

} // namespace workstation
