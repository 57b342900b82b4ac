/*
 * Puts a firm, which is one schema of an installation's database, on a second PostgreSQL server
 * and points the central registry at it. copiaEmpresa builds the new database in steps, each a run
 * of a command-line tool through herramienta that must succeed before the next. mueveEmpresa then
 * removes the original, while registraCopia enters a copy as a client of its own. Tool failures
 * come back as false with text appended to the caller's error; registraCopia lets exceptions
 * through. borraEnServidor clears the way for another copy, since CREATE DATABASE fails when the
 * database exists.
 */
#include "tests/support/ServidoresEmpresa.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace qv::test {
namespace {

// Runs a PostgreSQL tool (psql, pg_dump, pg_restore) of the newest version
// installed; false with its messages when it fails.
bool herramienta(const QString &nombre, const QStringList &args, QString &error, QByteArray *salida = nullptr) {
    // pg_dump refuses a server of a newer major version than its own, hence the newest tools. The
    // numeric order matters: as plain text "9.6" sorts after "16", with numeric mode 16 comes last
    // and is taken. With no version installed, value(-1) gives an empty string and the start below
    // fails.
    QStringList versiones = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numerico;
    numerico.setNumericMode(true);
    std::sort(versiones.begin(), versiones.end(), numerico);
    const QString bin = QStringLiteral("/usr/lib/postgresql/") + versiones.value(versiones.size() - 1) +
                        QStringLiteral("/bin/") + nombre;
    QProcess p;
    p.start(bin, args);
    // waitForFinished is also false when the program could not be started. After a timeout the
    // process is still running, and QProcess's destructor kills it on return.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error += nombre + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()).left(400);
        return false;
    }
    if (salida) *salida = p.readAllStandardOutput();
    return true;
}

// host, port and installation of "host:port/installation".
struct Lugar {
    QString host, puerto, base;
    // For "db1:5433/demo" this gives host "db1", puerto "5433" and base "demo"; a part that is
    // absent becomes an empty string.
    explicit Lugar(const QString &servidor)
        : host(servidor.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(':'), 0, 0)),
          puerto(servidor.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(':'), 1, 1)),
          base(servidor.section(QLatin1Char('/'), 1, 1)) {}
    // No password is handed over, so the login depends on what the servers and the environment
    // accept for this user.
    QStringList conexion(const QString &usuario) const {
        return {QStringLiteral("-h"), host, QStringLiteral("-p"), puerto, QStringLiteral("-U"), usuario};
    }
};

QString usuarioDe(const database::Endpoint &central) {
    return central.user.isEmpty() ? QStringLiteral("postgres") : central.user;
}

