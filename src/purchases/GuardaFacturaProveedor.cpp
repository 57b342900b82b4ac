#include "purchases/GuardaFacturaProveedor.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/TotalesFactura.h"
#include "platform/db/Numbering.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"

#include <algorithm>

using qv::Currency;

namespace {

const QString kProveedor = QStringLiteral("Proveedor");
const QString kDocumento = QStringLiteral("Fac");

bool conIVA(const QString &t) {
    const QString s = t.trimmed();
    return s == QStringLiteral("Si") || s == QStringLiteral("Sí");
}
// A rate typed as the IVA subaccount's fixed name; blank (or not a number) is 0.
Currency tasa(const QString &t) {
    qv::LecturaTolerante tolerante;
    return qv::importeDeTexto(t);
}
QString fila(const QString &texto, int n) {
    return texto + QString::number(n) + QStringLiteral(". ");
}
Currency porTipoCambio(Currency importe, Currency tipoCambio) {
    return func->Redondea2Decimales(importe * tipoCambio);
}
int subcuenta(const QString &mayor, const QString &nomFijo) {
    const int idMayor = func->IDCuentaPorNomFijo(mayor);
    return idMayor > 0 ? func->IDSubCuentaPorNomFijo(idMayor, nomFijo) : 0;
}
int cuentaIEPS() {
    return subcuenta(QStringLiteral("IEPS POR ACREDITAR"), QStringLiteral("IEPS"));
}

}  // namespace

GuardaFacturaProveedor::Totales GuardaFacturaProveedor::Suma(const FacturaProveedor &f) {
    Totales t;
    for (const LineaFacturaProveedor &l : f.lineas) {
        t.subtotal += l.subtotal;
        t.iva += l.iva;
        t.retIVA += l.retIVA;
        t.retISR += l.retISR;
        t.ieps += l.ieps;
        t.total += l.total;
    }
    return t;
}

// --- Checks -----------------------------------------------------------------------

RechazoFactura GuardaFacturaProveedor::Revisa(FacturaProveedor &f) {
    Mensaje.clear();
    if (!func->ValidaPeriodoAbierto(f.ejercicio, f.mes)) return {func->MensajeError, {}};
    const Totales t = Suma(f);
    if (f.enDolares()) {
        if (f.idCtaFluctuacion < 1) f.idCtaFluctuacion = func->BuscaOAltaCuentaFluctuacion(kProveedor, f.idProveedor);
        if (f.idCtaFluctuacion < 1)
            return {QStringLiteral("Falta la cuenta de Fluctuación del Proveedor, no se pudo registrar"), {}};
        if (f.idCtaProveedor < 1)
            return {QStringLiteral("Falta la cuenta en Dólares para este Proveedor, verifique"), {}};
        if (f.idCtaProveedorDlls < 1) f.idCtaProveedorDlls = func->BuscaOAltaCuentaDolares(kProveedor, f.idProveedor);
        if (f.idCtaProveedorDlls < 1)
            return {QStringLiteral("Falta la cuenta de del Proveedor para las facturas en dólares"), {}};
    } else if (f.tipoMoneda.trimmed().isEmpty()) {
        return {QStringLiteral("No está seleccionado el tipo de moneda para la factura, verifique"),
                QStringLiteral("cbxTipoMoneda")};
    } else if (!f.convertirAPesos) {
        f.tipoCambio = Currency();
    }
    if (f.enDolares() || f.convertirAPesos) {
        if (f.tipoCambio <= Currency())
            return {QStringLiteral("Debe indicar el tipo de cambio del día"), QStringLiteral("edtTipoCambio")};
        if (f.tipoCambio >= Currency::fromRaw(500000))
            return {QStringLiteral("El tipo de cambio es muy alto, verifique"), {}};
    }
    if (t.total <= Currency()) return {QStringLiteral("El total de la factura debe ser mayor a cero"), {}};
    if (!f.fechaPoliza.isValid() || f.fechaPoliza.year() <= 1900)
        return {QStringLiteral("Capture una fecha válido para la póliza"), {}};
    if (f.numPoliza <= 0) return {QStringLiteral("Seleccione correctamente el número de póliza. "), {}};
    if (!f.fechaFactura.isValid() || f.fechaFactura.year() <= 1900)
        return {QStringLiteral("Capture una fecha válido para la factura"), {}};
    if (!func->ValidaPeriodoAbierto(f.fechaFactura.year(), f.fechaFactura.month()))
        return {func->MensajeError, QStringLiteral("edtFechaFac")};
    if (f.numFactura == 0)
        return {QStringLiteral("Debe capturar el número de la factura"), QStringLiteral("edtNumFactura")};
    f.uuid = f.uuid.trimmed();
    if (!f.uuid.isEmpty() && f.uuid.size() != 36)
        return {QStringLiteral("Folio UUID incompleto deben ser 36 caracteres, favor de corregir"),
                QStringLiteral("edtUUID")};
    if (!f.uuid.isEmpty() && func->IDFacturaPorUUID(kProveedor, f.uuid) > 0)
        return {QStringLiteral("Ya se encuenta registrado el documento con ese UUID."), QStringLiteral("edtUUID")};
    if (f.idProveedor == 0 || f.idCtaProveedor == 0)
        return {QStringLiteral("No ha seleccionado al proveedor"), QStringLiteral("cbxNomProveedor")};
    if (f.enDolares() && f.monedaProveedor.trimmed() != f.tipoMoneda.trimmed())
        return {
            QStringLiteral("El tipo de moneda del proveedor, no es el mismo de la factura, consulte a su Adminstrador"),
            QStringLiteral("cbxNomProveedor")};
    IDRFC = func->BuscaRFC(f.rfcProveedor);
    if (IDRFC <= 0)
        return {QStringLiteral("No se encontró el RFC: ") + f.rfcProveedor +
                    QStringLiteral(" del proveedor dentro de la tabla global de RFCs"),
                {}};
    QString extranjero;
    func->RFCGenerico(QStringLiteral("Extranjero"), extranjero);
    if (f.rfcProveedor.trimmed() == extranjero.trimmed() &&
        (t.retIVA > Currency() || t.retISR > Currency() || t.iva > Currency()))
        return {QStringLiteral("No debe haber iva o retenciones cuando el proveedor no es Nacional"), {}};
    if (const RechazoFactura r = RevisaLineas(f)) return r;
    // The retention rules of each line, checked before anything is written
    // (the whole save is one unit of work).
    for (int i = 0; i < f.lineas.size(); ++i)
        if (const RechazoFactura r = RevisaRetenciones(f, f.lineas[i], i + 1)) return r;
    return {};
}

