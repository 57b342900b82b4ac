// The "Deudores Div" and "Captura libre" tabs: an expense charged against a
// sundry debtor's balance (expense, IVA and IEPS to cargo, withheld taxes and
// one consolidated abono to the debtor), and a free cargo or abono line on
// any subaccount the diary entries may use.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaTexto.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "accounting/polizas/CamposPoliza.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QLineEdit>
#include <initializer_list>
#include <utility>

using qv::Currency;
using qv::Rate;
using qv::ui::Grid;

using qv::accounting::campos::entero;
using qv::accounting::campos::idEn;
using qv::accounting::campos::importeDe;
namespace {

// A grid row counts as a movement as soon as either its cargo or its abono cell holds text. Both
// removal filters below test this first, so a row with the two cells blank is never matched,
// whatever its document cells say.
bool esLineaDeMovimiento(const Grid *g, int fila) {
    return !g->cell(TfrmAltaPolizaDiario::ccCargo, fila).trimmed().isEmpty() ||
           !g->cell(TfrmAltaPolizaDiario::ccAbono, fila).trimmed().isEmpty();
}

// The texts of a document that its ledger movements carry (reference and
// description, columns of 100 characters: PostgreSQL refuses more, SQLite
// would keep them) and the electronic ledger's XML after them: refused with
// the field named and the focus there, before anything is added.
bool textosDeMovimiento(std::initializer_list<std::pair<QLineEdit *, QString>> campos) {
    // The limit is measured on the trimmed text, which is also what both callers store in the
    // document, so surrounding blanks never cause a refusal.
    constexpr int kLargoTextoMovimiento = 100;
    // Fields are checked in the order given and the loop stops at the first refusal, so the user
    // gets one message and the focus on that field. An empty aviso means the text was accepted.
    for (const auto &[campo, nombre] : campos) {
        const QString aviso = qv::ui::revisaTexto(nombre, campo->text().trimmed(), kLargoTextoMovimiento);
        if (aviso.isEmpty()) continue;
        qv::ui::message(aviso);
        campo->setFocus();
        return false;
    }
    return true;
}

const QString kRefusaConsultaAltaPolizaDiarioDeudores =
    QStringLiteral("No está seleccionada correctamente la póliza, limpie pantalla o seleccione una póliza");

}  // namespace

// --- Sundry debtor ------------------------------------------------------------------

void TfrmAltaPolizaDiario::cbxNomDeudoresDivChange() {
    // The debtor combos are parallel lists: one index reads the name, the debtor's ID and the ID
    // of its account. Index 0 selects no debtor, so both IDs stay at 0 there.
    auto *u = ui.get();
    const int i = u->cbxNomDeudoresDiv->currentIndex();
    IDDeudorDivSel = i > 0 ? idEn(u->cbxIDDeudorDiv, i) : 0;
    IDCtaDeudorSel = i > 0 ? idEn(u->cbxIDCtaDeudorDiv, i) : 0;
    NomDeudorSel = i >= 0 ? u->cbxNomDeudoresDiv->currentText() : QString();
    // Everything shown for the previous debtor is wiped before the early return, so that choosing
    // no debtor leaves neither a description nor a balance behind.
    u->edtDescDeudorDiv->clear();
    for (QLineEdit *e : {u->edtTotalDeudor, u->edtAplicadoDeudor, u->edtSaldoDeudor}) e->clear();
    TotalDeudor = AplicadoDeudor = SaldoDeudor = Currency();
    if (IDDeudorDivSel <= 0) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT saldoapagar FROM vista_deudores_diversos WHERE iddeudordiverso = :id"));
    q.bind(QStringLiteral("id"), IDDeudorDivSel);
    q.open();
    // Without a row in the view TotalDeudor keeps the zero set above, and btnAgregarClick then
    // refuses the debtor for lack of balance.
    if (!q.eof()) TotalDeudor = q[QStringLiteral("saldoapagar")].asCurrency();
    q.close();
    // Needs TotalDeudor already loaded. It writes all three fields, so the blanking of amounts
    // that are zero or less has to come after it.
    TotalesDeudor();
    if (TotalDeudor <= Currency()) u->edtTotalDeudor->clear();
    if (AplicadoDeudor <= Currency()) u->edtAplicadoDeudor->clear();
    if (SaldoDeudor <= Currency()) u->edtSaldoDeudor->clear();
}

