// Freight records: the freight record and package lines of a waybill
// invoice, the freight record and package lines of another document (the
// remission of a non-fiscal carta porte), and the whole imported waybill.
#include "database/procedures/ComplementosComun.h"
#include "database/procedures/FacturasComun.h"
#include "platform/db/MemTable.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/ValuePack.h"

#include <QDateTime>

#include <memory>
#include <utility>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using comp::existe;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

using comp::s;

// The freight record's parameters from the sender to the last driving note,
// as every freight procedure declares them; `valorDeclarado` is the name the
// procedure gives the declared value.
std::vector<db::ProcParam> parametrosFlete(const char *valorDeclarado) {
    std::vector<db::ProcParam> p = {
        {"pIDRemitente", K::Int64},  {"pIDDestinatario", K::Int64}, {"pIDOrigen", K::Int64},
        {"pIDDestino", K::Int64},    {"pIDRecoleccion", K::Int64},  {"pIDEntrega", K::Int64},
        {"pIDFraccion", K::Int64},   {"pIDManiobra", K::Int64},     {"pIDTipoCobro", K::Int64},
        {"pIDPermisionario", K::Int64}, {"pIDCamion", K::Int64},    {"pIDChofer", K::Int64},
        {"pTarifaRec", K::Currency}, {"pTarifaEnt", K::Currency},   {"pTarifaFrac", K::Currency},
        {"pPeso", K::Currency},      {"pPesoEst", K::Currency},     {"pVolumen", K::Currency},
        {valorDeclarado, K::Currency}, {"pFlete", K::Currency},     {"pSeguro", K::Currency},
        {"pRecoleccion", K::Currency}, {"pEntrega", K::Currency},   {"pManiobrasC", K::Currency},
        {"pManiobrasD", K::Currency}, {"pAutopistas", K::Currency}, {"pLibramientos", K::Currency},
        {"pTransbordadores", K::Currency}, {"pOtros", K::Currency}, {"pObservaciones", K::Text},
        {"pDescRemisiones", K::Text}, {"pReembarco", K::Text},      {"pReembarcar", K::Text},
        {"pCondujoDe", K::Text},     {"pCondujoA", K::Text},        {"pConduciraDe", K::Text},
        {"pConduciraA", K::Text}};
    return p;
}

std::vector<db::ProcParam> junta(std::vector<db::ProcParam> a, const std::vector<db::ProcParam> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The INSERT of a freight record with its values in `valores`: `inicio`
// holds the columns that tie it to its document, then the freight data from
// the parameters.  `primera`, when given, is the expression the first
// column takes in place of its value (it may name :v0, that value).
QString sentenciaFlete(db::ProcContext &ctx, const QString &tabla, const QString &clave,
                       std::initializer_list<conta::Valor> inicio, const char *valorDeclarado,
                       const QVariant &usuario, QVariantList &valores, const QString &primera = {}) {
    const std::pair<const char *, const char *> datos[] = {
        {"idremitente", "pIDRemitente"},   {"iddestinatario", "pIDDestinatario"}, {"idorigen", "pIDOrigen"},
        {"iddestino", "pIDDestino"},       {"idrecoleccion", "pIDRecoleccion"},   {"identrega", "pIDEntrega"},
        {"idfraccion", "pIDFraccion"},     {"idmaniobra", "pIDManiobra"},         {"idtipocobro", "pIDTipoCobro"},
        {"idpermisionario", "pIDPermisionario"}, {"idcamion", "pIDCamion"},       {"idchofer", "pIDChofer"},
        {"tarifarec", "pTarifaRec"},       {"tarifaent", "pTarifaEnt"},           {"tarifafrac", "pTarifaFrac"},
        {"peso", "pPeso"},                 {"pesoest", "pPesoEst"},               {"volumen", "pVolumen"},
        {"valordeclarado", valorDeclarado}, {"flete", "pFlete"},                  {"seguro", "pSeguro"},
        {"recoleccion", "pRecoleccion"},   {"entrega", "pEntrega"},               {"maniobrasc", "pManiobrasC"},
        {"maniobrasd", "pManiobrasD"},     {"autopistas", "pAutopistas"},         {"libramientos", "pLibramientos"},
        {"transbordadores", "pTransbordadores"}, {"otros", "pOtros"},            {"observaciones", "pObservaciones"},
        {"descremisiones", "pDescRemisiones"}, {"reembarco", "pReembarco"},      {"reembarcar", "pReembarcar"},
        {"condujode", "pCondujoDe"},       {"condujoa", "pCondujoA"},             {"conducirade", "pConduciraDe"},
        {"conduciraa", "pConduciraA"}};
    QStringList cols, marcas;
    for (const conta::Valor &v : inicio) {
        cols << v.columna;
        valores << (v.parametro.isEmpty() ? v.fijo : ctx.value(v.parametro));
    }
    for (const auto &[c, p] : datos) {
        cols << s(c);
        valores << ctx.value(s(p));
    }
    cols << s("usuario");
    valores << usuario;
    for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral(":v%1").arg(i);
    if (!primera.isEmpty()) marcas[0] = primera;
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3) RETURNING %4")
        .arg(tabla, cols.join(u','), marcas.join(u','), clave);
}

