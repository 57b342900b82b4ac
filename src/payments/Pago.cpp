/*
 * Turns one captured payment into its ledger lines, payment lines and expense record, and finds
 * the fixed accounts they post to. The write routines take header values from the Pago object, so
 * the cheque id, movement number and journal data must be set before the first line is posted.
 * Asienta sends a line straight to the ledger or, while LineasAgrupadas is set, keeps it for
 * PosteaLineas, without which the kept lines are not written. Falla and Agrega both set HayError;
 * the first gathers its texts in Avisos, the second in Errores.
 */
#include "payments/Pago.h"

#include "data/CatalogosFirma.h"
#include "data/MovimientosContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"

namespace qv::payments {

CuentasPago CuentasPago::Busca() {
    CuentasPago c;
    auto mayor = [](const char *n) { return func->IDCuentaPorNomFijo(QString::fromUtf8(n)); };
    // A major account that was not found gives 0 here without a lookup, so its subaccounts come
    // out as 0 too: no "IVA RECUPERADO" means all three of its rate subaccounts are 0.
    auto sub = [](int m, const char *n) { return m > 0 ? func->IDSubCuentaPorNomFijo(m, QString::fromUtf8(n)) : 0; };
    c.IDCtaIVARecuperado = mayor("IVA RECUPERADO");
    c.IDSubCtaIVARecuperado0 = sub(c.IDCtaIVARecuperado, "0");
    c.IDSubCtaIVARecuperado10 = sub(c.IDCtaIVARecuperado, "10");
    c.IDSubCtaIVARecuperado16 = sub(c.IDCtaIVARecuperado, "16");
    c.IDCtaIVAPorRecuperar = mayor("IVA POR RECUPERAR");
    c.IDCtaAcreedoresDiversos = mayor("ACREEDORES DIVERSOS");
    c.IDSubCtaCajasChicas = sub(c.IDCtaAcreedoresDiversos, "CAJAS CHICAS");
    c.IDCtaImpuestosPorPagar = mayor("IMPUESTOS POR PAGAR");
    const int imp = c.IDCtaImpuestosPorPagar;
    c.IDSubCtaDosPorCientoNominas = sub(imp, "2% S/Nominas");
    // Charts of states whose wage tax is 3 % name the subaccount after that rate.
    if (c.IDSubCtaDosPorCientoNominas <= 0) c.IDSubCtaDosPorCientoNominas = sub(imp, "3% Sobre Nominas");
    c.IDSubCtaRetIVAHonorarios = sub(imp, "Retenciones IVA 10% Honorarios");
    c.IDSubCtaRetIVAArrendamiento = sub(imp, "Retenciones IVA 10% Arrendamiento");
    c.IDSubCtaRetIVA11 = sub(imp, "Retenciones IVA 11%");
    c.IDSubCtaRetIVAFletes = sub(imp, "Retenciones IVA 4% Fletes");
    c.IDSubCtaRetIVAGiro = sub(imp, "Retenciones IVA 16% Giro");
    c.IDSubCtaRetISRHonorarios = sub(imp, "Retenciones ISR 10% Honorarios");
    c.IDSubCtaRetISRArrendamiento = sub(imp, "Retenciones ISR 10% Arrendamiento");
    c.IDCtaGastosAdministrativos = mayor("GASTOS ADMINISTRATIVOS");
    c.IDSubCtaGasolinaExenta = sub(c.IDCtaGastosAdministrativos, "Gasolina y aceites Exenta");
    c.IDCtaGastosNoDeducibles = mayor("GASTOS NO DEDUCIBLES");
    c.IDSubCtaGastosNoDeducibles = sub(c.IDCtaGastosNoDeducibles, "Gastos No Deducibles");
    c.IDCtaIncentivosPorPagar = mayor("INCENTIVOS POR PAGAR");
    const int fin = mayor("GASTOS FINANCIEROS");
    c.IDSubCtaInteresesBancarios = sub(fin, "Intereses Bancarios");
    c.IDSubCtaInteresesMoratorios = sub(fin, "Intereses Moratorios");
    c.IDSubCtaIEPS = sub(mayor("IEPS POR ACREDITAR"), "IEPS");
    c.IDSubCtaPerdidaCambiaria = sub(mayor("PERDIDA CAMBIARIA"), "Perdida Cambiaria");
    c.IDSubCtaGananciaCambiaria = sub(mayor("GANANCIA CAMBIARIA"), "Ganancia Cambiaria");
    return c;
}

void Pago::Falla(const QString &mensaje) {
    HayError = true;
    // The wrapper's text is read as it stands, so it must be cleared before the call that may
    // fail; a text left from an earlier call would be shown with this failure.
    if (!func->MensajeError.trimmed().isEmpty()) Avisos << func->MensajeError;
    if (!mensaje.isEmpty()) Avisos << mensaje;
}

void Pago::Agrega(const QString &mensaje) {
    HayError = true;
    Errores += mensaje;
}

bool Pago::Escribe() {
    // Counted before the comparison, so a value of 3 fails the third write only; a fourth would
    // pass again.
    ++Escrituras;
    if (FallaEnEscritura <= 0 || Escrituras != FallaEnEscritura) return true;
    func->MensajeError = QStringLiteral("Falla provocada en la escritura %1. ").arg(Escrituras);
    return false;
}

Tfunc::MovimientoContable Pago::Linea(const QString &tipo, int cuenta, Currency importe, int idDocumento,
                                      const QString &documento, const QString &descripcion, Currency porcIVA,
                                      bool exenta, int idPoliza) const {
    // Header values are copied at this moment, so a kept line holds the IDRFC and numbers in force
    // when it was made, whatever the payment changes afterwards.
    Tfunc::MovimientoContable m;
    m.numMovimiento = NumMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = idDocumento;
    m.documento = documento;
    m.idDocumentoRef = IDCheque;
    m.documentoRef = QStringLiteral("CH");
    m.tipoPoliza = TipoPoliza;
    m.numPoliza = NumPoliza;
    m.fecha = FechaCheque;
    m.ejercicio = Ejercicio;
    m.mes = Mes;
    m.idRFC = IDRFC;
    m.descripcion = descripcion;
    m.porcIVA = porcIVA;
    m.esExenta = exenta;
    m.idPoliza = idPoliza;
    return m;
}

int Pago::Asienta(const QString &tipo, int cuenta, Currency importe, int idDocumento, const QString &documento,
                  const QString &descripcion, Currency porcIVA, bool exenta, int idPoliza) {
    func->MensajeError.clear();
    // A kept line answers 1 before the ledger has seen it; a refusal shows up only in
    // PosteaLineas. Both lists grow together, because the refused line's position is what finds
    // its failure text; the empty string holds the place until Mueve fills it.
    if (LineasAgrupadas) {
        if (!Escribe()) return -1;
        LineasAgrupadas->push_back(
            Linea(tipo, cuenta, importe, idDocumento, documento, descripcion, porcIVA, exenta, idPoliza));
        FallasAgrupadas << QString();
        return 1;
    }
    // Takes the same values Linea puts in a kept line, so a change to one path has to be made in
    // the other as well, or grouped and single posting would differ.
    return !Escribe()
               ? -1
               : func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, tipo, cuenta, importe, idDocumento,
                                        documento, IDCheque, QStringLiteral("CH"), TipoPoliza, NumPoliza, FechaCheque,
                                        Ejercicio, Mes, IDRFC, descripcion, porcIVA, exenta, QString(), QString(),
                                        idPoliza, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0);
}

