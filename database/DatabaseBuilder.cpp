#include "database/DatabaseBuilder.h"

#include "database/BusquedaClaves.h"
#include "database/CatalogosSat.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaRunner.h"
#include "platform/os/DataPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <vector>

namespace qv::database {

using db::Connection;
using db::SchemaRunner;

namespace {

// The carrier's demo: its own scripts and these of the school's (the chart,
// whose first sales subaccounts keep the school's names, rates, banks and
// suppliers, taxes, the freight rows and accounts, the salesmen's commissions
// account), run together in the order of their names.
const char *const ScriptsCompartidos[] = {
    "11_cuentas.sql",
    "12_catalogos.sql",
    "19_csd.sql",
    "30_bancos_proveedores.sql",
    "31_activos.sql",
    "40_impuestos.sql",
    "43_gastos.sql",
    "44_fletes.sql",
    "45_comisiones.sql",
    "46_fletes_cuentas.sql",
    "47_impuestos_cuentas.sql",
    "48_saldo_inicial_bancos.sql",
    "49_caja_chica_cuentas.sql",
    "52_bancos_rfc.sql",
    "55_cierres_cuentas.sql",
    "56_ieps_gasto.sql",
    "57_dolares.sql",
    "59_cuentas_ventanas.sql",
};

void corre(Connection &c, const QString &script) {
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("No se puede leer el archivo %1.").arg(file.fileName()));
    SchemaRunner::runScript(c, QString::fromUtf8(file.readAll()), script);
}

// A second or third demo firm: the school's scripts it shares and its own
// scripts in `propia`, run together in the order of their names.
// The travel agency shares besides them the school's customers and products
// (the agency sells to customers and buys from service suppliers on their
// behalf).
const std::vector<const char *> ScriptsCompartidosAgencia = {"20_clientes_productos.sql"};

void correScriptsFirma(Connection &firma, const QString &propia, const std::vector<const char *> &mas = {}) {
    QMap<QString, QString> scripts;  // by name, in order
    const auto comparte = [&scripts](const char *nombre) {
        scripts.insert(QString::fromLatin1(nombre), QStringLiteral(":/qv/demo/firm/") + QLatin1String(nombre));
    };
    for (const char *nombre : ScriptsCompartidos) comparte(nombre);
    for (const char *nombre : mas) comparte(nombre);
    const QDir propios(propia);
    for (const QString &f : propios.entryList({QStringLiteral("*.sql")}, QDir::Files))
        scripts.insert(f, propios.filePath(f));
    for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) corre(firma, it.value());
}

}  // namespace

void DatabaseBuilder::connect(Connection &c, const Endpoint &at, const QString &database) {
    c.setServer(at.server);
    c.setUser(at.user);
    c.setPassword(at.password);
    c.setDatabase(database);
    c.connect();
}

void DatabaseBuilder::createCentral(const Endpoint &at) {
    Connection c;
    c.setServer(at.server);
    c.setUser(at.user);
    c.setPassword(at.password);
    c.setDatabase(QString::fromLatin1(db::CentralDatabase));
    c.connectCreating();
    SchemaRunner::installDialect(c);
    SchemaRunner::runFolder(c, QStringLiteral(":/qv/schema/central"));
    SchemaRunner::syncIdentities(c);
}

void DatabaseBuilder::createFirm(const Endpoint &at, const QString &database) {
    Connection c;
    c.setServer(at.server);
    c.setUser(at.user);
    c.setPassword(at.password);
    c.setDatabase(database);
    c.connectCreating();
    SchemaRunner::installDialect(c);
    SchemaRunner::runFolder(c, QStringLiteral(":/qv/schema/firm"));
    preparaBusquedaClaves(c);
    SchemaRunner::syncIdentities(c);
}

void DatabaseBuilder::createNomina(const Endpoint &at, const QString &database) {
    Connection c;
    c.setServer(at.server);
    c.setUser(at.user);
    c.setPassword(at.password);
    c.setDatabase(database);
    c.connectCreating();
    SchemaRunner::installDialect(c);
    corre(c, QStringLiteral(":/qv/schema/firm/11_cuentas.sql"));
    SchemaRunner::runFolder(c, QStringLiteral(":/qv/schema/nomina"));
    SchemaRunner::syncIdentities(c);
}