// The balance is the total read when the debtor was chosen, less what the document grid already
// applies to that debtor; the database is not asked again. With a total of 1000 and two DEUDOR
// rows of 300 and 200, applied is 500 and the balance 500. Rows of other debtors or other document
// types don't count, and row 0 is skipped.
void TfrmAltaPolizaDiario::TotalesDeudor() {
    const Grid *g = ui->grdPolizaDoc;
    AplicadoDeudor = Currency();
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(cdTipoPol, r).trimmed().toUpper() == u"DEUDOR" && entero(g->cell(cdIDDeudorDiv, r)) == IDDeudorDivSel &&
            IDDeudorDivSel > 0)
            AplicadoDeudor += Importe(g->cell(cdAplicado, r));
    SaldoDeudor = TotalDeudor - AplicadoDeudor;
    ui->edtTotalDeudor->setText(Formato(TotalDeudor));
    ui->edtAplicadoDeudor->setText(Formato(AplicadoDeudor));
    ui->edtSaldoDeudor->setText(Formato(SaldoDeudor));
}

// All the checks come before the first row is added, so a refused capture leaves the grids as they
// were. Then the document is built in Doc, entered with AgregarDocumento and turned into ledger
// lines by GenerarMovimientos.
void TfrmAltaPolizaDiario::btnAgregarClick() {
    auto *u = ui.get();
    if (ModoModificar && IDPoliza == 0) {
        qv::ui::message(kRefusaConsultaAltaPolizaDiarioDeudores);
        return;
    }
    // Tipo picks the branch GenerarMovimientos takes later, so it must be set before that call.
    Tipo = TipoDocumento::DeudorDiverso;
    TipoMovimiento = QStringLiteral("Cargo");
    CodigoDocumento = QStringLiteral("DEUDOR");
    if (!textosDeMovimiento(
            {{u->edtNumFactura, QStringLiteral("No. Factura")}, {u->edtDescDeudorDiv, QStringLiteral("Descripción")}}))
        return;
    // An expense's amounts are never negative: one typed so was dropped
    // without a word.
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtRetIVA, u->edtRetISR, u->edtIEPS, u->edtTotal})
        if (importeDe(e) < Currency()) {
            qv::ui::message(QStringLiteral("Los importes del gasto no pueden ser negativos"));
            e->setFocus();
            return;
        }
    const QString referencia = u->edtNumFactura->text().trimmed();
    QString descripcion = u->edtDescDeudorDiv->text().trimmed();
    // This text also ends up on the debtor's consolidated abono, so an empty description is
    // replaced by the debtor's name.
    if (descripcion.isEmpty()) descripcion = NomDeudorSel;

    // Refreshes the amounts and the debtor's balance just before they are compared, since the
    // fields and the document grid may have changed after the debtor was chosen.
    CalculaImportes();
    TotalesDeudor();
    if (IDDeudorDivSel <= 0 || IDCtaDeudorSel <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar el Deudor diverso"));
        if (u->cbxNomDeudoresDiv->isEnabled() && u->cbxNomDeudoresDiv->isVisible()) u->cbxNomDeudoresDiv->setFocus();
        return;
    }
    // Tested apart from the next condition because an expense of zero against a balance of zero
    // would pass that one.
    if (SaldoDeudor <= Currency()) {
        qv::ui::message(QStringLiteral("Ya no tiene saldo por aplicar el deudor diverso seleccionado"));
        return;
    }
    // Using up the balance exactly is allowed: with 500 left, an expense of 500 passes and one of
    // 500.01 is refused.
    if (SaldoDeudor < Importes.Total) {
        qv::ui::message(QStringLiteral("Ya no tiene saldo suficiente para aplicar esa cantidad del gasto"));
        return;
    }
    // ValidarGasto appends to TextoError and HayError decides the outcome further down, so
    // leftovers from an earlier attempt must be cleared here.
    TextoError.clear();
    HayError = false;
    NumPoliza = entero(u->edtNumPoliza->text());
    if (NumPoliza <= 0) {
        qv::ui::message(QStringLiteral("Debe indicar el número de la póliza"));
        if (u->edtNumPoliza->isVisible() && u->edtNumPoliza->isEnabled()) u->edtNumPoliza->setFocus();
        return;
    }
    // Must run before the document is filled: besides validating, it sets TipoMovimiento and the
    // withholding subaccounts that are copied below.
    if (!ValidarGasto()) {
        qv::ui::message(TextoError.trimmed().isEmpty() ? QStringLiteral("Hay error en la captura de datos, verifique")
                                                       : TextoError);
        return;
    }

    // Filled as a fresh local and assigned to Doc whole, so no field of the previous document
    // survives in it.
    Documento d;
    d.referencia = referencia;
    d.tipoGasto = NomGasto;
    d.descripcion = descripcion;
    d.rfc = RFCSeleccionado.trimmed();
    d.subtotal = Importes.Subtotal;
    d.iva = Importes.IVA;
    d.retIVA = Importes.RetIVA;
    d.retISR = Importes.RetISR;
    d.ieps = Importes.IEPS;
    d.total = Importes.Total;
    // The expense is applied in full against the debtor, never in part.
    d.aplicado = Importes.Total;
    d.tipoMovimiento = TipoMovimiento;
    d.nomCuentaFijo = NomFijoGasto;
    d.idCuentaContable = IDGasto;
    d.idRFC = IDRFCSeleccionado;
    d.tipoPersona = TipoPersonaRFC.trimmed().isEmpty() ? QStringLiteral("Ninguna") : TipoPersonaRFC.trimmed();
    d.nomRFC = NomRFCSeleccionado.trimmed();
    d.idCuentaIVA = IDCuentaIVAGasto;
    d.tieneIEPS = GastoTieneIEPS;
    d.tieneParteExenta = GastoParteExenta;
    d.porcIVA = PorcIVAGasto;
    d.porcIEPS = PorcIEPSGasto;
    d.porcRetIVA = Currency::fromDouble(Importes.PorcRetIVA);
    d.porcRetISR = Importes.PorcRetISR;
    d.filtroFlete = GastoFlete;
    d.flete = Importes.Fletes;
    d.otros = Importes.Otros;
    d.idCtaIVAFlete = IDCtaIVAFleteGasto;
    d.idCtaOtrosFlete = IDCtaOtrosFleteGasto;
    d.esDeudor = true;
    d.idDeudorDiv = IDDeudorDivSel;
    d.idCtaDeudor = IDCtaDeudorSel;
    d.idSubCtaRetIVA = IDSubCtaRetIVASel;
    d.idSubCtaRetISR = IDSubCtaRetISRSel;
    Doc = d;

    // The order matters: GenerarMovimientos adds up the debtor's rows in the document grid, so
    // this expense has to be there first to be included in the abono.
    AgregarDocumento();
    if (!HayError) GenerarMovimientos();
    if (HayError) {
        qv::ui::message(TextoError.trimmed().isEmpty() ? QStringLiteral("Hay error en la captura de datos, verifique")
                                                       : TextoError);
    } else {
        // Only a successful entry records a separator at the last ledger row and clears the
        // expense; after an error the user keeps what was typed.
        Separadores.append(u->grdConta->rowCount() - 1);
        LimpiarGasto();
        u->edtNumFactura->setFocus();
    }
    TotalesDeudor();
}