Tfunc::ChequeDetalle Pago::Detalle(int idCuenta, Currency importe, const QString &referencia) const {
    Tfunc::ChequeDetalle d;
    d.idCheque = IDCheque;
    d.idCuentaContable = idCuenta;
    d.cantidadPagada = importe;
    d.idTipoOperacion = IDTipoOperacion;
    d.referencia = referencia;
    return d;
}

bool Pago::AltaDetalle(const Tfunc::ChequeDetalle &d, const QString &sufijo) {
    func->MensajeError.clear();
    IDChequeDetalle = Escribe() ? func->AltaChequesDetalles(d) : -1;
    if (IDChequeDetalle > 0) return true;
    Agrega(func->MensajeError + sufijo);
    return false;
}

int Pago::AltaGasto(const Tfunc::ImportesCaja &importes, const QString &sufijo) {
    func->MensajeError.clear();
    const int id = Escribe() ? func->AltaGastos(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, NumCheque,
                                                FechaCheque, importes, IDCheque, QString(), 0)
                             : -1;
    if (id <= 0) Agrega(func->MensajeError + sufijo);
    return id;
}

int Pago::AsientaSinRFC(const QString &tipo, int cuenta, Currency importe, int idDocumento, const QString &documento,
                        const QString &descripcion, int idPoliza) {
    // Asienta and Linea read the RFC from the payment, so it is set to 0 for this one line and put
    // back before returning, on refusal as well.
    const int idRFC = IDRFC;
    IDRFC = 0;
    const int r = Asienta(tipo, cuenta, importe, idDocumento, documento, descripcion, Currency(), false, idPoliza);
    IDRFC = idRFC;
    return r;
}

