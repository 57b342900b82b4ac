// Petty cash and driver settlements: the header with its opening register
// row, receipt lines, payment rows, the changes of a saved reimbursement
// (date, number, totals) on its ledger lines, and the deletions.
#include "database/procedures/CajaChicaComun.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/TesoreriaComun.h"

#include "platform/db/Field.h"
#include "platform/db/MemTable.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/ValuePack.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace qv::procedures {

// Petty cash, expenses, taxes and declarations.
void registraCajaImpuestos() {
    cajaimpuestos::registraCajaChica();
    cajaimpuestos::registraGastos();
    cajaimpuestos::registraImpuestos();
    cajaimpuestos::registraDeclaraciones();
}

namespace cajaimpuestos {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

QVariant raw(Currency c) {
    return QVariant::fromValue(c.raw());
}

// A register row whose id the call does not give back: sent on the
// connection's pipeline and, inside a caller's db::Pipeline, left there for
// the caller's next wait; refused where it is answered, the call counts as
// refused with `codigo`.  False when it was refused here.
bool registroEnCola(db::ProcContext &ctx, const conta::Fila &fila, int codigo) {
    db::Answer nueva;
    const bool enviada = ctx.attempt([&] {
        db::Query q(ctx.conn, conta::textoInsercion(QStringLiteral("caja chica registro"), fila,
                                                    QStringLiteral("idcajachicaregistro")));
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        db::Pipeline envio(ctx.conn);
        nueva = db::queueAnswer(q);
        ctx.leaveQueued(envio, codigo);
    });
    return enviada && (!nueva.answered() || nueva.field(QStringLiteral("idcajachicaregistro")).asInt64() > 0);
}

// The header and its opening register row ("Alta": the whole total still
// owed), the row left for the caller's next wait.  A number of 0 takes the
// next one of its scope: the company's month for petty cash, the company's
// driver for a settlement.
int altaCaja(db::ProcContext &ctx, bool liquidacion) {
    const QString tipo = liquidacion ? QStringLiteral("Liq") : QStringLiteral("Caja");
    const QDateTime fecha = ctx.dateTime(QStringLiteral("pFecha"));
    if (!fecha.isValid()) return -225;
    db::Numbering::Scope alcance = {{QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa"))},
                                    {QStringLiteral("tipocaja"), tipo}};
    if (liquidacion) {
        alcance.emplace_back(QStringLiteral("idchofer"), ctx.value(QStringLiteral("pIDChofer")));
    } else {
        alcance.emplace_back(QStringLiteral("ejercicio"), fecha.date().year());
        alcance.emplace_back(QStringLiteral("mes"), fecha.date().month());
    }
    qint64 numero = ctx.int64(QStringLiteral("pNumCajaChica"));
    const bool dado = numero > 0;
    if (!dado) numero = ctx.nextNumber(QStringLiteral("caja chica"), QStringLiteral("numcajachica"), alcance);
    const Currency total = ctx.currency(QStringLiteral("pTotal"));
    const conta::Fila fila =
        conta::filaDe(ctx, {{"idempresa", "pIDEmpresa"},
                            {"idsucursal", "pIDSucursal"},
                            {"tipocaja", QVariant(tipo)},
                            {"numcajachica", QVariant(numero)},
                            {"numcajacomp", QVariant(QString::number(numero))},
                            {"idproveedor", liquidacion ? QVariant(0) : ctx.value(QStringLiteral("pIDProveedor"))},
                            {"idchofer", liquidacion ? ctx.value(QStringLiteral("pIDChofer")) : QVariant(0)},
                            {"fecha", "pFecha"},
                            {"ejercicio", QVariant(fecha.date().year())},
                            {"mes", QVariant(fecha.date().month())},
                            {"importe", "pImporte"},
                            {"importedescto", "pImporteDescto"},
                            {"subtotal", "pSubtotal"},
                            {"iva", "pIVA"},
                            {"subtotalantret", "pSubtotalAntRet"},
                            {"retiva", "pRetIVA"},
                            {"retisr", "pRetISR"},
                            {"total", "pTotal"},
                            {"ieps", "pIEPS"},
                            {"usuario", "pUsuario"}});
    // A number given is checked in the header's wait: one its scope holds
    // already refuses the header by the number's key, and the call answers
    // -224.  Refused otherwise, the call ends here, with nothing more asked
    // of the database.
    db::Answer usado, nueva;
    const bool escrita = ctx.attempt([&] {
        db::Pipeline envio(ctx.conn);
        if (dado)
            usado = db::Numbering::queueHeld(ctx.conn, QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                             alcance, numero);
        db::Query q(ctx.conn, conta::textoInsercion(QStringLiteral("caja chica"), fila, QStringLiteral("idcajachica")));
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        nueva = db::queueAnswer(q);
        envio.finish();
    });
    if (dado && usado.answered() && usado.field(QStringLiteral("n")).asInt64() > 0) return -224;
    const qint64 id = escrita && !nueva.rows().isEmpty() ? nueva.field(QStringLiteral("idcajachica")).asInt64() : 0;
    if (id <= 0) return -225;
    const bool reg =
        registroEnCola(ctx,
                       conta::filaDe(ctx, {{"idcajachica", QVariant(id)},
                                           {"fecharegistro", "pFecha"},
                                           {"estadoregistro", QVariant(QStringLiteral("Pendiente de pago"))},
                                           {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                                           {"saldoapagar", raw(total)},
                                           {"saldoanterior", raw(total)},
                                           {"saldonuevo", raw(total)},
                                           {"usuario", "pUsuario"}}),
                       -226);
    return reg ? int(id) : -226;
}

int altaCajaChica(db::ProcContext &ctx) {
    return altaCaja(ctx, false);
}
int altaCajaLiq(db::ProcContext &ctx) {
    return altaCaja(ctx, true);
}

int altaCajaChicaDetalle(db::ProcContext &ctx) {
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica\" WHERE idcajachica = :c"),
               {{"c", ctx.value(QStringLiteral("pIDCajaChica"))}}) == 0)
        return -238;
    const qint64 id =
        conta::insertaFila(ctx, QStringLiteral("caja chica detalles"), QStringLiteral("idcajachicadetalle"),
                           filaComprobante(ctx, "porcentajeieps",
                                           {{"idcajachica", "pIDCajaChica"},
                                            {"numfacturacaja", "pNumFacturaCaja"},
                                            {"esfactura", "pEsFactura"},
                                            {"usuario", "pUsuario"}}));
    return id > 0 ? int(id) : -238;
}

