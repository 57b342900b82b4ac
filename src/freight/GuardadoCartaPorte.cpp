/*
 * Writes a paper waybill as a customer remission in one transaction: number, header, freight
 * record, packages, then charge lines, with the ids returned by earlier inserts linking the later
 * rows. An insert signals refusal by returning an id that is not above zero, its text being read
 * from func->MensajeError, while database failures arrive as DbError. Both ways end in a result
 * that holds the error text alone.
 */
#include "freight/GuardadoCartaPorte.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace qv::freight {

// These are the same three columns remisionCliente filters by, so the lookup and the numbering
// agree on which remissions share a number series; change them together.
db::Numbering::Scope ambitoRemision(int idEmpresa, const QString &serie) {
    return {{QStringLiteral("idempresa"), idEmpresa},
            {QStringLiteral("tiporemision"), QStringLiteral("Cliente")},
            {QStringLiteral("prefijo"), serie}};
}

int remisionCliente(int idEmpresa, const QString &serie, qint64 numero) {
    db::Query q(func->Conexion(),
                QStringLiteral("SELECT idremision FROM remisiones WHERE idempresa = :e AND tiporemision = 'Cliente' "
                               "AND prefijo = :s AND numremision = :n"));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.bind(QStringLiteral("s"), serie);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("idremision")).asInteger();
}

std::vector<Tfunc::LineaVenta> lineasCargos(const TotalesGuia &t, int idCuentaIVA, const QDateTime &fecha) {
    std::vector<Tfunc::LineaVenta> r;
    for (int i = 0; i < NumCargos; ++i) {
        const Currency neto = t.Cargos[i];
        // Charges at zero or below give no line, so the list can be empty.
        if (neto <= Currency()) continue;
        // The freight line alone takes the discount, the product number 1 and the unit text, and
        // it leaves the IVA account at 0; the other charges carry idCuentaIVA.
        const bool flete = i == int(Cargo::Flete);
        Tfunc::LineaVenta l;
        l.claveProducto = l.descripcion = NombresCargos().at(i);
        l.precioUnitario = qv::Rate::fromCurrency(neto);
        l.importe = l.subtotal = neto;
        l.cantidad = Currency(1);
        l.importeDescto = flete ? t.ImporteDescuento : Currency();
        l.porcentajeIVA = t.PorcentajeIVA;
        l.iva = t.IVACargos[i];
        // With a net of 1000, IVA of 160 and retained IVA of 40, this gives 1160 and totalPagar
        // below gives 1120.
        l.subtotalAntRet = neto + l.iva;
        l.tieneRetenciones = true;
        l.porcentajeRetIVA = t.PorcentajeRetIVA;
        l.retIVA = t.RetIVACargos[i];
        l.totalPagar = neto + l.iva - l.retIVA;
        l.tipoMovimiento = QStringLiteral("Salida");
        l.fechaRegistro = fecha;
        l.uniMedProducto = flete ? QStringLiteral("No aplica") : QString();
        l.numProducto = flete ? 1 : 0;
        l.idCuentaIVA = flete ? 0 : idCuentaIVA;
        r.push_back(l);
    }
    return r;
}

CartaPorteGuardada guardaCartaPorte(const CartaPorteNoFiscal &cp) {
    CartaPorteGuardada r;
    // Clears ids already filled in by earlier steps, so the caller never receives the id of a row
    // that was undone. Returning before the commit is what undoes the rows.
    const auto nada = [&r] {
        const QString error = r.error;
        r = CartaPorteGuardada();
        r.error = error;
        return r;
    };
    // Both ends are included: with folios 100 to 200, 200 passes and 201 does not. A range left at
    // 0 to 0 refuses every number.
    const auto enRango = [&cp](qint64 n) { return n > 0 && n >= cp.folioInicial && n <= cp.folioFinal; };
    const QString fueraDeRango = QStringLiteral(" El número de folio no se encuentra dentro de un rango autorizados. ");
    if (!enRango(cp.remision.numero)) {
        r.error = fueraDeRango;
        return r;
    }
    Tfunc::DocumentoVenta d = cp.remision;
    const TotalesGuia &t = cp.totales;
    d.tipo = QStringLiteral("Cliente");
    d.idProveedor = d.idVendedor = 0;
    d.porcIVA = t.PorcentajeIVA;
    d.tieneRetenciones = true;
    d.porcRetIVA = t.PorcentajeRetIVA;
    d.porcRetISR = Currency();
    d.importe = t.Importe;
    d.importeDescto = t.ImporteDescuento;
    d.subtotal = t.Subtotal;
    d.iva = t.IVA;
    d.subtotalAntRet = t.SubtotalAntesRet;
    d.retIVA = t.RetIVA;
    d.retISR = Currency();
    d.totalPagar = t.TotalPagar;
    d.totalPagarLetra = t.TotalLetra;
    d.clasificacion = QStringLiteral("Servicios");
    d.formaPago = QStringLiteral("Pago en una sola exhibición");
    d.estadoRegistro = QStringLiteral("Pendiente de pago");
    d.metodoPago = QStringLiteral("No Identificado");
    d.idRFC = 0;
    db::Connection &c = func->Conexion();
    try {
        db::Transaction tr(c);
        const qint64 numero = db::Numbering::proposed(c, QStringLiteral("remisiones"), QStringLiteral("numremision"),
                                                      ambitoRemision(d.idEmpresa, d.prefijo), cp.remision.numero,
                                                      std::max<qint64>(cp.folioInicial, 1));
        // A different number coming back means the requested one could not be used. If 57 is
        // taken, a typed 57 is refused, while a proposed 57 goes on with the new number, reported
        // in numRemision.
        if (numero != cp.remision.numero && cp.numeroTecleado) {
            r.error = QStringLiteral("Ya existe ese número de remisión de clientes. ");
            return nada();
        }
        // The range is checked again because the number may have moved: from 200, the last folio,
        // to 201.
        if (!enRango(numero)) {
            r.error = fueraDeRango;
            return nada();
        }
        d.numero = int(numero);
        r.idRemision = func->AltaRemision(d);
        if (r.idRemision <= 0) {
            r.error = func->MensajeError;
            return nada();
        }
        r.numRemision = numero;
        r.idTransporte =
            func->AltaTransportes(QStringLiteral("Remision"), r.idRemision, cp.flete, dbmAdministrativo->NomUsuario);
        if (r.idTransporte <= 0) {
            r.error = func->MensajeError;
            return nada();
        }
        for (const BultoRemision &b : cp.bultos) {
            // A weight or volume alone does not keep a package; one of the three texts must be
            // filled in.
            if (b.numBulto.trimmed().isEmpty() && b.clase.trimmed().isEmpty() && b.descripcion.trimmed().isEmpty())
                continue;
            if (func->AltaTransporteDet(r.idTransporte, b.numBulto.trimmed(), b.clase.trimmed(),
                                        b.descripcion.trimmed(), b.peso, b.volumen, b.pesoEst) <= 0) {
                r.error = func->MensajeError;
                return nada();
            }
        }
        for (Tfunc::LineaVenta l : lineasCargos(t, cp.idCuentaIVA, d.fecha)) {
            // lineasCargos leaves the document id unset, since it exists only after the header
            // insert.
            l.idDocumento = r.idRemision;
            if (func->AltaRemisionDetalle(l) <= 0) {
                r.error = func->MensajeError;
                return nada();
            }
        }
        tr.commit();
    } catch (const db::DbError &e) {
        // The transaction object is already destroyed here, so the rollback comes before the
        // result is cleared.
        r.error = e.text();
        return nada();
    }
    return r;
}

}  // namespace qv::freight
