/*
 * Captures direct expenses one line at a time, works out their amounts and keeps the accepted ones
 * for posting. Typing or a CFDI file fills the edits; LineaCapturada turns them into a FilaGasto,
 * EscribeImportes shows the result, and btnAgregarClick checks it and stores it in both the grid
 * and Lineas. The grid is for display: total, valida and contabiliza work on Lineas, so the two
 * have to change together, with row r showing Lineas[r - 1]. The combos rely on parallel lists
 * read with the combo's index. ModificaSubtotal tells whether the next computation starts from the
 * parts or from the total.
 */
#include "payments/TfrmGastosDirectos.h"

#include "payments/ListaRFC.h"

#include "accounting/polizas/TfrmAltaRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmGastosDirectos.h"

using namespace qv::documents;

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmGastosDirectos, 5, QStringLiteral("Gastos directos"))

namespace {

// The first heading is blank because column 0 holds the check boxes. The 17 entries set the column
// count, and their order must match the widths in PreparaGrid and the 16 cells that
// btnAgregarClick writes from column 1.
const QStringList kTitulosGastos = {QString(),
                                    QStringLiteral("IDE"),
                                    QStringLiteral("No. Fac"),
                                    QStringLiteral("Tipo de Gasto"),
                                    QStringLiteral("IVA?"),
                                    QStringLiteral("% IVA"),
                                    QStringLiteral("Tipo Persona"),
                                    QStringLiteral("RFC"),
                                    QStringLiteral("Subtotal"),
                                    QStringLiteral("IVA"),
                                    QStringLiteral("%"),
                                    QStringLiteral("Ret IVA"),
                                    QStringLiteral("%"),
                                    QStringLiteral("Ret ISR"),
                                    QStringLiteral("%"),
                                    QStringLiteral("IEPS"),
                                    QStringLiteral("Total")};

QString importeGasto(Currency c) {
    return qv::conMascara(c);
}

// A rate of zero is left blank, so a line without a withholding or IEPS shows no percentage.
QString porcentajeGasto(double p) {
    return p == 0 ? QString() : CalculoGasto::TextoPorcentaje(p);
}

}  // namespace

