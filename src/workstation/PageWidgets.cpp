#include "PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace workstation {

QLabel *pageHeading(QWidget *parent, const QString &text) {
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *namedButton(QWidget *parent, const char *name, const QString &caption,
                         QStyle::StandardPixmap icon) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1StringView(name));
    if (icon != QStyle::SP_CustomBase)
        b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption) {
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    return box;
}

ChartButtons chartButtons(QWidget *parent, const char *optionsName, const char *pictureName) {
    ChartButtons buttons;
    buttons.row = new QHBoxLayout;
    buttons.options = namedButton(parent, optionsName, QStringLiteral("    Діаграма"));
    buttons.picture = namedButton(parent, pictureName, QStringLiteral("    Експорт   в   *.bmp"),
                                  QStyle::SP_DialogSaveButton);
    buttons.row->addWidget(buttons.options);
    buttons.row->addWidget(buttons.picture);
    buttons.row->addStretch(1);
    return buttons;
}

StatusPanels statusBar(QWidget *parent, const char *name, const QList<int> &widths) {
    StatusPanels result;
    result.bar = new QStatusBar(parent);
    result.bar->setObjectName(QLatin1StringView(name));
    result.bar->setSizeGripEnabled(false);
    for (int i = 0; i < widths.size(); ++i) {
        auto *panel = new QLabel(result.bar);
        panel->setObjectName(QLatin1StringView(name) + QStringLiteral("Panel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        panel->setMinimumWidth(widths[i]);
        result.bar->addWidget(panel);
        result.panels.append(panel);
    }
    return result;
}

} // namespace workstation
