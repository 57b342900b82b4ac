#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace qv::cobros {
class PartesIEPS;
}

namespace qv::payments {

// The fixed ledger accounts of the payment window, looked up once by their
// fixed names for the current company; 0 when the chart lacks one (the kind
// that needs it says so when it posts).
struct CuentasPago {
    int IDCtaIVARecuperado = 0, IDSubCtaIVARecuperado0 = 0, IDSubCtaIVARecuperado10 = 0, IDSubCtaIVARecuperado16 = 0;
    int IDCtaIVAPorRecuperar = 0, IDCtaAcreedoresDiversos = 0, IDSubCtaCajasChicas = 0;
    int IDCtaImpuestosPorPagar = 0, IDSubCtaDosPorCientoNominas = 0;
    int IDSubCtaRetIVAHonorarios = 0, IDSubCtaRetIVAArrendamiento = 0, IDSubCtaRetIVA11 = 0, IDSubCtaRetIVAFletes = 0,
        IDSubCtaRetIVAGiro = 0, IDSubCtaRetISRHonorarios = 0, IDSubCtaRetISRArrendamiento = 0;
    int IDCtaGastosAdministrativos = 0, IDSubCtaGasolinaExenta = 0;
    int IDCtaGastosNoDeducibles = 0, IDSubCtaGastosNoDeducibles = 0;
    int IDCtaIncentivosPorPagar = 0, IDSubCtaInteresesBancarios = 0, IDSubCtaInteresesMoratorios = 0;
    int IDSubCtaIEPS = 0, IDSubCtaPerdidaCambiaria = 0, IDSubCtaGananciaCambiaria = 0;

    // Reads every account of the table through Tfunc.
    static CuentasPago Busca();
};

// One payment as the window captured it and as its save goes: the header
// (bank account, kind, number, date, rate, beneficiary, amount), the fixed
// accounts, and the save's state (movement, journal type and number, the
// line being posted, the collected messages).  Every kind's panel reads the
// header from here and posts through it, so a kind added later needs nothing
// of the window but this.
struct Pago {
    // Header.
    int IDBancoCuenta = 0, IDCuentaFluctuacion = 0, IDBanco = 0, IDMonedaBanco = 0;
    QString NomBanco, TipoMonedaBanco, SimboloMoneda;
    QString TipoCheque, EstadoRegistro = QStringLiteral("Activo"), FormaPago = QStringLiteral("Cheque");
    bool ChequeCancelado = false;
    int NumCheque = 0, IDTarjeta = 0, NumTarjeta = 0;
    QString Mes2Texto;  // the month as the header shows it (descriptions of transfers and card payments)
    QDateTime FechaCaptura, FechaCheque;
    int Ejercicio = 0, Mes = 0;
    bool Posfechado = false;
    QDateTime FechaPosfechado = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    qv::Currency TipoCambio, ImporteCheque, SaldoBanco;
    int IDBancoSATDest = 0;
    QString NumCtaDest;
    // The capture line a payment to the tax authority settles.
    QString LineaCaptura;
    // Beneficiary: typed, or the supplier or salesman the header found.
    QString Beneficiario, RFC;
    int IDRFC = 0;
    int IDProveedor = 0, NumProveedor = 0, IDCtaProveedor = 0, IDCtaProveedorDlls = 0, IDCtaFluctuacionProveedor = 0;
    int IDVendedor = 0, NumVendedor = 0, IDCtaVendedor = 0;
    QString TipoProducto = QStringLiteral("Bienes");
    int IDMonedaProveedor = 0;
    CuentasPago Cuentas;
    // The difference sent to non-deductible expenses and its expense type.
    qv::Currency DiferenciaSaldo;
    int IDTipoGastoND = 0, IDFicha = 0, NumFicha = 0;
    qv::Currency PorcIVA;

    // Save state.
    int IDCheque = 0, NumMovimiento = 0, NumPoliza = 0, IDTipoOperacion = 0, IDChequeDetalle = 0;
    QString TipoPoliza, DescripcionCheque, TipoOperacion;
    bool HayError = false;
    // Messages appended by the kinds' checks and routines, shown in the final
    // message; and the messages a routine shows at once, which the save
    // shows in order after its unit of work has ended (never inside it).
    QString Errores;
    QStringList Avisos;
    // The caller's open unit of work holds this payment alone and is rolled
    // back whenever the save refuses (a loan's month): the save joins it
    // instead of opening a savepoint of its own.
    bool EnUnidadDelLlamador = false;
    // That caller took the movement number already (NumMovimiento) inside
    // its unit, with its own numbers in one wait: the save uses it.
    bool NumMovimientoTomado = false;
    // A document line has been posted (the payment's save step 3, written
    // once by the save before its unit of work ends).
    bool PasoContabilizado = false;
    // A subaccount by its major account and fixed name, looked up once per
    // payment (every invoice row of the same rate asks the same two).
    int SubCuenta(int idCtaMayor, const QString &nomFijo);
    QHash<QString, int> SubCuentas;
    // Tests make the n-th write of a save fail (0: none), to prove that a
    // failure at any step leaves nothing.
    int FallaEnEscritura = 0;
    int Escrituras = 0;
    // Counts a write about to be made; false (with the wrapper's text set)
    // when it is the one a test asked to fail.
    bool Escribe();

