#include "bench/oficina/Carga.h"

#include "bench/oficina/Invariantes.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/net/ServidorHttp.h"
#include "platform/net/Soap.h"
#include "tests/support/TestDatabase.h"
#include "tools/pacdemo/ServicioTimbradoDemo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <random>

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

using namespace qv;

namespace oficina {

bool Cifras::bien() const {
    // A run that saved nothing shows nothing.
    if (invariantes.isEmpty() || documentos == 0) return false;
    for (const Invariante &i : invariantes)
        if (!i.cumple) return false;
    return true;
}

QString Cifras::texto() const {
    QString t;
    t += QStringLiteral("motor %1, %2 capturistas, %3 s\n").arg(motor).arg(clientes).arg(segundos, 0, 'f', 1);
    QStringList clases;
    for (auto i = porClase.begin(); i != porClase.end(); ++i)
        clases << QStringLiteral("%1 %2").arg(i.key()).arg(i.value());
    t += QStringLiteral("documentos %1 (%2), %3 por segundo\n")
             .arg(documentos)
             .arg(clases.join(QStringLiteral(", ")))
             .arg(porSegundo(), 0, 'f', 1);
    t += QStringLiteral("reintentos %1, esperas %2 ms, avisos de los capturistas %3, capturistas reiniciados %4\n")
             .arg(reintentos)
             .arg(esperasMs)
             .arg(avisos)
             .arg(reiniciados);
    QStringList f;
    for (auto i = fallas.begin(); i != fallas.end(); ++i) f << QStringLiteral("%1 %2").arg(i.key()).arg(i.value());
    t += QStringLiteral("fallas provocadas: %1; timbres dados por el proveedor %2\n")
             .arg(f.isEmpty() ? QStringLiteral("ninguna") : f.join(QStringLiteral(", ")))
             .arg(timbresDados);
    if (!omitido.isEmpty()) t += QStringLiteral("no se provocó: %1\n").arg(omitido);
    for (const Invariante &i : invariantes)
        t += QStringLiteral("invariante %1: %2%3\n")
                 .arg(i.nombre, i.cumple ? QStringLiteral("se cumple") : QStringLiteral("NO SE CUMPLE"),
                      i.detalle.isEmpty() ? QString() : QStringLiteral(" (") + i.detalle + QLatin1Char(')'));
    return t;
}

namespace {

// The stamping provider as the clerks reach it: the demo service, except
// that a share of the requests is answered badly (silence until the
// client's time-out, a text that is no XML, a SOAP fault, or a stamp given
// whose answer is lost on the way).
class Proveedor {
public:
    Proveedor(const QString &carpeta, double tasa)
        : servicio_(pacdemo::OpcionesServicio{carpeta, 0}),
          tasa_(tasa),
          puerta_([this](const net::PeticionHttp &p) { return atiende(p); }) {}

    QString url() const { return puerta_.url(QStringLiteral("/timbrado")); }
    QMap<QString, QString> dados() const {
        std::lock_guard<std::mutex> l(m_);
        return dados_;
    }
    QMap<QString, int> fallas() const {
        std::lock_guard<std::mutex> l(m_);
        return fallas_;
    }

private:
    net::RespuestaHttp atiende(const net::PeticionHttp &p) {
        std::uniform_real_distribution<double> u(0, 1);
        const double x = u(azar_);
        const double parte = tasa_ / 4;
        const auto cuenta = [this](const char *clase) {
            std::lock_guard<std::mutex> l(m_);
            ++fallas_[QString::fromLatin1(clase)];
        };
        if (x < parte) {
            cuenta("proveedor sin respuesta");
            net::RespuestaHttp r;
            r.nuncaResponder = true;
            return r;
        }
        if (x < 2 * parte) {
            cuenta("proveedor responde basura");
            return {200, QByteArrayLiteral("<html><body>502 Bad Gateway</body>")};
        }
        if (x < 3 * parte) {
            cuenta("proveedor responde falla SOAP");
            return net::fallaSoap12(QStringLiteral("500"), QStringLiteral("Error interno del servicio de timbrado"));
        }
        net::RespuestaHttp r = servicio_.atiende(p);
        // A stamp given: the stamped document travels in Base64 in <xml>.
        const qsizetype a = r.cuerpo.indexOf("<xml>"), b = r.cuerpo.indexOf("</xml>");
        const QString doc = r.estado == 200 && a >= 0 && b > a
                                ? QString::fromUtf8(QByteArray::fromBase64(r.cuerpo.mid(a + 5, b - a - 5)))
                                : QString();
        static const QRegularExpression uuid(QStringLiteral("\\bUUID=\"([0-9A-Fa-f-]{36})\""));
        const auto m = uuid.match(doc);
        if (m.hasMatch()) {
            // Which document it stamped: the comprobante's own attributes come first.
            static const QRegularExpression atributo(QStringLiteral("\\b(TipoDeComprobante|Serie|Folio)=\"([^\"]*)\""));
            QMap<QString, QString> at;
            for (auto i = atributo.globalMatch(doc); i.hasNext();) {
                const auto h = i.next();
                if (!at.contains(h.captured(1))) at.insert(h.captured(1), h.captured(2));
            }
            std::lock_guard<std::mutex> l(m_);
            dados_.insert(m.captured(1).toUpper(), at.value(QStringLiteral("TipoDeComprobante")) + QLatin1Char('/') +
                                                       at.value(QStringLiteral("Serie")) + QLatin1Char('/') +
                                                       at.value(QStringLiteral("Folio")));
        }
        if (x < tasa_ && m.hasMatch()) {
            // Stamped at the provider, but the client never hears it.
            cuenta("timbre dado con respuesta perdida");
            return {200, QByteArrayLiteral("<soap:Envelope")};
        }
        return r;
    }

