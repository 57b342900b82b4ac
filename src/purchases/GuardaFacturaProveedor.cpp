/*
 * Turns supplier invoices into records and accounting: header, detail lines and movements of
 * charge and credit. Revisa and then Guarda on the same object handle one invoice, since Revisa
 * leaves in IDRFC and PorcIVA what the save reads; GuardaVarias takes both from each item instead
 * and runs no Revisa. Prepara builds the records of an invoice in memory, and Escribe or
 * EscribeVarias sends them to the database, one by one or in sets, inside the transaction their
 * caller opened. Account, product and currency lookups are remembered in the object between
 * invoices. Failures come back in Mensaje, and for sets also in Rechazada.
 */
#include "purchases/GuardaFacturaProveedor.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/FacturasProveedorLote.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/LectorGastoCFDI.h"
#include "documents/TotalesFactura.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"

#include <algorithm>

using namespace qv::documents;

using qv::Currency;

namespace {

const QString kProveedor = QStringLiteral("Proveedor");

// The scope a folio-less supplier invoice is numbered in, for the window's
// proposal and the save alike: the company's supplier invoices (another
// company's numbers neither push nor hold this one's).
qv::db::Numbering::Scope ambitoNumero() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}, {QStringLiteral("tipofactura"), kProveedor}};
}

const QString kDocumento = QStringLiteral("Fac");

