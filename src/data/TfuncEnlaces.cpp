// Writes of the company's mail account and of its connection records
// (secondary company, linked company, nómina and Access databases).
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"

namespace {

// Stores a company's mail account and its connections to other databases, and turns stored
// connection passwords back into usable ones. Each stored procedure is described by a constant
// wrapper: parameters that carry a From source are filled without the caller passing them, and the
// rest take the caller's values strictly in the order listed. The connection writes encipher the
// password just before the call, and PasswordConexion is the way back for whoever reads it. The
// update of the mail formats goes around the wrappers as plain SQL.
const stpw::Wrapper wAltaEmpresaCorreo{
    .procedure = "stpAltaEmpresaCorreo;1",
    .params = {{"pIDEmpresa", stpw::From::IDEmpresa}, "pNombre", "pDireccionCorreo", "@pCorreoCopia",
               "pUsuarioCorreo", "pPassCorreo", "pHostSMTP", "pPuertoSMTP", "pHostPOP3", "pPuertoPOP3",
               "pFormatoAsunto", "pFormatoMensaje", "pSSLOptions", {"pUsuario", stpw::From::NomUsuario}},
    .report = stpw::Report::Nothing,
};

const stpw::Wrapper wAltaEmpresasConSecun{
    .procedure = "stpAltaEmpresasConSecun;1",
    .params = {"pIDEmpresaConSec", {"pIDEmpresa", stpw::From::IDEmpresa}, {"pIDSucursal", stpw::From::IDSucursal},
               "pNumConSec", "pClaveConSec", "pServidorConSec", "pBDConSec", "pUsuarioConSec", "pPasswordConSec",
               "pIDEmpresa2", "pIDSucursal2", {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-650, "Ya se encuentra una conexión con ese número. "},
              {-651, "Ya se encuentra una conexión con esa clave. "},
              {-652, "Error en el registro de la conexión a la empresa 2. "}},
    .defaultText = "Error desconocido. No se registró la nueva conexión. ",
};

const stpw::Wrapper wAltaEmpresaLigada{
    .procedure = "stpAltaEmpresaLigada;1",
    .params = {"pIDEmpresaLigada", {"pIDEmpresa", stpw::From::IDEmpresa}, {"pIDSucursal", stpw::From::IDSucursal},
               "pCveEmpresa", "pNomEmpresa", "pServidor", "pBaseDatos", "pUsuarioBD", "pPasswordBD",
               {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-501, "Error en la configuración de la conexión. "}},
    .defaultText = "Error desconocido. No se registró la nueva conexión. ",
};

// Company, branch and user have no From source here, so the caller names all three and may
// configure a company other than the current one. The component is given as a function, so
// building this constant at start-up does not dereference stp; that happens when the function
// runs.
const stpw::Wrapper wAltaEmpresasSucNominas{
    .procedure = "stpAltaEmpresasSucNominas;1",
    .params = {"pIDEmpresa", "pIDSucursal", "pServidorNom", "pBDNomina", "pUsuarioNom", "pPasswordNom",
               "pIDEmpresaNom", "pIDSucursalNom", "pUsuario"},
    .codes = {{-610, "Ya está configurada la BD de nómina para esta empresa-sucursal. "},
              {-611, "Error en el registro de la configuración de Nómina para esta empresa-sucursal. "}},
    .defaultText = "Error desconocido. No se registró la configuración de la nómina para la empresa-sucursal. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaEmpresaSucNom; },
};

const stpw::Wrapper wAltaEmpresasConnADO{
    .procedure = "stpAltaEmpresasConnADO;1",
    .params = {"pIDEmpresa", "pUsuarioADO", "pPasswordADO", "pDataSourceADO", "pModeADO",
               {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-612, "Ya se encuentra la configuración de esta empresa - conexionado. "},
              {-613, "No se pudo insertar el nuevo registro en la tabla empresas-conexiones-ado. "}},
    .defaultText =
        "Error desconocido. No se registró la configuración de la empresa para las conexiones requeridas. ",
    .component = []() -> qv::db::StoredProc & { return stp->AltaEmpresasConnADO; },
};

}  // namespace