    pacdemo::ServicioTimbradoDemo servicio_;
    double tasa_;
    std::mt19937 azar_{49};
    mutable std::mutex m_;
    QMap<QString, QString> dados_;
    QMap<QString, int> fallas_;
    net::ServidorHttp puerta_;  // last: stops before the rest goes
};

// A size-limited folder for the SQLite files: a tmpfs of its own.
class CarpetaLimitada {
public:
    ~CarpetaLimitada() {
        if (montada_) QProcess::execute(QStringLiteral("umount"), {ruta_});
    }
    // The files of `origen` copied into a tmpfs `margen` bytes larger.
    bool monta(const QString &ruta, const QString &origen, qint64 margen, QString &porque) {
        if (geteuid() != 0) {
            porque = QStringLiteral("montar un tmpfs pide ser root");
            return false;
        }
        qint64 total = 0;
        const QFileInfoList archivos = QDir(origen).entryInfoList(QDir::Files);
        for (const QFileInfo &f : archivos) total += f.size();
        QDir().mkpath(ruta);
        const qint64 kb = (total + margen) / 1024 + 1;
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1k").arg(kb), QStringLiteral("tmpfs"), ruta}) != 0) {
            porque = QStringLiteral("mount -t tmpfs no se pudo aquí");
            return false;
        }
        montada_ = true;
        ruta_ = ruta;
        for (const QFileInfo &f : archivos)
            if (!QFile::copy(f.absoluteFilePath(), ruta + QLatin1Char('/') + f.fileName())) {
                porque = QStringLiteral("no cupo la copia de ") + f.fileName();
                return false;
            }
        return true;
    }
    // Fills the folder to its last byte; the filler stays until vacia().
    qint64 llena() {
        const QByteArray relleno = ruta_.toLocal8Bit() + "/relleno";
        const int fd = ::open(relleno.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return 0;
        qint64 escritos = 0;
        static char bloque[65536] = {};
        for (size_t n = sizeof bloque; n > 0;) {
            const ssize_t w = ::write(fd, bloque, n);
            if (w > 0)
                escritos += w;
            else
                n /= 2;  // down to the last byte
        }
        ::close(fd);
        return escritos;
    }
    void vacia() { QFile::remove(ruta_ + QStringLiteral("/relleno")); }

private:
    bool montada_ = false;
    QString ruta_;
};

// Runs a PostgreSQL tool (psql, pg_dump, pg_restore) of the server's version;
// false with its messages when it fails.
bool herramienta(const QString &nombre, const QStringList &args, QString &error, QByteArray *salida = nullptr) {
    const QString bin =
        QStringLiteral("/usr/lib/postgresql/") +
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0) +
        QStringLiteral("/bin/") + nombre;
    QProcess p;
    p.start(bin, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        error += nombre + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()).left(400);
        return false;
    }
    if (salida) *salida = p.readAllStandardOutput();
    return true;
}

}  // namespace

