#include "tests/support/LibrosCuadran.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qv::test {
namespace {

// An amount of the books (ten-thousandths) as pesos: two decimals, four when
// it carries more.
QString pesos(qint64 raw) {
    const bool negativo = raw < 0;
    const quint64 a = negativo ? quint64(-raw) : quint64(raw);
    const QString entero = QString::number(a / 10000);
    const quint64 fraccion = a % 10000;
    const QString decimales = fraccion % 100 == 0 ? QStringLiteral("%1").arg(fraccion / 100, 2, 10, QLatin1Char('0'))
                                                  : QStringLiteral("%1").arg(fraccion, 4, 10, QLatin1Char('0'));
    return (negativo ? QStringLiteral("-") : QString()) + entero + u'.' + decimales;
}

QString tabla(const QString &esquema, const char *nombre) {
    return esquema + QString::fromLatin1(nombre);
}

// A movement as the faults name it: its number, the document of its first
// line, its charges and its credits.
QString movimiento(db::Connection &c, const QString &esquema, qint64 idEmpresa, qint64 numero) {
    db::Query q(c, QStringLiteral("SELECT m.documento, m.numdocumento, m.iddocumento, s.cargos, s.abonos "
                                  "FROM %1 m JOIN (SELECT MIN(idcontabilidad) AS primera, "
                                  "CAST(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE 0 END) AS BIGINT) "
                                  "AS cargos, "
                                  "CAST(SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE 0 END) AS BIGINT) "
                                  "AS abonos FROM %1 WHERE idempresa = :e AND nummovimiento = :n) s "
                                  "ON m.idcontabilidad = s.primera")
                       .arg(tabla(esquema, "contabilidad")));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    if (q.eof()) return QStringLiteral("movimiento %1 (sin líneas)").arg(numero);
    QString texto =
        QStringLiteral("movimiento %1 (documento %2, numdocumento %3, iddocumento %4): cargos %5, abonos %6")
            .arg(numero)
            .arg(q.field(QStringLiteral("documento")).asString(), q.field(QStringLiteral("numdocumento")).asString())
            .arg(q.field(QStringLiteral("iddocumento")).asInt64())
            .arg(pesos(q.field(QStringLiteral("cargos")).asInt64()),
                 pesos(q.field(QStringLiteral("abonos")).asInt64()));
    q.close();
    // Its lines, when they are few enough to read: type, account, amount.
    db::Query l(c, QStringLiteral("SELECT l.tipomovimiento, l.importe, l.documento, l.iddocumento, "
                                  "COALESCE(k.numcuentacontable, '?') AS cuenta, "
                                  "COALESCE(k.nomcuentacontable, '') AS nombre FROM %1 l "
                                  "LEFT JOIN %2 k ON k.idcuentacontable = l.idcuentacontable "
                                  "WHERE l.idempresa = :e AND l.nummovimiento = :n ORDER BY l.idcontabilidad")
                       .arg(tabla(esquema, "contabilidad"), tabla(esquema, "\"catalogo cuentas contables\"")));
    l.bind(QStringLiteral("e"), idEmpresa);
    l.bind(QStringLiteral("n"), numero);
    QStringList lineas;
    int n = 0;
    for (l.open(); !l.eof(); l.next())
        if (++n <= 12)
            lineas << QStringLiteral("%1 %2 %3 %4 (%5 %6)")
                          .arg(l.field(QStringLiteral("tipomovimiento")).asString(),
                               l.field(QStringLiteral("cuenta")).asString(),
                               l.field(QStringLiteral("nombre")).asString(),
                               pesos(l.field(QStringLiteral("importe")).asInt64()),
                               l.field(QStringLiteral("documento")).asString())
                          .arg(l.field(QStringLiteral("iddocumento")).asInt64());
    if (n > 12) lineas << QStringLiteral("... %1 líneas en total").arg(n);
    return texto + QStringLiteral(" [") + lineas.join(QStringLiteral("; ")) + u']';
}

// Entries that do not balance, lines of more than two decimals (the books
// keep cents: an amount's last two of its four places are zero) and lines
// that are neither a charge nor a credit, one fault per movement.
void asientos(db::Connection &c, const QString &esquema, QStringList &faltas) {
    db::Query q(c, QStringLiteral(R"(SELECT idempresa, nummovimiento,
       SUM(CASE WHEN importe % 100 <> 0 THEN 1 ELSE 0 END) AS centavos,
       SUM(CASE WHEN tipomovimiento IN ('Cargo', 'Abono') THEN 0 ELSE 1 END) AS otros
FROM %1 GROUP BY idempresa, nummovimiento
HAVING SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) <> 0
    OR SUM(CASE WHEN importe % 100 <> 0 THEN 1 ELSE 0 END) > 0
    OR SUM(CASE WHEN tipomovimiento IN ('Cargo', 'Abono') THEN 0 ELSE 1 END) > 0
ORDER BY idempresa, nummovimiento)")
                       .arg(tabla(esquema, "contabilidad")));
    q.open();
    struct Falta {
        qint64 empresa, numero, centavos, otros;
    };
    std::vector<Falta> halladas;
    for (; !q.eof(); q.next())
        halladas.push_back({q.field(QStringLiteral("idempresa")).asInt64(),
                            q.field(QStringLiteral("nummovimiento")).asInt64(),
                            q.field(QStringLiteral("centavos")).asInt64(), q.field(QStringLiteral("otros")).asInt64()});
    q.close();
    for (const Falta &f : halladas) {
        QString texto =
            QStringLiteral("idempresa %1, %2").arg(f.empresa).arg(movimiento(c, esquema, f.empresa, f.numero));
        if (f.centavos > 0) texto += QStringLiteral("; %1 línea(s) con más de dos decimales").arg(f.centavos);
        if (f.otros > 0) texto += QStringLiteral("; %1 línea(s) que no son Cargo ni Abono").arg(f.otros);
        faltas << texto;
    }
}