RechazoFactura GuardaFacturaProveedor::RevisaLineas(const FacturaProveedor &f) {
    QString errores;
    QVector<Currency> tasas;
    const bool hayIEPS = Suma(f).ieps > Currency();
    const int idIEPS = hayIEPS ? cuentaIEPS() : 0;
    for (int i = 0; i < f.lineas.size(); ++i) {
        const LineaFacturaProveedor &l = f.lineas[i];
        const int n = i + 1;
        const Currency porc = tasa(l.porcIVA);
        if (!tasas.contains(porc)) tasas << porc;
        if (l.total <= Currency()) continue;
        if (l.nomGasto.trimmed().isEmpty() || l.idCuentaGasto <= 0)
            errores += fila(QStringLiteral("Seleccione el tipo de gasto. Fila: "), n);
        if (l.tieneIVA.trimmed().isEmpty()) errores += fila(QStringLiteral("Determine si tiene iva o no. Fila: "), n);
        if (!conIVA(l.tieneIVA) && l.iva > Currency())
            errores += fila(QStringLiteral("Debe estar en 0(cero) el IVA. Fila: "), n);
        if (conIVA(l.tieneIVA)) {
            if (l.porcIVA.trimmed().isEmpty())
                errores += fila(QStringLiteral("Seleccione el porcentaje de IVA. Fila: "), n);
            if (l.iva <= Currency()) errores += fila(QStringLiteral("El IVA no deber ser 0(cero). Fila: "), n);
        }
        if (!l.exenta && !f.enDolares() && l.idCtaIVA <= 0)
            errores += fila(QStringLiteral("Seleccione correctamente el porcentaje de IVA. Fila: "), n);
        if (l.nomFijoGasto.trimmed() == QStringLiteral("Impuestos por importación") && !f.enDolares() &&
            l.idProveedorExt <= 0)
            errores += fila(
                QStringLiteral("Seleccione el proveedor extranjero para los Impuestos por importación. Fila: "), n);
        if (l.total != l.subtotal + l.iva + l.ieps - l.retISR - l.retIVA)
            errores += fila(QStringLiteral("Las operaciones no concuerdan. Fila: "), n);
        if (hayIEPS && idIEPS < 1) errores += fila(QStringLiteral("No está indicada la cuenta de IEPS. Fila: "), n);
    }
    if (tasas.size() >= 3) return {QStringLiteral("Tiene 3 diferentes porcentajes de IVA, verifique"), {}};
    if (tasas.size() == 2 && tasas[0] != Currency() && tasas[1] != Currency())
        return {QStringLiteral("Tiene diferentes porcentajes de IVA, verifique"), {}};
    if (!errores.isEmpty()) return {errores, {}};
    PorcIVA = tasas.isEmpty() ? Currency() : tasas[0] > Currency() ? tasas[0] : tasas.value(1);
    return {};
}

