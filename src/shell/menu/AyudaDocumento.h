#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace qv::shell {

// The help button of a window: opens the help document registered for the
// window's component name (and reference, for the windows that have one)
// with the desktop's default handler.  When no document is registered, or
// the registered one cannot be opened, nothing is opened and a message says
// so.  Gives true when the document was handed to the desktop.
//
// Only web addresses (http, https) and existing local files that are not
// programs are opened: the address comes from the database, and the desktop's
// handler must never be made to run a program.
bool abreDocumentoAyuda(const QString &nomForma, const QString &referencia = {});

// How a document is handed to the desktop (QDesktopServices::openUrl);
// tests replace it.
extern std::function<bool(const QUrl &)> abreUrlEnEscritorio;

}  // namespace qv::shell