// Errors accumulate in TextoError instead of stopping at the first, so one message can report a
// missing expense type and both missing withholding accounts.
bool TfrmAltaPolizaDiario::ValidarGasto() {
    bool valido = true;
    if (IDGasto <= 0) {
        // Runs the combo's change handler once more in case the selection had not been taken up
        // yet, and only then reports it as missing.
        cbxTipoGastoChange();
        if (IDGasto <= 0) {
            TextoError += QStringLiteral("Seleccione correctamente el tipo de gasto. ");
            ui->cbxTipoGasto->setFocus();
            valido = false;
        }
    }
    // A sundry-debtor document credits the debtor.
    TipoMovimiento = QStringLiteral("Abono");
    // Reset for each expense: MovimientosGasto writes the withheld IVA line whenever this ID is
    // positive, so one left from the previous expense would produce a line nobody asked for.
    IDSubCtaRetIVASel = IDSubCtaRetISRSel = 0;
    if (Importes.RetIVA > Currency()) {
        // The account's fixed name depends on the rate and the kind of expense. If no name comes
        // back the ID stays at 0 and the error is the same as for an account that isn't found.
        const QString cuenta = CalculoGasto::CuentaRetencionIVA(Importes.PorcRetIVA, NomFijoGasto);
        if (!cuenta.isEmpty()) IDSubCtaRetIVASel = func->IDSubCuentaPorNomFijo(IDCtaImpuestosPorPagar, cuenta);
        if (IDSubCtaRetIVASel <= 0) {
            TextoError += QStringLiteral("No se encontró la cuenta de Retención del IVA. ");
            valido = false;
        }
    }
    if (Importes.RetISR > Currency()) {
        const QString cuenta = CalculoGasto::CuentaRetencionISR(Importes.PorcRetISR, NomFijoGasto);
        if (!cuenta.isEmpty()) IDSubCtaRetISRSel = func->IDSubCuentaPorNomFijo(IDCtaImpuestosPorPagar, cuenta);
        if (IDSubCtaRetISRSel <= 0) {
            TextoError += QStringLiteral("No se encontró la cuenta de Retención del ISR. ");
            valido = false;
        }
    }
    CalculaSumas();
    Diferencia = SumaCargos - SumaAbonos;
    return valido;
}