// The receipt lines of one save written together, each as
// stpAltaCajaChicaDetalle writes it.  The package (pDetalles, packed by
// qv::data::altaCajaChicaDetalles with db::PackWriter): a count, the single
// call's normalised parameter names, then each line's list of values in
// their stored forms in the order of those names.  The single call's check
// holds for every line (-238: its document is not stored), one read per
// document, sent ahead of the rows in their wait (a refused check refuses
// the call, which takes the rows back with it); the rows go through one
// statement prepared once, their values taken straight from their places in
// the package: on PostgreSQL sent without waiting for each answer, on SQLite
// run at once, each id the rowid it took.  Answers
// the number of lines with their ids in its rows (idcajachicadetalle, in
// order); or -238 with the refused line's number (from 1) in pLinea; -405
// the package is cut, damaged or empty.
int altaCajaChicaDetalles(db::ProcContext &ctx) {
    const auto info = db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaCajaChicaDetalle;1"));
    QStringList nombres;
    std::vector<QVariantList> lineas;
    {
        db::PackReader in(ctx.value(QStringLiteral("pDetalles")).toByteArray());
        const quint32 n = in.count();
        nombres = in.strings();
        lineas.reserve(std::min<quint32>(n, 100000));
        for (quint32 i = 0; i < n && in.ok(); ++i) {
            QVariantList v = in.list();
            if (v.size() != nombres.size()) return -405;
            lineas.push_back(std::move(v));
        }
        if (!info || !in.ok() || lineas.size() != n || lineas.empty()) return -405;
    }
    const auto rechaza = [&ctx](std::size_t i) {
        ctx.setOutput(QStringLiteral("pLinea"), int(i + 1));
        return -238;
    };
    // Where each declared parameter comes in a line of the package (-1: the
    // package does not carry it, and it reads as the single call's unset
    // parameter does), the names looked up once.
    std::vector<qsizetype> enPaquete(info->params.size(), -1);
    for (qsizetype k = 0; k < nombres.size(); ++k)
        if (const db::ProcParam *p = info->param(nombres[k])) enPaquete[std::size_t(info->positionOf(*p))] = k;
    // The row's columns as the single call writes them, each with where its
    // value comes from: a place in the line, or a fixed value.
    struct Columna {
        qsizetype enLinea = -1;
        QVariant fijo;
    };
    const std::vector<conta::Valor> valores =
        columnasComprobante("porcentajeieps", {{"idcajachica", "pIDCajaChica"},
                                               {"numfacturacaja", "pNumFacturaCaja"},
                                               {"esfactura", "pEsFactura"},
                                               {"usuario", "pUsuario"}});
    std::vector<Columna> columnas;
    columnas.reserve(valores.size());
    QStringList cols, marcas;
    for (const conta::Valor &v : valores) {
        Columna c;
        if (v.parametro.isEmpty()) {
            c.fijo = v.fijo;
        } else {
            const db::ProcParam *p = info->param(v.parametro);
            if (!p) throw db::DbError(QStringLiteral("%1 no declara %2").arg(info->name, v.parametro));
            c.enLinea = enPaquete[std::size_t(info->positionOf(*p))];
        }
        columnas.push_back(std::move(c));
        marcas << QStringLiteral(":v%1").arg(cols.size());
        cols << v.columna;
    }
    // On SQLite no result set is built and read back per row.
    const bool sqlite = ctx.conn.engine() == db::Engine::SQLite;
    db::Query inserta(ctx.conn, QStringLiteral("INSERT INTO \"caja chica detalles\" (%1) VALUES (%2)%3")
                                    .arg(cols.join(u','), marcas.join(u','),
                                         sqlite ? QString() : QStringLiteral(" RETURNING idcajachicadetalle")));
    // Each line's document read from its place in the package (the document
    // of a run of lines is checked once).
    const db::ProcParam *pCaja = info->param(QStringLiteral("pIDCajaChica"));
    const qsizetype enCaja = pCaja ? enPaquete[std::size_t(info->positionOf(*pCaja))] : -1;
    // The first line of each document, with its check's answer.
    std::vector<std::pair<std::size_t, db::Answer>> documentos;
    std::vector<db::Answer> respuestas;
    std::vector<qint64> ids;
    ids.reserve(lineas.size());
    std::size_t fallida = 0;
    const bool ok = ctx.attempt([&] {
        db::Pipeline envio(ctx.conn);
        try {
            {
                db::Query hay(ctx.conn,
                              QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica\" WHERE idcajachica = :c"));
                QSet<qint64> vistas;
                for (std::size_t i = 0; i < lineas.size(); ++i) {
                    const qint64 caja =
                        enCaja >= 0
                            ? db::readParamAs(*info, *pCaja, lineas[i][enCaja], db::ParamKind::Int64).toLongLong()
                            : 0;
                    if (vistas.contains(caja)) continue;
                    vistas.insert(caja);
                    hay.bind(QStringLiteral("c"), caja);
                    documentos.emplace_back(i, db::queueAnswer(hay));
                }
            }
            // On SQLite a line's check is read before its row is written:
            // a line of a document not stored writes nothing more.
            const auto comprobados = [&] {
                for (const auto &[i, hay] : documentos)
                    if (hay.answered() && hay.field(QStringLiteral("n")).asInt64() == 0) return false;
                return true;
            };
            if (sqlite && !comprobados()) return;
            for (std::size_t i = 0; i < lineas.size(); ++i) {
                const QVariantList &linea = lineas[i];
                for (std::size_t j = 0; j < columnas.size(); ++j)
                    inserta.bindAt(int(j), columnas[j].enLinea >= 0 ? linea[columnas[j].enLinea] : columnas[j].fijo);
                fallida = i;
                if (sqlite)
                    ids.push_back(inserta.execRowId());
                else
                    respuestas.push_back(db::queueAnswer(inserta));
            }
            envio.finish();
        } catch (const db::DbError &) {
            // The statements' numbers count the checks first.
            const qint64 k = envio.refusedStatement() - qint64(documentos.size());
            if (k >= 0) fallida = std::size_t(k);
            throw;
        }
    });
    for (const auto &[i, hay] : documentos)
        if (hay.answered() && hay.field(QStringLiteral("n")).asInt64() == 0) return rechaza(i);
    if (!ok) return rechaza(fallida);
    for (const db::Answer &a : respuestas) ids.push_back(a.field(QStringLiteral("idcajachicadetalle")).asInt64());
    db::MemTable &filas = ctx.rows();
    filas.setColumns({QStringLiteral("idcajachicadetalle")});
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] <= 0) return rechaza(i);
        filas.appendRow({QVariant(ids[i])});
    }
    filas.first();
    return int(lineas.size());
}