// Whether an invoice's total and fluctuation, as its header states them, are
// its total in pesos at its exchange rate: the books are kept in pesos, so
// a document in another currency charges its total at the rate.  Each
// movement of its entry is whole cents, converted and rounded once, so the
// entry may differ from the exact total x rate by half a cent per movement
// at most; a posting in the document's own figures misses by the whole
// total x (rate - 1).  A header in pesos (whose rate only tells the rate of
// a document converted to pesos) or with no rate says nothing to check:
// `tipoCambio` 0 then.
bool enPesosAlTipo(qint64 total, qint64 fluctuacion, qint64 tipoCambio, qint64 lineas) {
    if (tipoCambio <= 0) return true;
    // In 10^-14 of a peso: the amounts are in 10^-4, the rate in 10^-10.
    const __int128 exacto = __int128(total) * tipoCambio;
    const __int128 asentado = __int128(total + fluctuacion) * 10000000000LL;
    const __int128 diferencia = asentado > exacto ? asentado - exacto : exacto - asentado;
    const __int128 medioCentavo = __int128(50) * 10000000000LL;
    return diferencia <= medioCentavo * std::max<qint64>(lineas, 1);
}

// An invoice's own entry is the first movement that names it (documento
// "Fac", iddocumento its id: the payments and collections that name it come
// after it); what it charges the customer (or credits the supplier) on the
// counterpart's accounts (its own, its dollar and fluctuation accounts, the
// subaccounts linked to it) and their fluctuation accounts (registered as
// theirs, or the "Fluctuacion Cambiaria" subaccount of their major account,
// the one a dollar sale charges), in pesos and in dollars with the
// fluctuation, is
// the invoice's total in pesos: totalpagar plus fluctuacion, which must be
// totalpagar at the invoice's rate (enPesosAlTipo).  Left out:
// cancelled invoices (their entry goes with them or is reversed), documents
// in zeros (payment receipts, transfer waybills) and invoices with no entry
// at all (the demo's shipped invoices, which its month's summary entries
// post, and invoices recorded without posting).  Charges to the customer in
// the same movement that are not the invoice's (a cash collection credits
// him) do not count: only the invoice's own side is summed.
void facturas(db::Connection &c, const QString &esquema, QStringList &faltas) {
    db::Query q(c, QStringLiteral(R"(SELECT f.idfactura, f.idempresa, f.tipofactura, f.serie, f.numfactura,
       f.totalpagar, f.fluctuacion,
       CASE WHEN UPPER(TRIM(COALESCE(mo.tipomoneda, 'Pesos'))) = 'PESOS' THEN 0 ELSE f.tipocambio END AS tipocambio,
       l.nummovimiento, CAST(SUM(l.importe) AS BIGINT) AS asentado,
       (SELECT COUNT(*) FROM %2 n WHERE n.idempresa = f.idempresa AND n.nummovimiento = l.nummovimiento) AS lineas
FROM %1 f
JOIN %2 l ON l.documento = 'Fac' AND l.iddocumento = f.idfactura AND l.idempresa = f.idempresa
         AND l.tipomovimiento = CASE WHEN f.tipofactura = 'Proveedor' THEN 'Abono' ELSE 'Cargo' END
LEFT JOIN %8 mo ON mo.idmoneda = f.idmoneda
LEFT JOIN %3 k ON f.tipofactura = 'Cliente' AND k.idcliente = f.idcliente
LEFT JOIN %4 p ON f.tipofactura = 'Proveedor' AND p.idproveedor = f.idproveedor
WHERE f.estadofactura <> 'Cancelado' AND f.totalpagar <> 0
  AND l.nummovimiento = (SELECT MIN(x.nummovimiento) FROM %2 x
                         WHERE x.documento = 'Fac' AND x.iddocumento = f.idfactura AND x.idempresa = f.idempresa)
  AND (l.idcuentacontable = f.idcuentacontable
       OR l.idcuentacontable IN (k.idcuentacontable, k.idcuentacontabledlls, k.idcuentafluctuacion)
       OR l.idcuentacontable IN (p.idcuentacontable, p.idcuentacontabledlls, p.idcuentafluctuacion)
       OR l.idcuentacontable IN (SELECT e.idcuentacontable FROM %5 e
                                 WHERE e.identidad = CASE WHEN f.tipofactura = 'Proveedor' THEN f.idproveedor
                                                          ELSE f.idcliente END
                                   AND UPPER(e.nomentidad) = UPPER(f.tipofactura))
       OR l.idcuentacontable IN (SELECT x.idcuentafluctuacion FROM %6 x JOIN %5 e
                                 ON e.idcuentacontable = x.idcuentacontable
                                 WHERE e.identidad = CASE WHEN f.tipofactura = 'Proveedor' THEN f.idproveedor
                                                          ELSE f.idcliente END
                                   AND UPPER(e.nomentidad) = UPPER(f.tipofactura))
       OR l.idcuentacontable IN (SELECT g.idcuentacontable FROM %7 g JOIN %7 h ON h.idctamayor = g.idctamayor
                                 WHERE UPPER(g.nomcuentafijo) = 'FLUCTUACION CAMBIARIA' AND g.esctamayor = 0
                                   AND (h.idcuentacontable IN (k.idcuentacontable, k.idcuentacontabledlls,
                                                               p.idcuentacontable, p.idcuentacontabledlls)
                                        OR h.idcuentacontable IN
                                           (SELECT e.idcuentacontable FROM %5 e
                                            WHERE e.identidad = CASE WHEN f.tipofactura = 'Proveedor'
                                                                     THEN f.idproveedor ELSE f.idcliente END
                                              AND UPPER(e.nomentidad) = UPPER(f.tipofactura)))))
GROUP BY f.idfactura, f.idempresa, f.tipofactura, f.serie, f.numfactura, f.totalpagar, f.fluctuacion,
         mo.tipomoneda, f.tipocambio, l.nummovimiento
ORDER BY f.idfactura)")
                       .arg(tabla(esquema, "facturas"), tabla(esquema, "contabilidad"), tabla(esquema, "clientes"),
                            tabla(esquema, "proveedores"), tabla(esquema, "\"cuentas contables entidades\""),
                            tabla(esquema, "\"cuentas contables fluctuacion\""),
                            tabla(esquema, "\"catalogo cuentas contables\""), tabla(esquema, "monedas")));
    q.open();
    struct Falta {
        qint64 empresa, numero;
        QString texto;
    };
    std::vector<Falta> halladas;
    for (; !q.eof(); q.next()) {
        const bool cliente = q.field(QStringLiteral("tipofactura")).asString() != QLatin1String("Proveedor");
        const qint64 total = q.field(QStringLiteral("totalpagar")).asInt64();
        const qint64 fluctuacion = q.field(QStringLiteral("fluctuacion")).asInt64();
        const qint64 asentado = q.field(QStringLiteral("asentado")).asInt64();
        const qint64 tipoCambio = q.field(QStringLiteral("tipocambio")).asInt64();
        const qint64 lineas = q.field(QStringLiteral("lineas")).asInt64();
        const bool enPesos = enPesosAlTipo(total, fluctuacion, tipoCambio, lineas);
        if (asentado == total + fluctuacion && enPesos) continue;
        halladas.push_back(
            {q.field(QStringLiteral("idempresa")).asInt64(), q.field(QStringLiteral("nummovimiento")).asInt64(),
             QStringLiteral("la factura de %1 %2-%3 (idfactura %4) suma %5 y su asiento %6 %7 (total %8 + fluctuación "
                            "%9)")
                 .arg(cliente ? QStringLiteral("cliente") : QStringLiteral("proveedor"),
                      q.field(QStringLiteral("serie")).asString())
                 .arg(q.field(QStringLiteral("numfactura")).asInt64())
                 .arg(q.field(QStringLiteral("idfactura")).asInt64())
                 .arg(pesos(total + fluctuacion),
                      cliente ? QStringLiteral("carga al cliente") : QStringLiteral("abona al proveedor"),
                      pesos(asentado), pesos(total), pesos(fluctuacion)) +
                 (enPesos ? QString()
                          : QStringLiteral(", que no es su total en pesos al tipo de cambio %1")
                                .arg(QString::number(double(tipoCambio) / 1e10, 'f', 4)))});
    }
    q.close();
    for (const Falta &f : halladas)
        faltas << QStringLiteral("idempresa %1, %2: %3")
                      .arg(f.empresa)
                      .arg(movimiento(c, esquema, f.empresa, f.numero), f.texto);
}