// Writes the expense and its taxes as cargos and the withheld taxes as abonos; the debtor's own
// abono is left to GenerarMovimientos. With a subtotal of 1000, IVA of 160 and 100 of ISR
// withheld, the lines are cargos of 1000 and 160 and an abono of 100, a net cargo of 1060.
void TfrmAltaPolizaDiario::MovimientosGasto() {
    const QString referencia = Doc.referencia;
    auto linea = [this, &referencia](int idCuenta, Currency cargo, Currency abono) {
        QString num, nom;
        func->DatosCuentaPorID(idCuenta, num, nom);
        AgregarMovimiento(num, referencia, idCuenta, cargo, abono, Rate(), nom);
    };
    const ImportesGasto &m = Importes;
    // Freight is split into freight, IVA and other charges instead of using the subtotal. Its
    // withheld IVA goes to the freight withholding account, not to the one ValidarGasto found, and
    // only alongside a freight line.
    if (GastoFlete) {
        if (m.Fletes > Currency()) {
            linea(IDGasto, m.Fletes, Currency());
            if (m.RetIVA > Currency()) linea(IDSubCtaRetIVAFletes, Currency(), m.RetIVA);
        }
        if (m.IVA > Currency()) linea(IDCtaIVAFleteGasto, m.IVA, Currency());
        if (m.Otros > Currency()) linea(IDCtaOtrosFleteGasto, m.Otros, Currency());
        return;
    }
    Currency subtotal = m.Subtotal;
    Currency exento;
    // The rate is a percentage and is divided by below, so it must be above zero.
    if (GastoParteExenta && m.IVA > Currency() && m.Total > Currency() && PorcIVAGasto > Currency()) {
        // Only the base of the IVA is taxed; the rest of the subtotal is the
        // exempt part, charged to the same expense on a line of its own.
        const Currency base = func->Redondea2Decimales(m.IVA / (PorcIVAGasto / Currency(100)));
        // With a subtotal of 1000, IVA of 80 and a rate of 16, the base is 80 / 0.16 = 500 and the
        // exempt part 500. If the IVA is 160 the base is 1000, nothing is exempt and no second
        // line is written.
        exento = m.Subtotal - base;
        subtotal = base;
    }
    linea(IDGasto, subtotal, Currency());
    if (exento > Currency()) linea(IDGasto, exento, Currency());
    if (IDCuentaIVAGasto > 0 && m.IVA > Currency()) linea(IDCuentaIVAGasto, m.IVA, Currency());
    if (IDSubCtaRetIVASel > 0) linea(IDSubCtaRetIVASel, Currency(), m.RetIVA);
    if (m.RetISR > Currency()) linea(IDSubCtaRetISRSel, Currency(), m.RetISR);
    // With GravaIEPS the tax has its own account; otherwise it is charged to the expense account
    // as part of the cost, still on a separate line.
    if (m.IEPS > Currency()) linea(dbmAdministrativo->GravaIEPS ? IDSubCtaIEPS : IDGasto, m.IEPS, Currency());
}