// What is still owed of a document: its total less its active "Abono" rows.
// The document's row is taken first: two payments of one reimbursement saved
// at once wait for each other, and the later one reads what the earlier
// left (read without it, both would see the whole balance and pay it
// twice).  The lock and both reads are queued, for the caller's wait.
struct LecturaSaldo {
    db::Answer total, pagado;
};
LecturaSaldo leeSaldo(db::Connection &c, const QVariant &id) {
    LecturaSaldo l;
    db::Query toma(c, QStringLiteral("UPDATE \"caja chica\" SET total = total WHERE idcajachica = :c"));
    toma.bind(QStringLiteral("c"), id);
    db::queue(toma);
    db::Query t(c, QStringLiteral("SELECT total FROM \"caja chica\" WHERE idcajachica = :c"));
    t.bind(QStringLiteral("c"), id);
    l.total = db::queueAnswer(t);
    db::Query p(c, QStringLiteral("SELECT SUM(cantidadpagada) AS n FROM \"caja chica registro\" "
                                  "WHERE idcajachica = :c AND tiporegistro = 'Abono' "
                                  "AND estadoregistro <> 'Cancelado'"));
    p.bind(QStringLiteral("c"), id);
    l.pagado = db::queueAnswer(p);
    return l;
}
Currency saldoDe(const LecturaSaldo &l, bool &existe) {
    existe = l.total.rows().rowCount() > 0 && !l.total.field(QStringLiteral("total")).isNull();
    const db::Field suma = l.pagado.field(QStringLiteral("n"));
    return Currency::fromRaw(l.total.field(QStringLiteral("total")).asInt64() - (suma.isNull() ? 0 : suma.asInt64()));
}