TfrmGastosDirectos::TfrmGastosDirectos(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmGastosDirectos>()), marco_(marco) {
    ui->setupUi(this);
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    // Qt emits activated for the user's choices, not for setCurrentIndex. Code that selects an
    // entry and needs the handler's effects has to call the handler itself, as RecibeRFC does.
    connect(ui->cbxTipoCtasGastos, &QComboBox::activated, this, [this] { cbxTipoCtasGastosChange(); });
    connect(ui->cbxTipoGasto, &QComboBox::activated, this, [this] { cbxTipoGastoChange(); });
    connect(ui->btnSelCFDI, &QPushButton::clicked, this, [this] { btnSelCFDIClick(); });
    connect(ui->btnAgregar, &QPushButton::clicked, this, cn([this] { btnAgregarClick(); }));
    connect(ui->btnEliminarSelGastos, &QPushButton::clicked, this, [this] { btnEliminarSelGastosClick(); });
    connect(ui->btnAltaRFC, &QPushButton::clicked, this, [this] { btnAltaRFCClick(); });
    connect(ui->btnAltaRFC2, &QPushButton::clicked, this, [this] { btnAltaRFCClick(); });
    connect(ui->cbxRFC, &QComboBox::activated, this, [this] { cbxRFCChange(); });
    // Leaving a part means the parts were edited (the subtotal and IVA of a
    // type with IEPS still split the total); leaving the total recomputes.
    const auto parte = [this, cn](QLineEdit *e, bool siempre) {
        connect(e, &QLineEdit::editingFinished, this, cn([this, siempre] {
                    // The flag has to be set before CalculaGasto, because LineaCapturada copies it
                    // into the line. For the subtotal and the IVA the captured line is built
                    // first, just to learn whether the expense type has IEPS.
                    if (siempre || !LineaCapturada().tieneIEPS) ModificaSubtotal = true;
                    CalculaGasto();
                }));
    };
    parte(ui->edtSubtotal, false);
    parte(ui->edtIVA, false);
    parte(ui->edtRetIVA, true);
    parte(ui->edtRetISR, true);
    parte(ui->edtIEPS, true);
    connect(ui->edtTotal, &QLineEdit::editingFinished, this, cn([this] { CalculaGasto(); }));
    qv::ui::onEnter(ui->cbxTipoCtasGastos, [this] { ui->edtNumFacGasto->setFocus(); });
    qv::ui::onEnter(ui->edtNumFacGasto, [this] { ui->cbxTipoGasto->setFocus(); });
    qv::ui::onEnter(ui->cbxTipoGasto, [this] { ui->cbxRFC->setFocus(); });
    qv::ui::onEnter(ui->cbxRFC, [this] { ui->edtTotal->setFocus(); });
    // Enter in the total drops any pending edit of the parts, so the line added next is worked out
    // from the total.
    qv::ui::onEnter(ui->edtTotal, [this] {
        ModificaSubtotal = false;
        ui->btnAgregar->setFocus();
    });
    // The order matters: LimpiaCapturaGasto and btnSelCFDIClick select by position, 0 for yes and
    // 1 for no.
    ui->cbxTieneIVA->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    cbxIDCtaMayorGastos = qv::ui::Lista();
    qv::ui::Lista nombres(ui->cbxTipoCtasGastos);
    func->LlenaCuentasMayor(nombres, cbxIDCtaMayorGastos, QStringLiteral("filtropolizascheque"));
    qv::ui::Lista porcentajes(ui->cbxPorcIVA);
    // The blank first rate is the fallback when a searched rate is not in the list; LineaCapturada
    // gives such a line no IVA subaccount.
    porcentajes.add(QString());
    qv::ui::Lista fijos;
    func->LlenaNomCuentaFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), fijos);
    for (const QString &t : fijos.items())
        if (!t.trimmed().isEmpty()) porcentajes.add(t);
    // The RFC list is filled before LimpiaCapturaGasto, which selects its first entry.
    LlenaRFC();
    PreparaGrid();
    LimpiaCapturaGasto();
}

TfrmGastosDirectos::~TfrmGastosDirectos() = default;

QWidget *TfrmGastosDirectos::primerControl() {
    return ui->cbxTipoCtasGastos;
}

// Fills the combo together with the ids, person types and names. The four share one index, so an
// entry added to one must be added to the others.
void TfrmGastosDirectos::LlenaRFC() {
    LlenaListaRFC(ui->cbxRFC, cbxIDRFC, cbxTipoPersona, cbxNomRFC);
}

void TfrmGastosDirectos::PreparaGrid() {
    qv::ui::Grid *g = ui->grdGastos;
    g->clear();
    g->setColCount(kTitulosGastos.size());
    // One heading row and one blank data row. The blank row stays while Lineas is empty, and the
    // first expense is written into it.
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, kTitulosGastos);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    const QList<int> anchos{25, 35, 40, 136, 46, 46, 50, 75, 70, 60, 20, 50, 20, 50, 0, 50, 70};
    for (int i = 0; i < anchos.size(); ++i) g->setColWidth(i, anchos[i]);
    g->addCheckBox(0, 1, false);
    // The rows have just been emptied, so the lines behind them go too; otherwise total would
    // still count expenses the grid no longer shows.
    Lineas.clear();
}

void TfrmGastosDirectos::LimpiaCapturaGasto() {
    for (QLineEdit *e : {ui->edtUUID, ui->edtNumFacGasto, ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR,
                         ui->edtIEPS, ui->edtTotal})
        e->clear();
    ui->cbxTipoGasto->setCurrentIndex(ui->cbxTipoGasto->count() > 0 ? 0 : -1);
    ui->cbxTieneIVA->setCurrentIndex(0);
    // findText gives -1 for a missing rate, which max turns into entry 0, the blank one.
    ui->cbxPorcIVA->setCurrentIndex(std::max(0, ui->cbxPorcIVA->findText(QStringLiteral("16"))));
    ui->cbxRFC->setCurrentIndex(0);
    ui->cbxRFC->setEnabled(true);
    ui->rbnCargo->setChecked(true);
    ModificaSubtotal = false;
}

