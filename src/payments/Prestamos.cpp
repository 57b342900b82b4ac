/*
 * Checks and posts three kinds of payment: loans granted, payments to third-party creditors and
 * repayments of bank loans. For each kind a Revisa function returns the first problem as text,
 * empty when there is none, and a Contabilizar function does the posting. For a row with an
 * amount, posting writes the debtor document or register first, then the payment detail, then the
 * ledger lines, because the later steps carry the ids the earlier ones return. It stops at the
 * first failure with earlier writes already made, so it has to run inside the save's unit of work.
 */
#include "payments/Prestamos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "platform/db/Numbering.h"
#include "platform/money/Reparto.h"

#include <algorithm>

using qv::Currency;

namespace qv::payments {

namespace {

// A line of these kinds names no counterpart: RFC id 0, whatever the
// beneficiary of the payment.
int asientaSinTercero(Pago &p, const QString &tipo, int cuenta, Currency importe, int idDocumento,
                      const QString &documento, const QString &descripcion, Currency porcIVA = Currency()) {
    // p is shared by the whole posting, so its RFC id is set aside for this one line and put back
    // before returning; otherwise the lines that follow would lose the beneficiary.
    const int idRFC = p.IDRFC;
    p.IDRFC = 0;
    const int r = p.Asienta(tipo, cuenta, importe, idDocumento, documento, descripcion, porcIVA, false);
    p.IDRFC = idRFC;
    return r;
}

// The name and the id of the kind change together, before anything is posted, so that they agree.
void iniciaClase(Pago &p, const QString &tipoOperacion) {
    p.TipoOperacion = tipoOperacion;
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(tipoOperacion);
}

}  // namespace

// Writes a rate as the IVA subaccounts are named: 16.0000 gives "16" and 10.5000 gives "10.5".
QString TasaComoNombre(Currency tasa) {
    QString s = tasa.toString(4);
    // Zeros are cut only after a decimal point; without this test "100" would shrink to "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s;
}

namespace {

QString textoFila(int fila) {
    return QString::number(fila);
}

}  // namespace

// The texts fill the fields by position, so their order must follow the declaration of
// ClasePrestamo: as they are all strings, two swapped ones would still compile and show up as
// wrong messages or kinds. Otros() keeps the same order.
const ClasePrestamo &ClasePrestamo::Empleados() {
    static const ClasePrestamo c{
        QStringLiteral("Préstamos a empleados"),
        QStringLiteral("DEUDORES EMPLEADOS"),
        QStringLiteral("Pres Per"),
        QStringLiteral("Prés. Per. : "),
        QStringLiteral("Prés. Per."),
        QStringLiteral("Seleccione correctamente la cuenta de préstamos a empleados. Fila: "),
        QStringLiteral("No está seleccionada correctamente la cuenta de Préstamos a empleados. Fila: "),
        QStringLiteral("Debe tener un número de documento para el préstamo del empleado. Fila: "),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Préstamos a empleados. ")};
    return c;
}

const ClasePrestamo &ClasePrestamo::Otros() {
    static const ClasePrestamo c{
        QStringLiteral("Préstamos a otros"),
        QStringLiteral("DEUDORES VARIOS"),
        QStringLiteral("Pres Otros"),
        QStringLiteral("Prés. Otros: "),
        QStringLiteral("Prés. Otros"),
        QStringLiteral("Seleccione correctamente la cuenta de préstamos a otros. Fila: "),
        QStringLiteral("No está seleccionada correctamente la cuenta de Préstamos a otros. Fila: "),
        QStringLiteral("Debe tener un número de documento para el préstamo (otros). Fila: "),
        QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Préstamos a otros. ")};
    return c;
}

// Returns the message of the first faulty row and, when `fila` is not null, that row's own number,
// so the caller can go to it; 0 there means that all passed. Rows with no positive amount are
// skipped, just as the posting skips them, so a half-filled row without an amount blocks nothing.
QString RevisaPrestamos(const ClasePrestamo &clase, const QVector<FilaPrestamo> &filas, int *fila) {
    for (const FilaPrestamo &f : filas) {
        if (f.importe <= Currency()) continue;
        // Set before the checks, so either refusal below leaves the right row number behind.
        if (fila) *fila = f.fila;
        if (f.idSubCuenta < 1) return clase.revisaCuenta + textoFila(f.fila);
        if (f.numero < 1)
            return QStringLiteral("Debe indicarse el número consecutivo de préstamo. Fila: ") + textoFila(f.fila);
    }
    if (fila) *fila = 0;
    return {};
}

namespace {

// The numbers of the loans' debtor documents: per company and debtor kind,
// as the debtor procedure checks them.
qv::db::Numbering::Scope ambitoDeudorPrestamo() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tipodeudor"), QStringLiteral("Deudor Div")},
            {QStringLiteral("seriedoc"), QStringLiteral("")}};
}

}  // namespace

int PrimerNumeroPrestamo() {
    // Shown only: the save takes each row's number inside its unit of work.
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("deudores diversos"),
                                        QStringLiteral("numdocumento"), ambitoDeudorPrestamo()));
}