// One payment row; never above what is still owed.  The row goes in the
// wait of the document's lock and balance: a check it fails refuses the
// call, which takes the row back with it.
int altaCajaChicaRegistro(db::ProcContext &ctx) {
    const QVariant caja = ctx.value(QStringLiteral("pIDCajaChica"));
    const conta::Fila fila = conta::filaDe(ctx, {{"idcajachica", "pIDCajaChica"},
                                                 {"fecharegistro", "pFechaRegistro"},
                                                 {"estadoregistro", "pEstadoRegistro"},
                                                 {"tiporegistro", "pTipoRegistro"},
                                                 {"formapago", "pFormaPago"},
                                                 {"cantidadpagada", "pCantidadPagada"},
                                                 {"saldoapagar", "pSaldoapagar"},
                                                 {"saldoanterior", "pSaldoAnterior"},
                                                 {"saldonuevo", "pSaldoNuevo"},
                                                 {"idcheque", "pIDCheque"},
                                                 {"idfichadeposito", "pIDFichaDeposito"},
                                                 {"idtarjetacredito", QVariant(0)},
                                                 {"iddocumento", "pIDDocumento"},
                                                 {"usuario", "pUsuario"}});
    LecturaSaldo lectura;
    db::Answer nueva;
    const bool escrita = ctx.attempt([&] {
        db::Pipeline envio(ctx.conn);
        lectura = leeSaldo(ctx.conn, caja);
        db::Query q(ctx.conn, conta::textoInsercion(QStringLiteral("caja chica registro"), fila,
                                                    QStringLiteral("idcajachicaregistro")));
        for (std::size_t i = 0; i < fila.size(); ++i) q.bindAt(int(i), fila[i].second);
        nueva = db::queueAnswer(q);
        envio.finish();
    });
    bool existe = false;
    const Currency saldo = saldoDe(lectura, existe);
    if (!existe) return -226;
    if (saldo.raw() <= 0) return -237;
    const Currency pago = ctx.currency(QStringLiteral("pCantidadPagada"));
    if (pago.raw() > saldo.raw()) return -236;
    if (pago.raw() <= 0 || !escrita) return -226;
    const qint64 id = nueva.field(QStringLiteral("idcajachicaregistro")).asInt64();
    return id > 0 ? int(id) : -226;
}