// An invoice's paid amount and balance follow from its active register rows
// (the register procedure keeps them so): paid = their sum, balance = total
// less it, nothing owed on a cancelled invoice.
void saldos(db::Connection &c, const QString &esquema, QStringList &faltas) {
    db::Query q(c,
                QStringLiteral(R"(SELECT f.idfactura, f.idempresa, f.tipofactura, f.serie, f.numfactura, f.totalpagar,
       f.cantidadpagada, f.saldoapagar, f.estadofactura, COALESCE(r.pagado, 0) AS pagado
FROM %1 f
LEFT JOIN (SELECT idfactura, CAST(SUM(cantidadpagada) AS BIGINT) AS pagado FROM %2
           WHERE estadoregistropago = 'Activo' GROUP BY idfactura) r ON r.idfactura = f.idfactura
WHERE f.cantidadpagada <> COALESCE(r.pagado, 0)
   OR f.saldoapagar <> CASE WHEN f.estadofactura = 'Cancelado' THEN 0 ELSE f.totalpagar - COALESCE(r.pagado, 0) END
ORDER BY f.idfactura)")
                    .arg(tabla(esquema, "facturas"), tabla(esquema, "\"facturas registro\"")));
    q.open();
    for (; !q.eof(); q.next())
        faltas << QStringLiteral(
                      "idempresa %1: la factura de %2 %3-%4 (idfactura %5, %6) por %7 dice pagado %8 y saldo "
                      "%9; su registro paga %10")
                      .arg(q.field(QStringLiteral("idempresa")).asInt64())
                      .arg(q.field(QStringLiteral("tipofactura")).asString() == QLatin1String("Proveedor")
                               ? QStringLiteral("proveedor")
                               : QStringLiteral("cliente"),
                           q.field(QStringLiteral("serie")).asString())
                      .arg(q.field(QStringLiteral("numfactura")).asInt64())
                      .arg(q.field(QStringLiteral("idfactura")).asInt64())
                      .arg(q.field(QStringLiteral("estadofactura")).asString(),
                           pesos(q.field(QStringLiteral("totalpagar")).asInt64()),
                           pesos(q.field(QStringLiteral("cantidadpagada")).asInt64()),
                           pesos(q.field(QStringLiteral("saldoapagar")).asInt64()),
                           pesos(q.field(QStringLiteral("pagado")).asInt64()));
}