RechazoFactura GuardaFacturaProveedor::RevisaRetenciones(const FacturaProveedor &f, const LineaFacturaProveedor &l,
                                                         int n) {
    const bool retIVA = l.retIVA > Currency(), retISR = l.retISR > Currency();
    if (f.enDolares()) {
        if (retIVA || retISR)
            return {QStringLiteral("No debe haber retenciones cuando la factura no es de moneda nacional"), {}};
        return {};
    }
    const QString persona = f.rfcProveedor.trimmed().size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física");
    const QStringList m =
        CalculoGasto::RevisaRetenciones(dbmAdministrativo->TipoPersona, persona, l.nomFijoGasto, l.retIVA, l.retISR, n,
                                        QStringLiteral("Honorarios externos personas físicas RESICO"));
    if (!m.isEmpty()) return {m.first(), {}};
    return {};
}

// --- The write ----------------------------------------------------------------------

bool GuardaFacturaProveedor::Guarda(FacturaProveedor &f) {
    Mensaje.clear();
    IDFactura = 0;
    {
        qv::db::Transaction unidad(func->Conexion());
        if (!Escribe(f)) {
            unidad.rollback();
            IDFactura = 0;
            IDPoliza = f.idPoliza;
            return false;
        }
        unidad.commit();
    }
    f.idPoliza = IDPoliza;
    return true;
}

void GuardaFacturaProveedor::Mueve(const FacturaProveedor &f, const QString &tipo, int cuenta, Currency importe,
                                   Currency porcIVA, const QString &falla) {
    const bool cfdi = f.ejercicioCFDI > 0 && f.mesCFDI > 0;
    qv::data::MovimientoContable m;
    m.numMovimiento = NumMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = IDFactura;
    m.documento = kDocumento;
    m.tipoPoliza = kDocumento;
    m.numPoliza = f.numPoliza;
    m.fecha = f.fechaPoliza.startOfDay();
    m.ejercicio = cfdi ? f.ejercicioCFDI : f.ejercicio;
    m.mes = cfdi ? f.mesCFDI : f.mes;
    m.idRFC = IDRFC;
    m.descripcion = QStringLiteral("Factura: ") + f.numFacturaTexto();
    m.porcIVA = porcIVA;
    movimientos_.push_back(std::move(m));
    fallos_ << falla;
}

// The invoice's movements, collected while its lines were written, posted
// together; false with the refused one's message.
bool GuardaFacturaProveedor::EscribeMovimientos() {
    int rechazado = 0;
    if (qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, movimientos_, &rechazado) > 0) return true;
    Mensaje = func->MensajeError + fallos_.value(rechazado - 1);
    return false;
}