// The reimbursement's line in the books: its "Abono" on "CAJAS CHICAS" (the
// subaccount of "ACREEDORES DIVERSOS").  0 and the code when missing.
struct LineaReembolso {
    qint64 id = 0;
    qint64 movimiento = 0;
};
int lineaReembolso(db::ProcContext &ctx, qint64 empresa, const QVariant &caja, LineaReembolso &linea) {
    const qint64 subcuenta = cuenta(
        ctx.conn,
        QStringLiteral("SELECT MIN(s.idcuentacontable) AS id FROM \"catalogo cuentas contables\" s "
                       "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                       "WHERE m.idempresa = :e AND m.esctamayor = 1 AND upper(m.nomcuentafijo) = 'ACREEDORES DIVERSOS' "
                       "AND s.esctamayor = 0 AND upper(s.nomcuentafijo) = 'CAJAS CHICAS'"),
        {{"e", empresa}});
    if (subcuenta <= 0) return -35;
    db::Query q(ctx.conn,
                QStringLiteral("SELECT idcontabilidad, nummovimiento FROM contabilidad WHERE documento = 'Caja' "
                               "AND iddocumento = :c AND idcuentacontable = :s AND tipomovimiento = 'Abono' "
                               "ORDER BY idcontabilidad"));
    q.bind(QStringLiteral("c"), caja).bind(QStringLiteral("s"), subcuenta);
    q.open();
    if (q.eof()) return -36;
    linea.id = q.field(QStringLiteral("idcontabilidad")).asInt64();
    linea.movimiento = q.field(QStringLiteral("nummovimiento")).asInt64();
    return linea.movimiento > 0 ? 0 : -37;
}