// Inserts a freight record (its statement as sentenciaFlete makes it).
// `antes`, when given, queues the caller's check first, and `despues` the
// caller's rows after the record: all go in one wait; `rechazado` then gets
// the number (from 0, the check first) of the statement the server refused.
qint64 insertaFlete(db::ProcContext &ctx, const QString &tabla, const QString &clave,
                    std::initializer_list<conta::Valor> inicio, const char *valorDeclarado, const QVariant &usuario,
                    const std::function<void()> &antes = {}, const std::function<void()> &despues = {},
                    qint64 *rechazado = nullptr) {
    QVariantList valores;
    const QString sql = sentenciaFlete(ctx, tabla, clave, inicio, valorDeclarado, usuario, valores);
    qint64 nuevo = 0;
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, sql);
        for (int i = 0; i < valores.size(); ++i) q.bindAt(i, valores.at(i));
        if (!antes) {
            q.open();
            nuevo = q.eof() ? 0 : q.field(clave).asInt64();
            return;
        }
        // The caller's check and the row sent together, one wait for both.
        db::Pipeline envio(ctx.conn);
        antes();
        const db::Answer alta = db::queueAnswer(q);
        if (despues) despues();
        try {
            envio.finish();
        } catch (const db::DbError &) {
            if (rechazado) *rechazado = envio.refusedStatement();
            throw;
        }
        nuevo = alta.rows().isEmpty() ? 0 : alta.field(clave).asInt64();
    });
    return ok ? nuevo : 0;
}

// One freight record per invoice; an invoice that does not exist or already
// has one is refused (0).  The check goes with the row: when it fails, the
// row written with it is refused with the call.
int altaFacturaTrans(db::ProcContext &ctx) {
    const qint64 factura = ctx.int64(s("pIDFactura"));
    if (factura <= 0) return 0;
    db::Query q(ctx.conn, s("SELECT (SELECT COUNT(*) FROM facturas WHERE idfactura = :f) AS factura, "
                            "(SELECT COUNT(*) FROM \"facturas transportes\" WHERE idfactura = :f) AS flete"));
    q.bind(s("f"), factura);
    db::Answer revision;
    const qint64 id = insertaFlete(ctx, s("facturas transportes"), s("idfacturatransporte"),
                                   {{"idfactura", "pIDFactura"}}, "pValorDeclarado", ctx.value(s("pUsuario")),
                                   [&] { revision = db::queueAnswer(q); });
    // The check answers even when the row that followed it was refused.
    if (!revision.answered() || revision.rows().isEmpty() || revision.field(s("factura")).asInt64() <= 0 ||
        revision.field(s("flete")).asInt64() > 0)
        return 0;
    return id > 0 ? int(id) : 0;
}

conta::Fila filaBulto(db::ProcContext &ctx) {
    return conta::filaDe(ctx, {{"idfactura", "pIDFactura"},
                               {"numbulto", "pNumBulto"},
                               {"clase", "pClase"},
                               {"descripcion", "pDescripcion"},
                               {"usuario", "pUsuario"}});
}

int altaFacturaTransDet(db::ProcContext &ctx) {
    if (!existe(ctx.conn, "facturas", "idfactura", ctx.int64(s("pIDFactura")))) return -397;
    const qint64 id = conta::insertaFila(ctx, s("facturas detalles transportes"), s("idfacturadetalletrans"),
                                         filaBulto(ctx));
    return id > 0 ? int(id) : -398;
}