bool mueveEmpresa(const database::Endpoint &central, const QString &firma, const QString &destino, QString &error) {
    // "host:port/installation" of each side.
    const auto partes = [](const QString &servidor) {
        const QString hostPuerto = servidor.section(QLatin1Char('/'), 0, 0);
        return QStringList{hostPuerto.section(QLatin1Char(':'), 0, 0), hostPuerto.section(QLatin1Char(':'), 1, 1),
                           servidor.section(QLatin1Char('/'), 1, 1)};
    };
    const QStringList o = partes(central.server), d = partes(destino);
    const QString usuario = central.user.isEmpty() ? QStringLiteral("postgres") : central.user;
    const auto psql = [&](const QString &base, const QString &sql) {
        return herramienta(
            QStringLiteral("psql"),
            {QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), d[0], QStringLiteral("-p"),
             d[1], QStringLiteral("-U"), usuario, QStringLiteral("-d"), base, QStringLiteral("-c"), sql},
            error);
    };
    // The installation's database on the new server, and the central schema
    // there as foreign tables of the central server: the firm's connection
    // reads the central objects (users, menus, catalogues) by their names.
    if (!psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE \"%1\"").arg(d[2]))) return false;
    if (!psql(d[2], QStringLiteral("CREATE EXTENSION postgres_fdw; "
                                   "CREATE SERVER central FOREIGN DATA WRAPPER postgres_fdw "
                                   "OPTIONS (host '%1', port '%2', dbname '%3'); "
                                   "CREATE USER MAPPING FOR CURRENT_USER SERVER central OPTIONS (user '%4'); "
                                   "CREATE SCHEMA conta_general; "
                                   "IMPORT FOREIGN SCHEMA conta_general FROM SERVER central INTO conta_general;")
                        .arg(o[0], o[1], o[2], usuario)))
        return false;
    // The firm's schema (and the functions of public) copied with
    // PostgreSQL's own tools.
    QTemporaryDir tmp;
    const QString volcado = tmp.path() + QStringLiteral("/empresa.dump");
    if (!herramienta(QStringLiteral("pg_dump"),
                     {QStringLiteral("-h"), o[0], QStringLiteral("-p"), o[1], QStringLiteral("-U"), usuario,
                      QStringLiteral("-Fc"), QStringLiteral("-n"), firma, QStringLiteral("-n"),
                      QStringLiteral("public"), QStringLiteral("-f"), volcado, o[2]},
                     error))
        return false;
    // Every server has its schema public: only what the firm put there.
    QByteArray lista;
    if (!herramienta(QStringLiteral("pg_restore"), {QStringLiteral("-l"), volcado}, error, &lista)) return false;
    QFile elegidos(tmp.path() + QStringLiteral("/lista"));
    if (!elegidos.open(QIODevice::WriteOnly)) return false;
    for (const QByteArray &l : lista.split('\n'))
        if (!l.contains("SCHEMA - public")) elegidos.write(l + '\n');
    elegidos.close();
    if (!herramienta(QStringLiteral("pg_restore"),
                     {QStringLiteral("-h"), d[0], QStringLiteral("-p"), d[1], QStringLiteral("-U"), usuario,
                      QStringLiteral("--no-owner"), QStringLiteral("-L"), elegidos.fileName(), QStringLiteral("-d"),
                      d[2], volcado},
                     error))
        return false;
    // Gone from the old server; the registry row names the new one.
    const auto psqlOrigen = [&](const QString &sql) {
        return herramienta(
            QStringLiteral("psql"),
            {QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), o[0], QStringLiteral("-p"),
             o[1], QStringLiteral("-U"), usuario, QStringLiteral("-d"), o[2], QStringLiteral("-c"), sql},
            error);
    };
    return psqlOrigen(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(firma)) &&
           psqlOrigen(
               QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET servidor = '%1' WHERE basedatos = '%2'")
                   .arg(destino, firma));
}

namespace {

struct Capturista {
    int indice = 0;
    QProcess *proceso = nullptr;
    QByteArray salida, errores;
};

}  // namespace