bool Pago::PosteaLineas() {
    if (!LineasAgrupadas || LineasAgrupadas->empty()) return true;
    // The lists are taken over and emptied before the call, so refused lines are not sent a second
    // time and rows still to come start from an empty list.
    const std::vector<Tfunc::MovimientoContable> lineas = std::move(*LineasAgrupadas);
    const QStringList fallas = FallasAgrupadas;
    LineasAgrupadas->clear();
    FallasAgrupadas.clear();
    func->MensajeError.clear();
    int rechazada = 0;
    if (qv::data::altaContabilidadMovimientos(dbmAdministrativo->IDEmpresa, lineas, &rechazada) > 0) return true;
    const std::optional<std::size_t> k = qv::data::indiceRechazado(rechazada, std::size_t(fallas.size()));
    Falla(k ? fallas[qsizetype(*k)] : QString());
    return false;
}

bool Pago::Mueve(const QString &tipo, int cuenta, Currency importe, int idDocumento, const QString &documento,
                 const QString &descripcion, Currency porcIVA, bool exenta, const QString &falla) {
    if (Asienta(tipo, cuenta, importe, idDocumento, documento, descripcion, porcIVA, exenta) > 0) {
        // Asienta has just appended an empty text for this line; the caller's message replaces it
        // so that a later refusal in PosteaLineas can report it.
        if (LineasAgrupadas && !FallasAgrupadas.isEmpty()) FallasAgrupadas.last() = falla;
        return true;
    }
    Falla(falla);
    return false;
}

int Pago::IDTipoOperacionDe(const QString &tipoOperacion) {
    return qv::data::catalogos::tipoOperacion(func->Conexion(), tipoOperacion);
}

void ContabilizarCargosOperacion(Pago &p, const std::function<bool()> &caso) {
    // An empty caso counts as completed. HayError is set here even when the case returned false
    // without reporting anything.
    if (caso && !caso()) {
        p.HayError = true;
        return;
    }
    p.PasoContabilizado = true;
}

int Pago::SubCuenta(int idCtaMayor, const QString &nomFijo) {
    // Major 12 with name "16" gives the key "12|16". A result of 0 is remembered too, so a missing
    // subaccount is not asked for again within this payment.
    const QString clave = QString::number(idCtaMayor) + QLatin1Char('|') + nomFijo;
    auto it = SubCuentas.constFind(clave);
    if (it != SubCuentas.cend()) return *it;
    const int id = idCtaMayor > 0 ? func->IDSubCuentaPorNomFijo(idCtaMayor, nomFijo) : 0;
    SubCuentas.insert(clave, id);
    return id;
}

qv::Currency IVAMovidoPorPagos(const QString &documento, int idDocumento, int idCuenta) {
    // Credits add and charges subtract: an Abono of 100.00 and a Cargo of 30.00 give 70.00, and no
    // rows give 0. Lines without a referenced document are left out, and lines still kept in
    // memory by a grouped posting are not in the table yet.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Abono' THEN importe ELSE -importe "
                                   "END), 0) AS movido FROM contabilidad WHERE documento = :d AND iddocumento = :i "
                                   "AND idcuentacontable = :c AND COALESCE(documentoref, '') <> ''"));
    q.bind(QStringLiteral("d"), documento);
    q.bind(QStringLiteral("i"), idDocumento);
    q.bind(QStringLiteral("c"), idCuenta);
    q.open();
    return q.field(QStringLiteral("movido")).asCurrency();
}

}  // namespace qv::payments
