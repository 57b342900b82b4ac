// Expenses paid by a cheque ("gasto del cheque") with their receipt lines, and
// the catalogue of non-deductible expense types.
#include "database/procedures/CajaChicaComun.h"
#include "database/procedures/TesoreriaComun.h"

namespace qv::procedures::cajaimpuestos {
namespace {

using K = db::ParamKind;
using conta::cuenta;
using conta::inserta;

// One expense per payment; an expense without a payment must name its own
// document (the diary's sundry-debtor documents).
int altaGastos(db::ProcContext &ctx) {
    const qint64 cheque = ctx.int64(QStringLiteral("pIDCheque"));
    if (cheque <= 0 && ctx.text(QStringLiteral("pTipoDocumento")).trimmed().isEmpty()) return -1;
    if (cheque > 0 &&
        cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM gastos WHERE idcheque = :c"), {{"c", cheque}}) > 0)
        return -221;
    // A refusal is asked about below: the payment's expense recorded meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("gastos"), QStringLiteral("idgasto"),
                                              {{"idempresa", "pIDEmpresa"},
                                               {"idsucursal", "pIDSucursal"},
                                               {"numgasto", "pNumGasto"},
                                               {"fecha", "pFecha"},
                                               {"importe", "pImporte"},
                                               {"importedescto", "pImporteDescto"},
                                               {"subtotal", "pSubtotal"},
                                               {"iva", "pIVA"},
                                               {"subtotalantret", "pSubtotalAntRet"},
                                               {"retiva", "pRetIVA"},
                                               {"retisr", "pRetISR"},
                                               {"total", "pTotal"},
                                               {"idcheque", QVariant(std::max<qint64>(cheque, 0))},
                                               {"ieps", "pIEPS"},
                                               {"tipodocumento",
                                                QVariant(conta::noNulo(ctx.text(QStringLiteral("pTipoDocumento"))))},
                                               {"iddocumento", "pIDDocumento"},
                                               {"usuario", "pUsuario"}});
    if (id > 0) return int(id);
    // The payment's key: another user recorded its expense meanwhile.
    return cheque > 0 && cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM gastos WHERE idcheque = :c"),
                                {{"c", cheque}}) > 0
               ? -221
               : -222;
}

// A receipt line; a CFDI is registered once (UUID compared trimmed and in
// capitals).
int altaGastosDetalle(db::ProcContext &ctx) {
    const QString uuid = ctx.text(QStringLiteral("pUUID")).trimmed();
    auto repetido = [&] {
        return !uuid.isEmpty() &&
               cuenta(ctx.conn,
                      QStringLiteral("SELECT COUNT(*) AS n FROM \"gastos detalles\" WHERE upper(trim(uuid)) = :u"),
                      {{"u", uuid.toUpper()}}) > 0;
    };
    if (repetido()) return -222;
    if (cuenta(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM gastos WHERE idgasto = :g"),
               {{"g", ctx.value(QStringLiteral("pIDGasto"))}}) == 0)
        return -223;
    // A refusal is asked about below: the CFDI registered meanwhile, or another cause.
    const qint64 id = conta::insertaYPregunta(ctx, QStringLiteral("gastos detalles"), QStringLiteral("idgastodetalle"),
                                              filaComprobante(ctx, "porcieps",
                                                              {{"idgasto", "pIDGasto"},
                                                               {"numfacturagasto", "pNumFacturaGasto"},
                                                               {"idtipogastond", "pIDTipoGastoND"},
                                                               {"usuario", "pUsuario"}}));
    if (id > 0) return int(id);
    return repetido() ? -222 : -223;
}

// A new type takes the next number; -360 no name, -361 the name exists, -362
// no number, -363 not stored.
int altaTipoGastoND(db::ProcContext &ctx) {
    const QString nombre = ctx.text(QStringLiteral("pTipoGastoND")).trimmed();
    if (nombre.isEmpty()) return -360;
    // Compared here, not in SQL: the engines' upper() differ on accented letters.
    db::Query q(ctx.conn, QStringLiteral("SELECT tipogastond FROM \"tipos gasto nd\""));
    for (q.open(); !q.eof(); q.next())
        if (q.field(QStringLiteral("tipogastond")).asString().trimmed().compare(nombre, Qt::CaseInsensitive) == 0)
            return -361;
    q.close();
    const qint64 numero = ctx.nextNumber(QStringLiteral("tipos gasto nd"), QStringLiteral("numtipogastond"));
    if (numero <= 0) return -362;
    const qint64 id = inserta(
        ctx, QStringLiteral("tipos gasto nd"), QStringLiteral("idtipogastond"),
        {{"numtipogastond", QVariant(numero)}, {"tipogastond", QVariant(nombre.left(100))}, {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -363;
}

}  // namespace

void registraGastos() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaGastos;1"),
          {{"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},
           {"pNumGasto", K::Integer},
           {"pFecha", K::DateTime},
           {"pImporte", K::Currency},
           {"pImporteDescto", K::Currency},
           {"pSubtotal", K::Currency},
           {"pIVA", K::Currency},
           {"pSubtotalAntRet", K::Currency},
           {"pRetIVA", K::Currency},
           {"pRetISR", K::Currency},
           {"pTotal", K::Currency},
           {"pIDCheque", K::Integer},
           {"pIEPS", K::Currency},
           {"pTipoDocumento", K::Text},
           {"pIDDocumento", K::Integer},
           {"pUsuario", K::Text}},
          altaGastos);
    r.add(QStringLiteral("stpAltaGastosDetalle;1"),
          parametrosComprobante("pIDGasto", "pNumFacturaGasto", {"pIDTipoGastoND", K::Integer}), altaGastosDetalle);
    r.add(QStringLiteral("stpAltaTipoGastoND;1"), {{"pTipoGastoND", K::Text}, {"pUsuario", K::Text}}, altaTipoGastoND);
}

}  // namespace qv::procedures::cajaimpuestos
