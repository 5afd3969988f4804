#pragma once
// The pupils page "Учні": the scored pupils of all places or of one place.

#include "StatsPage.h"

class QComboBox;

namespace workstation {

class UchniPage : public StatsPage {
    Q_OBJECT

public:
    explicit UchniPage(WorkstationContext &context, QWidget *parent = nullptr);

protected:
    bool load() override;

private slots:
    void cbUchniMisceChange();

private:
    QComboBox *cbUchniMisce = nullptr;
};

} // namespace workstation
