#pragma once

#include <QRegularExpression>
#include <QString>

class QWidget;

namespace qv::shell {

// What both company-entry windows do once a client firm is chosen.

// Looks up the firm's accountant user (the first row of Tqry.UsuariosporCorp
// for the firm name and accountant) and, when there is one, takes over its
// identity in the login state (user, roles, firm database and its login,
// company and branch) and re-points the business connection at the firm's
// database.  The administrator's own type, flags and office stay.  False when
// the firm has no accountant user: nothing changed.  A firm database that
// cannot be opened leaves the connection on the central database and throws.
bool tomaUsuarioContador(const QString &nomCliente, int idContador);

// Opens the main menu for an administrator who came through company entry:
// created with the entry window as owner, captioned with the client firm and
// the program version; the entry window hides.  origen: "EntradaEmpresas" or
// "EntradaDirecta".
void abreMenuAdministrador(QWidget *entrada, const QString &origen);

// A grid filter pattern as the grids take it: "*" any text, "?" one
// character, everything else literal, the whole text matched ("ABC*": texts
// that begin with ABC).
QRegularExpression patronFiltro(const QString &patron);

// The activation message of a second start: the running program comes to
// the front (restored when minimised).
void activaPrograma();

}  // namespace qv::shell