// Creates one debtor document per loan, its payment detail and its charge to the borrower's
// subaccount. `filas` is changed: each posted row receives the number finally used, which may
// differ from the one typed, and the id of its document. The checks repeat those of
// RevisaPrestamos because a row that reached the writes without an account or number would fail
// halfway.
void ContabilizarPrestamos(Pago &p, const ClasePrestamo &clase, QVector<FilaPrestamo> &filas) {
    iniciaClase(p, clase.tipoOperacion);
    if (p.IDCheque <= 0)
        return p.Agrega(QStringLiteral("No está guardado el cheque, para usarlo en la contabilidad. "));
    for (FilaPrestamo &f : filas) {
        if (f.importe <= Currency()) continue;
        if (f.idSubCuenta <= 0) return p.Agrega(clase.sinCuenta + textoFila(f.fila) + QStringLiteral(". "));
        if (f.numero <= 0) return p.Agrega(clase.sinNumero + textoFila(f.fila) + QStringLiteral(". "));
        func->MensajeError.clear();
        // The number typed or shown, or the next free one when another user
        // took it meanwhile.
        f.numero = int(qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("deudores diversos"),
                                                   QStringLiteral("numdocumento"), ambitoDeudorPrestamo(), f.numero));
        // When Escribe() refuses, the -1 takes the same path as a failed insert, so one test below
        // covers both.
        f.idDeudor = p.Escribe() ? func->AltaDeudoresDiversos(
                                       dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, f.idSubCuenta, 0,
                                       QString(), f.numero, p.Ejercicio, p.Mes, p.FechaCheque, f.importe, p.IDCheque, 0,
                                       QString(), QStringLiteral("Deudor Div"))
                                 : -1;
        if (f.idDeudor <= 0) {
            // Clears the -1 or other failed result, so the row does not keep an id that names no
            // document.
            f.idDeudor = 0;
            return p.Agrega(func->MensajeError);
        }
        const QString descripcion = f.nombre.trimmed().isEmpty() ? clase.descripcionSola : clase.descripcion + f.nombre;
        Tfunc::ChequeDetalle d = p.Detalle(f.idSubCuenta, f.importe, descripcion);
        d.idDeudorDiv = f.idDeudor;
        if (!p.AltaDetalle(d)) return;
        // The ledger line refers to the debtor document by its id, while clase.documento gives the
        // short document text of the kind.
        if (asientaSinTercero(p, QStringLiteral("Cargo"), f.idSubCuenta, f.importe, f.idDeudor, clase.documento,
                              descripcion) <= 0)
            return p.Agrega(func->MensajeError + clase.falloCargo);
    }
}

// Spreads the available amount over the balances in their order, each filled before the next gets
// anything. Balances of 300, 500 and 200 with 600 available give 300, 300 and 0. The result has
// one entry per balance, so the two lists can be read by the same index.
QVector<Currency> repartePago(const QVector<Currency> &saldos, Currency disponible) {
    QVector<Currency> r;
    for (const Currency s : saldos) {
        // With nothing left the share is 0 outright; std::min alone would let a negative balance
        // through.
        const Currency a = disponible.isZero() ? Currency() : std::min(s, disponible);
        disponible = std::max(Currency(), disponible - a);
        r << a;
    }
    return r;
}