// The package lines of a waybill invoice in one call, each as
// stpAltaFacturaTransDet writes it, in one INSERT.  pBultos, packed by
// Tfunc::AltaFacturaTransDets (db::PackWriter): a count, the normalised
// parameter names of stpAltaFacturaTransDet (when there is a package), then
// per package its values in their stored forms in the order of the names
// (the invoice's id is this call's).  Answers the number of
// packages written, or that procedure's codes: -397 no invoice, -398 a
// refused package (its number, from 1, in pBulto; nothing is written).
// The rows of the packages packed in pBultos (see altaFacturaTransDets),
// each as stpAltaFacturaTransDet writes it for the call's invoice; false
// when the package is cut.
bool filasBultos(db::ProcContext &ctx, std::vector<conta::Fila> &filas) {
    const auto info = db::ProcedureRegistry::instance().find(s("stpAltaFacturaTransDet;1"));
    if (!info) return false;
    std::vector<db::ParamValues> bultos;  // by declared position
    {
        db::PackReader in(ctx.value(s("pBultos")).toByteArray());
        const quint32 n = in.count();
        const QStringList nombres = n > 0 ? in.strings() : QStringList();
        const db::NamedOrder orden(*info, nombres);
        bool entero = in.ok();
        for (quint32 i = 0; i < n && entero; ++i) {
            const QVariantList v = in.list();
            entero = in.ok() && v.size() == nombres.size();
            if (entero) bultos.push_back(orden.place(v));
        }
        if (!entero || bultos.size() != n) return false;
    }
    if (bultos.empty()) return true;
    const db::ProcParam &factura = *info->param(s("pIDFactura"));
    const QVariant idFactura = db::convertParam(*info, factura, ctx.value(s("pIDFactura")));
    for (db::ParamValues &valores : bultos) {
        valores[info->positionOf(factura)] = idFactura;
        db::MemTable sinFilas;
        db::ProcContext delBulto(ctx.conn, *info, valores, sinFilas);
        filas.push_back(filaBulto(delBulto));
    }
    return true;
}

int altaFacturaTransDets(db::ProcContext &ctx) {
    std::vector<conta::Fila> filas;
    if (!filasBultos(ctx, filas)) return -398;
    if (filas.empty()) return existe(ctx.conn, "facturas", "idfactura", ctx.int64(s("pIDFactura"))) ? 0 : -397;
    // The packages' ids are not read back: their statements go together,
    // after the invoice's check (a missing invoice refuses what they wrote).
    std::size_t fallido = 0;
    db::Query revision(ctx.conn, s("SELECT COUNT(*) AS n FROM facturas WHERE idfactura = :f"));
    revision.bind(s("f"), ctx.int64(s("pIDFactura")));
    db::Answer hayFactura;
    const bool ok = ctx.attempt([&] {
        db::Pipeline envio(ctx.conn);
        hayFactura = db::queueAnswer(revision);
        std::vector<std::size_t> primeras;
        if (!facturas::encolaFilas(ctx.conn, s("facturas detalles transportes"), filas, primeras, fallido))
            throw db::DbError(s("No se pudo registrar el detalle de la factura de transportes."));
        try {
            envio.finish();
        } catch (const db::DbError &) {
            // The check went first.
            const qint64 i = envio.refusedStatement() - 1;
            if (i >= 0 && std::size_t(i) < primeras.size()) fallido = primeras[std::size_t(i)];
            throw;
        }
    });
    if (!hayFactura.answered() || hayFactura.rows().isEmpty() || hayFactura.field(s("n")).asInt64() <= 0)
        return -397;
    if (!ok) {
        ctx.setOutput(s("pBulto"), int(fallido + 1));
        return -398;
    }
    return int(filas.size());
}

