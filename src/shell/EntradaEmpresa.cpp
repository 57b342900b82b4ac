/*
 * Takes a user from the choice of a firm to its main menu. tomaUsuarioContador fills the shared
 * login state from the user's row and moves the shared connection to the firm's database;
 * abreMenuAdministrador then opens the menu, taking its title from that state, so it comes second.
 * patronFiltro stands apart and turns a wildcard filter into a regular expression.
 */
#include "shell/EntradaEmpresa.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/ui/Application.h"
#include "shell/Conexiones.h"
#include "shell/menu/TfrmMenuPublico.h"

#include <QWidget>
#include <stdexcept>

namespace qv::shell {

bool tomaUsuarioContador(const QString &nomCliente, int idContador) {
    if (!qry || !dbmAdministrativo) throw std::logic_error("Los módulos de datos no están creados.");
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    db::Query &q = qry->UsuariosporCorp;
    q.close();
    q.bind(QStringLiteral("pNomCliente"), nomCliente);
    q.bind(QStringLiteral("pIDContador"), idContador);
    q.open();
    // Returns before anything is assigned, so the login state and the connection stay as they
    // were.
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    auto campo = [&](const char *nombre) { return q.field(QString::fromLatin1(nombre)); };
    dbm.IDUsuario = campo("idusuario").asInteger();
    dbm.EsContador = campo("escontador").asBoolean();
    dbm.EsDirector = campo("esdirector").asBoolean();
    dbm.EsUsuario = campo("esusuario").asBoolean();
    dbm.NomUsuario = campo("nomusuario").asString();
    dbm.PasswordUsuario = campo("password").asString();
    // These four fields must be set before apuntaAEmpresa, which reads the server, database and
    // login from dbm.
    dbm.UsuarioBD = campo("usuariobd").asString();
    dbm.PasswordBD = campo("passwordbd").asString();
    dbm.Servidor = campo("servidor").asString();
    dbm.BaseDatos = campo("basedatos").asString();
    dbm.Responsable = campo("responsable").asString();
    dbm.NomCliente = campo("nomcliente").asString();
    dbm.RazonSocial = dbm.NomCliente;  // the company's name replaces it when the menu is created
    dbm.IDEmpresa = campo("idempresa").asInteger();
    dbm.IDSucursal = campo("idsucursal").asInteger();
    dbm.IDCliente = campo("idcliente").asInteger();
    dbm.IDUsuarioCliente = campo("idusuariocliente").asInteger();
    dbm.IDVendedor = campo("idvendedor").asInteger();
    // Closed before the connection is re-pointed, which begins by disconnecting it.
    q.close();
    try {
        apuntaAEmpresa(dbm.cnnAdministrativo, dbm);
    } catch (...) {
        // Back where the entry window works, so that another firm can be chosen.
        try {
            apuntaACentral(dbm.cnnAdministrativo, dbm.EndpointCentral);
        } catch (...) {
        }
        // Rethrows the failure of the firm's connection; one in going back to the central database
        // is swallowed so that it does not hide the first. The login fields keep the values of the
        // firm that failed.
        throw;
    }
    return true;
}

void abreMenuAdministrador(QWidget *entrada, const QString &origen) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    auto *menu = new TfrmMenuPublico(entrada);
    frmMenuPublico = menu;
    menu->setWindowTitle(dbm.NomCliente.toUpper() + QStringLiteral("  -  MENU PRINCIPAL") + QStringLiteral("  ") +
                         (func ? func->TextoVersion() : QString()));
    // Set before show(), so the menu already has them when it appears.
    menu->EntradaAdmon = true;
    menu->Origen = origen;
    entrada->hide();
    menu->show();
}

// "A*1?" becomes "A.*1." and must match the whole text, so it takes "AB12" but not "AB1". Other
// characters are escaped and stand for themselves, and an empty pattern matches only empty text.
QRegularExpression patronFiltro(const QString &patron) {
    QString re;
    for (const QChar ch : patron) {
        if (ch == u'*')
            re += QStringLiteral(".*");
        else if (ch == u'?')
            re += u'.';
        else
            re += QRegularExpression::escape(QString(ch));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::DotMatchesEverythingOption);
}

void activaPrograma() {
    qv::ui::activateApplication();
}

}  // namespace qv::shell