// More than a check: for an account not in pesos it may fill t.idSubCtaFluctuacion, so a later
// posting with the same t need not look for it again. A peso account needs neither the day's rate
// nor that subaccount.
QString RevisaPagoTerceros(Pago &p, PagoTerceros &t) {
    if (t.idSubCuenta <= 0) return QStringLiteral("Seleccione correctamente la cuenta de pago a terceros");
    if (!p.enPesos()) {
        if (p.TipoCambio <= Currency()) return QStringLiteral("Debe capturar el tipo de cambio del día");
        if (t.idSubCtaFluctuacion <= 0)
            t.idSubCtaFluctuacion =
                func->BuscaOAltaCuentaFluctuacion(QStringLiteral("ACREEDORES DIVERSOS"), t.idSubCuenta);
        if (t.idSubCtaFluctuacion <= 0) return QStringLiteral("No hay cuenta de pago a terceros Fluctuación");
    }
    for (const FilaPagoTercero &f : t.filas) {
        if (f.importe <= Currency()) continue;
        if (f.idAcreedor < 1) return QStringLiteral("No se encontró el doc. de Acreed. Div: ") + f.acreedor;
        // The row's amount is posted as it stands, in the account's currency, so a document in
        // another currency is refused; case and outer spaces do not count.
        if (f.moneda.trimmed().toUpper() != p.TipoMonedaBanco.trimmed().toUpper())
            return QStringLiteral(
                       "El tipo moneda del documento acreedor debe ser igual al tipo de moneda del banco: ") +
                   f.moneda;
    }
    return {};
}

// Charges each paid creditor document to the third-party subaccount and, for a document not in
// pesos, adds the exchange lines that bring the entry to pesos. The rate and the fluctuation
// subaccount are settled before the loop, so their absence stops the payment before any row is
// written.
void ContabilizarPagoTerceros(Pago &p, PagoTerceros &t) {
    iniciaClase(p, QStringLiteral("Pago a terceros"));
    if (t.idSubCuenta <= 0) return p.Agrega(QStringLiteral("Falta la cuenta de Pago a terceros. "));
    if (p.IDCheque <= 0)
        return p.Agrega(QStringLiteral("No está guardado el cheque, para usarlo en la contabilidad. "));
    const Currency tp = p.TipoCambio;
    if (!p.enPesos()) {
        if (tp <= Currency()) return p.Agrega(QStringLiteral("Debe capturar el tipo de cambio del día. "));
        if (t.idSubCtaFluctuacion <= 0)
            t.idSubCtaFluctuacion =
                func->BuscaOAltaCuentaFluctuacion(QStringLiteral("ACREEDORES DIVERSOS"), t.idSubCuenta);
        if (t.idSubCtaFluctuacion <= 0)
            return p.Agrega(QStringLiteral("Falta la cuenta de Pago a terceros Fluctuación. "));
    }
    const QString descripcion =
        t.nombre.isEmpty() ? QStringLiteral("Pago a Ter.") : QStringLiteral("Pago a Ter. : ") + t.nombre;
    for (const FilaPagoTercero &f : t.filas) {
        const Currency a = f.importe;
        if (a <= Currency()) continue;
        if (f.idAcreedor <= 0)
            return p.Agrega(QStringLiteral("No se encontró el doc. del Pago a Tercero seleccionado: ") + f.acreedor +
                            QStringLiteral(". "));
        func->MensajeError.clear();
        // The register takes an "Abono" because the payment lowers the document's balance, while
        // the ledger line below is a "Cargo" because it reduces a liability.
        const int registro =
            p.Escribe() ? func->AltaAcreedoresDiversosRegistro(f.idAcreedor, p.FechaCheque, QStringLiteral("Abono"),
                                                               QStringLiteral("Cheque"), a, p.IDCheque, 0, 0,
                                                               dbmAdministrativo->NomUsuario)
                        : -1;
        if (registro <= 0) return p.Agrega(func->MensajeError);
        Tfunc::ChequeDetalle d = p.Detalle(t.idSubCuenta, a, descripcion);
        // The detail points both to the creditor document and to the register entry just created,
        // which is why the register comes first.
        d.idAcreedorDiv = f.idAcreedor;
        d.idAcreedorDivReg = registro;
        if (!p.AltaDetalle(d)) return;
        const QString doc = QStringLiteral("Pres Ter");
        if (asientaSinTercero(p, QStringLiteral("Cargo"), t.idSubCuenta, a, f.idAcreedor, doc, descripcion) <= 0)
            return p.Agrega(func->MensajeError +
                            QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Pago a terceros. "));
        // A peso document is complete with its charge; the lines below exist for exchange
        // differences.
        if (f.moneda.trimmed() == u"Pesos") continue;
        // Each conversion once to cents: the gain or loss is what balances.
        const Currency n = std::max(Currency(), fluctuacionCambiaria(enPesos(a, f.tipoCambio), a));
        const Currency q = std::max(Currency(), fluctuacionCambiaria(enPesos(a, tp), a));
        const Currency w = n - q;
        // A difference smaller than one cent either way posts neither gain nor loss.
        const Currency centavo = Currency::fromString(QStringLiteral("0.01"));
        if (n > Currency() && asientaSinTercero(p, QStringLiteral("Cargo"), t.idSubCtaFluctuacion, n, f.idAcreedor, doc,
                                                descripcion) <= 0)
            return p.Agrega(func->MensajeError + QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de "
                                                                "Pago a terceros Fluctuación. "));
        if (q > Currency() && asientaSinTercero(p, QStringLiteral("Abono"), p.IDCuentaFluctuacion, q, f.idAcreedor, doc,
                                                descripcion) <= 0)
            return p.Agrega(func->MensajeError);
        if (w >= centavo && asientaSinTercero(p, QStringLiteral("Abono"), p.Cuentas.IDSubCtaGananciaCambiaria, w,
                                              f.idAcreedor, doc, descripcion) <= 0)
            return p.Falla(QStringLiteral("No se guardó el movimiento de la Utilidad Cambiaria"));
        if (w <= -centavo && asientaSinTercero(p, QStringLiteral("Cargo"), p.Cuentas.IDSubCtaPerdidaCambiaria, -w,
                                               f.idAcreedor, doc, descripcion) <= 0)
            return p.Falla(QStringLiteral("No se guardó el movimiento de la Pérdida Cambiaria"));
    }
}

