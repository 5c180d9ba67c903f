/*
 * Carries text as UTF-8 between the program and Qt's clipboard, which is asked for afresh on each
 * call, so the Qt application must exist before these methods are used.
 */
#include "platform/forms/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::string TClipboard::AsText() const { return QGuiApplication::clipboard()->text().toStdString(); }

void TClipboard::SetAsText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool TClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