// A waybill's freight record with its packages in one call and one wait:
// the record as stpAltaFacturaTrans writes it (its parameters and its
// check), then the packages as stpAltaFacturaTransDets writes them (pBultos
// packed as it takes it), sent with the record.  Answers the record's id; 0
// when the invoice does not exist or already has a record, or the record is
// refused; -398 a refused package (its number, from 1, in pBulto) or a cut
// package.  A refusal writes nothing.
//
// pSinEsperar (a caller that reads no id back): the record and the packages
// are left for the caller's next wait (ProcContext::leaveQueued) and the
// call answers 1.  The check is then the record's own statement's: it reads
// the invoice's id from the invoice itself, so for a missing invoice it
// writes no id and the table refuses it, and the table holds one record per
// invoice.  Refused where they are answered, the record gives this call's 0
// and a package its -398, in the wrapper's words.  With no Pipeline of the
// caller's open it waits, and answers as above.
int altaFacturaTransConBultos(db::ProcContext &ctx) {
    const qint64 factura = ctx.int64(s("pIDFactura"));
    if (factura <= 0) return 0;
    std::vector<conta::Fila> filas;
    if (!filasBultos(ctx, filas)) return -398;
    std::vector<std::size_t> primeras;
    std::size_t fallido = 0;
    bool encolados = true;
    const auto encolaBultos = [&] {
        if (filas.empty() ||
            facturas::encolaFilas(ctx.conn, s("facturas detalles transportes"), filas, primeras, fallido))
            return;
        encolados = false;
        throw db::DbError(s("No se pudo registrar el detalle de la factura de transportes."));
    };
    if (ctx.boolean(s("pSinEsperar"))) {
        QVariantList valores;
        const QString sql = sentenciaFlete(ctx, s("facturas transportes"), s("idfacturatransporte"),
                                           {{"idfactura", "pIDFactura"}}, "pValorDeclarado", ctx.value(s("pUsuario")),
                                           valores, s("(SELECT idfactura FROM facturas WHERE idfactura = :v0)"));
        db::Answer alta;
        bool registro = false;  // the record's statement went (or ran)
        qint64 rechazado = -1;
        const bool ok = ctx.attempt([&] {
            db::Pipeline envio(ctx.conn);
            db::Query q(ctx.conn, sql);
            for (int i = 0; i < valores.size(); ++i) q.bindAt(i, valores.at(i));
            alta = db::queueAnswer(q);
            registro = true;
            db::Pipeline conBultos(ctx.conn);
            encolaBultos();
            try {
                ctx.leaveQueued(conBultos, -398);
                ctx.leaveQueued(envio, 0);
            } catch (const db::DbError &) {
                rechazado = envio.refusedStatement();
                throw;
            }
        });
        if (!ok) {
            // The record first, then the packages' statements.
            if (!registro || rechazado == 0) return 0;
            if (rechazado >= 1 && std::size_t(rechazado - 1) < primeras.size())
                fallido = primeras[std::size_t(rechazado - 1)];
            else if (encolados)
                return 0;
            ctx.setOutput(s("pBulto"), int(fallido + 1));
            return -398;
        }
        if (!alta.answered()) return 1;
        const qint64 id = alta.rows().isEmpty() ? 0 : alta.field(s("idfacturatransporte")).asInt64();
        return id > 0 ? int(id) : 0;
    }
    db::Query q(ctx.conn, s("SELECT (SELECT COUNT(*) FROM facturas WHERE idfactura = :f) AS factura, "
                            "(SELECT COUNT(*) FROM \"facturas transportes\" WHERE idfactura = :f) AS flete"));
    q.bind(s("f"), factura);
    db::Answer revision;
    qint64 rechazado = -1;
    const qint64 id = insertaFlete(
        ctx, s("facturas transportes"), s("idfacturatransporte"), {{"idfactura", "pIDFactura"}}, "pValorDeclarado",
        ctx.value(s("pUsuario")), [&] { revision = db::queueAnswer(q); }, encolaBultos, &rechazado);
    // The check answers even when the rows that followed it were refused.
    if (!revision.answered() || revision.rows().isEmpty() || revision.field(s("factura")).asInt64() <= 0 ||
        revision.field(s("flete")).asInt64() > 0)
        return 0;
    // The check and the record went first.
    if (encolados && rechazado >= 2 && std::size_t(rechazado - 2) < primeras.size()) {
        fallido = primeras[std::size_t(rechazado - 2)];
        encolados = false;
    }
    if (!encolados) {
        ctx.setOutput(s("pBulto"), int(fallido + 1));
        return -398;
    }
    return id > 0 ? int(id) : 0;
}