// psql runs the whole of one -c string as a single transaction, so several statements in sql take
// effect together or not at all. CREATE DATABASE and DROP DATABASE cannot run inside a transaction
// block and must therefore be sent alone.
bool psql(const Lugar &en, const QString &usuario, const QString &base, const QString &sql, QString &error) {
    return herramienta(QStringLiteral("psql"),
                       QStringList{QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")} + en.conexion(usuario) +
                           QStringList{QStringLiteral("-d"), base, QStringLiteral("-c"), sql},
                       error);
}

// Quotes a name for SQL, where it cannot be a bound parameter: a"b becomes "a""b". The quotes also
// keep capitals, which PostgreSQL would otherwise fold to lower case.
QString identificador(const QString &nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

QString pgServer2() {
    return qEnvironmentVariable("QV_TEST_PG2");
}

// With central on "db1:5432/demo" and otro "db2:5433" the result is "db2:5433/demo": the
// installation keeps its name on both servers.
QString enServidor(const database::Endpoint &central, const QString &otro) {
    return otro + QLatin1Char('/') + Lugar(central.server).base;
}

// A failure returns at once and leaves on the new server whatever was already made;
// borraEnServidor removes it before another attempt. The user of central is used on both servers.
bool copiaEmpresa(const database::Endpoint &central, const QString &firma, const QString &destino, const QString &nueva,
                  QString &error) {
    const Lugar o(central.server), d(destino);
    const QString usuario = usuarioDe(central);
    // The installation's database on the new server, and the central schema
    // there as foreign tables of the central server: the firm's connection
    // reads the central objects (users, menus, catalogues) by their names.
    if (!psql(d, usuario, QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(identificador(d.base)),
              error))
        return false;
    // It is the new server that opens the connection to host and port, not this process, so
    // "localhost" here would mean the new server's own machine. The mapping covers just the user
    // who runs this. conta_general stays empty until the import further down.
    if (!psql(d, usuario, d.base,
              QStringLiteral("CREATE EXTENSION postgres_fdw; "
                             "CREATE SERVER central FOREIGN DATA WRAPPER postgres_fdw "
                             "OPTIONS (host '%1', port '%2', dbname '%3'); "
                             "CREATE USER MAPPING FOR CURRENT_USER SERVER central OPTIONS (user '%4'); "
                             "CREATE SCHEMA conta_general;")
                  .arg(o.host, o.puerto, o.base, usuario),
              error))
        return false;
    // The firm's schema (and the functions of public) copied with
    // PostgreSQL's own tools; the server's own public schema stays.
    QTemporaryDir tmp;
    const QString volcado = tmp.path() + QStringLiteral("/empresa.dump");
    // The custom format (-Fc) is needed because pg_restore cannot list or pick entries from a
    // plain SQL dump.
    if (!herramienta(
            QStringLiteral("pg_dump"),
            o.conexion(usuario) + QStringList{QStringLiteral("-Fc"), QStringLiteral("-n"), firma, QStringLiteral("-n"),
                                              QStringLiteral("public"), QStringLiteral("-f"), volcado, o.base},
            error))
        return false;
    QByteArray lista;
    if (!herramienta(QStringLiteral("pg_restore"), {QStringLiteral("-l"), volcado}, error, &lista)) return false;
    // The functions of public first: the central tables' computed columns
    // call them (sinacentos()), so the foreign tables can only be imported
    // once they exist; then the central schema, then the firm's objects,
    // whose views read the central tables.
    const auto restaura = [&](const QString &nombre, auto &&elige) {
        // Writes the chosen lines of the archive's list to a file and restores exactly those
        // entries, in that order. Comment lines (starting with ';') and blank ones may pass the
        // choice, as pg_restore skips them.
        QFile elegidos(tmp.path() + QLatin1Char('/') + nombre);
        if (!elegidos.open(QIODevice::WriteOnly)) return false;
        for (const QByteArray &l : lista.split('\n'))
            if (elige(l)) elegidos.write(l + '\n');
        elegidos.close();
        // Without --no-owner the restore would try to give the objects to their old owners, roles
        // the new server may not have.
        return herramienta(
            QStringLiteral("pg_restore"),
            d.conexion(usuario) + QStringList{QStringLiteral("--no-owner"), QStringLiteral("-L"), elegidos.fileName(),
                                              QStringLiteral("-d"), d.base, volcado},
            error);
    };
    // A list line holds the entry's type, schema and name, as in "215; 1255 16401 FUNCTION public
    // sinacentos(text) postgres". A comment on that function reads "COMMENT public FUNCTION ..."
    // and does not match, so it falls to the second pass, when the function exists.
    const auto funcionPublica = [](const QByteArray &l) { return l.contains(" FUNCTION public "); };
    if (!restaura(QStringLiteral("funciones"), funcionPublica)) return false;
    // The table definitions are read from the central server at this moment; a table or column
    // added there later does not appear here by itself.
    if (!psql(d, usuario, d.base,
              QStringLiteral("IMPORT FOREIGN SCHEMA conta_general FROM SERVER central INTO conta_general;"), error))
        return false;
    // CREATE DATABASE has already provided a public schema. Creating it again would be an error,
    // and pg_restore then ends with a nonzero code, which herramienta takes as failure.
    if (!restaura(QStringLiteral("resto"),
                  [&](const QByteArray &l) { return !l.contains("SCHEMA - public") && !funcionPublica(l); }))
        return false;
    // The firm's objects name each other unqualified (the connection's
    // search path starts at the firm's schema), so a rename is a copy
    // under another name.
    return nueva == firma ||
           psql(d, usuario, d.base,
                QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(identificador(firma), identificador(nueva)), error);
}

// Nothing on the old server is touched until the whole copy has succeeded.
bool mueveEmpresa(const database::Endpoint &central, const QString &firma, const QString &destino, QString &error) {
    if (!copiaEmpresa(central, firma, destino, firma, error)) return false;
    // Gone from the old server; the registry rows name the new one.
    try {
        db::Connection c;
        database::DatabaseBuilder::connect(c, central, QString::fromLatin1(db::CentralDatabase));
        c.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(identificador(firma)));
        // The firm keeps its name, so basedatos still matches and just the server changes in each
        // of its users' rows.
        db::Query q(c, QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET servidor = :s "
                                      "WHERE basedatos = :b"));
        q.bind(QStringLiteral("s"), destino);
        q.bind(QStringLiteral("b"), firma);
        q.exec();
    } catch (const std::exception &e) {
        error += QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void registraCopia(const database::Endpoint &central, const QString &firma, const QString &nueva, const QString &nombre,
                   const QString &sufijo, const QString &destino) {
    db::Connection c;
    database::DatabaseBuilder::connect(c, central, QString::fromLatin1(db::CentralDatabase));
    db::Transaction tr(c);
    // The new client takes office, regime and person type from the lowest idcliente among the
    // firm's users. If no registry row names firma, MIN gives NULL, the comparison matches nothing
    // and no client is inserted.
    db::Query cliente(c, QStringLiteral("INSERT INTO conta_general.clientes_contabilidad "
                                        "(idcontador, nomcliente, idregimen, tipopersona) "
                                        "SELECT c.idcontador, :n, c.idregimen, c.tipopersona "
                                        "FROM conta_general.clientes_contabilidad c WHERE c.idcliente = "
                                        "(SELECT MIN(idcliente) FROM conta_general.usuarios_contabilidad "
                                        "WHERE basedatos = :b)"));
    cliente.bind(QStringLiteral("n"), nombre);
    cliente.bind(QStringLiteral("b"), firma);
    cliente.exec();
    // The client inserted above is found again by name; MAX picks the highest id should an older
    // client share that name. With sufijo "_b" the user "ana" is registered as "ana_b".
    db::Query usuarios(
        c, QStringLiteral(
               "INSERT INTO conta_general.usuarios_contabilidad (idcliente, idusuariocliente, nomusuario, password, "
               "tipousuario, esadmon, esadmonsis, escontador, esdirector, esusuario, esconfigcp, idempresa, "
               "idsucursal, idvendedor, servidor, basedatos, usuariobd, passwordbd, responsable, estadoregistro, "
               "fecharegistro) "
               "SELECT (SELECT MAX(idcliente) FROM conta_general.clientes_contabilidad WHERE nomcliente = :n), "
               "idusuariocliente, nomusuario || :sufijo, password, tipousuario, esadmon, esadmonsis, escontador, "
               "esdirector, esusuario, esconfigcp, idempresa, idsucursal, idvendedor, :s, :nueva, usuariobd, "
               "passwordbd, responsable, estadoregistro, fecharegistro "
               "FROM conta_general.usuarios_contabilidad WHERE basedatos = :b AND esadmonsis = 0 "
               "ORDER BY idusuario"));
    usuarios.bind(QStringLiteral("n"), nombre);
    usuarios.bind(QStringLiteral("sufijo"), sufijo);
    usuarios.bind(QStringLiteral("s"), destino);
    usuarios.bind(QStringLiteral("nueva"), nueva);
    usuarios.bind(QStringLiteral("b"), firma);
    usuarios.exec();
    tr.commit();
}

// Connects to the postgres database because a session cannot drop the one it is in. FORCE ends
// sessions still open there, which would otherwise block the drop. The text in error is discarded,
// so a failure here goes unreported.
void borraEnServidor(const database::Endpoint &central, const QString &otro) {
    QString error;
    const Lugar d(enServidor(central, otro));
    psql(d, usuarioDe(central), QStringLiteral("postgres"),
         QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(identificador(d.base)), error);
}

}  // namespace qv::test
