#pragma once

#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"

#include <QString>

class TdbmAdministrativo;

namespace qv::shell {

// Re-points a connection at the central database conta_general with the
// central endpoint's server and login: disconnect, set, connect.  Throws
// DbError when it cannot connect.
void apuntaACentral(db::Connection &connection, const database::Endpoint &central);

// Re-points a connection at the firm database of the login state: server
// TdbmAdministrativo.Servidor, database BaseDatos, login UsuarioBD and
// PasswordBD.  A blank server means the central endpoint's server (the usual
// case: the firm databases live beside the central one), and a blank login
// the central login.  Stamping passwords the databases still keep in clear
// are enciphered on the way (database::cifraClavesGuardadas).  Throws DbError
// when it cannot connect.
void apuntaAEmpresa(db::Connection &connection, const TdbmAdministrativo &dbm);

// Turns the stored database password of a user row into the password to
// connect with: the user rows keep it through the stored-password cipher
// (Tfunc.DesencriptaTexto).  An empty stored password stays empty.  Throws
// StreamReadError when the stored text is not an enciphered text.
QString passwordBDParaConectar(const QString &almacenado);

}  // namespace qv::shell