bool conIVA(const QString &t) {
    // Both spellings count, with and without the accent; the comparison is case-sensitive, so any
    // other text, blank included, means no IVA.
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
// A line of an invoice in another currency in pesos: each amount converted
// on its own, the line's total the sum of its converted pieces.
void enPesos(LineaFacturaProveedor &l, Currency tipoCambio) {
    // Converting the pieces separately can leave their sum a rounding step away from the converted
    // total. Working the total out from the pieces keeps the equality the movements need to
    // balance: subtotal, IVA and IEPS on one side, retentions and the total on the other.
    for (Currency *c : {&l.subtotal, &l.iva, &l.retIVA, &l.retISR, &l.ieps}) *c = qv::enPesos(*c, tipoCambio);
    l.total = l.subtotal + l.iva + l.ieps - l.retIVA - l.retISR;
}
int subcuenta(const QString &mayor, const QString &nomFijo) {
    // Without the main account the second lookup is not made and the result is 0, which callers
    // read as a missing account.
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
    // The first refusal ends the check. A result with text is a refusal, an empty one a pass, and
    // the second value names the input concerned when there is one. f is completed along the way,
    // so the same object has to go on to Guarda.
    if (!func->ValidaPeriodoAbierto(f.ejercicio, f.mes)) return {func->MensajeError, {}};
    const Totales t = Suma(f);
    if (f.enDolares()) {
        // Missing accounts are looked up or created here and stored in f, so this check can write
        // to the database, ahead of the transaction Guarda opens.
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
        // A peso invoice without conversion takes no rate; clearing it keeps a leftover value out
        // of the header.
        f.tipoCambio = Currency();
    }
    if (f.enDolares() || f.convertirAPesos) {
        if (f.tipoCambio <= Currency())
            return {QStringLiteral("Debe indicar el tipo de cambio del día"), QStringLiteral("edtTipoCambio")};
        if (f.tipoCambio >= Currency::fromRaw(500000))
            return {QStringLiteral("El tipo de cambio es muy alto, verifique"), {}};
    }
    // A cancelled invoice may total 0; any other may not.
    if (t.total <= Currency() && !f.cancelada)
        return {QStringLiteral("El total de la factura debe ser mayor a cero"), {}};
    if (!f.fechaPoliza.isValid() || f.fechaPoliza.year() <= 1900)
        return {QStringLiteral("Capture una fecha válido para la póliza"), {}};
    if (f.numPoliza <= 0) return {QStringLiteral("Seleccione correctamente el número de póliza. "), {}};
    if (!f.fechaFactura.isValid() || f.fechaFactura.year() <= 1900)
        return {QStringLiteral("Capture una fecha válido para la factura"), {}};
    // The invoice can belong to another month than the entry, so its own period must be open as
    // well as the one checked at the start.
    if (!func->ValidaPeriodoAbierto(f.fechaFactura.year(), f.fechaFactura.month()))
        return {func->MensajeError, QStringLiteral("edtFechaFac")};
    if (f.numFactura == 0)
        return {QStringLiteral("Debe capturar el número de la factura"), QStringLiteral("edtNumFactura")};
    // Trimmed in f itself: the format check, the duplicate search and the saved header then use
    // the same text. A blank UUID skips both checks.
    f.uuid = f.uuid.trimmed();
    if (!f.uuid.isEmpty() && !esUUIDSAT(f.uuid))
        return {f.uuid.size() != 36 ? QStringLiteral("Folio UUID incompleto deben ser 36 caracteres, favor de corregir")
                                    : QStringLiteral("El folio UUID no tiene la forma de un folio fiscal del SAT "
                                                     "(8-4-4-4-12 caracteres hexadecimales), favor de corregir"),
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
    // Row errors are gathered over all lines and returned in one text; a clash of IVA rates takes
    // precedence and is returned alone.
    QString errores;
    QVector<Currency> tasas;
    // Looked up once for the invoice. If it carries IEPS and the account is missing, every line
    // with a total gets the error, not just those with IEPS.
    const bool hayIEPS = Suma(f).ieps > Currency();
    const int idIEPS = hayIEPS ? cuentaIEPS() : 0;
    for (int i = 0; i < f.lineas.size(); ++i) {
        const LineaFacturaProveedor &l = f.lineas[i];
        const int n = i + 1;
        const Currency porc = tasa(l.porcIVA);
        // Rates are collected before the lines without a total are skipped, so an empty row with a
        // rate of its own takes part in the count, and a blank rate counts as 0.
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
        // An IVA account is needed even at 0 %; only exempt lines and dollar invoices go without.
        if (!l.exenta && !f.enDolares() && l.idCtaIVA <= 0)
            errores += fila(QStringLiteral("Seleccione correctamente el porcentaje de IVA. Fila: "), n);
        if (l.nomFijoGasto.trimmed() == QStringLiteral("Impuestos por importación") && !f.enDolares() &&
            l.idProveedorExt <= 0)
            errores += fila(
                QStringLiteral("Seleccione el proveedor extranjero para los Impuestos por importación. Fila: "), n);
        // Compared exactly. A subtotal of 1,000.00 with 160.00 of IVA, 100.00 of ISR retained and
        // 106.67 of IVA retained must total 953.33.
        if (l.total != l.subtotal + l.iva + l.ieps - l.retISR - l.retIVA)
            errores += fila(QStringLiteral("Las operaciones no concuerdan. Fila: "), n);
        if (hayIEPS && idIEPS < 1) errores += fila(QStringLiteral("No está indicada la cuenta de IEPS. Fila: "), n);
    }
    if (tasas.size() >= 3) return {QStringLiteral("Tiene 3 diferentes porcentajes de IVA, verifique"), {}};
    // One rate may sit beside 0: rates 16 and 0 pass, 16 and 8 do not.
    if (tasas.size() == 2 && tasas[0] != Currency() && tasas[1] != Currency())
        return {QStringLiteral("Tiene diferentes porcentajes de IVA, verifique"), {}};
    if (!errores.isEmpty()) return {errores, {}};
    // The header's single rate is the one above 0, wherever it stands: lines at 0 and 16 give 16.
    // Lines all at 0 give 0, as value(1) returns a default when there is no second rate. A refused
    // invoice does not get this far, and PorcIVA keeps its earlier value.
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
    // Mexican RFCs have 12 characters for a company and 13 for a person, so the length alone tells
    // the kind of supplier for the retention rules.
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
    try {
        // Errors arrive in two ways: Escribe returns false with Mensaje filled, or a DbError is
        // thrown by a statement or by the commit. Both end with no invoice id.
        qv::db::Transaction unidad(func->Conexion());
        if (!Escribe(f)) {
            unidad.rollback();
            IDFactura = 0;
            // Poliza may have put here the id of an entry created in the transaction just undone,
            // so the id the invoice came with is restored.
            IDPoliza = f.idPoliza;
            return false;
        }
        // The commit refuses a unit whose entry does not balance, with its
        // own words.
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text();
        IDFactura = 0;
        IDPoliza = f.idPoliza;
        return false;
    }
    f.idPoliza = IDPoliza;
    return true;
}

namespace {
// The refused invoice's position among `facturas` invoices, or -1 when the
// refusal names none of them; a save of one invoice refused anywhere was
// refused for that one.
int rechazadaDe(int rechazada, std::size_t facturas) {
    // With one invoice the answer is 0 even for a refusal that named nobody, such as one raised at
    // commit. With three, 0 to 2 are kept and anything else becomes -1.
    if (facturas == 1) return 0;
    return rechazada >= 0 && std::size_t(rechazada) < facturas ? rechazada : -1;
}
}  // namespace

bool GuardaFacturaProveedor::GuardaVarias(std::vector<FacturaProveedorPorGuardar> &facturas) {
    Mensaje.clear();
    Rechazada = -1;
    // Worked on a copy: a refused save gives the invoices back as they came
    // (their proposed numbers, no entry).
    std::vector<FacturaProveedorPorGuardar> copia = facturas;
    try {
        qv::db::Transaction unidad(func->Conexion());
        if (!EscribeVarias(copia)) {
            unidad.rollback();
            Rechazada = rechazadaDe(Rechazada, facturas.size());
            return false;
        }
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text();
        Rechazada = rechazadaDe(Rechazada, facturas.size());
        return false;
    }
    facturas = std::move(copia);
    return true;
}

int GuardaFacturaProveedor::ProductoDeCuenta(const QString &tipoProveedor, int idCuenta, QString &descripcion) {
    // The cache is keyed by account alone, which holds while the supplier type passed is one and
    // the same; Prepara calls this only for Bienes.
    auto p = productos_.constFind(idCuenta);
    if (p == productos_.constEnd()) {
        const int id = func->IDProductoPorCuenta(tipoProveedor, kProveedor, idCuenta);
        QString texto;
        func->DescProductoPorID(id, texto);
        p = productos_.insert(idCuenta, {id, texto});
    }
    descripcion = p->second;
    return p->first;
}

int GuardaFacturaProveedor::Moneda(const QString &tipo) {
    auto m = monedas_.constFind(tipo);
    if (m == monedas_.constEnd()) m = monedas_.insert(tipo, func->IDMonedaPorTipo(tipo));
    return *m;
}

int GuardaFacturaProveedor::CuentaIEPS() {
    // Any negative value means not looked up yet. A missing main account gives 0, which is stored
    // and not searched again.
    if (cuentaIEPS_ < 0) cuentaIEPS_ = cuentaIEPS();
    return cuentaIEPS_;
}

int GuardaFacturaProveedor::SubcuentaImpuestos(const QString &nomFijo) {
    auto s = subcuentas_.constFind(nomFijo);
    if (s == subcuentas_.constEnd())
        s = subcuentas_.insert(nomFijo, subcuenta(QStringLiteral("IMPUESTOS POR PAGAR"), nomFijo));
    return *s;
}

void GuardaFacturaProveedor::Mueve(Preparada &p, const FacturaProveedor &f, const QString &tipo, int cuenta,
                                   Currency importe, Currency porcIVA, const QString &falla) {
    // The CFDI's period replaces the invoice's only when both its year and month are given; the
    // movement's date remains that of the entry in either case.
    const bool cfdi = f.ejercicioCFDI > 0 && f.mesCFDI > 0;
    qv::data::MovimientoContable m;
    // NumMovimiento and IDRFC are read from the object, so both have to be set for this invoice
    // before Prepara runs.
    m.numMovimiento = NumMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.documento = kDocumento;
    m.tipoPoliza = f.tipoPolizaMovimientos.isEmpty() ? kDocumento : f.tipoPolizaMovimientos;
    m.numPoliza = f.numPoliza;
    m.fecha = f.fechaPoliza.startOfDay();
    m.ejercicio = cfdi ? f.ejercicioCFDI : f.ejercicio;
    m.mes = cfdi ? f.mesCFDI : f.mes;
    m.idRFC = IDRFC;
    m.descripcion = f.descripcionMovimientos.isEmpty() ? QStringLiteral("Factura: ") + f.numFacturaTexto()
                                                       : f.descripcionMovimientos;
    m.porcIVA = porcIVA;
    p.movimientos.push_back(std::move(m));
    // One text per movement, at the same position, empty if there is none. The refused position is
    // later used to pick the text, so the two lists must grow together.
    p.fallos << falla;
}

bool GuardaFacturaProveedor::Poliza(const FacturaProveedor &f) {
    IDPoliza = f.idPoliza;
    // An invoice that already has its entry reuses it. Otherwise the entry is found or created
    // from its number, year, month and type, within the transaction of the save, so that a
    // rollback takes a new one away again.
    if (IDPoliza >= 1) return true;
    IDPoliza = func->BuscaOAltaPoliza(f.numPoliza, f.ejercicio, f.mes, func->IDTipoPolizaPorTipo(f.tipoPoliza),
                                      f.descripcionPoliza, Currency(), Currency(), Currency(),
                                      f.fechaPoliza.startOfDay(), 0, QString());
    if (IDPoliza >= 1) return true;
    Mensaje = QStringLiteral("Error al guardar la información de la póliza");
    return false;
}

bool GuardaFacturaProveedor::Prepara(const FacturaProveedor &f, Preparada &p) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    p = Preparada();
    const bool dolares = f.enDolares();
    // Two different treatments: a dollar invoice is stored in dollars and its lines posted in
    // pesos, while convierte stores and posts pesos. With neither, amounts pass unchanged.
    const bool convierte = !dolares && f.convertirAPesos;
    Totales t = Suma(f);
    // An invoice in another currency is in pesos the sum of its lines'
    // pieces, each converted on its own; a dollar invoice's supplier keeps its
    // dollars, and the fluctuation takes what balances the entry.
    Totales pesos = t;
    if (dolares || convierte) {
        FacturaProveedor enPesosF;
        for (LineaFacturaProveedor l : f.lineas) {
            enPesos(l, f.tipoCambio);
            enPesosF.lineas << l;
        }
        pesos = Suma(enPesosF);
    }
    if (convierte) t = pesos;
    // For 100.00 dollars at 17.00 the lines charge 1,700.00 pesos, the supplier is credited with
    // 100.00 and the fluctuation account with the other 1,600.00.
    const Currency fluctuacion = dolares ? qv::fluctuacionCambiaria(pesos.total, t.total) : Currency();

    Tfunc::FacturaMaestro &m = p.maestro;
    m.idEmpresa = dbm.IDEmpresa;
    m.idSucursal = dbm.IDSucursal;
    m.idProveedor = f.idProveedor;
    m.tipoPago = QStringLiteral("CONTADO");
    m.tipoFactura = kProveedor;
    m.numFactura = f.numFactura;
    m.idMoneda = m.idMonedaPago = Moneda(dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos"));
    m.fechaFactura = f.fechaFactura.startOfDay();
    m.diasCondPago = f.diasCondPago;
    m.diasProntoPago = f.diasProntoPago;
    m.descProntoPago = f.descProntoPago;
    m.porcIVA = PorcIVA;
    // The header has room for one pair of retention rates; if several lines carry retentions, the
    // last one's rates stay.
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
    m.estadoRegistro = f.cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago");
    m.esElectronica = f.esElectronica;
    m.idSucursalComp = f.idSucursalCompra;
    m.totalPagarLetra =
        qv::documents::TotalesFactura::TotalEnLetra(t.total, dolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos"),
                                                dolares ? QStringLiteral("USD") : QStringLiteral("M.N."));
    m.tipoCambio = qv::Rate::fromCurrency(f.tipoCambio);
    m.fluctuacion = fluctuacion;
    m.clasificacionFac = f.tipoProveedor;
    m.serie = f.serie.trimmed();
    m.uuid = f.uuid;
    if (!f.tipoComprobante.isEmpty()) m.tipoComprobante = f.tipoComprobante;
    if (f.idTipoFac > 0) m.idTipoFac = f.idTipoFac;

    // Credited with the total, already net of retentions; in a dollar invoice this is the amount
    // in dollars, on the supplier's dollar account.
    Mueve(p, f, QStringLiteral("Abono"), dolares ? f.idCtaProveedorDlls : f.idCtaProveedor, t.total, Currency(),
          QStringLiteral("Error al guardar el movimiento de abono al proveedor. "));
    // A positive difference is credited, a negative one charged with its sign removed; a
    // difference of 0 posts nothing.
    if (fluctuacion > Currency())
        Mueve(p, f, QStringLiteral("Abono"), f.idCtaFluctuacion, fluctuacion, Currency(),
              QStringLiteral("No se guardó el movimiento de abono a la fluctuaicón. "));
    else if (fluctuacion < Currency())
        Mueve(p, f, QStringLiteral("Cargo"), f.idCtaFluctuacion, -fluctuacion, Currency(),
              QStringLiteral("No se guardó el movimiento de cargo a la fluctuación. "));

    // The IEPS account is looked up only for an invoice that carries IEPS.
    const int idIEPS = Suma(f).ieps > Currency() ? CuentaIEPS() : 0;
    for (int i = 0; i < f.lineas.size(); ++i) {
        LineaFacturaProveedor l = f.lineas[i];
        const QString n = QString::number(i + 1);
        // Rows without a total are dropped, but a cancelled invoice keeps them as detail.
        if (l.total <= Currency() && !f.cancelada) continue;
        // Applies to the expense movement alone; anything that is not A or ABONO is a charge.
        const QString tm = l.tipoMovimiento.trimmed().toUpper();
        const QString tipoMovimiento = (tm == QStringLiteral("A") || tm == QStringLiteral("ABONO"))
                                           ? QStringLiteral("Abono")
                                           : QStringLiteral("Cargo");
        // The account checks in this loop also cover GuardaVarias, which arrives here without
        // Revisa.
        if (l.idCuentaGasto < 1) {
            Mensaje = QStringLiteral("No está seleccionado correctamente el costo. Fila: ") + n;
            return false;
        }
        int idProducto = 0;
        QString descProducto;
        if (f.tipoProveedor.trimmed() == QStringLiteral("Servicios")) {
            descProducto = l.nomGasto;
        } else if (f.tipoProveedor.trimmed() == QStringLiteral("Bienes")) {
            idProducto = ProductoDeCuenta(f.tipoProveedor.trimmed(), l.idCuentaGasto, descProducto);
        } else {
            Mensaje = QStringLiteral("No es un tipo de proveedor válido. ");
            return false;
        }
        // Dollar invoices, exempt lines, lines without an expense name and those named GASTOS NO
        // DEDUCIBLES may go without an IVA account.
        const bool pideIVA = !l.nomGasto.trimmed().isEmpty() &&
                             l.nomGasto.trimmed().toUpper() != QStringLiteral("GASTOS NO DEDUCIBLES") && !l.exenta &&
                             !dolares;
        if (pideIVA && l.idCtaIVA < 1) {
            Mensaje = QStringLiteral("Falta seleccionar la cuenta de IVA. Fila: )") + n;
            return false;
        }
        // With GravaIEPS off the tax goes to the expense account as part of the cost, in a
        // movement apart from the subtotal's.
        const int cuentaIEPSLinea = dbm.GravaIEPS ? idIEPS : l.idCuentaGasto;
        if (l.ieps > Currency() && cuentaIEPSLinea < 1) {
            Mensaje = QStringLiteral("Falta seleccionar la cuenta de IEPS. Fila: )") + n;
            return false;
        }
        // Done before the detail is filled, so that detail, header and movements are all in pesos.
        if (convierte) enPesos(l, f.tipoCambio);
        const Currency porcIVA = tasa(l.porcIVA);
        Tfunc::FacturaDetalle d;
        d.idProducto = idProducto;
        d.descripcion = descProducto;
        d.precioUnitario = qv::Rate::fromCurrency(l.subtotal);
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
        // A line with negative subtotal and positive IVA takes the IVA account in its detail; it
        // posts no expense movement either, since that needs a subtotal above 0.
        d.idCuentaContable = (l.subtotal < Currency() && l.iva > Currency()) ? l.idCtaIVA : l.idCuentaGasto;
        d.fechaRegistro = f.fechaFactura.startOfDay();
        d.usuario = dbm.NomUsuario;
        d.idCuentaIVA = l.idCtaIVA;
        d.idProveedorExt = l.idProveedorExt;
        // An exempt purchase is stored apart from one at 0 %.
        d.esExenta = l.exenta;
        p.lineas.push_back(d);
        // Lines are skipped above, so positions in p.lineas and grid rows drift apart. With rows 1
        // and 3 filled, filas holds 1 and 3, and a refusal of the second detail is reported as row
        // 3.
        p.filas.push_back(i + 1);
        // The movements are in pesos: an invoice in dollars posts its lines
        // at the exchange rate (the master and lines keep the dollars).
        if (dolares) enPesos(l, f.tipoCambio);
        // The expense line carries the line's IVA rate, the rate the ledger's
        // tax reports read.
        if (l.subtotal > Currency())
            Mueve(p, f, tipoMovimiento, l.idCuentaGasto, l.subtotal, porcIVA,
                  QStringLiteral("No se guardó el movimiento de cargo al gasto. "));
        if (l.iva > Currency())
            Mueve(p, f, QStringLiteral("Cargo"), l.idCtaIVA, l.iva, Currency(),
                  QStringLiteral("No se guardó el movimiento de cargo al iva. "));
        if (l.ieps > Currency()) Mueve(p, f, QStringLiteral("Cargo"), cuentaIEPSLinea, l.ieps, Currency(), QString());
        // Retentions are credited: they are owed to the tax authority and not to the supplier,
        // whose credit is already lower by the same amount. The account depends on the line's rate
        // and expense.
        if (l.retIVA > Currency()) {
            const int cuenta =
                SubcuentaImpuestos(CalculoGasto::CuentaRetencionIVA(l.porcRetIVA.toDouble(), l.nomFijoGasto, true));
            if (cuenta < 1) {
                Mensaje = QStringLiteral("No se encontró la cuenta esta Retención de IVA");
                return false;
            }
            Mueve(p, f, QStringLiteral("Abono"), cuenta, l.retIVA, Currency(),
                  QStringLiteral("Error al guardar el abono a la Rentención del IVA"));
        }
        if (l.retISR > Currency()) {
            const int cuenta = SubcuentaImpuestos(CalculoGasto::CuentaRetencionISR(l.porcRetISR, l.nomFijoGasto, true));
            if (cuenta < 1) {
                Mensaje = QStringLiteral("No se encontró la cuenta de Retención del ISR");
                return false;
            }
            Mueve(p, f, QStringLiteral("Abono"), cuenta, l.retISR, Currency(),
                  QStringLiteral("Error al guardar el abono a la Rentención del ISR"));
        }
    }
    // A cancelled invoice keeps its lines and posts nothing.
    if (f.cancelada) {
        // Both lists are emptied, so they stay the same length; the writers then have nothing to
        // post for this invoice.
        p.movimientos.clear();
        p.fallos.clear();
    }
    return true;
}

// One invoice, a call per record: the header, its entry, each line (its step
qint64 GuardaFacturaProveedor::NumeroMostrado() {
    // Shown, not reserved. The scope is the one the save uses with proposed, so the window and the
    // save count over the same invoices.
    return qv::db::Numbering::shown(func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                    ambitoNumero());
}

// recorded), the movements together, the last step.
bool GuardaFacturaProveedor::Escribe(FacturaProveedor &f) {
    // This number and the entry come before Prepara, which copies the movement number into each
    // movement. A proposed invoice number is also settled before it, as it goes into the header.
    NumMovimiento = func->SiguienteNumMovimiento();
    if (!Poliza(f)) return false;
    if (f.numeroPropuesto)
        f.numFactura = qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("facturas"),
                                                   QStringLiteral("numfactura"), ambitoNumero(), f.numFactura);
    Preparada p;
    if (!Prepara(f, p)) return false;
    IDFactura = func->AltaFacturaMaestro(p.maestro);
    if (IDFactura < 1) {
        Mensaje = func->MensajeError + QStringLiteral("Error al guardar la factura. ");
        return false;
    }
    if (func->ActualizaPolizaFactura(IDFactura, IDPoliza) <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    for (std::size_t i = 0; i < p.lineas.size(); ++i) {
        Tfunc::FacturaDetalle &d = p.lineas[i];
        d.idFactura = IDFactura;
        if (func->AltaFacturaDetalle(d) < 1) {
            Mensaje = func->MensajeError + QStringLiteral("Hubo un error al registrar el detalle de factura. Fila: ") +
                      QString::number(p.filas[i]);
            return false;
        }
        // The step is recorded after each detail with the same number, and once more with 4 when
        // the posting is done. A refusal of either undoes the save.
        if (func->ActualizaNumLogFactura(IDFactura, 3) <= 0) {
            Mensaje = func->MensajeError;
            return false;
        }
    }
    // Prepara ran before the invoice had an id, so the movements get it here.
    for (qv::data::MovimientoContable &m : p.movimientos) m.idDocumento = IDFactura;
    int rechazado = 0;
    if (!p.movimientos.empty() &&
        qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, p.movimientos, &rechazado) <= 0) {
        Mensaje = func->MensajeError;
        if (const auto k = qv::data::indiceRechazado(rechazado, std::size_t(p.fallos.size())))
            Mensaje += p.fallos[qsizetype(*k)];
        return false;
    }
    if (func->ActualizaNumLogFactura(IDFactura, 4) <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    return true;
}

// Many invoices, set by set: their headers, register rows and lines in one
// call, then every movement in another.
bool GuardaFacturaProveedor::EscribeVarias(std::vector<FacturaProveedorPorGuardar> &facturas) {
    if (facturas.empty()) return true;
    // Should the entry fail, the first invoice is named, since the entry is taken from its data
    // and shared by the whole set.
    Rechazada = 0;
    if (!Poliza(facturas.front().factura)) return false;
    qv::db::Connection &c = func->Conexion();
    // One movement number per invoice, in the order of the invoices.
    const qint64 primerMovimiento = qv::db::Numbering::nextBlock(
        c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"), qint64(facturas.size()));
    std::vector<Preparada> preparadas(facturas.size());
    std::vector<qv::data::FacturaProveedorLote> lote(facturas.size());
    for (std::size_t i = 0; i < facturas.size(); ++i) {
        // Set before any work on the invoice, so that a false from Prepara or a DbError thrown in
        // this turn names the right one.
        Rechazada = int(i);
        FacturaProveedor &f = facturas[i].factura;
        f.idPoliza = IDPoliza;
        if (f.numeroPropuesto) {
            f.numFactura = qv::db::Numbering::proposed(c, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                                       ambitoNumero(), f.numFactura);
            f.numeroPropuesto = false;
        }
        // Stands in for what Revisa leaves for a single invoice; with the previous invoice's
        // values the movements would carry the wrong RFC.
        IDRFC = facturas[i].idRFC;
        PorcIVA = facturas[i].porcIVA;
        // Consecutive numbers from the block: starting at 501, three invoices take 501, 502 and
        // 503.
        NumMovimiento = int(primerMovimiento + qint64(i));
        if (!Prepara(f, preparadas[i])) return false;
        lote[i].maestro = preparadas[i].maestro;
        lote[i].lineas = preparadas[i].lineas;
    }
    // From here a refusal names the invoice it gives, or none.
    Rechazada = -1;
    std::vector<int> ids;
    int factura = 0, linea = 0;
    if (qv::data::altaFacturasProveedor(lote, IDPoliza, ids, &factura, &linea) < 1) {
        const std::optional<std::size_t> f = qv::data::indiceRechazado(factura, facturas.size());
        Mensaje = func->MensajeError;
        if (!f) {
            Mensaje += QStringLiteral("Error al guardar la factura. ");
            return false;
        }
        Rechazada = int(*f);
        const std::size_t k = *f;
        // linea counts from 1 over the details sent, and filas turns it into the grid row. Outside
        // that range the refusal is taken as one of the header.
        if (linea > 0 && linea <= int(preparadas[k].filas.size()))
            Mensaje += QStringLiteral("Hubo un error al registrar el detalle de factura. Fila: ") +
                       QString::number(preparadas[k].filas[std::size_t(linea - 1)]);
        else
            Mensaje += QStringLiteral("Error al guardar la factura. ");
        return false;
    }
    // The ids are matched to the invoices by position further down, so a different count cannot be
    // used.
    if (ids.size() != facturas.size()) {
        Rechazada = -1;
        Mensaje = QStringLiteral("Error al guardar la factura. ");
        return false;
    }
    // Every invoice's movements in one posting; which invoice each line is.
    std::vector<qv::data::MovimientoContable> movimientos;
    // Gives back the origin of each position in the joined list. With 3 movements in the first
    // invoice and 2 in the second, position 4, counted from 0, belongs to the second invoice's
    // second movement.
    std::vector<std::pair<std::size_t, int>> deQuien;
    for (std::size_t i = 0; i < facturas.size(); ++i)
        for (std::size_t j = 0; j < preparadas[i].movimientos.size(); ++j) {
            qv::data::MovimientoContable m = preparadas[i].movimientos[j];
            m.idDocumento = ids[i];
            movimientos.push_back(std::move(m));
            deQuien.emplace_back(i, int(j));
        }
    int rechazado = 0;
    if (!movimientos.empty() &&
        qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, movimientos, &rechazado) <= 0) {
        // A refusal that names no movement names no invoice either.
        Mensaje = func->MensajeError;
        const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazado, deQuien.size());
        Rechazada = k ? int(deQuien[*k].first) : -1;
        if (k) Mensaje += preparadas[deQuien[*k].first].fallos.value(deQuien[*k].second);
        return false;
    }
    for (std::size_t i = 0; i < facturas.size(); ++i) facturas[i].idFactura = ids[i];
    Rechazada = -1;
    return true;
}

bool GuardaFacturaProveedor::Elimina(int idFactura) {
    Mensaje.clear();
    // A result above 0 is success. No transaction is opened here, unlike in the saves.
    if (func->EliminarFactura(idFactura) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}