int correOficina(const OpcionesCarga &o, Cifras &c) {
    const bool pg = test::onPostgres();
    c = Cifras();
    c.motor = pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
    c.clientes = o.clientes;
    test::DemoInstallation demo;
    if (!demo.available()) return 77;
    QTemporaryDir trabajo;
    database::Endpoint central = demo.endpoint();

    CarpetaLimitada disco;
    bool conDisco = false;
    if (!pg && o.fallas) {
        conDisco = disco.monta(trabajo.path() + QStringLiteral("/datos"), central.server, qint64(128) << 20, c.omitido);
        if (conDisco) central.server = trabajo.path() + QStringLiteral("/datos");
    }
    // The firm on a server of its own: moved there before the office opens.
    database::Endpoint enFirma = central;
    if (pg && !o.servidorFirma.isEmpty()) {
        enFirma.server = o.servidorFirma + QLatin1Char('/') + central.server.section(QLatin1Char('/'), 1, 1);
        QString error;
        if (!mueveEmpresa(central, QString::fromLatin1(database::DemoFirmDatabase), enFirma.server, error)) {
            std::fprintf(stderr, "Oficina: no se pudo mover la empresa: %s\n", qPrintable(error));
            return 1;
        }
        c.motor += QStringLiteral(" (central en %1, empresa en %2)")
                       .arg(central.server.section(QLatin1Char('/'), 0, 0), o.servidorFirma);
    }
    auto firma = std::make_unique<db::Connection>();
    database::DatabaseBuilder::connect(*firma, enFirma, QString::fromLatin1(database::DemoFirmDatabase));

    if (pg && o.fallas && !o.datosPostgres.isEmpty()) {
        // The server is stopped as a crash would stop it: a commit must then
        // be on disk when the client hears of it, as on a production server
        // (a throwaway server may run with synchronous_commit off).
        firma->execute(
            QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET synchronous_commit = on', "
                           "current_database()); END $$"));
    }
    Proveedor proveedor(trabajo.path() + QStringLiteral("/pac"), o.fallas ? o.tasaProveedor : 0.0);
    {
        db::Query q(*firma, QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                           "urltimbrado = :u, urltimbradoresp = :u"));
        q.bind(QStringLiteral("u"), proveedor.url());
        q.exec();
    }
    // With the data folder limited, the stamped files go there too.
    const QString programa = (conDisco ? central.server : trabajo.path()) + QStringLiteral("/programa/");
    QDir().mkpath(programa + QStringLiteral("FAC"));
    for (const char *ext : {".cer", ".key"})
        QFile::copy(test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9") + QLatin1String(ext)),
                    programa + QStringLiteral("EKU9003173C9") + QLatin1String(ext));

    // The run's own documents come after these.
    const auto maximo = [&](const char *sql) {
        db::Query q(*firma, QString::fromLatin1(sql));
        q.open();
        return q.field(QStringLiteral("m")).asInt64();
    };
    const qint64 desde = maximo("SELECT COALESCE(MAX(idfactura), 0) AS m FROM facturas");
    const qint64 desdePoliza = maximo("SELECT COALESCE(MAX(idpoliza), 0) AS m FROM polizas");
    // Set when every clerk is logged in.
    qint64 hasta = 0;
    int listos = 0;
    QList<Capturista> capturistas;
    const auto arranca = [&](Capturista &k, const QStringList &extra = {}) {
        delete k.proceso;
        k.proceso = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVANTA_PAC_TIMEOUT"), QStringLiteral("2"));
        k.proceso->setProcessEnvironment(env);
        const QStringList args =
            QStringList{QStringLiteral("--cliente"),  QString::number(k.indice),
                        QStringLiteral("--central"),  central.server,
                        QStringLiteral("--usuario"),  central.user,
                        QStringLiteral("--programa"), programa,
                        QStringLiteral("--max"),      QString::number(o.maxDocumentos),
                        QStringLiteral("--semilla"),  QString::number(k.indice * 7919 + c.reiniciados)} +
            extra;
        k.proceso->start(QCoreApplication::applicationFilePath(), args);
    };
    for (int i = 1; i <= o.clientes; ++i) {
        Capturista k;
        k.indice = i;
        capturistas.append(k);
    }
    for (Capturista &k : capturistas) arranca(k);

    const auto lee = [&](Capturista &k) {
        k.salida += k.proceso->readAllStandardOutput();
        k.errores += k.proceso->readAllStandardError();
        for (int fin; (fin = k.salida.indexOf('\n')) >= 0; k.salida.remove(0, fin + 1)) {
            const QString linea = QString::fromUtf8(k.salida.left(fin));
            if (linea == QLatin1String("listo")) {
                if (hasta)
                    k.proceso->write(QStringLiteral("ya %1\n").arg(hasta).toLatin1());
                else
                    ++listos;
            } else if (linea.startsWith(QLatin1String("+ "))) {
                ++c.porClase[linea.mid(2)];
                if (linea != QLatin1String("+ balanza") && linea != QLatin1String("+ estado") &&
                    linea != QLatin1String("+ repaso"))
                    ++c.documentos;
            } else if (linea.startsWith(QLatin1String("= "))) {
                const QStringList p = linea.split(QLatin1Char(' '));
                c.reintentos += p.value(2).toInt();
                c.esperasMs += p.value(4).toLongLong();
            }
        }
        for (int fin; (fin = k.errores.indexOf('\n')) >= 0; k.errores.remove(0, fin + 1)) {
            const QByteArray linea = k.errores.left(fin);
            std::fprintf(stderr, "%s\n", linea.constData());
            if (linea.startsWith("Cliente ")) ++c.avisos;
        }
    };

    // The faults of the engine, each at its share of the run.
    std::mt19937 azar(2049);
    QList<std::pair<double, QString>> agenda;
    if (o.fallas) {
        if (pg) {
            agenda = {{0.2, QStringLiteral("corte")}, {0.7, QStringLiteral("corte")}};
            if (!o.datosPostgres.isEmpty())
                agenda.append(std::pair<double, QString>(0.45, QStringLiteral("reinicio")));
            else
                c.omitido = QStringLiteral("reinicio del servidor PostgreSQL (servidor compartido)");
        } else {
            agenda = {{0.2, QStringLiteral("muerte")}, {0.7, QStringLiteral("muerte")}};
            if (conDisco) agenda.append(std::pair<double, QString>(0.45, QStringLiteral("disco")));
        }
    }
    const auto provoca = [&](const QString &falla) {
        if (falla == QLatin1String("muerte")) {
            QList<Capturista *> vivos;
            for (Capturista &k : capturistas)
                if (k.proceso->state() == QProcess::Running) vivos << &k;
            if (vivos.isEmpty()) return;
            Capturista *k = vivos[std::uniform_int_distribution<int>(0, int(vivos.size()) - 1)(azar)];
            ::kill(pid_t(k->proceso->processId()), SIGKILL);
            k->proceso->waitForFinished(5000);
            lee(*k);
            ++c.fallas[QStringLiteral("capturista muerto a media captura")];
            std::fprintf(stderr, "Oficina: se mató al capturista %d; vuelve a entrar\n", k->indice);
            ++c.reiniciados;
            arranca(*k);
        } else if (falla == QLatin1String("corte")) {
            db::Query q(*firma, QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                               "AND pid <> pg_backend_pid() AND backend_type = 'client backend' "
                                               "ORDER BY pid"));
            q.open();
            QList<qint64> pids;
            for (; !q.eof(); q.next()) pids << q.field(QStringLiteral("pid")).asInt64();
            q.close();
            if (pids.isEmpty()) return;
            const qint64 pid = pids[std::uniform_int_distribution<int>(0, int(pids.size()) - 1)(azar)];
            db::Query t(*firma, QStringLiteral("SELECT pg_terminate_backend(:p) AS hecho"));
            t.bind(QStringLiteral("p"), pid);
            t.open();
            ++c.fallas[QStringLiteral("conexión cortada")];
            std::fprintf(stderr, "Oficina: se cortó la conexión %lld\n", pid);
        } else if (falla == QLatin1String("reinicio")) {
            // Stopped at once (as a crash or a power cut would), started
            // again a moment later with the options it ran with.
            QFile opciones(o.datosPostgres + QStringLiteral("/postmaster.opts"));
            if (!opciones.open(QIODevice::ReadOnly)) return;
            const QString linea = QString::fromLocal8Bit(opciones.readAll()).trimmed();
            const QString binario = linea.section(QLatin1Char(' '), 0, 0);
            QString resto = linea.section(QLatin1Char(' '), 1);
            resto.remove(QRegularExpression(QStringLiteral("\"-D\" \"[^\"]*\" ?")));
            const QString pgctl = QFileInfo(binario).absolutePath() + QStringLiteral("/pg_ctl");
            const auto pgCtl = [&](const QStringList &args) {
                QProcess p;
                p.setStandardOutputFile(QProcess::nullDevice());
                p.setStandardErrorFile(QProcess::nullDevice());
                const QStringList a = QStringList{pgctl, QStringLiteral("-D"), o.datosPostgres} + args;
                if (geteuid() == 0)
                    p.start(QStringLiteral("runuser"),
                            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + a);
                else
                    p.start(a.first(), a.mid(1));
                p.waitForFinished(60000);
            };
            firma->disconnect();
            pgCtl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
            std::fprintf(stderr, "Oficina: servidor PostgreSQL detenido\n");
            QThread::msleep(1500);
            pgCtl({QStringLiteral("-w"), QStringLiteral("-l"), o.datosPostgres + QStringLiteral("/../reinicio.log"),
                   QStringLiteral("-o"), resto, QStringLiteral("start")});
            std::fprintf(stderr, "Oficina: servidor PostgreSQL en marcha otra vez\n");
            for (int i = 0; i < 40 && !firma->connected(); ++i) {
                try {
                    firma->connect();
                } catch (const std::exception &) {
                    QThread::msleep(250);
                }
            }
            ++c.fallas[QStringLiteral("servidor detenido y arrancado")];
        } else if (falla == QLatin1String("disco")) {
            const qint64 n = disco.llena();
            std::fprintf(stderr, "Oficina: carpeta de datos llena (%lld bytes de relleno)\n", n);
            QThread::msleep(3000);
            disco.vacia();
            std::fprintf(stderr, "Oficina: carpeta de datos con espacio otra vez\n");
            ++c.fallas[QStringLiteral("carpeta de datos llena")];
        }
    };

    // What the clerks said meanwhile; false when none is running.
    const auto escucha = [&] {
        bool vivo = false;
        for (Capturista &k : capturistas) {
            k.proceso->waitForReadyRead(20);
            lee(k);
            vivo |= k.proceso->state() != QProcess::NotRunning;
        }
        return vivo;
    };
    QElapsedTimer reloj;
    reloj.start();
    // Logging in is not part of the measure.
    while (listos < o.clientes && reloj.elapsed() < 120000 && escucha()) {
    }
    hasta = QDateTime::currentMSecsSinceEpoch() + qint64(o.segundos) * 1000;
    for (Capturista &k : capturistas) k.proceso->write(QStringLiteral("ya %1\n").arg(hasta).toLatin1());
    reloj.restart();
    int siguiente = 0;
    std::sort(agenda.begin(), agenda.end());
    const qint64 limite = qint64(o.segundos) * 1000 + 90000;  // the clerks finish their document
    while (escucha()) {
        if (siguiente < agenda.size() && reloj.elapsed() >= agenda[siguiente].first * o.segundos * 1000)
            provoca(agenda[siguiente++].second);
        if (reloj.elapsed() > limite) {
            for (Capturista &k : capturistas) k.proceso->kill();
            std::fprintf(stderr, "Oficina: los capturistas no terminaron a tiempo\n");
        }
    }
    c.segundos = double(reloj.elapsed()) / 1000.0;
    {
        // The clerk of the end of the run: the documents left without a stamp.
        Capturista repaso;
        repaso.indice = o.clientes + 1;
        arranca(repaso, {QStringLiteral("--repaso"), QString::number(desde)});
        repaso.proceso->waitForFinished(180000);
        lee(repaso);
        delete repaso.proceso;
    }
    for (Capturista &k : capturistas) {
        lee(k);
        if (k.proceso->exitStatus() != QProcess::NormalExit || k.proceso->exitCode() != 0)
            std::fprintf(stderr, "Oficina: el capturista %d terminó con código %d\n", k.indice, k.proceso->exitCode());
        delete k.proceso;
    }
    const QMap<QString, int> delProveedor = proveedor.fallas();
    for (auto i = delProveedor.begin(); i != delProveedor.end(); ++i) c.fallas[i.key()] = i.value();
    const QMap<QString, QString> dados = proveedor.dados();
    c.timbresDados = int(dados.size());

    if (!firma->connected()) firma->connect();
    try {
        db::Query ping(*firma, QStringLiteral("SELECT 1 AS uno"));
        ping.open();
    } catch (const std::exception &) {
        firma->disconnect();
        firma->connect();
    }
    if (!qEnvironmentVariableIsEmpty("QV_OFICINA_CONSERVAR") && !pg) {
        // The firm's files kept for a look after the run.
        const QString destino = qEnvironmentVariable("QV_OFICINA_CONSERVAR");
        QDir().mkpath(destino);
        for (const QFileInfo &f : QDir(central.server).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), destino + QLatin1Char('/') + f.fileName());
    }
    c.invariantes = revisaInvariantes(*firma, !pg, desde, desdePoliza, dados, programa + QStringLiteral("FAC"));
    return 0;
}

}  // namespace oficina
