#include "shell/Conexiones.h"

#include "database/BusquedaClaves.h"
#include "database/ClavesGuardadas.h"
#include "database/ColumnasExactas.h"
#include "database/ColumnasNuevas.h"
#include "database/VistasCambiadas.h"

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
    // Upgrades a database made by an older version gets at its entry.  Each
    // is idempotent; a failure (a user who may not alter the tables or does
    // not own the functions) leaves the database as it was, the program
    // works with it as it stands, and the next entry tries again.
    using Mejora = int (*)(db::Connection &);
    static constexpr Mejora mejoras[] = {
        // the stamping passwords enciphered (the readers take a clear one as it stands)
        database::cifraClavesGuardadas,
        // the columns and indexes tables gained since
        database::agregaColumnasNuevas,
        database::ajustaIndicesNuevos,
        // the rates once kept floating, as exact counts (their views made again)
        database::exactaColumnasFlotantes,
        // the views the scripts define otherwise since (same rows)
        database::rehaceVistasCambiadas,
        // the product keys' search text as the catalogue load writes it
        // (PostgreSQL); left as it was, the load lets the database compute it
        database::preparaBusquedaClaves,
        // the dialect's functions marked parallel safe (unmarked, the reads
        // calling them run in one process)
        database::marcaDialectoParalelo,
    };
    for (Mejora mejora : mejoras) {
        try {
            mejora(c);
        } catch (const db::DbError &) {
        }
    }
}

QString passwordBDParaConectar(const QString &almacenado) {
    if (almacenado.isEmpty()) return almacenado;
    if (!func) throw std::logic_error("Tfunc no está creado.");
    return func->DesencriptaTexto(almacenado);
}

}  // namespace qv::shell