int altaTransportes(db::ProcContext &ctx) {
    const QString documento = ctx.text(s("pDocumento")).trimmed();
    const qint64 idDocumento = ctx.int64(s("pIDDocumento"));
    // The documents a freight record can hang on, with the table that holds them.
    if (documento.compare(QStringLiteral("Remision"), Qt::CaseInsensitive) != 0 &&
        documento.compare(QStringLiteral("Remisión"), Qt::CaseInsensitive) != 0)
        return -381;
    if (!existe(ctx.conn, "remisiones", "idremision", idDocumento)) return -381;
    if (valor(ctx.conn, s("SELECT COUNT(*) AS n FROM transportes WHERE documento = :d AND iddocumento = :i"),
              {{"d", QStringLiteral("Remision")}, {"i", idDocumento}}, 0)
            .toLongLong() > 0)
        return -384;
    if (ctx.int64(s("pIDOrigen")) <= 0) return -385;
    if (ctx.int64(s("pIDDestino")) <= 0) return -386;
    if (ctx.int64(s("pIDRemitente")) <= 0) return -387;
    if (ctx.int64(s("pIDDestinatario")) <= 0) return -388;
    if (ctx.int64(s("pIDTipoCobro")) <= 0) return -393;
    const qint64 id = insertaFlete(ctx, s("transportes"), s("idtransporte"),
                                   {{"documento", QVariant(QStringLiteral("Remision"))},
                                    {"iddocumento", QVariant(idDocumento)}},
                                   "pValorDeclarado", ctx.value(s("pUsuario")));
    return id > 0 ? int(id) : -133;
}

