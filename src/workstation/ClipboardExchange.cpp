/*
 * Moves one application between windows through the system clipboard under its own format. The
 * constructor starts tmPaste so that lookNow fires every 500 ms and also at once when the
 * clipboard reports a change. copy refuses texts the document cannot carry and otherwise replaces
 * the whole clipboard. holdsApplication and read look only at that one format.
 */
#include "ClipboardExchange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace workstation {

ClipboardExchange::ClipboardExchange(QObject *parent) : QObject(parent) {
    tmPaste = new QTimer(this);
    tmPaste->setObjectName(QStringLiteral("tmPaste"));
    tmPaste->setInterval(500);
    connect(tmPaste, &QTimer::timeout, this, &ClipboardExchange::lookNow);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ClipboardExchange::lookNow);
    tmPaste->start();
}

bool ClipboardExchange::holdsApplication() const {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(registration::clipboardFormat());
}

QString ClipboardExchange::copy(const registration::SchoolTexts &texts) {
    // The document would lose such characters without a word.
    if (!registration::carriable(texts))
        return registration::uncopiableMessage();
    // setMimeData takes ownership of this QMimeData, so nothing here deletes it.
    auto *data = new QMimeData;
    data->setData(registration::clipboardFormat(), registration::writeSchoolDocument(texts));
    // Replaces whatever the clipboard held, in every format.
    QGuiApplication::clipboard()->setMimeData(data);
    return {};
}

std::optional<registration::SchoolReading> ClipboardExchange::read() const {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // Other formats on the clipboard count as no application, the same as an empty clipboard.
    if (!data || !data->hasFormat(registration::clipboardFormat()))
        return std::nullopt;
    return registration::readSchoolDocument(data->data(registration::clipboardFormat()));
}

} // namespace workstation