std::string pruebaEnCurso() {
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    return t ? std::string(t->test_suite_name()) + '.' + t->name() : std::string();
}

// The test that said its books are broken on purpose.
std::string &pruebaConLibrosRotos() {
    static std::string nombre;
    return nombre;
}

// The test that leaves them broken through a known fault of a posting road
// being mended, and the fault.
struct FalloConocido {
    std::string prueba, falla;
};
FalloConocido &pruebaConFalloConocido() {
    static FalloConocido f;
    return f;
}

// What the check cost this process, told at its end when
// QV_TEST_LIBROS_TIEMPO is set.
struct Costo {
    qint64 nanos = 0;
    int bases = 0;
    ~Costo() {
        if (!qEnvironmentVariableIsEmpty("QV_TEST_LIBROS_TIEMPO"))
            fprintf(stderr, "Revisión de los libros: %d bases en %.1f ms (sesiones incluidas)\n", bases,
                    double(nanos) / 1e6);
    }
};
Costo costo;

}  // namespace

QStringList faltasDeLosLibros(db::Connection &c, const QString &esquema) {
    QStringList faltas;
    asientos(c, esquema, faltas);
    facturas(c, esquema, faltas);
    saldos(c, esquema, faltas);
    ++costo.bases;
    return faltas;
}