void TfrmAltaPolizaDiario::GenerarMovimientos() {
    switch (Tipo) {
    case TipoDocumento::DeudorDiverso: {
        MovimientosGasto();
        const Grid *g = ui->grdPolizaDoc;
        // The abono is recomputed from all the debtor's documents rather than increased. After an
        // expense of 300 and another of 200, the old abono of 300 is removed and a single one of
        // 500 is written.
        Currency suma;
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(cdTipoPol, r).trimmed().toUpper() == u"DEUDOR" &&
                entero(g->cell(cdIDDeudorDiv, r)) == IDDeudorDivSel)
                suma += Importe(g->cell(cdAplicado, r));
        // Has to come before the new abono is added, because that line would match the same
        // filter.
        QuitarAbonoDeudor(IDDeudorDivSel, IDCtaDeudorSel);
        // One abono per debtor, below its latest expense.
        if (suma > Currency())
            AgregarMovimiento(func->NumCuentaPorID(IDCtaDeudorSel), QString(), IDCtaDeudorSel, Currency(), suma,
                              Rate(), Doc.descripcion);
        break;
    }
    case TipoDocumento::CapturaLibre:
        AgregarMovimiento(NumSubCtaCap, Doc.referencia, IDSubCtaCap, CargoCapLib, AbonoCapLib, Rate(), NomSubCtaCap);
        break;
    case TipoDocumento::FacturaProveedor:
    case TipoDocumento::AplicacionAnticipo:
        MovimientosAnticipo();
        break;
    case TipoDocumento::Ninguno:
        break;
    }
}

// The account is part of the match so that only the abono goes: the expense and tax lines of the
// same debtor sit on other accounts and stay.
void TfrmAltaPolizaDiario::QuitarAbonoDeudor(int idDeudor, int idCtaDeudor) {
    const Grid *g = ui->grdConta;
    QuitarMovimientos([g, idDeudor, idCtaDeudor](int r) {
        return esLineaDeMovimiento(g, r) && g->cell(ccDocumento, r).trimmed().toUpper() == u"DEUDOR" &&
               entero(g->cell(ccIDDocumento, r)) == idDeudor && entero(g->cell(ccIDCuenta, r)) == idCtaDeudor;
    });
}

// Matches by document reference and not by debtor or account, so it takes the lines of one
// document and leaves the debtor's other documents alone.
void TfrmAltaPolizaDiario::QuitarMovimientosDeudorDoc(int idDocumentoRef) {
    const Grid *g = ui->grdConta;
    QuitarMovimientos([g, idDocumentoRef](int r) {
        return esLineaDeMovimiento(g, r) && g->cell(ccDocumento, r).trimmed().toUpper() == u"DEUDOR" &&
               entero(g->cell(ccIDDocumentoRef, r)) == idDocumentoRef;
    });
}

// --- Free lines ----------------------------------------------------------------------

void TfrmAltaPolizaDiario::cbxCtasMayorCapLibChange() {
    ConectaPaneles();
    auto *u = ui.get();
    const int i = u->cbxCtasMayorCapLib->currentIndex();
    const int idMayor = i >= 1 ? idEn(u->cbxIDCtaMayorCapLib, i) : 0;
    {
        // The six combos are filled in one call and stay parallel, so a single index reads the
        // name, ID, number and fixed name of a subaccount. The wrappers end with this block,
        // before the handler below reads the combos.
        qv::ui::Lista nombres(u->cbxNomSubCtaCap), ids(u->cbxIDSubCtaCap), numeros(u->cbxNumSubCtaCap),
            fijos(u->cbxNomSubCtaFijoCap), exentas(u->cbxExeSubCtaCap), sinRFC(u->cbxSinRFCCL);
        func->LlenaSubCuentasFiltro(idMayor, nombres, ids, numeros, fijos, exentas, sinRFC,
                                    QStringLiteral("filtropolizasdiario"));
        nombres.setItemIndex(0);
    }
    // Called explicitly so that the selected subaccount follows the new list and doesn't keep the
    // one from the previous main account.
    cbxNomSubCtaCapChange();
}