// Reloads the expense types for the chosen major account. Entry 0 stands for no account: the id
// becomes 0 and the fixed name empty.
void TfrmGastosDirectos::cbxTipoCtasGastosChange() {
    const int i = ui->cbxTipoCtasGastos->currentIndex();
    const int id = i > 0 ? cbxIDCtaMayorGastos.item(i).toInt() : 0;
    NomFijoCtaMayorGastos = id > 0 ? func->NomCuentaFijoPorID(id) : QString();
    qv::ui::Lista nombres(ui->cbxTipoGasto);
    cbxIDSubCta.clear();
    qv::ui::Lista numeros;
    // The names and the lists of ids, fixed names and exempt marks are loaded in one call, so that
    // one index of cbxTipoGasto reads them all.
    func->LlenaSubCuentasFiltro(id, nombres, cbxIDSubCta, numeros, cbxSubCtaNomFijo, cbxIDSubCtaExe, cbxSinRFC,
                                QStringLiteral("filtropolizascheque"));
    ui->cbxTipoGasto->setCurrentIndex(0);
    const QString base = QStringLiteral("Debe registrar esta cuenta en el tipo de operación: ");
    // The message informs without undoing the choice; the account's fixed name goes on with the
    // line as nomFijoMayor.
    if (NomFijoCtaMayorGastos == u"DEUDORES EMPLEADOS")
        qv::ui::message(base + QStringLiteral("Préstamos a Empleados"));
    else if (NomFijoCtaMayorGastos == u"DEUDORES VARIOS")
        qv::ui::message(base + QStringLiteral("Préstamos a Otros"));
    else if (NomFijoCtaMayorGastos == u"ACREEDORES DIVERSOS")
        qv::ui::message(base + QStringLiteral("Pago a terceros"));
}

// Adjusts the capture to the expense type and refreshes the withholding labels. cbxRFCChange calls
// it too, since the supplier's person type takes part in the withholdings; with an exempt type
// selected, changing the RFC therefore empties the amounts again.
void TfrmGastosDirectos::cbxTipoGastoChange() {
    const int i = ui->cbxTipoGasto->currentIndex();
    ModificaSubtotal = false;
    // Entry 0 is no type, so neither the exempt mark nor the fixed name is read for it.
    const bool exenta = i > 0 && cbxIDSubCtaExe.item(i).toInt() != 0;
    const QString fijo = i > 0 ? cbxSubCtaNomFijo.item(i).trimmed().toUpper() : QString();
    if (exenta || fijo == u"GASTOS NO DEDUCIBLES" || fijo == u"COMPRAS NO DEDUCIBLES") {
        // An expense without IVA: the amounts are typed again.
        for (QLineEdit *e : {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal})
            e->clear();
        ui->cbxTieneIVA->setCurrentIndex(ui->cbxTieneIVA->findText(QStringLiteral("No")));
        ui->cbxPorcIVA->setCurrentIndex(std::max(0, ui->cbxPorcIVA->findText(QStringLiteral("0"))));
    }
    const int id = i > 0 ? cbxIDSubCta.item(i).toInt() : 0;
    // The labels depend on three things: the company's person type, the supplier's and the fixed
    // name of the expense type.
    const RetencionesGasto r = CalculoGasto::Retenciones(
        dbmAdministrativo->TipoPersona, cbxTipoPersona.item(ui->cbxRFC->currentIndex()), cbxSubCtaNomFijo.item(i));
    ui->lblRetIVA->setText(r.EtiquetaIVA);
    ui->lblRetISR->setText(r.EtiquetaISR);
    (void)id;
}

