#include "shell/Conexiones.h"

#include "database/BusquedaClaves.h"
#include "database/ClavesGuardadas.h"
#include "database/ColumnasNuevas.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"

#include <stdexcept>

namespace qv::shell {

void apuntaACentral(db::Connection &c, const database::Endpoint &central) {
    c.disconnect();
    c.setUser(central.user);
    c.setPassword(central.password);
    c.setDatabase(QString::fromLatin1(db::CentralDatabase));
    c.setServer(central.server);
    c.connect();
}

void apuntaAEmpresa(db::Connection &c, const TdbmAdministrativo &dbm) {
    const bool loginPropio = !dbm.UsuarioBD.trimmed().isEmpty();
    const QString password = loginPropio ? passwordBDParaConectar(dbm.PasswordBD) : dbm.EndpointCentral.password;
    c.disconnect();
    c.setUser(loginPropio ? dbm.UsuarioBD : dbm.EndpointCentral.user);
    c.setPassword(password);
    c.setDatabase(dbm.BaseDatos);
    c.setServer(dbm.Servidor.trimmed().isEmpty() ? dbm.EndpointCentral.server : dbm.Servidor);
    c.connect();
    if (conta) conta->ajustaMotor();
    // A database from before the stamping passwords were enciphered gets them
    // enciphered at its first entry.  A failure leaves them as they were (the
    // readers take a clear one as it stands) and the next entry tries again.
    try {
        database::cifraClavesGuardadas(c);
    } catch (const db::DbError &) {
    }
    // A database built before its tables gained columns gets them at its
    // entry; a failure (a user who may not alter the tables) leaves it as it
    // was, and the next entry tries again.
    try {
        database::agregaColumnasNuevas(c);
    } catch (const db::DbError &) {
    }
    try {
        database::ajustaIndicesNuevos(c);
    } catch (const db::DbError &) {
    }
    // Likewise the product keys' search text as the catalogue load writes it
    // (PostgreSQL); left as it was, the load lets the database compute it.
    try {
        database::preparaBusquedaClaves(c);
    } catch (const db::DbError &) {
    }
    // Its dialect's functions, installed before they were marked parallel
    // safe, get the mark; a user who does not own them leaves them as they
    // were (the reads run, in one process), and the next entry tries again.
    try {
        database::marcaDialectoParalelo(c);
    } catch (const db::DbError &) {
    }
}

QString passwordBDParaConectar(const QString &almacenado) {
    if (almacenado.isEmpty()) return almacenado;
    if (!func) throw std::logic_error("Tfunc no está creado.");
    return func->DesencriptaTexto(almacenado);
}

}  // namespace qv::shell