void TfrmAltaPolizaDiario::cbxNomSubCtaCapChange() {
    auto *u = ui.get();
    const int i = u->cbxNomSubCtaCap->currentIndex();
    // The first entry stands for no selection; the 0 it leaves here is what makes
    // btnEnviarCapLibClick refuse the line.
    IDSubCtaCap = i > 0 ? idEn(u->cbxIDSubCtaCap, i) : 0;
    if (IDSubCtaCap > 0) {
        NomSubCtaCap = u->cbxNomSubCtaCap->itemText(i);
        NomFijoSubCtaCap = u->cbxNomSubCtaFijoCap->itemText(i);
        NumSubCtaCap = u->cbxNumSubCtaCap->itemText(i);
    } else {
        NomSubCtaCap.clear();
        NomFijoSubCtaCap.clear();
        NumSubCtaCap.clear();
    }
}

// On leaving the field a positive amount is rewritten in the standard format, and zero or less
// leaves it blank.
void TfrmAltaPolizaDiario::edtCargoExit() {
    const Currency v = importeDe(ui->edtCargo);
    ui->edtCargo->setText(v > Currency() ? Formato(v) : QString());
}

void TfrmAltaPolizaDiario::edtAbonoExit() {
    const Currency v = importeDe(ui->edtAbono);
    ui->edtAbono->setText(v > Currency() ? Formato(v) : QString());
}

void TfrmAltaPolizaDiario::btnEnviarCapLibClick() {
    auto *u = ui.get();
    if (ModoModificar && IDPoliza == 0) {
        qv::ui::message(kRefusaConsultaAltaPolizaDiarioDeudores);
        return;
    }
    // Kept in members because GenerarMovimientos takes the free line's amounts from them and not
    // from Doc.
    CargoCapLib = importeDe(u->edtCargo);
    AbonoCapLib = importeDe(u->edtAbono);
    if (CargoCapLib > Currency() && AbonoCapLib > Currency()) {
        qv::ui::message(QStringLiteral("Sólo debe haber una cantidad, de cargo o abono"));
        return;
    }
    // A negative amount is a typo, never a line of the other side: it is
    // refused at its field instead of going in as a zero.
    if (CargoCapLib < Currency() || AbonoCapLib < Currency()) {
        qv::ui::message(QStringLiteral("El cargo o el abono no puede ser negativo"));
        (CargoCapLib < Currency() ? u->edtCargo : u->edtAbono)->setFocus();
        return;
    }
    if (IDSubCtaCap <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la cuenta, verifique"));
        u->cbxNomSubCtaCap->setFocus();
        return;
    }
    if (!textosDeMovimiento(
            {{u->edtReferencia, QStringLiteral("Referencia")}, {u->edtDescripcion, QStringLiteral("Descripción")}}))
        return;
    // Drops the DEUDOR code that an earlier btnAgregarClick may have left, since a free line
    // belongs to no debtor.
    CodigoDocumento.clear();
    Tipo = TipoDocumento::CapturaLibre;
    TipoMovimiento = CargoCapLib > Currency() ? QStringLiteral("Cargo") : QStringLiteral("Abono");
    Documento d;
    d.referencia = u->edtReferencia->text().trimmed();
    d.descripcion = u->edtDescripcion->text().trimmed();
    d.tipoGasto = NomSubCtaCap;
    // At most one of the two is above zero by now, so the sum is simply the captured amount: a
    // cargo of 250 and no abono give 250.
    d.aplicado = CargoCapLib + AbonoCapLib;
    d.tipoMovimiento = TipoMovimiento;
    d.nomCuentaFijo = NomFijoSubCtaCap;
    d.idCuentaContable = IDSubCtaCap;
    d.esCapturaLib = true;
    Doc = d;
    AgregarDocumento();
    GenerarMovimientos();
    // The account stays selected, so another line on the same subaccount can be typed straight
    // away.
    for (QLineEdit *e : {u->edtReferencia, u->edtDescripcion, u->edtCargo, u->edtAbono}) e->clear();
}