// A row counts when its total is positive, whichever part holds the amount. IVA needs a rate
// because the posting finds the IVA subaccount by the rate's name.
QString RevisaPrestamosBancarios(const QVector<FilaPrestamoBancario> &filas) {
    for (const FilaPrestamoBancario &f : filas) {
        if (f.total() <= Currency()) continue;
        if (f.idPrestamo <= 0)
            return QStringLiteral("No está seleccionado correctamente el préstamo. No.: ") + f.numero;
        if (f.iva > Currency() && f.porcIVA <= Currency())
            return QStringLiteral("No está indicado el porcentaje de iva, en el Préstamo No.: ") + f.numero;
    }
    return {};
}

// Works out the IVA of the parts whose flag is set and zeroes the others. At 16, interest of 1,000
// and other charges of 200 with both flags set give 160.00 and 32.00, and f.iva becomes 192.00.
void IVAPorPartes(FilaPrestamoBancario &f, bool intereses, bool moratorios, bool otros) {
    const auto iva = [&f](bool con, Currency parte) {
        // Each part is rounded before the sum, so f.iva equals its parts to the cent: two parts of
        // 1.10 at 16 give 0.18 each and 0.36 together, where rounding their sum would give 0.35.
        return con && f.porcIVA > Currency() ? parte.share(f.porcIVA, Currency(100)).rounded(2) : Currency();
    };
    f.ivaInteres = iva(intereses, f.interes);
    f.ivaMoratorios = iva(moratorios, f.moratorios);
    f.ivaOtros = iva(otros, f.otros);
    // With no flag set the parts end at zero but f.iva keeps the amount it had, which the posting
    // can then treat as one unsplit sum.
    if (intereses || moratorios || otros) f.iva = f.ivaInteres + f.ivaMoratorios + f.ivaOtros;
}