int altaTransporteDet(db::ProcContext &ctx) {
    if (!existe(ctx.conn, "transportes", "idtransporte", ctx.int64(s("pIDTransporte")))) return -397;
    const qint64 id = inserta(ctx, s("transportes detalles"), s("idtransportedetalle"),
                              {{"idtransporte", "pIDTransporte"},
                               {"numbulto", "pNumBulto"},
                               {"clase", "pClase"},
                               {"descripcion", "pDescripcion"},
                               {"peso", "pPeso"},
                               {"volumen", "pVolumen"},
                               {"pesoest", "pPesoEst"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -398;
}

// The invoice header parameters of an imported waybill, in their order.
const std::vector<db::ProcParam> parametrosGuiaFactura = {
    {"pIDEmpresa", K::Int64},         {"pIDSucursal", K::Int64},       {"pIDVendedor", K::Int64},
    {"pTipoFactura", K::Text},        {"pPrefijo", K::Text},           {"pNumFactura", K::Int64},
    {"pIDMoneda", K::Int64},          {"pFechaFactura", K::DateTime},  {"pDiasCondPago", K::Currency},
    {"pDiasCondEntrega", K::Currency}, {"pDiasProntoPago", K::Currency}, {"pDescprontoPago", K::Currency},
    {"pPorcIVA", K::Currency},        {"pTieneRetenciones", K::Boolean}, {"pPorcRetIVA", K::Currency},
    {"pPorcRetISR", K::Currency},     {"pImporte", K::Currency},       {"pImporteDescto", K::Currency},
    {"pSubtotal", K::Currency},       {"pIVA", K::Currency},           {"pSubtotalAntRet", K::Currency},
    {"pRetIVA", K::Currency},         {"pRetISR", K::Currency},        {"pTotalPagar", K::Currency},
    {"pFormaPago", K::Text},          {"pEstadoRegistro", K::Text},    {"pTotalPagarLetra", K::Text},
    {"pIDMonedaPago", K::Int64},      {"pTipoCambio", K::Rate},        {"pFluctuacion", K::Currency},
    {"pClasificacionFac", K::Text},   {"pCantidadPagada", K::Currency}, {"pAjusteCantidad", K::Currency},
    {"pMermas", K::Currency},         {"pFletes", K::Currency},        {"pIEPS", K::Currency},
    {"pIDFacturaOriginal", K::Int64}, {"pIDTipoFac", K::Int64},        {"pVersion", K::Text},
    {"pSerie", K::Text},              {"pEjAprobacion", K::Integer},   {"pNumAprobacion", K::Integer},
    {"pNumCertificado", K::Text},     {"pTipoComprobante", K::Text},   {"pSello", K::Text},
    {"pCertificado", K::Text},        {"pCadenaOriginal", K::Text},    {"pEsElectronica", K::Boolean},
    {"pFormaPagoFac", K::Text},       {"pCondPago", K::Text},          {"pMotivoDescto", K::Text},
    {"pMetodoPago", K::Text},         {"pNumctaPago", K::Text},        {"pLugarExp", K::Text},
    {"pUUID", K::Text}};

const char *const cargos[] = {"Flete",    "Seguro",      "Recoleccion",      "Entrega", "Maniobra",
                              "Autopistas", "Libramientos", "Transbordadores", "Otros"};

std::vector<db::ProcParam> parametrosGuia() {
    std::vector<db::ProcParam> p = junta(parametrosGuiaFactura, parametrosFlete("pValorDec"));
    p.push_back({"pNumMovimiento", K::Int64});
    for (const char *c : cargos) {
        p.push_back({QStringLiteral("pIVA%1").arg(s(c)), K::Currency});
        p.push_back({QStringLiteral("pRetIVA%1").arg(s(c)), K::Currency});
    }
    p.push_back({"pUsuario", K::Text});
    return p;
}

// A whole imported waybill: the invoice with the party snapshot of its
// company, branch and paying customer (the sender when the charge is paid at
// origin, the addressee when it is collected at destination), and its
// freight record.  A number of 0 takes the next one of the series.
int altaGuia(db::ProcContext &ctx) {
    if (ctx.int64(s("pIDMoneda")) <= 0) return -109;
    if (ctx.text(s("pTipoFactura")).trimmed() != QStringLiteral("Cliente")) return -130;
    const QVariant empresa = ctx.value(s("pIDEmpresa"));
    const QString serie = ctx.text(s("pSerie"));
    const int electronica = ctx.boolean(s("pEsElectronica")) ? 1 : 0;
    qint64 numero = ctx.int64(s("pNumFactura"));
    if (numero > 0) {
        if (valor(ctx.conn,
                  s("SELECT COUNT(*) AS n FROM facturas WHERE idempresa = :e AND eselectronica = :el AND serie = :s "
                    "AND numfactura = :n AND tipofactura = 'Cliente'"),
                  {{"e", empresa}, {"el", electronica}, {"s", serie}, {"n", numero}}, 0)
                .toLongLong() > 0)
            return -128;
    } else {
        numero = ctx.nextNumber(s("facturas"), s("numfactura"),
                                {{s("idempresa"), empresa},
                                 {s("eselectronica"), electronica},
                                 {s("serie"), serie},
                                 {s("tipofactura"), db::Numbering::Fixed("Cliente")}});
    }
    const QString cobro = valor(ctx.conn, s("SELECT nomtipocobrofijo FROM \"tipos cobro\" WHERE idtipocobro = :t"),
                                {{"t", ctx.value(s("pIDTipoCobro"))}}, QString())
                              .toString()
                              .trimmed()
                              .toUpper();
    const QVariant cliente =
        cobro == QLatin1String("DES") ? ctx.value(s("pIDDestinatario")) : ctx.value(s("pIDRemitente"));

    // Empty, never null, when the company or the customer has no row.
    QString razonSocial = QStringLiteral(""), rfcEmpresa = razonSocial, nomCliente = razonSocial,
            rfcCliente = razonSocial;
    qint64 numCliente = 0;
    {
        db::Query q(ctx.conn, s("SELECT razonsocial, rfcempresa FROM empresas WHERE idempresa = :e"));
        q.bind(s("e"), empresa);
        q.open();
        if (!q.eof()) {
            razonSocial = q.field(s("razonsocial")).asString();
            rfcEmpresa = q.field(s("rfcempresa")).asString();
        }
    }
    {
        db::Query q(ctx.conn, s("SELECT numcliente, nomcliente, rfc FROM clientes WHERE idcliente = :c"));
        q.bind(s("c"), cliente);
        q.open();
        if (!q.eof()) {
            numCliente = q.field(s("numcliente")).asInt64();
            nomCliente = q.field(s("nomcliente")).asString();
            rfcCliente = q.field(s("rfc")).asString();
        }
    }
    const Currency total = ctx.currency(s("pTotalPagar"));
    const Currency saldo = total - ctx.currency(s("pCantidadPagada"));
    const QString estadoRegistro = ctx.text(s("pEstadoRegistro"));
    const qint64 factura =
        inserta(ctx, s("facturas"), s("idfactura"),
                {{"idempresa", "pIDEmpresa"},
                 {"razonsocial", QVariant(razonSocial)},
                 {"rfcempresa", QVariant(rfcEmpresa)},
                 {"idsucursal", "pIDSucursal"},
                 {"idcliente", cliente},
                 {"numcliente", QVariant(numCliente)},
                 {"nomcliente", QVariant(nomCliente)},
                 {"rfccliente", QVariant(rfcCliente)},
                 {"idvendedor", "pIDVendedor"},
                 {"tipofactura", "pTipoFactura"},
                 {"prefijo", "pPrefijo"},
                 {"numfactura", QVariant(numero)},
                 {"idmoneda", "pIDMoneda"},
                 {"fechafactura", "pFechaFactura"},
                 {"diascondpago", "pDiasCondPago"},
                 {"diascondentrega", "pDiasCondEntrega"},
                 {"diasprontopago", "pDiasProntoPago"},
                 {"descprontopago", "pDescprontoPago"},
                 {"porcentajeiva", "pPorcIVA"},
                 {"tieneretenciones", "pTieneRetenciones"},
                 {"porcentajeretiva", "pPorcRetIVA"},
                 {"porcentajeretisr", "pPorcRetISR"},
                 {"importe", "pImporte"},
                 {"importedescto", "pImporteDescto"},
                 {"subtotal", "pSubtotal"},
                 {"iva", "pIVA"},
                 {"subtotalantret", "pSubtotalAntRet"},
                 {"retiva", "pRetIVA"},
                 {"retisr", "pRetISR"},
                 {"ieps", "pIEPS"},
                 {"totalpagar", "pTotalPagar"},
                 {"totalpagarletra", "pTotalPagarLetra"},
                 {"formapago", "pFormaPago"},
                 {"estadoregistro", "pEstadoRegistro"},
                 {"estadofactura",
                  QVariant(estadoRegistro.trimmed() == QStringLiteral("Cancelado") ? QStringLiteral("Cancelado")
                                                                                   : QStringLiteral("Activo"))},
                 {"cantidadpagada", "pCantidadPagada"},
                 {"saldoapagar", QVariant(qlonglong(saldo.raw()))},
                 {"idmonedapago", "pIDMonedaPago"},
                 {"tipocambio", "pTipoCambio"},
                 {"fluctuacion", "pFluctuacion"},
                 {"clasificacionfac", "pClasificacionFac"},
                 {"ajustecantidad", "pAjusteCantidad"},
                 {"mermas", "pMermas"},
                 {"fletes", "pFletes"},
                 {"idfacturaoriginal", "pIDFacturaOriginal"},
                 {"idtipofac", "pIDTipoFac"},
                 {"version", "pVersion"},
                 {"serie", "pSerie"},
                 {"ejercicioaprobacion", "pEjAprobacion"},
                 {"numaprobacion", "pNumAprobacion"},
                 {"numcertificado", "pNumCertificado"},
                 {"tipocomprobante", "pTipoComprobante"},
                 {"sello", "pSello"},
                 {"certificado", "pCertificado"},
                 {"cadenaoriginal", "pCadenaOriginal"},
                 {"eselectronica", QVariant(electronica)},
                 {"formapagofac", "pFormaPagoFac"},
                 {"condpago", "pCondPago"},
                 {"motivodescto", "pMotivoDescto"},
                 {"metodopago", "pMetodoPago"},
                 {"numctapago", "pNumctaPago"},
                 {"lugarexp", "pLugarExp"},
                 {"uuid", "pUUID"},
                 {"usuario", "pUsuario"}});
    if (factura <= 0) return -131;
    const qint64 flete = insertaFlete(ctx, s("facturas transportes"), s("idfacturatransporte"),
                                      {{"idfactura", QVariant(factura)}}, "pValorDec", ctx.value(s("pUsuario")));
    if (flete <= 0) return -131;
    return int(factura);
}

// The customer invoices loaded in a load report, for handing them to a
// driver to collect: one query over the report's lines, each invoice with
// the fixed name of the subaccount of its first "IVA POR COBRAR" ledger line
// (empty when it has none), in the order they were loaded.
// @choice Only invoices of the report's own company are listed, whatever
// their state: the window names the cancelled and the paid ones.
int genFacturasInforme(db::ProcContext &ctx) {
    db::Query q(ctx.conn, QStringLiteral(R"(SELECT f.idfactura, f.numfactura, f.estadofactura, f.saldoapagar,
       f.fechafactura, f.numfaccomp, f.nomcliente, f.totalpagar, f.idcliente,
       COALESCE(cs.nomcuentafijo, '') AS nomsubctaiva, f.iva, f.serie
FROM "informe carga detalles" d
JOIN "informe carga" i ON i.idinformecarga = d.idinformecarga
JOIN facturas f ON f.idfactura = d.idfactura AND f.idempresa = i.idempresa AND f.tipofactura = 'Cliente'
LEFT JOIN (SELECT co.iddocumento, MIN(co.idcontabilidad) AS idcontabilidad
           FROM contabilidad co
           JOIN "catalogo cuentas contables" c ON c.idcuentacontable = co.idcuentacontable
           JOIN "catalogo cuentas contables" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0
           WHERE co.documento = 'Fac' AND m.nomcuentafijo = 'IVA POR COBRAR' AND c.nomcuentafijo <> '0'
             AND co.iddocumento IN (SELECT idfactura FROM "informe carga detalles" WHERE idinformecarga = :informe2)
           GROUP BY co.iddocumento) iv ON iv.iddocumento = f.idfactura
LEFT JOIN contabilidad ci ON ci.idcontabilidad = iv.idcontabilidad
LEFT JOIN "catalogo cuentas contables" cs ON cs.idcuentacontable = ci.idcuentacontable
WHERE d.idinformecarga = :informe
ORDER BY d.idinformecargadetalle)"));
    q.setFetchWhole(true);
    const qint64 informe = ctx.int64(QStringLiteral("pIDInforme"));
    q.bind(QStringLiteral("informe"), informe);
    q.bind(QStringLiteral("informe2"), informe);
    q.open();
    q.fetchAll(ctx.rows());
    ctx.rows().first();
    return 1;
}

}  // namespace

namespace comp {

void eliminaFleteFactura(db::Connection &c, qint64 idFactura) {
    ejecuta(c, s("DELETE FROM \"facturas detalles transportes\" WHERE idfactura = :f"), {{"f", idFactura}});
    ejecuta(c, s("DELETE FROM \"facturas transportes\" WHERE idfactura = :f"), {{"f", idFactura}});
}

}  // namespace comp

void registraGuias() {
    auto &r = db::ProcedureRegistry::instance();
    // The freight record and packages are steps of a waybill's save, which
    // ends at any refusal: they share its unit of work.
    r.add(s("stpAltaFacturaTrans;1"),
          junta(junta({{"pIDFactura", K::Int64}}, parametrosFlete("pValorDeclarado")), {{"pUsuario", K::Text}}),
          altaFacturaTrans);
    r.add(s("stpAltaFacturaTransDet;1"),
          {{"pIDFactura", K::Int64}, {"pNumBulto", K::Text}, {"pClase", K::Text}, {"pDescripcion", K::Text},
           {"pUsuario", K::Text}},
          altaFacturaTransDet);
    r.add(s("stpAltaFacturaTransDets;1"),
          {{"pIDFactura", K::Int64}, {"pBultos", K::Blob}, {"pBulto", K::Integer, db::ParamDir::InOut}},
          altaFacturaTransDets);
    r.add(s("stpAltaFacturaTransConBultos;1"),
          junta(junta({{"pIDFactura", K::Int64}}, parametrosFlete("pValorDeclarado")),
                {{"pUsuario", K::Text},
                 {"pBultos", K::Blob},
                 {"pBulto", K::Integer, db::ParamDir::InOut},
                 {"pSinEsperar", K::Boolean}}),
          altaFacturaTransConBultos);
    r.add(s("stpAltaTransportes;1"),
          junta(junta({{"pDocumento", K::Text}, {"pIDDocumento", K::Int64}}, parametrosFlete("pValorDeclarado")),
                {{"pUsuario", K::Text}}),
          altaTransportes);
    r.add(s("stpAltaTransporteDet;1"),
          {{"pIDTransporte", K::Int64}, {"pNumBulto", K::Text}, {"pClase", K::Text}, {"pDescripcion", K::Text},
           {"pPeso", K::Currency}, {"pVolumen", K::Currency}, {"pPesoEst", K::Currency}, {"pUsuario", K::Text}},
          altaTransporteDet);
    r.add(s("dbo.stpAltaGuia;1"), parametrosGuia(), altaGuia);
    r.add(s("stpGenFacturasInforme;1"), {{"pIDInforme", K::Int64}}, genFacturasInforme);
}

}  // namespace qv::procedures