// The header's amounts written again from its receipt lines, and the opening
// row's balances with them.
void totalesDesdeDetalle(db::Connection &c, const QVariant &caja) {
    ejecuta(c, QStringLiteral(R"(UPDATE "caja chica" SET
    importe = COALESCE((SELECT SUM(d.importe) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    importedescto = COALESCE((SELECT SUM(d.importedescto) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    subtotal = COALESCE((SELECT SUM(d.subtotal) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    iva = COALESCE((SELECT SUM(d.iva) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    subtotalantret = COALESCE((SELECT SUM(d.subtotalantret) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    retiva = COALESCE((SELECT SUM(d.retiva) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    retisr = COALESCE((SELECT SUM(d.retisr) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    ieps = COALESCE((SELECT SUM(d.ieps) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0),
    total = COALESCE((SELECT SUM(d.total) FROM "caja chica detalles" d WHERE d.idcajachica = "caja chica".idcajachica), 0)
WHERE idcajachica = :c)"),
            {{"c", caja}});
    ejecuta(c,
            QStringLiteral("UPDATE \"caja chica registro\" SET saldoapagar = (SELECT total FROM \"caja chica\" h "
                           "WHERE h.idcajachica = :c), saldoanterior = (SELECT total FROM \"caja chica\" h "
                           "WHERE h.idcajachica = :c), saldonuevo = (SELECT total FROM \"caja chica\" h "
                           "WHERE h.idcajachica = :c) WHERE idcajachica = :c AND tiporegistro = 'Alta'"),
            {{"c", caja}});
}

// A new total for the header, its opening row and its reimbursement line.
void fijaTotal(db::Connection &c, const QVariant &caja, qint64 linea, Currency total) {
    ejecuta(c, QStringLiteral("UPDATE \"caja chica\" SET total = :t WHERE idcajachica = :c"),
            {{"t", raw(total)}, {"c", caja}});
    ejecuta(c,
            QStringLiteral("UPDATE \"caja chica registro\" SET saldoapagar = :t, saldoanterior = :t, saldonuevo = :t "
                           "WHERE idcajachica = :c AND tiporegistro = 'Alta'"),
            {{"t", raw(total)}, {"c", caja}});
    cambiaContabilidad(c, QStringLiteral("UPDATE contabilidad SET importe = :t WHERE idcontabilidad = :l"),
                       {{"t", raw(total)}, {"l", linea}});
}

// Changes of a saved reimbursement, one kind per call: "FECHA", "NUMERO",
// "TOTAL" (answers the movement number the window posts under) and
// "TOTALES" (the lines must add up to the total).
int modCajaChica(db::ProcContext &ctx) {
    const QVariant caja = ctx.value(QStringLiteral("pIDCajaChica"));
    const QString cambio = ctx.text(QStringLiteral("pCambio")).trimmed().toUpper();
    db::Query h(ctx.conn,
                QStringLiteral("SELECT idempresa, tipocaja, idchofer, numcajachica, fecha FROM \"caja chica\" "
                               "WHERE idcajachica = :c"));
    h.bind(QStringLiteral("c"), caja);
    h.open();
    if (h.eof()) return -30;
    const qint64 empresa = h.field(QStringLiteral("idempresa")).asInt64();
    const QString tipo = h.field(QStringLiteral("tipocaja")).asString();
    const qint64 chofer = h.field(QStringLiteral("idchofer")).asInt64();
    const qint64 numeroActual = h.field(QStringLiteral("numcajachica")).asInt64();
    const QDateTime fechaActual = h.field(QStringLiteral("fecha")).asDateTime();
    h.close();

    const qint64 numero = ctx.int64(QStringLiteral("pNumCaja"));
    if (numero < 1) return -31;
    const QDateTime fecha = ctx.isNull(QStringLiteral("pFecha")) ? QDateTime() : ctx.dateTime(QStringLiteral("pFecha"));
    if (!fecha.isValid() || fecha.date() <= db::emptyDate()) return -33;
    LineaReembolso linea;
    if (const int rc = lineaReembolso(ctx, empresa, caja, linea); rc < 0) return rc;

    // The number in the month (or of the driver) held by another document.
    auto ocupado = [&](qint64 n, const QDate &dia) {
        const bool liq = tipo == QLatin1String("Liq");
        db::Query q(ctx.conn, liq ? QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica\" WHERE idempresa = :e "
                                                   "AND tipocaja = 'Liq' AND idchofer = :ch AND numcajachica = :n "
                                                   "AND idcajachica <> :c")
                                  : QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica\" WHERE idempresa = :e "
                                                   "AND tipocaja = 'Caja' AND ejercicio = :a AND mes = :m "
                                                   "AND numcajachica = :n AND idcajachica <> :c"));
        q.bind(QStringLiteral("e"), empresa).bind(QStringLiteral("n"), n).bind(QStringLiteral("c"), caja);
        if (liq)
            q.bind(QStringLiteral("ch"), chofer);
        else
            q.bind(QStringLiteral("a"), dia.year()).bind(QStringLiteral("m"), dia.month());
        q.open();
        return q.field(QStringLiteral("n")).asInt64() > 0;
    };
    auto describe = [&](qint64 n, const QDate &dia) {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE contabilidad SET numpoliza = :n, descripcion = :d "
                               "WHERE documento = 'Caja' AND iddocumento = :c AND tipopoliza = 'Caja'"),
                {{"n", n}, {"d", QStringLiteral("Caja: %1 - %2").arg(dia.month()).arg(n)}, {"c", caja}});
    };

    if (cambio == QLatin1String("FECHA")) {
        if (cuenta(
                ctx.conn,
                QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica registro\" WHERE idcajachica = :c "
                               "AND tiporegistro = 'Abono' AND estadoregistro <> 'Cancelado' AND fecharegistro < :f"),
                {{"c", caja}, {"f", fecha}}) > 0)
            return -34;
        if (ocupado(numeroActual, fecha.date())) return -32;
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"caja chica\" SET fecha = :f, ejercicio = :a, mes = :m WHERE idcajachica = :c"),
                {{"f", ctx.value(QStringLiteral("pFecha"))},
                 {"a", fecha.date().year()},
                 {"m", fecha.date().month()},
                 {"c", caja}});
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE contabilidad SET fecha = :f, ejercicio = :a, mes = :m "
                               "WHERE documento = 'Caja' AND iddocumento = :c"),
                {{"f", ctx.value(QStringLiteral("pFecha"))},
                 {"a", fecha.date().year()},
                 {"m", fecha.date().month()},
                 {"c", caja}});
        describe(numeroActual, fecha.date());
        return 1;
    }
    if (cambio == QLatin1String("NUMERO")) {
        if (ocupado(numero, fechaActual.date())) return -32;
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"caja chica\" SET numcajachica = :n, numcajacomp = :t WHERE idcajachica = :c"),
                {{"n", numero}, {"t", QString::number(numero)}, {"c", caja}});
        describe(numero, fechaActual.date());
        return 1;
    }
    if (cambio == QLatin1String("TOTAL")) {
        fijaTotal(ctx.conn, caja, linea.id, ctx.currency(QStringLiteral("pTotalCaja")));
        return int(linea.movimiento);
    }
    if (cambio == QLatin1String("TOTALES")) {
        const Currency lineas = Currency::fromRaw(cuenta(
            ctx.conn, QStringLiteral("SELECT SUM(total) AS n FROM \"caja chica detalles\" WHERE idcajachica = :c"),
            {{"c", caja}}));
        if (lineas.rounded(2) != ctx.currency(QStringLiteral("pTotalCaja")).rounded(2)) return -38;
        totalesDesdeDetalle(ctx.conn, caja);
        fijaTotal(ctx.conn, caja, linea.id, lineas);
        return 1;
    }
    return -30;
}

// Whether a cheque paid the document (directly, or the creditor document that
// took a settlement's balance).
bool pagadaConCheque(db::Connection &c, const QVariant &caja) {
    return cuenta(c,
                  QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica registro\" WHERE idcajachica = :c "
                                 "AND idcheque > 0 AND estadoregistro <> 'Cancelado'"),
                  {{"c", caja}}) > 0 ||
           cuenta(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"cheques detalles\" WHERE idcajachica = :c"),
                  {{"c", caja}}) > 0 ||
           cuenta(c,
                  QStringLiteral("SELECT COUNT(*) AS n FROM \"acreedores diversos registro\" r "
                                 "JOIN \"acreedores diversos\" a ON a.idacreedordiverso = r.idacreedordiverso "
                                 "WHERE a.documento = 'Caja' AND a.iddocumento = :c AND r.idcheque > 0"),
                  {{"c", caja}}) > 0;
}

// One receipt line with its ledger lines; the header's totals and the
// reimbursement line follow what remains.
int eliminarCajaChicaDet(db::ProcContext &ctx) {
    const QVariant caja = ctx.value(QStringLiteral("pIDCajaChica"));
    const QVariant detalle = ctx.value(QStringLiteral("pIDCajaChicaDet"));
    const qint64 empresa =
        cuenta(ctx.conn, QStringLiteral("SELECT idempresa FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", caja}});
    if (empresa <= 0) return -240;
    if (pagadaConCheque(ctx.conn, caja)) return -239;
    LineaReembolso linea;
    if (const int rc = lineaReembolso(ctx, empresa, caja, linea); rc < 0) return rc;
    bool borrado = false;
    const bool ok = ctx.attempt([&] {
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE documento = 'Caja' AND iddocumento = :c "
                                          "AND documentodet = 'Caja' AND iddocumentodet = :d"),
                           {{"c", caja}, {"d", detalle}});
        borrado = ejecuta(ctx.conn,
                          QStringLiteral("DELETE FROM \"caja chica detalles\" WHERE idcajachica = :c "
                                         "AND idcajachicadetalle = :d"),
                          {{"c", caja}, {"d", detalle}}) == 1;
        if (!borrado) throw db::DbError(QStringLiteral("detalle de caja chica no encontrado"));
        totalesDesdeDetalle(ctx.conn, caja);
        const qint64 neto =
            cuenta(ctx.conn,
                   QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                  "AS n FROM contabilidad WHERE documento = 'Caja' AND iddocumento = :c "
                                  "AND nummovimiento = :m AND idcontabilidad <> :l"),
                   {{"c", caja}, {"m", linea.movimiento}, {"l", linea.id}});
        cambiaContabilidad(ctx.conn, QStringLiteral("UPDATE contabilidad SET importe = :t WHERE idcontabilidad = :l"),
                           {{"t", std::max<qint64>(neto, 0)}, {"l", linea.id}});
    });
    return ok && borrado ? 1 : -240;
}