// For each loan paid, takes the next payment number, writes the loan register, then one detail for
// the whole amount, and charges each part to its own account.
void ContabilizarPrestamosBancarios(Pago &p, int idSubCuenta, const QString &banco,
                                    const QVector<FilaPrestamoBancario> &filas) {
    iniciaClase(p, QStringLiteral("Pago a préstamos bancarios"));
    if (idSubCuenta <= 0) return p.Agrega(QStringLiteral("Falta la cuenta de Préstamos bancarios. "));
    if (p.IDCheque <= 0) return p.Agrega(QStringLiteral("No está guardado el cheque, verifique. "));
    const QString descripcion =
        banco.isEmpty() ? QStringLiteral("Pago a Prést. Ban.") : QStringLiteral("Pago a Prést. Ban. : ") + banco;
    const CuentasPago &c = p.Cuentas;
    for (const FilaPrestamoBancario &f : filas) {
        const Currency total = f.total();
        if (total <= Currency()) continue;
        if (f.idPrestamo <= 0)
            return p.Agrega(QStringLiteral("No se encontró el doc. del Préstamo No.: ") + f.numero +
                            QStringLiteral(". "));
        // Inside the payment's unit of work: two payments of one loan never share it.
        const int numPago =
            int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("prestamos registro"),
                                        QStringLiteral("numpago"), {{QStringLiteral("idprestamo"), f.idPrestamo}}));
        p.PorcIVA = f.porcIVA;
        // Looked up per row, as loans in one payment may differ in rate. A rate of 16.0000
        // searches for "16" under the recovered IVA account; not finding it matters only when the
        // row carries IVA.
        const int cuentaIVA = p.SubCuenta(c.IDCtaIVARecuperado, TasaComoNombre(f.porcIVA));
        if (f.iva > Currency() && cuentaIVA <= 0)
            return p.Agrega(QStringLiteral("No se localizó la subuenta de IVA recuperado. "));
        // An account is demanded only for a part with an amount, and before the register is
        // written, so a missing one stops the row early.
        if (f.interes > Currency() && c.IDSubCtaInteresesBancarios <= 0)
            return p.Agrega(QStringLiteral("No se localizó la subuenta de Intereses Bancarios. "));
        if (f.moratorios > Currency() && c.IDSubCtaInteresesMoratorios <= 0)
            return p.Agrega(QStringLiteral("No se localizó la subuenta de Intereses Moratorios. "));
        if (f.otros > Currency() && c.IDSubCtaGastosNoDeducibles <= 0)
            return p.Agrega(QStringLiteral("No se localizó la subuenta de Gastos no deducibles. "));
        func->MensajeError.clear();
        // Without the IVA split by part, the whole IVA is the interest's.
        const bool porPartes = f.ivaPorPartes();
        TfuncPrestamos::PagoPrestamo pago;
        pago.idPrestamo = f.idPrestamo;
        pago.numPago = numPago;
        pago.fechaRegistro = p.FechaCheque;
        pago.estadoRegistro = QStringLiteral("Pendiente de pago");
        pago.tipoRegistro = QStringLiteral("Abono");
        pago.formaPago = QStringLiteral("Cheque");
        pago.amortCapital = f.capital;
        pago.interes = f.interes;
        pago.ivaInt = porPartes ? f.ivaInteres : f.iva;
        pago.moratorios = f.moratorios;
        pago.ivaMoratorios = f.ivaMoratorios;
        pago.otros = f.otros;
        pago.ivaOtros = f.ivaOtros;
        pago.cantidadPagada = total;
        pago.porcentajeIVA = f.porcIVA;
        pago.idCheque = p.IDCheque;
        pago.usuario = dbmAdministrativo->NomUsuario;
        const int registro = p.Escribe() ? TfuncPrestamos().AltaPrestamoRegistro(pago) : -1;
        if (registro <= 0) return p.Agrega(func->MensajeError);
        Tfunc::ChequeDetalle d = p.Detalle(idSubCuenta, total, descripcion);
        d.idPrestamo = f.idPrestamo;
        d.idPrestamoReg = registro;
        if (!p.AltaDetalle(d)) return;
        const QString intereses = QStringLiteral("No se guardó el movimiento de cargo a los intereses bancarios. ");
        // The lines in posting order, each with its account, the IVA rate it carries and its
        // message. Capital of 5,000, interest of 1,000 and IVA of 160 post three charges, and the
        // two empty parts are passed over. Capital and the IVA line itself carry a zero rate. A
        // new part needs its entry here, an account check above and its field in the register.
        const struct {
            Currency importe;
            int cuenta;
            Currency porc;
            QString falla;
        } lineas[] = {
            {f.capital, idSubCuenta, Currency(),
             QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Pago a préstamos bancarios. ")},
            {f.interes, c.IDSubCtaInteresesBancarios, f.porcIVA, intereses},
            {f.moratorios, c.IDSubCtaInteresesMoratorios, f.porcIVA, intereses},
            {f.otros, c.IDSubCtaGastosNoDeducibles, f.porcIVA, intereses},
            {f.iva, cuentaIVA, Currency(),
             QStringLiteral("No se guardó el movimiento de iva a los intereses bancarios. ")},
        };
        for (const auto &l : lineas) {
            if (l.importe <= Currency()) continue;
            if (asientaSinTercero(p, QStringLiteral("Cargo"), l.cuenta, l.importe, f.idPrestamo,
                                  QStringLiteral("Pres Ban"), descripcion, l.porc) <= 0)
                return p.Agrega(func->MensajeError + l.falla);
        }
    }
}

}  // namespace qv::payments
