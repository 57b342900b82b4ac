#include "bench/oficina/Carga.h"

#include "bench/InstalacionPg.h"
#include "bench/oficina/Invariantes.h"
#include "database/DatabaseBuilder.h"
#include "database/DemoData.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/net/ServidorHttp.h"
#include "platform/net/Soap.h"
#include "tests/support/ServidoresEmpresa.h"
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
#include <QSqlDatabase>
#include <QSqlQuery>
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
    if (!empresa.isEmpty()) t += QStringLiteral("empresa %1\n").arg(empresa);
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
        : carpeta_(carpeta),
          servicio_(pacdemo::OpcionesServicio{carpeta, 0}),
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
    // The UUIDs the service holds cancelled at the end of the run, as the
    // SAT would answer their status (read from the service's own record).
    QSet<QString> cancelados() const {
        QSet<QString> r;
        const QString nombre = QStringLiteral("oficina-sat-%1").arg(quintptr(this));
        {
            QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            b.setDatabaseName(carpeta_ + QStringLiteral("/timbres.sqlite"));
            b.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (b.open()) {
                QSqlQuery q(b);
                if (q.exec(QStringLiteral("SELECT uuid FROM timbres WHERE estado = 'Cancelado'")))
                    while (q.next()) r.insert(q.value(0).toString().trimmed().toUpper());
            }
        }
        QSqlDatabase::removeDatabase(nombre);
        return r;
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

    QString carpeta_;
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

struct Capturista {
    int indice = 0;
    int empresa = 0;  // which firm of the run it works on
    QProcess *proceso = nullptr;
    QByteArray salida, errores;
};

// A firm of the run: where it is, the provider its clerks stamp with, the
// folder of their certificate and stamped files, where its documents begin
// and what was counted on it.
struct Empresa {
    QString base;     // its database (schema)
    QString usuario;  // its clerks' login
    database::Endpoint en;
    std::unique_ptr<db::Connection> conexion;
    std::unique_ptr<Proveedor> proveedor;
    QString programa;
    Desde desde;
    Cifras cifras;
};

// The second firm of a two-server run: a copy of the demo firm under this
// name, with the demo's users under these names.
constexpr const char *SegundaEmpresa = "empresa_b";
constexpr const char *SufijoSegunda = "_b";

}  // namespace

int correOficina(const OpcionesCarga &o, Cifras &c) {
    QList<Cifras> todas;
    const int r = correOficina(o, todas);
    c = todas.value(0);
    return r;
}