    bool enPesos() const {
        return TipoMonedaBanco.trimmed().compare(QStringLiteral("Pesos"), Qt::CaseInsensitive) == 0;
    }
    // A routine's failure: the wrapper's text (when there is one) and the
    // routine's message, both shown; the payment is undone.
    void Falla(const QString &mensaje);
    // A failure whose message goes into the final message.
    void Agrega(const QString &mensaje);

    // One ledger line of this payment ("Cargo" or "Abono") under its movement
    // number, with the payment as referenced document "CH", its journal type,
    // number, date, year and month.  False (HayError set, the wrapper's text
    // and `falla` in Avisos) when the line was refused.
    bool Mueve(const QString &tipo, int cuenta, qv::Currency importe, int idDocumento, const QString &documento,
               const QString &descripcion, qv::Currency porcIVA, bool exenta, const QString &falla);
    // The same line without the messages: the ledger's result (below 1
    // refused, its text in Tfunc.MensajeError), for the kinds that collect
    // their failures in Errores.
    // `idPoliza`: the journal entry the line pays, when it pays one.
    int Asienta(const QString &tipo, int cuenta, qv::Currency importe, int idDocumento, const QString &documento,
                const QString &descripcion, qv::Currency porcIVA, bool exenta, int idPoliza = 0);
    // While set, the lines Asienta is given are kept here instead of posted
    // one call each, with the failure text of each one's Mueve beside it, and
    // PosteaLineas posts them together: a save of many rows posts its lines
    // in a few statements.
    std::vector<Tfunc::MovimientoContable> *LineasAgrupadas = nullptr;
    QStringList FallasAgrupadas;
    // While lines are kept, the paid invoices' IEPS shares worked out for
    // the whole payment and kept with them (the invoices read once); an
    // invoice it cannot work out goes through its own call.  With
    // IEPSPorLlamada every share goes through its call, as a single posting
    // makes it (what the kept lines are held to).
    cobros::PartesIEPS *PartesIEPS = nullptr;
    bool IEPSPorLlamada = false;
    // The whole line Asienta posts or keeps.
    Tfunc::MovimientoContable Linea(const QString &tipo, int cuenta, qv::Currency importe, int idDocumento,
                                    const QString &documento, const QString &descripcion, qv::Currency porcIVA,
                                    bool exenta, int idPoliza = 0) const;
    // Posts the kept lines in one call.  False (HayError set, the wrapper's
    // text and the refused line's failure text in Avisos) when the ledger
    // refuses one; nothing of them is written then.
    bool PosteaLineas();
    // A line of a document that names no counterpart (taxes, wages,
    // settlements): no RFC, no IVA rate.
    int AsientaSinRFC(const QString &tipo, int cuenta, qv::Currency importe, int idDocumento, const QString &documento,
                      const QString &descripcion, int idPoliza = 0);
    // A payment line of this payment and kind for an account, amount and
    // reference; the caller names the document it pays.
    Tfunc::ChequeDetalle Detalle(int idCuenta, qv::Currency importe, const QString &referencia) const;
    // Writes a payment line (its id in IDChequeDetalle); false with the
    // wrapper's text and `sufijo` in Errores when it was refused.
    bool AltaDetalle(const Tfunc::ChequeDetalle &d, const QString &sufijo = QString());
    // The expense record of this payment (its number and date): its id, or
    // 0 or less with the wrapper's text and `sufijo` in Errores.
    int AltaGasto(const Tfunc::ImportesCaja &importes, const QString &sufijo = QString());
    // The id of an operation kind by its code (0 when unknown).
    static int IDTipoOperacionDe(const QString &tipoOperacion);
};

// The shared posting routine of the kinds that pay documents: runs the
// kind's own case for one document line (`caso`, which posts its ledger
// lines through Pago::Mueve and returns false at its first failure) and,
// when it completes, marks the payment's save step 3 (written by the save
// inside the same unit of work).
void ContabilizarCargosOperacion(Pago &p, const std::function<bool()> &caso);

// The IVA the earlier payments of a document moved out of one of its "IVA
// POR RECUPERAR" subaccounts: the credits less the charges that other
// documents (the payments' cheques) wrote on it in that subaccount.  What
// qv::parteDelPago takes as moved before.
qv::Currency IVAMovidoPorPagos(const QString &documento, int idDocumento, int idCuenta);

}  // namespace qv::payments
