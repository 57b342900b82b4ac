/*
 * Writes the rows of the central database that let people enter the demo: one accounting office,
 * its client firms, and the users of each firm with the database they land on. The rows hang
 * together by order, since every insert takes its parent as the highest id so far: the office goes
 * in before its firms, and a firm just before its own users. Once those rows are committed, the
 * stored keys in each firm database are enciphered, which needs the firms' demo scripts to have
 * run already.
 */
#include "database/DemoData.h"

#include "database/ClavesGuardadas.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/os/PasswordHash.h"

namespace qv::database {
namespace {

// Filled by position in loadCentral, so the order of the members matters: swapping two of the five
// flags would still compile and give a user other rights.
struct UserRow {
    DemoData::DemoUser user;
    int idUsuarioCliente;
    const char *tipo;
    bool admon, admonSis, contador, director, usuario;
    const char *estado;
    const char *responsable;
    // Rows that leave it out get 0; only the salesman's row gives a number.
    int idVendedor = 0;
};

// A client firm of the demo office and the users that land on it.
void loadFirm(db::Connection &central, const char *nombre, const char *database, std::initializer_list<UserRow> users) {
    // MAX(idcontador) ties the firm to the office inserted last, so another office added in
    // between would take it over.
    db::Query firm(central, QStringLiteral("INSERT INTO conta_general.clientes_contabilidad "
                                           "(idcontador, nomcliente, idregimen, tipopersona) "
                                           "SELECT MAX(idcontador), :n, 1, 'Moral' FROM conta_general.contadores"));
    firm.bind(QStringLiteral("n"), QString::fromLatin1(nombre));
    firm.exec();
    // One statement serves all the users of the firm. MAX(idcliente) is worked out again at each
    // run and stays on the firm inserted above, as no other client is added meanwhile. Server,
    // database login and its password are stored blank.
    db::Query q(central,
                QStringLiteral("INSERT INTO conta_general.usuarios_contabilidad (idcliente, idusuariocliente, "
                               "nomusuario, password, tipousuario, esadmon, esadmonsis, escontador, esdirector, "
                               "esusuario, esconfigcp, idempresa, idsucursal, idvendedor, servidor, basedatos, "
                               "usuariobd, passwordbd, responsable, estadoregistro, fecharegistro) "
                               "SELECT MAX(idcliente), :iduc, :nom, :pw, :tipo, :admon, :admonsis, :contador, "
                               ":director, :usuario, 0, 1, 1, :idvendedor, '', :bd, '', '', :resp, :estado, :fecha "
                               "FROM conta_general.clientes_contabilidad"));
    for (const UserRow &u : users) {
        q.bind(QStringLiteral("iduc"), u.idUsuarioCliente);
        q.bind(QStringLiteral("nom"), u.user.name);
        // The table receives the hash, not the password as the demo user list holds it.
        q.bind(QStringLiteral("pw"), os::PasswordHash::hash(QString::fromUtf8(u.user.password)));
        q.bind(QStringLiteral("tipo"), u.tipo);
        q.bind(QStringLiteral("admon"), u.admon);
        q.bind(QStringLiteral("admonsis"), u.admonSis);
        q.bind(QStringLiteral("contador"), u.contador);
        q.bind(QStringLiteral("director"), u.director);
        q.bind(QStringLiteral("usuario"), u.usuario);
        q.bind(QStringLiteral("idvendedor"), u.idVendedor);
        q.bind(QStringLiteral("bd"), QString::fromLatin1(database));
        q.bind(QStringLiteral("resp"), u.responsable);
        q.bind(QStringLiteral("estado"), u.estado);
        // A fixed moment, so the registration date does not depend on the day the demo is built.
        q.bind(QStringLiteral("fecha"), QVariant(QDateTime(QDate(2026, 1, 1), QTime(9, 0))));
        q.exec();
    }
}

void loadCentral(db::Connection &central) {
    db::Transaction tr(central);
    db::Query office(central, QStringLiteral("INSERT INTO conta_general.contadores (nomcontador) VALUES (:n)"));
    office.bind(QStringLiteral("n"), QStringLiteral("Despacho Demo"));
    office.exec();
    // The user numbers start again at 1 in each firm. The user marked "Baja" is inserted like the
    // others, password included, and differs from the operative one in its state.
    loadFirm(
        central, DemoData::DemoFirmName, DemoFirmDatabase,
        {
            {DemoData::Admin, 1, "ADMINISTRADOR", true, true, false, false, false, "Activo",
             "Administrador del sistema"},
            {DemoData::Contador, 2, "CONTADOR", false, false, true, true, true, "Activo", "Contador de la empresa"},
            {DemoData::Usuario, 3, "USUARIO", false, false, false, false, true, "Activo", "Usuario operativo"},
            {DemoData::Baja, 4, "USUARIO", false, false, false, false, true, "Baja", "Usuario dado de baja"},
            // A salesman: the demo firm's salesman number 1.
            {DemoData::Vendedor, 5, "VENDEDOR", false, false, false, false, true, "Activo", "Vendedor de mostrador", 1},
        });
    // The carrier's accountant, who also issues its waybills: the freight
    // menus follow the firm's key ("TRANSPORTES"), and the administrator
    // enters the firm as its accountant.
    loadFirm(central, DemoData::FreightFirmName, FreightFirmDatabase,
             {{DemoData::Fletes, 1, "CONTADOR", false, false, true, false, true, "Activo",
               "Contador y documentación de fletes"}});
    // The travel agency's accountant: the agency's purchase, payment and
    // purchase-report windows follow its key ("AGENCIA VIAJES").
    loadFirm(central, DemoData::AgencyFirmName, AgencyFirmDatabase,
             {{DemoData::Agencia, 1, "CONTADOR", false, false, true, false, true, "Activo",
               "Contador de la agencia"}});
    // Reached after the last firm, so office, firms and users are committed together.
    tr.commit();
}

}  // namespace

void DemoData::load(db::Connection &central, std::initializer_list<db::Connection *> firms, const Endpoint &) {
    loadCentral(central);
    // The demo scripts write the provider's password as the installation
    // would receive it; the databases keep it enciphered.
    for (db::Connection *f : firms) cifraClavesGuardadas(*f);
}

// DatabaseBuilder::fingerprint hashes this text because the rows above live in code, outside the
// scripts it reads. Raise it when they change, or the fingerprint stays the same for different
// data.
QString DemoData::version() {
    return QStringLiteral("13");
}

}  // namespace qv::database