// Builds the line from the widgets and the parallel lists without writing anything back; callers
// show the result with EscribeImportes. A type at entry 0 gives an empty name and account id 0,
// and an account id of 0 skips the IEPS and exempt-part lookups.
FilaGasto TfrmGastosDirectos::LineaCapturada() const {
    FilaGasto f;
    const int t = ui->cbxTipoGasto->currentIndex();
    const int r = ui->cbxRFC->currentIndex();
    f.movimiento = ui->rbnAbono->isChecked() ? QStringLiteral("A") : QStringLiteral("C");
    f.numero = ui->edtNumFacGasto->text().trimmed();
    f.nombre = t > 0 ? ui->cbxTipoGasto->currentText() : QString();
    f.nomFijo = t > 0 ? cbxSubCtaNomFijo.item(t) : QString();
    f.idCuenta = t > 0 ? cbxIDSubCta.item(t).toInt() : 0;
    f.exenta = t > 0 && cbxIDSubCtaExe.item(t).toInt() != 0;
    f.tieneIVA = ui->cbxTieneIVA->currentText();
    f.porcIVA = ui->cbxPorcIVA->currentText().trimmed();
    // The first two entries of the combo do not count as an RFC, so the text stays empty for them,
    // while the id, person type and name are still read from their lists.
    f.rfc = r > 1 ? ui->cbxRFC->currentText().trimmed() : QString();
    f.idRFC = r >= 0 ? cbxIDRFC.item(r).toInt() : 0;
    f.tipoPersona = r >= 0 ? cbxTipoPersona.item(r) : QString();
    f.nomRFC = r >= 0 ? cbxNomRFC.item(r) : QString();
    f.uuid = ui->edtUUID->text().trimmed();
    f.nomFijoMayor = NomFijoCtaMayorGastos;
    f.tieneIEPS = f.idCuenta > 0 && func->TieneIEPS(f.idCuenta);
    f.parteExenta = f.idCuenta > 0 && func->TieneParteExenta(f.idCuenta);
    f.subtotal = qv::ui::importeDe(ui->edtSubtotal);
    f.iva = qv::ui::importeDe(ui->edtIVA);
    f.retIVA = qv::ui::importeDe(ui->edtRetIVA);
    f.retISR = qv::ui::importeDe(ui->edtRetISR);
    f.ieps = qv::ui::importeDe(ui->edtIEPS);
    f.total = qv::ui::importeDe(ui->edtTotal);
    f.modificaSubtotal = ModificaSubtotal;
    // Without a positive total and without edited parts there is nothing to start from, and the
    // amounts stay as read from the edits.
    if (f.total > Currency() || f.modificaSubtotal) f = CalculaLineaGasto(f, dbmAdministrativo->TipoPersona);
    // The IVA subaccount of the rate: "16", "10" or "0" of IVA RECUPERADO.
    const Currency porc = Currency::fromString(f.porcIVA);
    const int idIVA = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    // The decimals are dropped before the lookup, so a rate of 16.00 looks for the subaccount
    // named "16". A blank rate gives id 0 without a lookup.
    f.idCuentaIVA = f.porcIVA.isEmpty() ? 0 : func->IDSubCuentaPorNomFijo(idIVA, QString::number(int(porc.toDouble())));
    return f;
}

// setText does not emit editingFinished, so rewriting the edits from a handler does not start
// another computation.
void TfrmGastosDirectos::EscribeImportes(const FilaGasto &f) {
    ui->edtSubtotal->setText(importeGasto(f.subtotal));
    ui->edtIVA->setText(importeGasto(f.iva));
    ui->edtRetIVA->setText(importeGasto(f.retIVA));
    ui->edtRetISR->setText(importeGasto(f.retISR));
    ui->edtIEPS->setText(importeGasto(f.ieps));
    ui->edtTotal->setText(importeGasto(f.total));
}