// The whole document: its ledger lines, receipt lines, register rows, the
// sundry-debtor payments it made and the creditor document that took its
// balance.  Refused once a cheque paid it.
int eliminarCajaChica(db::ProcContext &ctx) {
    const QVariant caja = ctx.value(QStringLiteral("pIDCajaChica"));
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"caja chica\" WHERE idcajachica = :c"),
               {{"c", caja}}) == 0)
        return -240;
    if (pagadaConCheque(ctx.conn, caja)) return -239;
    bool borrado = false;
    const bool ok = ctx.attempt([&] {
        cambiaContabilidad(ctx.conn,
                           QStringLiteral("DELETE FROM contabilidad WHERE (documento = 'Caja' AND iddocumento = :c) "
                                          "OR (documentoref = 'Caja' AND iddocumentoref = :c)"),
                           {{"c", caja}});
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"deudores diversos registro\" WHERE iddocumento = :c "
                               "AND upper(formapago) = 'CAJA'"),
                {{"c", caja}});
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"acreedores diversos registro\" WHERE idacreedordiverso IN "
                               "(SELECT idacreedordiverso FROM \"acreedores diversos\" WHERE documento = 'Caja' "
                               "AND iddocumento = :c)"),
                {{"c", caja}});
        ejecuta(ctx.conn,
                QStringLiteral("DELETE FROM \"acreedores diversos\" WHERE documento = 'Caja' AND iddocumento = :c"),
                {{"c", caja}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"caja chica detalles\" WHERE idcajachica = :c"), {{"c", caja}});
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"caja chica registro\" WHERE idcajachica = :c"), {{"c", caja}});
        borrado =
            ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", caja}}) == 1;
        if (!borrado) throw db::DbError(QStringLiteral("caja chica no encontrada"));
    });
    return ok && borrado ? 1 : -240;
}

}  // namespace