int correOficina(const OpcionesCarga &o, QList<Cifras> &todas) {
    const bool pg = test::onPostgres();
    todas.clear();
    const bool dos = !o.servidorSegunda.isEmpty();
    if (dos && !pg) {
        std::fprintf(stderr, "Oficina: la segunda empresa en otro servidor pide PostgreSQL\n");
        return 1;
    }
    if (dos && o.servidorSegunda == o.servidorFirma) {
        // One installation database per server holds the central schema's link.
        std::fprintf(stderr, "Oficina: la segunda empresa va en un servidor distinto del de la primera\n");
        return 1;
    }
    test::DemoInstallation demo;
    if (!demo.available()) return 77;
    // The demo copy and the run's copies on other servers go however the
    // program ends (an abort, a kill), not only at its normal end; on SQLite
    // the copy's folder, and the run's own folder with the data folder it
    // may mount there.
    bench::tiraAlTerminar(demo.endpoint());
    if (!pg) bench::quitaAlTerminar(demo.endpoint().server);
    QTemporaryDir trabajo;
    bench::quitaAlTerminar(trabajo.path(), trabajo.path() + QStringLiteral("/datos"));
    database::Endpoint central = demo.endpoint();
    const QString instalacion = central.server.section(QLatin1Char('/'), 1, 1);
    const QString motor = pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
    const QString servidorCentral = central.server.section(QLatin1Char('/'), 0, 0);
    QString omitido;

    CarpetaLimitada disco;
    bool conDisco = false;
    if (!pg && o.fallas) {
        conDisco = disco.monta(trabajo.path() + QStringLiteral("/datos"), central.server, qint64(128) << 20, omitido);
        if (conDisco) central.server = trabajo.path() + QStringLiteral("/datos");
    }
    std::vector<Empresa> empresas(dos ? 2 : 1);
    Empresa &a = empresas[0];
    a.base = QString::fromLatin1(database::DemoFirmDatabase);
    a.usuario = QString::fromUtf8(database::DemoData::Usuario.name);
    a.en = central;
    a.cifras.motor = motor;
    // The firm on a server of its own: moved there before the office opens.
    if (pg && !o.servidorFirma.isEmpty()) {
        a.en.server = test::enServidor(central, o.servidorFirma);
        bench::tiraAlTerminar(o.servidorFirma, instalacion, central.user);
        QString error;
        if (!test::mueveEmpresa(central, a.base, a.en.server, error)) {
            std::fprintf(stderr, "Oficina: no se pudo mover la empresa: %s\n", qPrintable(error));
            return 1;
        }
        a.cifras.motor += QStringLiteral(" (central en %1, empresa en %2)").arg(servidorCentral, o.servidorFirma);
    }
    // A second firm, a copy of the demo firm, on the second server: its own
    // users, its own registry rows naming that server.
    if (dos) {
        Empresa &b = empresas[1];
        b.base = QString::fromLatin1(SegundaEmpresa);
        b.usuario = a.usuario + QLatin1String(SufijoSegunda);
        b.en = central;
        b.en.server = test::enServidor(central, o.servidorSegunda);
        test::borraEnServidor(central, o.servidorSegunda);
        bench::tiraAlTerminar(o.servidorSegunda, instalacion, central.user);
        QString error;
        if (!test::copiaEmpresa(central, a.base, b.en.server, b.base, error)) {
            std::fprintf(stderr, "Oficina: no se pudo copiar la empresa: %s\n", qPrintable(error));
            return 1;
        }
        test::registraCopia(central, a.base, b.base, QStringLiteral("Empresa B"), QLatin1String(SufijoSegunda),
                            b.en.server);
        b.cifras.motor =
            motor + QStringLiteral(" (central en %1, empresa en %2)").arg(servidorCentral, o.servidorSegunda);
    }
    // Every firm has its clerks: half on each.
    const int clientes = std::max(o.clientes, int(empresas.size()));
    for (size_t e = 0; e < empresas.size(); ++e) {
        Empresa &f = empresas[e];
        f.cifras.clientes = clientes / int(empresas.size()) + (int(e) < clientes % int(empresas.size()) ? 1 : 0);
        f.conexion = std::make_unique<db::Connection>();
        database::DatabaseBuilder::connect(*f.conexion, f.en, f.base);
        f.proveedor = std::make_unique<Proveedor>(trabajo.path() + QStringLiteral("/pac") + QString::number(e),
                                                  o.fallas ? o.tasaProveedor : 0.0);
        db::Query q(*f.conexion, QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                                "urltimbrado = :u, urltimbradoresp = :u"));
        q.bind(QStringLiteral("u"), f.proveedor->url());
        q.exec();
        // With the data folder limited, the stamped files go there too.
        f.programa = (conDisco ? central.server : trabajo.path()) + QStringLiteral("/programa") +
                     (e ? QString::number(e) : QString()) + QLatin1Char('/');
        QDir().mkpath(f.programa + QStringLiteral("FAC"));
        for (const char *ext : {".cer", ".key"})
            QFile::copy(test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9") + QLatin1String(ext)),
                        f.programa + QStringLiteral("EKU9003173C9") + QLatin1String(ext));
        // The run's own documents come after these.
        const auto maximo = [&](const char *sql) {
            db::Query m(*f.conexion, QString::fromLatin1(sql));
            m.open();
            return m.field(QStringLiteral("m")).asInt64();
        };
        f.desde.factura = maximo("SELECT COALESCE(MAX(idfactura), 0) AS m FROM facturas");
        f.desde.poliza = maximo("SELECT COALESCE(MAX(idpoliza), 0) AS m FROM polizas");
        f.desde.cheque = maximo("SELECT COALESCE(MAX(idcheque), 0) AS m FROM cheques");
        f.desde.ficha = maximo("SELECT COALESCE(MAX(idficha), 0) AS m FROM \"fichas deposito\"");
        f.desde.caja = maximo("SELECT COALESCE(MAX(idcajachica), 0) AS m FROM \"caja chica\"");
        // The weight unit of the waybills' carta porte, chosen for the firm
        // as its catalogue filter does (the demo leaves it to each firm).
        f.conexion->execute(QStringLiteral(
            "INSERT INTO \"catcp clave unidad peso empresa\" (idempresa, idcatcpclaveunidadpeso, claveunidad, "
            "nomunidad) SELECT 1, idcatcpclaveunidadpeso, claveunidad, nomunidad FROM conta_general.\"catcp clave "
            "unidad peso\" WHERE claveunidad = 'KGM' AND NOT EXISTS (SELECT 1 FROM \"catcp clave unidad peso "
            "empresa\" WHERE idempresa = 1 AND claveunidad = 'KGM')"));
    }
    db::Connection &firma = *a.conexion;  // the firm on the central server
    if (pg && o.fallas) {
        // The server may be stopped as a crash would stop it and backends
        // are cut: a commit must then be on disk when the client hears of
        // it, as on a production server (a throwaway server may run with
        // synchronous_commit off).  So for every database the run touches:
        // the central one and each firm's, wherever its server is.
        db::Connection centro;
        database::DatabaseBuilder::connect(centro, central, QString::fromLatin1(db::CentralDatabase));
        const auto durable = [](db::Connection &c) {
            c.execute(
                QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET synchronous_commit = on', "
                               "current_database()); END $$"));
            // This session too, for what it writes before the clerks come.
            c.execute(QStringLiteral("SET synchronous_commit = on"));
        };
        durable(centro);
        for (Empresa &f : empresas) durable(*f.conexion);
    }
    a.cifras.omitido = omitido;

    // Set when every clerk is logged in.
    qint64 hasta = 0;
    int listos = 0;
    int reiniciados = 0;
    QList<Capturista> capturistas;
    const auto arranca = [&](Capturista &k, const QStringList &extra = {}) {
        delete k.proceso;
        k.proceso = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVANTA_PAC_TIMEOUT"), QStringLiteral("2"));
        k.proceso->setProcessEnvironment(env);
        const Empresa &f = empresas[size_t(k.empresa)];
        const QStringList args =
            QStringList{QStringLiteral("--cliente"),  QString::number(k.indice),
                        QStringLiteral("--central"),  central.server,
                        QStringLiteral("--usuario"),  central.user,
                        QStringLiteral("--entra"),    f.usuario,
                        QStringLiteral("--programa"), f.programa,
                        QStringLiteral("--max"),      QString::number(o.maxDocumentos),
                        QStringLiteral("--semilla"),  QString::number(k.indice * 7919 + reiniciados)} +
            extra;
        k.proceso->start(QCoreApplication::applicationFilePath(), args);
    };
    for (int i = 1; i <= clientes; ++i) {
        Capturista k;
        k.indice = i;
        k.empresa = (i - 1) % int(empresas.size());
        capturistas.append(k);
    }
    for (Capturista &k : capturistas) arranca(k);

    const auto lee = [&](Capturista &k) {
        Cifras &c = empresas[size_t(k.empresa)].cifras;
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
            } else if (linea.startsWith(QLatin1String("! "))) {
                // A fault the clerk aimed at one step of its own work.
                ++c.fallas[linea.mid(2)];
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
                a.cifras.omitido = QStringLiteral("reinicio del servidor PostgreSQL (servidor compartido)");
        } else {
            agenda = {{0.2, QStringLiteral("muerte")}, {0.7, QStringLiteral("muerte")}};
            if (conDisco) agenda.append(std::pair<double, QString>(0.45, QStringLiteral("disco")));
        }
    }
    int cortes = 0;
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
            Cifras &c = empresas[size_t(k->empresa)].cifras;
            ++c.fallas[QStringLiteral("capturista muerto a media captura")];
            std::fprintf(stderr, "Oficina: se mató al capturista %d; vuelve a entrar\n", k->indice);
            ++c.reiniciados;
            ++reiniciados;
            arranca(*k);
        } else if (falla == QLatin1String("corte")) {
            // Each cut on the next firm's server, in turn.
            Empresa &f = empresas[size_t(cortes++) % empresas.size()];
            db::Query q(*f.conexion,
                        QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND pid <> pg_backend_pid() AND backend_type = 'client backend' "
                                       "ORDER BY pid"));
            q.open();
            QList<qint64> pids;
            for (; !q.eof(); q.next()) pids << q.field(QStringLiteral("pid")).asInt64();
            q.close();
            if (pids.isEmpty()) return;
            const qint64 pid = pids[std::uniform_int_distribution<int>(0, int(pids.size()) - 1)(azar)];
            db::Query t(*f.conexion, QStringLiteral("SELECT pg_terminate_backend(:p) AS hecho"));
            t.bind(QStringLiteral("p"), pid);
            t.open();
            ++f.cifras.fallas[QStringLiteral("conexión cortada")];
            std::fprintf(stderr, "Oficina: se cortó la conexión %lld de %s\n", pid, qPrintable(f.base));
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
            firma.disconnect();
            pgCtl({QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
            std::fprintf(stderr, "Oficina: servidor PostgreSQL detenido\n");
            QThread::msleep(1500);
            pgCtl({QStringLiteral("-w"), QStringLiteral("-l"), o.datosPostgres + QStringLiteral("/../reinicio.log"),
                   QStringLiteral("-o"), resto, QStringLiteral("start")});
            std::fprintf(stderr, "Oficina: servidor PostgreSQL en marcha otra vez\n");
            for (int i = 0; i < 40 && !firma.connected(); ++i) {
                try {
                    firma.connect();
                } catch (const std::exception &) {
                    QThread::msleep(250);
                }
            }
            ++a.cifras.fallas[QStringLiteral("servidor detenido y arrancado")];
        } else if (falla == QLatin1String("disco")) {
            const qint64 n = disco.llena();
            std::fprintf(stderr, "Oficina: carpeta de datos llena (%lld bytes de relleno)\n", n);
            QThread::msleep(3000);
            disco.vacia();
            std::fprintf(stderr, "Oficina: carpeta de datos con espacio otra vez\n");
            ++a.cifras.fallas[QStringLiteral("carpeta de datos llena")];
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
    while (listos < clientes && reloj.elapsed() < 120000 && escucha()) {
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
    const double segundos = double(reloj.elapsed()) / 1000.0;
    for (size_t e = 0; e < empresas.size(); ++e) {
        // The clerk of the end of the run: the documents left without a stamp.
        Capturista repaso;
        repaso.indice = clientes + 1 + int(e);
        repaso.empresa = int(e);
        arranca(repaso, {QStringLiteral("--repaso"), QString::number(empresas[e].desde.factura)});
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
    if (!qEnvironmentVariableIsEmpty("QV_OFICINA_CONSERVAR") && !pg) {
        // The firm's files kept for a look after the run.
        const QString destino = qEnvironmentVariable("QV_OFICINA_CONSERVAR");
        QDir().mkpath(destino);
        for (const QFileInfo &f : QDir(central.server).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), destino + QLatin1Char('/') + f.fileName());
    }
    for (Empresa &f : empresas) {
        Cifras &c = f.cifras;
        c.empresa = dos ? f.base : QString();
        c.segundos = segundos;
        const QMap<QString, int> delProveedor = f.proveedor->fallas();
        for (auto i = delProveedor.begin(); i != delProveedor.end(); ++i) c.fallas[i.key()] = i.value();
        const QMap<QString, QString> dados = f.proveedor->dados();
        c.timbresDados = int(dados.size());
        db::Connection &con = *f.conexion;
        if (!con.connected()) con.connect();
        try {
            db::Query ping(con, QStringLiteral("SELECT 1 AS uno"));
            ping.open();
        } catch (const std::exception &) {
            con.disconnect();
            con.connect();
        }
        c.invariantes =
            revisaInvariantes(con, !pg, f.desde, dados, f.proveedor->cancelados(), f.programa + QStringLiteral("FAC"));
        todas.append(c);
    }
    // The other servers are left as they were found.
    for (Empresa &f : empresas) f.conexion.reset();
    if (dos) test::borraEnServidor(central, o.servidorSegunda);
    if (pg && !o.servidorFirma.isEmpty()) test::borraEnServidor(central, o.servidorFirma);
    return 0;
}

}  // namespace oficina