bool GuardaFacturaProveedor::Escribe(FacturaProveedor &f) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    NumMovimiento = func->SiguienteNumMovimiento();
    movimientos_.clear();
    fallos_.clear();
    IDPoliza = f.idPoliza;
    if (IDPoliza < 1) {
        IDPoliza = func->BuscaOAltaPoliza(f.numPoliza, f.ejercicio, f.mes,
                                          func->IDTipoPolizaPorTipo(QStringLiteral("Prov")), QStringLiteral("Compras"),
                                          Currency(), Currency(), Currency(), f.fechaPoliza.startOfDay(), 0, QString());
        if (IDPoliza < 1) {
            Mensaje = QStringLiteral("Error al guardar la información de la póliza");
            return false;
        }
    }
    if (f.numeroPropuesto)
        f.numFactura =
            qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                        {{QStringLiteral("tipofactura"), kProveedor}}, f.numFactura);
    const bool dolares = f.enDolares();
    const bool convierte = !dolares && f.convertirAPesos;
    Totales t = Suma(f);
    if (convierte)
        for (Currency *c : {&t.subtotal, &t.iva, &t.retIVA, &t.retISR, &t.ieps, &t.total})
            *c = porTipoCambio(*c, f.tipoCambio);
    const Currency fluctuacion =
        dolares ? func->Redondea2Decimales(std::max(t.total * f.tipoCambio - t.total, Currency())) : Currency();

    Tfunc::FacturaMaestro m;
    m.idEmpresa = dbm.IDEmpresa;
    m.idSucursal = dbm.IDSucursal;
    m.idProveedor = f.idProveedor;
    m.tipoPago = QStringLiteral("CONTADO");
    m.tipoFactura = kProveedor;
    m.numFactura = f.numFactura;
    m.idMoneda = m.idMonedaPago = func->IDMonedaPorTipo(dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos"));
    m.fechaFactura = f.fechaFactura.startOfDay();
    m.diasCondPago = f.diasCondPago;
    m.diasProntoPago = f.diasProntoPago;
    m.descProntoPago = f.descProntoPago;
    m.porcIVA = PorcIVA;
    for (const LineaFacturaProveedor &l : f.lineas)
        if (l.tieneRetenciones || l.retIVA > Currency() || l.retISR > Currency()) {
            m.tieneRetenciones = true;
            m.porcRetIVA = l.porcRetIVA;
            m.porcRetISR = l.porcRetISR;
        }
    m.importe = m.subtotal = t.subtotal;
    m.iva = t.iva;
    m.subtotalAntRet = func->Redondea2Decimales(std::max(t.subtotal + t.iva, Currency()));
    m.retIVA = t.retIVA;
    m.retISR = t.retISR;
    m.ieps = t.ieps;
    m.totalPagar = t.total;
    m.estadoRegistro = QStringLiteral("Pendiente de pago");
    m.totalPagarLetra =
        qv::sales::TotalesFactura::TotalEnLetra(t.total, dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos"),
                                                dolares ? QStringLiteral("USD") : QStringLiteral("M.N."));
    m.tipoCambio = qv::Rate::fromCurrency(f.tipoCambio);
    m.fluctuacion = fluctuacion;
    m.clasificacionFac = f.tipoProveedor;
    m.serie = f.serie.trimmed();
    m.uuid = f.uuid;
    IDFactura = func->AltaFacturaMaestro(m);
    if (IDFactura < 1) {
        Mensaje = func->MensajeError + QStringLiteral("Error al guardar la factura. ");
        return false;
    }
    if (func->ActualizaPolizaFactura(IDFactura, IDPoliza) <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    Mueve(f, QStringLiteral("Abono"), dolares ? f.idCtaProveedorDlls : f.idCtaProveedor, t.total, Currency(),
          QStringLiteral("Error al guardar el movimiento de abono al proveedor. "));
    if (fluctuacion > Currency())
        Mueve(f, QStringLiteral("Abono"), f.idCtaFluctuacion, fluctuacion, Currency(),
              QStringLiteral("No se guardó el movimiento de abono a la fluctuaicón. "));

    // The IEPS account is looked up only for an invoice that carries IEPS.
    const int idIEPS = Suma(f).ieps > Currency() ? cuentaIEPS() : 0;
    for (int i = 0; i < f.lineas.size(); ++i) {
        LineaFacturaProveedor l = f.lineas[i];
        const QString n = QString::number(i + 1);
        if (l.total <= Currency()) continue;
        const QString tm = l.tipoMovimiento.trimmed().toUpper();
        const QString tipoMovimiento = (tm == QStringLiteral("A") || tm == QStringLiteral("ABONO"))
                                           ? QStringLiteral("Abono")
                                           : QStringLiteral("Cargo");
        if (l.idCuentaGasto < 1) {
            Mensaje = QStringLiteral("No está seleccionado correctamente el costo. Fila: ") + n;
            return false;
        }
        int idProducto = 0;
        QString descProducto;
        if (f.tipoProveedor.trimmed() == QStringLiteral("Servicios")) {
            descProducto = l.nomGasto;
        } else if (f.tipoProveedor.trimmed() == QStringLiteral("Bienes")) {
            idProducto = func->IDProductoPorCuenta(f.tipoProveedor.trimmed(), kProveedor, l.idCuentaGasto);
            func->DescProductoPorID(idProducto, descProducto);
        } else {
            Mensaje = QStringLiteral("No es un tipo de proveedor válido. ");
            return false;
        }
        const bool pideIVA = !l.nomGasto.trimmed().isEmpty() &&
                             l.nomGasto.trimmed().toUpper() != QStringLiteral("GASTOS NO DEDUCIBLES") && !l.exenta &&
                             !dolares;
        if (pideIVA && l.idCtaIVA < 1) {
            Mensaje = QStringLiteral("Falta seleccionar la cuenta de IVA. Fila: )") + n;
            return false;
        }
        const int cuentaIEPSLinea = dbm.GravaIEPS ? idIEPS : l.idCuentaGasto;
        if (l.ieps > Currency() && cuentaIEPSLinea < 1) {
            Mensaje = QStringLiteral("Falta seleccionar la cuenta de IEPS. Fila: )") + n;
            return false;
        }
        if (convierte)
            for (Currency *c : {&l.subtotal, &l.iva, &l.retIVA, &l.retISR, &l.ieps, &l.total})
                *c = porTipoCambio(*c, f.tipoCambio);
        const Currency porcIVA = tasa(l.porcIVA);
        Tfunc::FacturaDetalle d;
        d.idFactura = IDFactura;
        d.idProducto = idProducto;
        d.descripcion = descProducto;
        d.precioUnitario = l.subtotal.toDouble();
        d.cantidad = Currency::fromRaw(Currency::Scale);
        d.importe = d.subtotal = l.subtotal;
        d.porcentajeIVA = porcIVA;
        d.iva = l.iva;
        d.subtotalAntRet = func->Redondea2Decimales(std::max(l.subtotal + l.iva, Currency()));
        d.tieneRetenciones = l.tieneRetenciones;
        d.porcentajeRetIVA = l.porcRetIVA;
        d.porcentajeRetISR = l.porcRetISR;
        d.retIVA = l.retIVA;
        d.retISR = l.retISR;
        d.porcentajeIEPS = l.porcIEPS;
        d.ieps = l.ieps;
        d.totalPagar = l.total;
        d.tipoMovimiento = QStringLiteral("Entrada");
        d.idCuentaContable = (l.subtotal < Currency() && l.iva > Currency()) ? l.idCtaIVA : l.idCuentaGasto;
        d.fechaRegistro = f.fechaFactura.startOfDay();
        d.usuario = dbm.NomUsuario;
        d.idCuentaIVA = l.idCtaIVA;
        d.idProveedorExt = l.idProveedorExt;
        // An exempt purchase is stored apart from one at 0 %.
        d.esExenta = l.exenta;
        if (func->AltaFacturaDetalle(d) < 1) {
            Mensaje =
                func->MensajeError + QStringLiteral("Hubo un error al registrar el detalle de factura. Fila: ") + n;
            return false;
        }
        // The movements are in pesos: an invoice in dollars posts its lines
        // at the exchange rate (the master and lines keep the dollars).
        if (dolares)
            for (Currency *c : {&l.subtotal, &l.iva, &l.ieps}) *c = porTipoCambio(*c, f.tipoCambio);
        // The expense line carries the line's IVA rate, the rate the ledger's
        // tax reports read.
        if (l.subtotal > Currency())
            Mueve(f, tipoMovimiento, l.idCuentaGasto, l.subtotal, porcIVA,
                  QStringLiteral("No se guardó el movimiento de cargo al gasto. "));
        if (l.iva > Currency())
            Mueve(f, QStringLiteral("Cargo"), l.idCtaIVA, l.iva, Currency(),
                  QStringLiteral("No se guardó el movimiento de cargo al iva. "));
        if (l.ieps > Currency()) Mueve(f, QStringLiteral("Cargo"), cuentaIEPSLinea, l.ieps, Currency(), QString());
        if (l.retIVA > Currency()) {
            const int cuenta =
                subcuenta(QStringLiteral("IMPUESTOS POR PAGAR"),
                          CalculoGasto::CuentaRetencionIVA(l.porcRetIVA.toDouble(), l.nomFijoGasto, true));
            if (cuenta < 1) {
                Mensaje = QStringLiteral("No se encontró la cuenta esta Retención de IVA");
                return false;
            }
            Mueve(f, QStringLiteral("Abono"), cuenta, l.retIVA, Currency(),
                  QStringLiteral("Error al guardar el abono a la Rentención del IVA"));
        }
        if (l.retISR > Currency()) {
            const int cuenta = subcuenta(QStringLiteral("IMPUESTOS POR PAGAR"),
                                         CalculoGasto::CuentaRetencionISR(l.porcRetISR, l.nomFijoGasto, true));
            if (cuenta < 1) {
                Mensaje = QStringLiteral("No se encontró la cuenta de Retención del ISR");
                return false;
            }
            Mueve(f, QStringLiteral("Abono"), cuenta, l.retISR, Currency(),
                  QStringLiteral("Error al guardar el abono a la Rentención del ISR"));
        }
        if (func->ActualizaNumLogFactura(IDFactura, 3) <= 0) {
            Mensaje = func->MensajeError;
            return false;
        }
    }
    if (!EscribeMovimientos()) return false;
    if (func->ActualizaNumLogFactura(IDFactura, 4) <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    return true;
}

bool GuardaFacturaProveedor::Elimina(int idFactura) {
    Mensaje.clear();
    if (func->EliminarFactura(idFactura) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}
