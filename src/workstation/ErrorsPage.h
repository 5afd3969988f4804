#pragma once
// The error page "Помилки": one row for every sheet the last checking run
// could not score. The grid shows its heading and one empty row until a run
// finds errors.

#include "checking/PlaceCheck.h"

#include <QList>
#include <QWidget>

class QTableWidget;

namespace workstation {

class ErrorsPage : public QWidget {
    Q_OBJECT

public:
    explicit ErrorsPage(QWidget *parent = nullptr);

    // Back to the heading and one empty row.
    void clearRows();
    // The rows of a run; without rows the grid keeps its empty row.
    void addErrorRows(const QList<checking::ErrorRow> &rows);

private:
    QTableWidget *StringGrid4 = nullptr;
};

} // namespace workstation