// Fills the capture from an expense's CFDI. The capture is cleared first, so cancelling the file
// choice or a rejected file leaves it empty. The expense type is not taken from the file and
// remains for the user to choose.
void TfrmGastosDirectos::btnSelCFDIClick() {
    LimpiaCapturaGasto();
    const QString archivo =
        ElegirXML ? ElegirXML() : qv::ui::openFileName(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    if (archivo.isEmpty()) return;
    // The UUIDs already in the grid are handed to the reader along with the company's RFC, so that
    // it can judge the file against both.
    QStringList enGrid;
    for (const FilaGasto &f : Lineas) enGrid << f.uuid;
    GastoCFDI g;
    QString mensaje;
    if (!LeeCFDIGasto(archivo, dbmAdministrativo->RFCEmpresa, enGrid, g, mensaje)) {
        qv::ui::message(mensaje);
        return;
    }
    ui->edtNumFacGasto->setText(g.NumFacturaTexto());
    ui->edtUUID->setText(g.UUID);
    const int r = ui->cbxRFC->findText(g.RFCEmisor.trimmed());
    // findText gives -1 for an RFC that is not in the list, and entries 0 and 1 are not suppliers;
    // in both cases the combo keeps the first entry set by the clearing.
    if (r > 1) ui->cbxRFC->setCurrentIndex(r);
    // The rate is written without decimals to match the list's texts, for example "16".
    ui->cbxPorcIVA->setCurrentIndex(std::max(0, ui->cbxPorcIVA->findText(g.PorcIVA.toString(0))));
    ui->cbxTieneIVA->setCurrentIndex(g.IVA > Currency() ? 0 : 1);
    // This line is just a carrier for the six amounts, which are shown as the CFDI states them.
    // When the expense is added, LineaCapturada works a positive total out again with the chosen
    // type.
    FilaGasto f;
    f.subtotal = g.Subtotal;
    f.iva = g.IVA;
    f.retIVA = g.IVARetenido;
    f.retISR = g.ISRRetenido;
    f.ieps = g.IEPS;
    f.total = g.Total;
    EscribeImportes(f);
}

void TfrmGastosDirectos::CalculaGasto() {
    EscribeImportes(LineaCapturada());
    // The flag serves one computation. Left set, a total typed afterwards would be treated as
    // following from the parts.
    ModificaSubtotal = false;
}

void TfrmGastosDirectos::cbxRFCChange() {
    const int r = ui->cbxRFC->currentIndex();
    // This entry is a command, not a supplier: it opens the register dialog, and the rest waits
    // until RecibeRFC selects a real RFC and calls this method again.
    if (ui->cbxRFC->currentText() == u"[Alta RFC]") {
        ui->btnAltaRFC->click();
        return;
    }
    const QString nombre = r >= 0 ? cbxNomRFC.item(r).trimmed() : QString();
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: ") + (nombre.isEmpty() ? QStringLiteral("NINGUNO") : nombre));
    cbxTipoGastoChange();
}

void AbreAltaRFCPago(QWidget *receptor, const QString &tipoPersona, const QString &rfcPropuesto) {
    AbreAltaRFC(receptor, QStringLiteral("Alta Cheques CFDI"), tipoPersona, rfcPropuesto);
}

void TfrmGastosDirectos::btnAltaRFCClick() {
    AbreAltaRFCPago(this, QString(), QString());
}

// An id of zero or less changes nothing. A known id gets its text refreshed and is selected; a new
// one is appended and selected.
void TfrmGastosDirectos::RecibeRFC(const RFCDevuelto &r) {
    if (r.idRFC <= 0) return;
    const QString id = QString::number(r.idRFC);
    const QStringList ids = cbxIDRFC.items();
    const int n = ids.indexOf(id);
    if (n >= 0) {
        ui->cbxRFC->setItemText(n, r.rfc.trimmed());
        ui->cbxRFC->setCurrentIndex(n);
    } else {
        ui->cbxRFC->addItem(r.rfc.trimmed());
        // All three lists grow with the combo. Leaving one out would make the new entry, and those
        // added after it, read another supplier's data.
        cbxIDRFC.add(id);
        cbxTipoPersona.add(r.tipoPersona.trimmed());
        cbxNomRFC.add(r.nombre.trimmed());
        ui->cbxRFC->setCurrentIndex(ui->cbxRFC->count() - 1);
    }
    // Selecting from code runs no handler, so the supplier's name and the withholding labels are
    // refreshed here.
    cbxRFCChange();
}

// Works the capture out once more, checks it and stores it. The amounts are rewritten before the
// check, so a refused line stays in the edits with the figures that were judged.
void TfrmGastosDirectos::btnAgregarClick() {
    const FilaGasto f = LineaCapturada();
    EscribeImportes(f);
    QStringList enGrid;
    for (const FilaGasto &l : Lineas) enGrid << l.uuid;
    // An empty UUID or "0" means no CFDI, and the lookup for an already registered expense is
    // skipped.
    const bool registrado = !f.uuid.isEmpty() && f.uuid != u"0" && func->IDGastoPorUUID(f.uuid) > 0;
    const QString errores = RevisaCapturaGasto(f, registrado, enGrid);
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        return;
    }
    qv::ui::Grid *g = ui->grdGastos;
    // With no lines yet, the blank row 1 is used; later lines get a new row. The first expense is
    // thus in row 1 as Lineas[0] and the second in row 2 as Lineas[1].
    int fila = g->rowCount() - 1;
    if (!Lineas.isEmpty()) {
        fila = g->addRow();
        g->addCheckBox(0, fila, false);
    }
    // Writing starts at column 1 to leave the check box alone. The yes or no of the IVA column
    // comes from the computed amount, not from the combo.
    g->setRow(fila,
              {f.movimiento, f.numero, f.nombre, f.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No"),
               f.porcIVA, f.tipoPersona, f.rfc, importeGasto(f.subtotal), importeGasto(f.iva),
               porcentajeGasto(f.porcRetIVA), importeGasto(f.retIVA), porcentajeGasto(f.porcRetISR.toDouble()),
               importeGasto(f.retISR), porcentajeGasto(f.porcIEPS), importeGasto(f.ieps), importeGasto(f.total)},
              1);
    // The line is stored before the balance is recalculated, because total adds up Lineas.
    Lineas << f;
    marco_.CalculaSaldoPorAplicar();
    LimpiaCapturaGasto();
    ui->edtNumFacGasto->setFocus();
}

