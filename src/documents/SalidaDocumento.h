#pragma once

#include "platform/ui/Lista.h"

#include <QString>

class QLineEdit;

// The steps the sales windows share around a stamped document's way out:
// the mail question after a save, the mail password and the cancellation
// motive.  Each tells the user when it stops.
namespace qv::documents {

// After a stamped save: "¿Desea enviar por correo la factura?"; on Yes, a
// blank recipient is asked for.  True when the mail is to be sent.
bool preguntaEnvioCorreo(QLineEdit *para);

// The mail password: the stored one, else typed for this mail only (never
// kept) in a box that hides it.  Empty, after its message, when none.
QString claveCorreo(const QString &guardada);

// The motive chosen at `indice` of `claves`: none, or "01" without the
// replacing document's UUID, stops after its message (false).  A motive
// other than "01" clears `uuidSustitucion`.
bool motivoCancelacion(int indice, const qv::ui::Lista &claves, QString &motivo, QString &uuidSustitucion);

}  // namespace qv::documents