int Tfunc::AltaEmpresaCorreo(const QString &nombre, const QString &direccionCorreo, const QString &correoCopia,
                             const QString &usuarioCorreo, const QString &passCorreo, const QString &hostSMTP,
                             int puertoSMTP, const QString &hostPOP3, int puertoPOP3, const QString &formatoAsunto,
                             const QString &formatoMensaje, bool sslOptions) {
    // The twelve values match the wrapper's names without a From source, from pNombre to
    // pSSLOptions. Two neighbouring texts swapped here would still be accepted and land in each
    // other's column.
    const int r = Ejecuta(wAltaEmpresaCorreo, {nombre, direccionCorreo, correoCopia, usuarioCorreo, passCorreo,
                                               hostSMTP, puertoSMTP, hostPOP3, puertoPOP3, formatoAsunto,
                                               formatoMensaje, sslOptions});
    // A failure is known by its code alone.
    if (r != -5) MensajeError.clear();
    // MensajeError survives only with -5, the code altaFacturasProveedor also returns when a value
    // is missing. After any other result, success included, the caller finds it empty and has to
    // judge by the number.
    return r;
}

int Tfunc::ActualizaFormatoCorreoEmpresa(const QString &asunto, const QString &mensaje) {
    // This is an UPDATE alone: a company with no row in the mail table gets none created. The
    // company is the current one of dbmAdministrativo, not a parameter.
    return EjecutaSql(QStringLiteral("UPDATE \"empresas correo\" SET formatoasunto = :a, formatomensaje = :m "
                                     "WHERE idempresa = :e"),
                      {{"a", asunto}, {"m", mensaje}, {"e", dbmAdministrativo->IDEmpresa}});
}

// The connection passwords are kept enciphered like the mail and key passwords:
// the table is readable by anyone with the firm database's login.
int Tfunc::AltaEmpresasConSecun(int idEmpresaConSec, int numConSec, const QString &claveConSec,
                                const QString &servidorConSec, const QString &bdConSec,
                                const QString &usuarioConSec, const QString &passwordConSec, int idEmpresa2,
                                int idSucursal2) {
    return Ejecuta(wAltaEmpresasConSecun,
                   {idEmpresaConSec, numConSec, claveConSec, servidorConSec, bdConSec, usuarioConSec,
                    EncriptaTexto(passwordConSec), idEmpresa2, idSucursal2});
}

int Tfunc::AltaEmpresaLigada(const QString &nomEmpresa, const QString &cveEmpresa, const QString &servidor,
                             const QString &baseDatos, const QString &usuarioBD, const QString &passwordBD,
                             int idEmpresaLigada) {
    // The method takes the name before the key, but the wrapper lists pCveEmpresa before
    // pNomEmpresa, so the two change places here. Putting them back in the method's order would
    // store each under the other's name.
    return Ejecuta(wAltaEmpresaLigada, {idEmpresaLigada, cveEmpresa, nomEmpresa, servidor, baseDatos, usuarioBD,
                                        EncriptaTexto(passwordBD)});
}

int Tfunc::AltaEmpresasSucNominas(int idEmpresa, int idSucursal, const QString &servidorNom,
                                  const QString &bdNomina, const QString &usuarioNom, const QString &passwordNom,
                                  int idEmpresaNom, int idSucursalNom, const QString &usuario) {
    return Ejecuta(wAltaEmpresasSucNominas, {idEmpresa, idSucursal, servidorNom, bdNomina, usuarioNom,
                                             EncriptaTexto(passwordNom), idEmpresaNom, idSucursalNom, usuario});
}

int Tfunc::AltaEmpresasConnADO(int idEmpresa, const QString &usuarioADO, const QString &passwordADO,
                               const QString &dataSourceADO, const QString &modeADO) {
    return Ejecuta(wAltaEmpresasConnADO,
                   {idEmpresa, usuarioADO, EncriptaTexto(passwordADO), dataSourceADO, modeADO});
}

QString Tfunc::PasswordConexion(const QString &almacenado) const {
    // A blank stored value means no password and comes back empty, with no attempt to decipher it.
    if (almacenado.trimmed().isEmpty()) return {};
    try {
        return DesencriptaTexto(almacenado);
    } catch (const qv::StreamReadError &) {
        // Text that cannot be read as enciphered is handed back as it stands, so a password stored
        // in plain form still works. EnviaCorreo relies on this and passes whichever form it was
        // given. Other exceptions are not caught and reach the caller.
        return almacenado;
    }
}
