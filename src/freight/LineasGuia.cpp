/*
 * Derives the payer of a waybill and its invoice lines from values passed in, with no database
 * access. The charge arrays of the totals, the accounts and the names share one index, with the
 * freight at 0, so their order must stay the same.
 */
#include "freight/LineasGuia.h"

namespace qv::freight {

PagadorGuia pagadorGuia(const QString &tipoCobroFijo, const QString &nomTipoCobro, int numTipoCobro,
                        int idRemitente, int idDestinatario, const PagadorGuia &actual) {
    PagadorGuia p = actual;
    const QString nombre = nomTipoCobro.trimmed().toUpper();
    QString codigo = tipoCobroFijo.trimmed().toUpper();
    // An empty code with charge type 3 named " Por cobrar " becomes "DES", so the receiver pays on
    // credit. With no code and a number of 0, `actual` is returned unchanged.
    if (codigo.isEmpty() && numTipoCobro > 0)
        codigo = nombre == QLatin1String("POR COBRAR") ? QStringLiteral("DES") : QStringLiteral("REM");
    if (codigo == QLatin1String("DES") || codigo == QLatin1String("DESTINATARIO")) {
        p.idCliente = idDestinatario;
        p.tipoVenta = QStringLiteral("CRÉDITO");
    } else if (codigo == QLatin1String("REM") || codigo == QLatin1String("REMITENTE")) {
        p.idCliente = idRemitente;
        p.tipoVenta = nombre == QLatin1String("PAGADO") ? QStringLiteral("CONTADO") : QStringLiteral("CRÉDITO");
    }
    return p;
}

std::vector<Tfunc::FacturaDetalle> lineasGuia(const TotalesGuia &t, const CuentasGuia &c, const QDateTime &fecha,
                                              const QString &usuario, const QString &conceptoFlete, int idProdServ,
                                              int idUnidad, int idObjetoImp) {
    std::vector<Tfunc::FacturaDetalle> lineas;
    for (int i = 0; i < NumCargos; ++i) {
        // Zero and negative charges give no line, so a line's position in the result is not its
        // charge index.
        if (t.Cargos[i] <= Currency()) continue;
        Tfunc::FacturaDetalle l;
        l.descripcion = i == 0 && !conceptoFlete.isEmpty() ? conceptoFlete : NombresCargos()[i];
        l.precioUnitario = qv::Rate::fromCurrency(t.Cargos[i]);
        l.cantidad = Currency(1);
        l.importe = l.subtotal = t.Cargos[i];
        l.porcentajeIVA = t.PorcentajeIVA;
        l.iva = t.IVACargos[i];
        // A charge of 1000 with IVA 160 and retained IVA 40 gives 1160 here and a totalPagar of
        // 1120.
        l.subtotalAntRet = l.subtotal + l.iva;
        l.retIVA = t.RetIVACargos[i];
        l.tieneRetenciones = l.retIVA > Currency();
        if (l.tieneRetenciones) l.porcentajeRetIVA = t.PorcentajeRetIVA;
        l.totalPagar = l.subtotalAntRet - l.retIVA;
        l.idCuentaContable = c.IDSubCtaCargo[i];
        l.fechaRegistro = fecha;
        l.usuario = usuario;
        l.idCuentaIVA = c.IDSubCtaIVAPorCobrar;
        l.idCatProdServ = idProdServ;
        l.idCatClaveUnidad = idUnidad;
        l.idCatObjImp = idObjetoImp;
        lineas.push_back(l);
    }
    return lineas;
}

}  // namespace qv::freight
