#pragma once

#include <QString>

class QLabel;

namespace qv::db {
class Connection;
}

namespace qv::shell {

// The shared steps of "Probar conexion" in the connection windows of the
// company set-up.

// Re-points a connection at the server, database and login typed in a
// window: disconnect, set, connect.  When it does not open, the connection is
// left closed and the reason is shown only when mostrarError is set (the test
// button shows it; saving shows its own message instead).  True when open.
bool conectaServidor(db::Connection &connection, const QString &servidor, const QString &baseDatos,
                     const QString &usuario, const QString &password, bool mostrarError);

// Shows the connection state on the window's label: "Conectado" in bold blue
// or a plain "Desconectado".
void muestraEstadoConexion(QLabel *lblEstado, bool conectado);

}  // namespace qv::shell