void registraCajaChica() {
    auto &r = db::ProcedureRegistry::instance();
    const std::vector<db::ProcParam> importes = {
        {"pFecha", K::DateTime},    {"pImporte", K::Currency}, {"pImporteDescto", K::Currency},
        {"pSubtotal", K::Currency}, {"pIVA", K::Currency},     {"pSubtotalAntRet", K::Currency},
        {"pRetIVA", K::Currency},   {"pRetISR", K::Currency},  {"pTotal", K::Currency},
        {"pIEPS", K::Currency},     {"pUsuario", K::Text}};
    for (const bool liq : {false, true}) {
        std::vector<db::ProcParam> p = {{"pIDEmpresa", K::Integer},
                                        {"pIDSucursal", K::Integer},
                                        {"pNumCajaChica", K::Integer},
                                        {liq ? "pIDChofer" : "pIDProveedor", K::Integer}};
        p.insert(p.end(), importes.begin(), importes.end());
        r.add(liq ? QStringLiteral("stpAltaCajaLiq;1") : QStringLiteral("stpAltaCajaChica;1"), p,
              liq ? altaCajaLiq : altaCajaChica);
    }
    r.add(QStringLiteral("stpAltaCajaChicaDetalle;1"),
          parametrosComprobante("pIDCajaChica", "pNumFacturaCaja", {"pEsFactura", K::Boolean}), altaCajaChicaDetalle);
    r.add(QStringLiteral("stpAltaCajaChicaDetalles;1"),
          {{"pDetalles", K::Blob}, {"pLinea", K::Integer, db::ParamDir::InOut}}, altaCajaChicaDetalles);
    r.add(QStringLiteral("stpAltaCajaChicaRegistro;1"),
          {{"pIDCajaChica", K::Integer},
           {"pFechaRegistro", K::DateTime},
           {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text},
           {"pFormaPago", K::Text},
           {"pCantidadPagada", K::Currency},
           {"pSaldoapagar", K::Currency},
           {"pSaldoAnterior", K::Currency},
           {"pSaldoNuevo", K::Currency},
           {"pIDCheque", K::Integer},
           {"pIDFichaDeposito", K::Integer},
           {"pIDTarjetaCredito", K::Integer},
           {"pIDDocumento", K::Integer},
           {"pUsuario", K::Text}},
          altaCajaChicaRegistro);
    r.add(QStringLiteral("stpModCajaChica;1"),
          {{"pIDCajaChica", K::Integer},
           {"pCambio", K::Text},
           {"pNumCaja", K::Integer},
           {"pFecha", K::DateTime},
           {"pTotalCaja", K::Currency}},
          modCajaChica);
    r.add(QStringLiteral("stpEliminarCajaChicaDet;1"), {{"pIDCajaChica", K::Integer}, {"pIDCajaChicaDet", K::Integer}},
          eliminarCajaChicaDet);
    r.add(QStringLiteral("stpEliminarCajaChicaError;1"), {{"pIDCajaChica", K::Int64}}, eliminarCajaChica);
}

}  // namespace cajaimpuestos
}  // namespace qv::procedures