void TfrmGastosDirectos::btnEliminarSelGastosClick() {
    qv::ui::Grid *g = ui->grdGastos;
    // Going from the bottom up keeps the numbers of the rows still to visit. With rows 1 and 3 of
    // three checked, Lineas[2] goes first and then Lineas[0], and the middle expense ends in row
    // 1.
    for (int r = g->rowCount() - 1; r >= 1; --r) {
        // The second test skips the blank row, which has no line behind it.
        if (!g->isChecked(0, r) || r - 1 >= Lineas.size()) continue;
        Lineas.remove(r - 1);
        if (g->rowCount() > 2)
            g->removeRowAt(r);
        else {
            // The last data row is blanked instead of removed, since btnAgregarClick writes the
            // next first expense into it.
            g->setRow(1, QStringList(kTitulosGastos.size() - 1, QString()), 1);
            g->setChecked(0, 1, false);
        }
    }
    marco_.CalculaSaldoPorAplicar();
}

// Counts the lines already added; amounts still in the edits do not enter the balance.
Currency TfrmGastosDirectos::total() const {
    return TotalGastosDirectos(Lineas);
}

void TfrmGastosDirectos::limpia() {
    ui->cbxTipoCtasGastos->setCurrentIndex(0);
    PreparaGrid();
    LimpiaCapturaGasto();
}

bool TfrmGastosDirectos::valida(Pago &p) {
    const QString antes = p.Errores;
    if (ValidaGastosDirectos(p, Lineas, dbmAdministrativo->TipoPersona)) return true;
    // Errores may already hold text from before this check, so just what was appended is shown. If
    // nothing was appended, a general message takes its place.
    const QString texto = p.Errores.mid(antes.size());
    qv::ui::message(texto.isEmpty() ? QStringLiteral("Hay errores en la captura de gastos") : texto);
    return false;
}

// Posts the stored lines as they were when added, without reading the edits or the grid again.
void TfrmGastosDirectos::contabiliza(Pago &p) {
    ContabilizarGastosDirectos(p, Lineas);
}