void DatabaseBuilder::createDemo(const Endpoint &at, const Avance &avance) {
    // The steps in thousandths of the whole; the catalogues, the longest
    // part, move the bar row by row inside their share.
    const auto step = [&avance](qint64 hecho) {
        if (avance) avance(hecho, 1000);
    };
    const auto share = [&avance](qint64 from, qint64 to) -> Avance {
        if (!avance) return {};
        return [&avance, from, to](qint64 hecho, qint64 total) {
            avance(from + (total > 0 ? (to - from) * hecho / total : 0), 1000);
        };
    };
    // The catalogues' folder first: nothing is made when it is missing.
    const QString folder = demoSatCatalogsFolder();
    step(0);
    createCentral(at);
    step(20);
    createFirm(at, QString::fromLatin1(DemoFirmDatabase));
    createFirm(at, QString::fromLatin1(FreightFirmDatabase));
    createFirm(at, QString::fromLatin1(AgencyFirmDatabase));
    step(60);
    Connection central, firm, carrier, agency;
    connect(central, at, QString::fromLatin1(db::CentralDatabase));
    connect(firm, at, QString::fromLatin1(DemoFirmDatabase));
    connect(carrier, at, QString::fromLatin1(FreightFirmDatabase));
    connect(agency, at, QString::fromLatin1(AgencyFirmDatabase));
    // The SAT catalogues first: the demo rows look their keys up.  The
    // product and service keys come after the demo's own, which stay as the
    // demo writes them.
    loadSatCatalogs(central, firm, folder, share(60, 130), SatCatalogs::AllButProductKeys);
    loadSatCatalogs(central, carrier, folder, share(130, 180), SatCatalogs::AllButProductKeys,
                    SatCatalogDatabases::FirmOnly);
    loadSatCatalogs(central, agency, folder, share(180, 230), SatCatalogs::AllButProductKeys,
                    SatCatalogDatabases::FirmOnly);
    SchemaRunner::runFolder(central, QStringLiteral(":/qv/demo/central"));
    SchemaRunner::runFolder(firm, QStringLiteral(":/qv/demo/firm"));
    correScriptsFirma(carrier, QStringLiteral(":/qv/demo/transportes"));
    correScriptsFirma(agency, QStringLiteral(":/qv/demo/agencia"), ScriptsCompartidosAgencia);
    DemoData::load(central, {&firm, &carrier, &agency}, at);
    step(300);
    loadSatCatalogs(central, firm, folder, share(300, 530), SatCatalogs::ProductKeys);
    loadSatCatalogs(central, carrier, folder, share(530, 750), SatCatalogs::ProductKeys, SatCatalogDatabases::FirmOnly);
    loadSatCatalogs(central, agency, folder, share(750, 980), SatCatalogs::ProductKeys, SatCatalogDatabases::FirmOnly);
    for (Connection *c : {&central, &firm, &carrier, &agency}) SchemaRunner::syncIdentities(*c);
    // The school's wages: its nómina database holds a copy of its chart and
    // a month of wages, and its first branch's nómina link names it (the
    // login and password are given in the link window).  The link leaves the
    // server blank: the nómina database sits on the firm's own server or
    // folder, wherever the demo is copied to.
    createNomina(at, QString::fromLatin1(DemoNominaDatabase));
    {
        Connection nomina;
        connect(nomina, at, QString::fromLatin1(DemoNominaDatabase));
        corre(nomina, QStringLiteral(":/qv/demo/firm/11_cuentas.sql"));
        SchemaRunner::runFolder(nomina, QStringLiteral(":/qv/demo/nomina"));
        SchemaRunner::syncIdentities(nomina);
        db::Query enlace(firm, QStringLiteral("INSERT INTO \"empresas sucursales nominas\" (idempresa, idsucursal, "
                                              "servidornomina, bdnomina, usuarionomina, idempresanomina, "
                                              "idsucursalnomina, usuario) VALUES (1, 1, :s, :b, :u, 1, 1, 'ADMIN')"));
        // Blank texts, never nulls, for an embedded demo's empty server and login.
        enlace.bind(QStringLiteral("s"), QStringLiteral(""));
        enlace.bind(QStringLiteral("b"), QString::fromLatin1(DemoNominaDatabase));
        enlace.bind(QStringLiteral("u"), QStringLiteral("%1").arg(at.user));
        enlace.exec();
    }
    // An embedded demo keeps its files beside its databases; a server's demo
    // leaves the files of the machine that runs the program alone.
    if (Connection::engineOf(at.server) == db::Engine::SQLite) {
        const QString datos = at.server.trimmed().isEmpty() ? Connection::defaultDataFolder() : at.server.trimmed();
        installDemoCertificate(datos);
    }
    step(1000);
}

QString DatabaseBuilder::certificateFolder(const QString &dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("Cert"));
}

bool DatabaseBuilder::installDemoCertificate(const QString &dataFolder) {
    const QString from = os::dataPath(QStringLiteral("database/demo/csd"));
    if (from.isEmpty()) return false;
    const QString to = certificateFolder(dataFolder);
    if (!QDir().mkpath(to)) return false;
    bool ok = true;
    for (const char *name : {"EKU9003173C9.cer", "EKU9003173C9.key"}) {
        const QString target = QDir(to).filePath(QString::fromLatin1(name));
        QFile::remove(target);
        ok = QFile::copy(QDir(from).filePath(QString::fromLatin1(name)), target) && ok;
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return ok;
}

bool DatabaseBuilder::demoExists(const Endpoint &at) {
    try {
        Connection firm;
        connect(firm, at, QString::fromLatin1(DemoFirmDatabase));
        db::Query q(firm, QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.versiones"));
        q.open();
        return q.field(QStringLiteral("n")).asInteger() > 0;
    } catch (const db::DbError &) {
        return false;
    }
}

QString DatabaseBuilder::fingerprint() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files;
    QDirIterator it(QStringLiteral(":/qv"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).isFile()) files << f;
    }
    files.sort();
    for (const QString &f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly)) {
            h.addData(f.toUtf8());
            h.addData(file.readAll());
        }
    }
    h.addData(DemoData::version().toUtf8());
    // Which of the school's scripts the other demo firms share.
    for (const char *nombre : ScriptsCompartidos) h.addData(QByteArray("compartido:") + nombre);
    for (const char *nombre : ScriptsCompartidosAgencia) h.addData(QByteArray("agencia:") + nombre);
    // What the code itself makes of a firm beside its scripts (the PostgreSQL
    // dialect's functions, the columns converted when a firm is made): raise
    // it when that changes, so a copy made by the older code is not reused.
    h.addData("firma-codigo-2");
    return QString::fromLatin1(h.result().toHex().left(12));
}

}  // namespace qv::database
