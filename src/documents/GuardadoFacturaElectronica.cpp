#include "documents/GuardadoFacturaElectronica.h"

#include "data/CatalogoAdelantado.h"
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "documents/GuardadoFactura.h"
#include "documents/UnidadGuardado.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"

#include <QHash>
#include <optional>
#include <set>
#include <tuple>

namespace qv::sales {

namespace {

using Paso = PasoFacturaElectronica;

QString filaElectronica(int r) {
    return QStringLiteral(" Fila: ") + QString::number(r) + QStringLiteral(". ");
}

QString sinEspaciosFinales(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// A line as its detail row is written (its product and number those of the
// capture until a new concept is registered for it).
Tfunc::FacturaDetalle detalleElectronico(const LineaFacturaElectronica &l, int idFactura, const QDateTime &fecha) {
    Tfunc::FacturaDetalle d = l.detalle;
    d.idFactura = idFactura;
    d.descripcion = sinEspaciosFinales(d.descripcion);
    d.subtotalAntRet = d.subtotal + d.iva;
    d.fechaRegistro = fecha;
    d.usuario = dbmAdministrativo->NomUsuario;
    return d;
}

// The lines the invoice stores: those with an amount (all in an invoice in
// zeros).
std::vector<const LineaFacturaElectronica *> lineasElectronicas(const FacturaElectronica &f) {
    std::vector<const LineaFacturaElectronica *> r;
    for (const LineaFacturaElectronica &l : f.lineas)
        if (f.ceros || l.detalle.totalPagar != Currency()) r.push_back(&l);
    return r;
}

}  // namespace

bool contabilizaFacturaElectronica(const PolizaVenta &p, const AsientoVenta &a, const std::vector<int> &filas,
                                   const std::function<bool(PasoFacturaElectronica, int)> &falla, QString &mensaje) {
    if (!a.error.isEmpty()) {
        mensaje += a.error + QStringLiteral(" Errores en el detalle de la factura. ");
        return false;
    }
    // The tests' failures at each movement's step: the customer's cargos,
    // then each line's movements by its capture row.
    if (falla) {
        int ultima = -1;
        for (const MovimientoVenta &m : a.movimientos) {
            QString texto;
            if (m.origen == MovimientoVenta::Origen::Cliente && falla(Paso::CargoCliente, 0))
                texto = QStringLiteral("Falla provocada en el guardado. ");
            else if (m.origen == MovimientoVenta::Origen::Fluctuacion && falla(Paso::CargoFluctuacion, 0))
                texto = QStringLiteral("Falla provocada en el guardado. ");
            else if (m.origen == MovimientoVenta::Origen::Linea && m.linea != ultima) {
                ultima = m.linea;
                const int fila = m.linea >= 0 && m.linea < int(filas.size()) ? filas[std::size_t(m.linea)] : 0;
                if (falla(Paso::MovimientosDetalle, fila))
                    texto = QStringLiteral("Falla provocada en el guardado. Fila: ") + QString::number(fila) +
                            QStringLiteral(". ");
            }
            if (!texto.isEmpty()) {
                mensaje += texto;
                return false;
            }
        }
    }
    if (!posteaAsientoVenta(*func, p, a, mensaje)) return false;
    // The lines' movements are in: the invoice's save log moves on.
    func->EnviaNumLogFactura(p.idDocumento, 3);
    return true;
}

FacturaElectronicaGuardada guardaFacturaElectronica(const FacturaElectronica &e) {
    FacturaElectronicaGuardada r;
    QString &mensaje = r.mensaje;
    const auto falla = [&](Paso paso, int fila = 0) {
        if (!e.falla || !e.falla(paso, fila, r)) return false;
        mensaje += QStringLiteral("Falla provocada en el guardado. ");
        if (paso == Paso::Detalle) mensaje += QStringLiteral("Fila: ") + QString::number(fila) + QStringLiteral(". ");
        return true;
    };
    db::Connection &cn = func->Conexion();
    const auto rehusa = [&r] {
        r.idFactura = 0;  // nothing of it was kept: no clean-up is due
        r.redacciones.clear();
        r.avisos.clear();
        return r;
    };
    const bool guardado = escribeEnUnidad(mensaje, [&] {
        // The customer's RFC registered again when the document states
        // another name or address (a refusal stops the save with its text).
        const int idRFC = e.maestro.idRFC;
        if (!(e.filaRFC ? ActualizaRFCDocumento(*e.filaRFC, e.datosRFC) : ActualizaRFCDocumento(idRFC, e.datosRFC))) {
            mensaje += func->MensajeError;
            return false;
        }

        // The document the entry reads, the lines as they are written: the
        // exchange fluctuation that brings the customer's cargo to pesos is
        // worked here once, stored with the header and posted by the entry.
        const std::vector<const LineaFacturaElectronica *> guardadas = lineasElectronicas(e);
        Tfunc::FacturaMaestro f = e.maestro;
        f.numFactura = 0;  // the next of the series, taken inside this unit
        f.fechaFactura = e.maestro.fechaFactura;
        std::vector<LineaDocumento> lineasAsiento;
        for (const LineaFacturaElectronica *l : guardadas)
            lineasAsiento.push_back(lineaAsiento(detalleElectronico(*l, 0, f.fechaFactura)));
        f.fluctuacion = Currency();
        DocumentoVenta documento = documentoAsiento(f, e.tipoMoneda, lineasAsiento);
        documento.fluctuacion = f.fluctuacion = r.fluctuacion = fluctuacionVenta(documento);

        qint64 numeroGuardado = 0;
        r.idFactura = escribeMaestroFactura(ProcedimientosFactura::Electronicos, f, &numeroGuardado);
        if (r.idFactura <= 0) {
            mensaje += func->MensajeError;
            return false;
        }
        // The number the header was stored with, as its call gives it back.
        r.numero = numeroGuardado > 0 ? numeroGuardado : func->NumFacturaPorID(r.idFactura);
        if (falla(Paso::Maestro)) return false;

        // The entry's movement number, taken inside the unit of work so two
        // saves never share one, goes in the wait of the customer's payment
        // data (taken after the invoice's number).
        {
            db::Pipeline envioPago(cn);
            db::Numbering::Queued numMovimiento =
                db::Numbering::queueNext(cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
            r.idClienteMetodoPago = func->AltaClientesMetodoPago(f.idCliente, f.formaPago, e.numCtaPago, f.idCatUsoCFDI,
                                                                 f.idCatFormaPago, f.idCatMetodoPago, f.condPago);
            // A number refused made the server skip the payment data: its
            // own text is the refusal (value() throws it).
            if (r.idClienteMetodoPago <= 0 && !numMovimiento.answered() && db::queuedStatements(cn) == 0)
                numMovimiento.value();
            if (r.idClienteMetodoPago <= 0) {
                mensaje += func->MensajeError;
                return false;
            }
            envioPago.finish();
            r.numMovimiento = int(numMovimiento.value());
        }
        if (falla(Paso::MetodoPagoCliente)) return false;

        // The writes whose answers the save does not read (the concepts'
        // wordings, the save log's step) go with the next statements that
        // wait (the entry's, the purchase order's) instead of waiting alone.
        db::Pipeline envio(cn);

        // The lines.  A product's SAT keys are written once per save whatever
        // the number of its lines, and a keyless line writes none (the
        // procedure refuses keys of 0 without touching the product).  A
        // catalogue product takes the description of its last line, written
        // once at the end.  The lines are written together once every one has
        // passed its checks; a new concept of the customer is registered with
        // its line, as it numbers within the customer's catalogue.
        std::optional<AsientoVenta> asiento;
        std::optional<data::CatalogoAdelantado> catalogo;
        const auto detalle = [&]() -> bool {
            std::set<std::tuple<int, int, int>> clavesPuestas;
            QHash<int, QString> descripciones;
            QList<int> ordenDescripciones;
            std::vector<Tfunc::LineaFacturaElec> lineas;
            for (const LineaFacturaElectronica *l : guardadas) {
                const int fila = l->fila;
                Tfunc::FacturaDetalle d = detalleElectronico(*l, r.idFactura, f.fechaFactura);
                if (d.idProducto <= 0 && !l->redaccionNueva) {
                    mensaje += QStringLiteral("No está seleccionado el producto.") + filaElectronica(fila);
                    return false;
                }
                if (d.idCuentaContable <= 0) {
                    mensaje += QStringLiteral("No está seleccionada la subcuenta de ventas.") + filaElectronica(fila);
                    return false;
                }
                // A new concept's line names the concept it came from (another
                // customer's, or none): the keys go to the concept registered below.
                if (!l->redaccionNueva && d.idProducto > 0 && d.idCatProdServ > 0 && d.idCatClaveUnidad > 0) {
                    const std::tuple<int, int, int> clave{d.idProducto, d.idCatProdServ, d.idCatClaveUnidad};
                    if (clavesPuestas.insert(clave).second &&
                        func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0) {
                        mensaje += func->MensajeError + filaElectronica(fila);
                        return false;
                    }
                }
                if (d.esExenta || d.esTasaCero || (e.receptorExtranjero && d.totalPagar > Currency())) {
                    if (d.iva > Currency()) {
                        mensaje += QStringLiteral("Este producto debe estar exento de IVA, verifique.") +
                                   filaElectronica(fila);
                        return false;
                    }
                } else if (d.totalPagar > Currency()) {
                    if (d.iva <= Currency()) {
                        mensaje += QStringLiteral("Este producto debe tener IVA, verifique.") + filaElectronica(fila);
                        return false;
                    }
                    if (d.idCuentaIVA < 1) {
                        mensaje += QStringLiteral("No está seleccionada la subcuenta de IVA, verifique.") +
                                   filaElectronica(fila);
                        return false;
                    }
                }
                if (l->redaccionNueva) {
                    // The code the line shows is only the number proposed:
                    // kept when no concept of the customer holds it, else the
                    // next free one (another line of this invoice, or another
                    // clerk's meanwhile).
                    const QString codigo = l->codigo.trimmed();
                    bool numerico = true;
                    const qint64 propuesto = codigo.isEmpty() ? 0 : codigo.toLongLong(&numerico);
                    if (!numerico) {
                        mensaje += QStringLiteral("El código de la redacción no es un número: ") + codigo +
                                   filaElectronica(fila);
                        return false;
                    }
                    qint64 numero = 0;
                    // Made with the line's text as typed: the description the
                    // product is left with once its line is saved.
                    d.idProducto =
                        AltaRedaccionDelCliente(propuesto, numero, l->detalle.descripcion, d.idCuentaContable,
                                                f.idCliente, f.clasificacionFac, f.tipoFactura, f.fechaFactura);
                    if (d.idProducto <= 0) {
                        mensaje += func->MensajeError + QStringLiteral(" la redacción") + filaElectronica(fila);
                        return false;
                    }
                    d.numProducto = int(numero);
                    // The concept keeps the SAT key and unit of its line: the
                    // next document that picks it offers them again.
                    if (d.idCatProdServ > 0 && d.idCatClaveUnidad > 0 &&
                        func->AltaProductoClave(d.idProducto, d.idCatProdServ, d.idCatClaveUnidad) <= 0) {
                        mensaje += func->MensajeError + filaElectronica(fila);
                        return false;
                    }
                    if (const QString aviso =
                            db::Numbering::takenNotice(propuesto, numero, QStringLiteral("la redacción"));
                        !aviso.isEmpty())
                        r.avisos << aviso;
                    r.redacciones.push_back({fila, d.idProducto, numero});
                } else if (!e.catalogoProductos) {
                    if (!descripciones.contains(d.idProducto)) ordenDescripciones << d.idProducto;
                    descripciones.insert(d.idProducto, l->detalle.descripcion);
                }
                lineas.push_back({d, false, {}});
                r.lineas.push_back(lineaAsiento(d));
                r.filas.push_back(fila);
                if (falla(Paso::Detalle, fila)) return false;
            }
            // The entry, made once every line has passed its checks: the
            // chart's read of its accounts goes in the lines' wait, and the
            // entry's lines, the chart checked, are left queued for the next
            // one (the purchase order's).
            if (!e.ceros) {
                asiento = asientoVenta(documento, e.cuentas);
                if (asiento->error.isEmpty() && !asiento->movimientos.isEmpty()) {
                    std::vector<qint64> cuentas;
                    cuentas.reserve(std::size_t(asiento->movimientos.size()));
                    for (const MovimientoVenta &m : asiento->movimientos) cuentas.push_back(m.cuenta);
                    catalogo.emplace(cn, dbmAdministrativo->IDEmpresa, cuentas);
                }
            }
            if (!lineas.empty()) {
                std::vector<Tfunc::IdsLineaFactura> ids;
                int rechazada = 0;
                // The invoice was written in this unit of work and has no
                // line yet: its lines take 1, 2, ... without reading it.
                const int escritas = escribeLineasFactura(ProcedimientosFactura::Electronicos, r.idFactura, lineas, ids,
                                                         &rechazada, false, true);
                if (escritas < 1 || ids.size() != lineas.size()) {
                    mensaje += func->MensajeError;
                    return false;
                }
                for (const Tfunc::IdsLineaFactura &i : ids) r.idsDetalle.push_back(i.idFacturaDetalle);
                r.idFacturaDetalle = ids.back().idFacturaDetalle;
            }
            for (int idProducto : ordenDescripciones)
                func->ActualizaDescripcionProducto(idProducto, descripciones.value(idProducto));
            return true;
        };
        if (!detalle()) {
            mensaje += QStringLiteral(" Errores en el detalle de la factura. ");
            return false;
        }
        if (asiento) {
            const PolizaVenta p = polizaFactura(r.numMovimiento, r.idFactura, r.numero, f.serie, f.fechaFactura, idRFC);
            const auto fallaMovimiento = [&](Paso paso, int fila) { return e.falla && e.falla(paso, fila, r); };
            if (!contabilizaFacturaElectronica(p, *asiento, r.filas, fallaMovimiento, mensaje)) {
                r.errorAsiento = !asiento->error.isEmpty();
                return false;
            }
        }

        if (e.conRelacionados) {
            const int antes = int(mensaje.size());
            const QString sinCFDI = QStringLiteral("No está seleccionada correctamente el CFDI a relacionar. Fila: ");
            if (f.idCatTipoRelacion <= 0) mensaje += QStringLiteral("No está seleccionado el tipo de relacion. ");
            for (const CFDIRelacionadoFactura &c : e.relacionados) {
                const QString fila = QString::number(c.fila) + QStringLiteral(". ");
                if (c.idFacturaRelacionada <= 0) mensaje += sinCFDI + fila;
                if (c.uuid.trimmed().isEmpty()) mensaje += sinCFDI + fila;
                // A row refused by the procedure fails the save with its message.
                if (c.idFacturaRelacionada > 0 &&
                    func->AltaFacturaCFDIRel(r.idFactura, c.idFacturaRelacionada, c.idTipoRelacion) <= 0)
                    mensaje += func->MensajeError;
            }
            if (e.relacionados.empty()) mensaje += QStringLiteral("No hay CFDIs relacionados. ");
            if (int(mensaje.size()) != antes || falla(Paso::CFDIRelacionados)) {
                mensaje += QStringLiteral(" Errores en el registro de los cfdis relacionados. ");
                return false;
            }
        }

        const FacturaElectronica::Compra &k = e.compra;
        if (k.idPedido > 0)
            r.idFacturaCompra = func->AltaFacturaCompra(r.idFactura, QString(), QString(), QString(), k.idPedido,
                                                        QString(), QString(), QString());
        else
            r.idFacturaCompra =
                func->AltaFacturaCompra(r.idFactura, k.ordenCompra, k.numRequisicion, k.numProveedor, k.idPedido,
                                        k.numTienda.trimmed(), k.numTicket.trimmed(), k.quienSolicita.trimmed());
        if (r.idFacturaCompra <= 0) {
            mensaje += func->MensajeError;
            return false;
        }
        envio.finish();
        if (falla(Paso::Compra)) return false;

        if (e.arrendamiento) {
            r.idFacturaArrendamiento = func->AltaFacturaArrendamiento(r.idFactura, e.numPredial, e.ubicacion);
            if (r.idFacturaArrendamiento <= 0) {
                mensaje += func->MensajeError;
                return false;
            }
            if (falla(Paso::Arrendamiento)) return false;
        }
        // The complements' records join here, inside the same unit of work.
        if (!registraComplementosFactura(r.idFactura, e.complementos, r.complementos, mensaje)) return false;
        if (falla(Paso::Complementos)) return false;

        return true;
    });
    if (!guardado) rehusa();
    return r;
}

}  // namespace qv::sales