void anotaCostoDeLibros(qint64 nanos) {
    costo.nanos += nanos;
}

void librosRotosAProposito(const char *motivo) {
    // The reason is for whoever reads the test; the check needs only whose.
    (void)motivo;
    pruebaConLibrosRotos() = pruebaEnCurso();
}

void falloConocidoDeLosLibros(const char *falla) {
    pruebaConFalloConocido() = {pruebaEnCurso(), falla};
}

bool revisionDeLibrosPedida() {
    if (qEnvironmentVariable("QV_TEST_LIBROS") == QLatin1String("no")) return false;
    const std::string prueba = pruebaEnCurso();
    return prueba.empty() || prueba != pruebaConLibrosRotos();
}

void revisaLibros(const QString &empresa, const QStringList &faltas) {
    if (faltas.isEmpty()) return;
    const std::string prueba = pruebaEnCurso();
    const QString texto =
        QStringLiteral("Libros descuadrados al terminar %1 en la empresa %2:\n  %3")
            .arg(QString::fromStdString(prueba.empty() ? std::string("(fuera de una prueba)") : prueba), empresa,
                 faltas.join(QStringLiteral("\n  ")));
    const FalloConocido &conocido = pruebaConFalloConocido();
    if (!prueba.empty() && prueba == conocido.prueba)
        fprintf(stderr, "%s\n  (fallo conocido, exento mientras se corrige: %s)\n", texto.toUtf8().constData(),
                conocido.falla.c_str());
    else if (qEnvironmentVariable("QV_TEST_LIBROS") == QLatin1String("aviso"))
        fprintf(stderr, "%s\n", texto.toUtf8().constData());
    else
        ADD_FAILURE() << texto.toStdString();
}

}  // namespace qv::test
