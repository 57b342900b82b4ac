/*
 * Computes one year's monthly ISR in two grids, by cheques issued and by bank statement, under one
 * of three schemes fixed when the window is created: individuals, REPSICO companies and other
 * companies. The scheme decides the rows, the captions and the cells open to typing. A run loads
 * the year, reads the books for each ticked basis into a sheet, computes the tax rows and writes
 * the sheet to the grid. Recalcular starts instead from the cells, and only for a grid that the
 * last run completed, which the calculado_ flags record. Account ids, tariffs, coefficients and
 * shared figures are kept in members between those steps.
 */
#include "taxes/TfrmRepISR.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/CeldaImporte.h"
#include "taxes/ProgresoCalculo.h"
#include "taxes/SaldoGuardado.h"
#include "ui_TfrmRepISR.h"

#include <QTableView>

#include <optional>

TfrmRepISR *frmRepISR = nullptr;

QV_REGISTRA_VENTANA(TfrmRepISR, frmRepISR)

using VentanaISR = TfrmRepISR;
namespace isr = qv::taxes::isr;

namespace {

// Rows 3 to 29: income, deductions, what else lowers the base and the base
// of individuals and REPSICO.
const char *const kConceptosBase[] = {
    "Ingresos Cobrados Gravados X Mes",
    "Ingresos Cobrados Exentos X Mes",
    "GANANCIA CAMBIARIA",
    "ANTICIPO DE CLIENTES",
    "Ingresos X Mes",
    "Total Ingresos X Mes",
    "(=) TOTAL INGRESOS COBRADOS ACUM.",
    "Desctos Y Dev. S/Ventas",
    "Costos del Mes",
    "Perdida en Moneda Extranjera Mes",
    "ANTICIPO A PROVEEDORES",
    "Gastos Administrativos del Mes",
    "Sueldos y Salarios del Mes",
    "Aport.Seg. Social, Info y RCV del Mes",
    "Depreciaciones Contables del Mes",
    "TOTAL DEDUCCIONES DEL MES",
    "Costos Acumulados",
    "Perdida en Moneda Extranjera",
    "ANTICIPO A PROVEEDORES",
    "Gastos Administrativos Acumulados",
    "Sueldos y Salarios Acumulados",
    "Aport.Seg. Social, Info y RCV Acum.",
    "Depreciaciones Contables Acumulados",
    "TOTAL DEDUCCIONES ACUMULADAS",
    "(-) PTU pagada en el Ejercicio",
    "(-) Pérd. Fiscales de Ejerc. Ant. pend. de Aplicar",
    " Base Gravable Determinada ",
};

// Rows 30 to 46 of individuals (row 43 differs by grid).
const char *const kConceptosTarifa[] = {
    "(-) Limite Inf.",
    "(=) Excedente",
    "(x) % sobre Excedente",
    "(=) Imp Sobre Excedente",
    "(+) Cuota Fija",
    "(=) Impuesto Causado",
    "(-) ISR Propio Pagado",
    "(-) I D E  Retenido",
    "(-) I S R  Retenido",
    "(=) ISR A PAGAR DEL MES",
    " Acreditamientos:",
    "(-) Subsidio para el Empleo Aplicado",
    "(-) Estim.Fisc.x Adq.Diesel p Eq.Transp",
    "(=) ISR DESPUES DE ACREDITAMIENTO",
    "(-) Compensacion de saldos a favor",
    "(=) ISR A PAGAR",
    "(=) SALDO A FAVOR",
};

// Rows 3 to 29 of the cheque grid for companies outside REPSICO; entry i belongs to row i + 3.
const char *const kConceptosMoral[] = {
    "Ing. Nominales facturados del Mes",
    "Rendimientos",
    "Otros Productos",
    "( = ) TOTAL INGRESOS POR MES ",
    "(=) TOTAL DE INGRESOS ACUMULADOS",
    "(*) Coeficiente de utilidad",
    "(=) UTILIDAD FISCAL ESTIMADA",
    "( + ) Inventario Acumulable",
    "(=) UTILIDAD ESTIMADA BASE DE IMPUESTO",
    "Menos:",
    "Ant.y Rend.distribuidos.en el periodo",
    "Esimulo Fiscal por Ded. Inmediata",
    "Perd. Fiscales Actualiz.de Ejerc.ant. pend.de Aplicar",
    "PTU pagada en el Ejercicio",
    "Ded.Adic. del Fomento al 1er Empleo",
    "(=) BASE DE PAGO PROVISIONAL",
    "(*) TASA DE IMPUESTO",
    "(=) ISR DETERMINADO",
    "Menos:",
    "Pagos provisionales ISR ant. Acum.",
    "Subsidio al Empleo Acumulado",
    "Retenciones bancarias ISR Acum.",
    "Est. Fiscal por Adq. diesel EQ.transpte",
    "Uso de Infaestruc. Carretera de Cuota",
    "Compensación de saldos a favor",
    "(=) ISR NETO A PAGAR",
    "(=) SALDO A FAVOR",
};

// Rows 3 to 19 of the statement grid for the same companies. This layout is shorter than the
// cheque one and its row numbers mean different things, hence the separate kM and kE constants.
const char *const kConceptosMoralEdoCta[] = {
    "Ingresos facturados",
    "Desctos Y Dev. S/Ventas",
    "Total Ingresos X Mes",
    "(=) Total de Ingresos Facturados Acum.",
    "(*) Coeficiente de utilidad",
    "(=) Utilidad previa fiscal",
    "(-) Pérd. fiscal ejerc. Ant. por amortizar (c)",
    "(=) Utilidad fiscal determinada",
    "(=) 28% ISR Causado",
    "(-) Pagos provisionales ISR anteriores",
    "(-) Retenciones bancarias IDE",
    "(-) Retenciones bancarias ISR",
    "(-) Subsidio al empleo",
    "(-) Est. Fiscal por Adq. diesel eq. transporte (c)",
    "(-) Compensación de saldos a favor (c)",
    "(=) ISR neto a pagar",
    "(=) Saldo a favor",
};

// Shown as text in the REPSICO rate row. CalculaRepsico writes it straight into the cells, and
// LeeHoja skips that row because the text is no amount.
const QString kTasaRepsico = QStringLiteral("3.00 %");

// The raw value counts ten-thousandths, so 2345 gives "0.2345". Four decimals show it without
// loss.
QString textoCoeficienteIsr(qint64 raw) {
    return QString::number(double(raw) / 10000.0, 'f', 4);
}

}  // namespace

// Enter leads from the year to the calculation, and from the first coefficient to the second and
// on to Recalcular. FormCreate comes last because it needs the widgets that setupUi creates.
TfrmRepISR::TfrmRepISR(QWidget *parent) : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepISR>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::onEnter(u->edtCoEneFeb, [this] { ui->edtCoMarDic->setFocus(); });
    qv::ui::onEnter(u->edtCoMarDic, [this] { ui->btnRecalcular->setFocus(); });
    qv::ui::enterClicks(u->btnRecalcular);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaISR::edtEjercicioExit);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaISR::btnEjecutarClick);
    connect(u->btnRecalcular, &QPushButton::clicked, this, &VentanaISR::btnRecalcularClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaISR::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaISR::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaISR::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaISR::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaISR::btnSalirClick);
    connect(u->btnSoporte, &QPushButton::clicked, this, &VentanaISR::btnSoporteClick);
    FormCreate();
}

// Defaulted where the Ui class is complete, as unique_ptr requires for deleting it.
TfrmRepISR::~TfrmRepISR() = default;

QList<QTableView *> TfrmRepISR::Grids() const {
    return {ui->grdISR, ui->grdISREdoCta};
}

// The one test that tells the two bases apart; row layout, titles, queries and the index into
// calculado_ all rest on it.
bool TfrmRepISR::EsEdoCta(const QTableView *grid) const {
    return grid == ui->grdISREdoCta;
}

// The number of rows, headings included, for the scheme and the grid. The other companies have a
// different count for each grid. The int casts bring the two constants to one type for the
// conditional.
int TfrmRepISR::Filas(const QTableView *grid) const {
    switch (Tipo) {
        case Esquema::Fisica:
            return isr::kFilasFisica;
        case Esquema::Repsico:
            return isr::kFilasRepsico;
        case Esquema::Moral:
            return EsEdoCta(grid) ? int(isr::kFilasMoralEdoCta) : int(isr::kFilasMoral);
    }
    return 0;
}

// Settles the scheme for the life of the window. "Física" is accepted with or without its accent,
// and it is tested first, so an individual is never treated as REPSICO even if EsRepSico is set.
// PreparaGrids has to come after this, since it lays out the rows by scheme.
void TfrmRepISR::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    const QString persona = dbmAdministrativo->TipoPersona.trimmed().toUpper();
    if (persona == QStringLiteral("FÍSICA") || persona == QStringLiteral("FISICA"))
        Tipo = Esquema::Fisica;
    else
        Tipo = dbmAdministrativo->EsRepSico ? Esquema::Repsico : Esquema::Moral;
    // The profit coefficients enter only the calculation of companies outside REPSICO, so their
    // boxes and labels are hidden for the others.
    const bool coeficientes = Tipo == Esquema::Moral;
    for (QWidget *w : {static_cast<QWidget *>(ui->lblCoEneFeb), static_cast<QWidget *>(ui->edtCoEneFeb),
                       static_cast<QWidget *>(ui->lblCoMarDic), static_cast<QWidget *>(ui->edtCoMarDic)})
        w->setVisible(coeficientes);
    Cuentas = isr::cuentasDe(dbmAdministrativo->cnnAdministrativo, dbmAdministrativo->IDEmpresa,
                             dbmAdministrativo->IDSucursal);
    PreparaGrids();
}

// Only the statement basis is ticked at the start, so Ejecutar leaves the cheque grid empty until
// its box is ticked as well.
void TfrmRepISR::FormShow() {
    ui->PageControl->setCurrentWidget(ui->tbsISREdoCta);
    ui->chkISREdoCta->setChecked(true);
    ui->chkISRCHReg->setChecked(false);
    ui->edtEjercicio->setFocus();
}

// For the statement grid and 2020 it gives "CALCULO DEL (I.S.R.) EJERCICIO 2020 POR EDO CTA".
QString TfrmRepISR::TituloDe(const QTableView *grid, bool conEjercicio) const {
    QString t = QStringLiteral("CALCULO DEL (I.S.R.)");
    if (conEjercicio) t += QStringLiteral(" EJERCICIO ") + QString::number(Ejercicio);
    if (EsEdoCta(grid)) t += QStringLiteral(" POR EDO CTA");
    return t;
}

// Builds both grids by scheme: thirteen columns, three heading rows, then the captions from row 3.
// The yellow and the typeable rows are gathered in two lists while the captions are set, and
// applied together at the end.
void TfrmRepISR::PreparaGrids() {
    static const char *const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const QString empresa =
        NombreEmpresa.toUpper() + QStringLiteral("      Fecha Imp. ") + Hoy().toString(QStringLiteral("dd/MM/yyyy"));
    QList<int> anchos{370};
    for (int c = 1; c <= 12; ++c) anchos << 90;
    const QColor amarillo = Amarillo(), azul(166, 202, 240);
    for (QTableView *g : Grids()) {
        const bool edo = EsEdoCta(g);
        // True for the cheque grid of companies outside REPSICO, the one layout that gets a
        // "CONCEPTO" heading over its first column.
        const bool moral29 = Tipo == Esquema::Moral && !edo;
        QList<Encabezado> encabezados;
        if (moral29) encabezados << Encabezado{2, 0, QStringLiteral("CONCEPTO")};
        for (int c = 1; c <= 12; ++c) encabezados << Encabezado{2, c, QString::fromLatin1(meses[c - 1])};
        ModeloRejilla *m = PreparaRejilla(g, 13, 3, empresa, TituloDe(g, false), encabezados, anchos);
        m->inicia();
        const int filas = Filas(g);
        while (m->rowCount() < filas) m->agregaFila();
        QList<int> amarillas;
        QList<int> editables;
        auto concepto = [m](int fila, const char *texto) { m->ponCelda(0, fila, QString::fromUtf8(texto)); };
        if (Tipo == Esquema::Moral) {
            if (edo) {
                // The caption index is f - 3, so the table must hold as many entries as the rows
                // that Filas reports after the headings.
                for (int f = 3; f < filas; ++f) concepto(f, kConceptosMoralEdoCta[f - 3]);
                amarillas = {6, 8, 18, isr::kESaldoFavor};
                editables = {isr::kEIngresosAcum, isr::kEPerdidas, isr::kEDiesel, isr::kECompensacion};
            } else {
                for (int f = 3; f < filas; ++f) concepto(f, kConceptosMoral[f - 3]);
                amarillas = {6, 7, 9, 11, 18, 19, 20, 28, isr::kMSaldoFavor};
                editables = {7, 16, 17, 18, 19, 20};
                for (int c = 1; c <= 12; ++c) m->ponCelda(c, isr::kMTasa, QStringLiteral("30%"));
            }
        } else {
            // Individuals and REPSICO share rows 3 to kBase; the tax rows that follow are then
            // added by scheme. Row 29, for example, takes entry 26, " Base Gravable Determinada ".
            for (int f = 3; f <= isr::kBase; ++f) concepto(f, kConceptosBase[f - 3]);
            amarillas = {isr::kDeduccionesMes, isr::kBase, edo ? isr::kDevoluciones : isr::kIngresosAcum};
            if (Tipo == Esquema::Fisica) {
                for (int f = isr::kLimiteInf; f < filas; ++f) concepto(f, kConceptosTarifa[f - isr::kLimiteInf]);
                // Replaces the caption the loop has just set, since this row is worded differently
                // in the statement grid.
                if (edo) concepto(isr::kDespuesAcred, "(=) ISR A PAGAR DESPUES DE ACRED.");
                amarillas << isr::kAPagar << isr::kSaldoFavor;
                if (edo) amarillas << isr::kAPagarMes;
                // The PTU paid and the losses of earlier years are typed
                // (no account of the books holds them), as the diesel
                // credit and the compensation are.
                editables = {isr::kPTUPagada, isr::kPerdidasAnteriores, isr::kDiesel, isr::kCompensacion};
            } else {
                // REPSICO has two rows after the base, the rate and the tax. It adds nothing to
                // the list of typeable rows, so its grids take no typing.
                concepto(isr::kTasaRepsico, " ISR % REPSICO");
                concepto(isr::kISRRepsico, edo ? " (=) ISR A PAGAR DEL MES" : " ISR A PAGAR DEL MES");
                amarillas << isr::kISRRepsico;
            }
            m->ponFondo(isr::kDeduccionesAcum, 0, 12, azul);
        }
        for (int f = 0; f < filas; ++f) m->ponNegrita(f);
        for (int f : amarillas) m->ponFondo(f, 0, 12, amarillo);
        for (int c = 1; c <= 12; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
        // The list is captured by copy because it is local to this turn of the loop, while the
        // model goes on calling the function later.
        m->editable = [editables](int c, int f) { return c >= 1 && c <= 12 && editables.contains(f); };
        // A typed cell takes numbers only ("'x' no es un valor numérico
        // válido." otherwise); it is kept for Recalcular.
        m->editado = [m](int c, int f, const QString &texto) {
            return qv::taxes::guardaImporteTecleado(m, c, f, texto);
        };
        m->termina();
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        PonBordes(g, [](int, int) { return int(Todos); });
    }
}

// Returns false only when the text is not an integer; a year of 0 or less returns true with
// nothing loaded, so callers still have to validate the year.
bool TfrmRepISR::edtEjercicioExit() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return false;
    // No year yet: nothing to read for it (a year 0 is no date on PostgreSQL).
    if (Ejercicio <= 0) return true;
    // Held between 0 and 12 because UltimoMes bounds the month loops and decides which columns are
    // shown.
    UltimoMes = std::clamp(func->UltimoMesContable(Ejercicio), 0, 12);
    PorcentajeISR = func->PorcentajeAnual(QStringLiteral("ISR"), Ejercicio);
    // The coefficients are stored per year, under the year itself, and loading them replaces
    // whatever the two boxes show.
    CoeficienteEneFeb = func->SaldoEjercicio(QString::fromLatin1(kCoefEneFeb), Ejercicio);
    CoeficienteMarDic = func->SaldoEjercicio(QString::fromLatin1(kCoefMarDic), Ejercicio);
    ui->edtCoEneFeb->setText(textoCoeficienteIsr(CoeficienteEneFeb.raw()));
    ui->edtCoMarDic->setText(textoCoeficienteIsr(CoeficienteMarDic.raw()));
    for (QTableView *g : Grids()) PonTitulo(g, TituloDe(g, true));
    return true;
}

// Stops on text that is not an integer; a number refused by ValidaEjercicio is answered with the
// message func holds.
void TfrmRepISR::edtEjercicioKeyPress() {
    if (!edtEjercicioExit()) return;
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

// Clears the amounts but not the captions in column 0. The row count comes from the scheme, so the
// same code fits every layout.
void TfrmRepISR::VaciaMeses(QTableView *grid) {
    ModeloRejilla *m = Modelo(grid);
    const int filas = Filas(grid);
    for (int f = 3; f < filas; ++f)
        for (int c = 1; c <= 12; ++c) m->ponCelda(c, f, QString());
    m->avisaFilas(3, filas - 1);
}

// Sets each month both ways, so it also shows columns hidden earlier. With UltimoMes at 5, months
// 6 to 12 are hidden; at 0, all twelve are.
void TfrmRepISR::OcultaMeses(QTableView *grid) {
    for (int c = 1; c <= 12; ++c) grid->setColumnHidden(c, c > UltimoMes);
}

// One pass for each basis, cheque first. The first pass also does what both share: validating the
// year, reading the coefficients, opening the progress bar and reading the tariffs. The order of
// the two grids therefore cannot be swapped without moving that work.
void TfrmRepISR::btnEjecutarClick() {
    MensajeNotas.clear();
    SinTarifa.clear();
    // Both passes hand comunes_ to the readers; clearing it here keeps figures of an earlier run,
    // perhaps of another year, out of this one.
    comunes_ = {};
    // Cleared before any check, so a run that stops early leaves nothing for Recalcular to start
    // from.
    calculado_[0] = calculado_[1] = false;
    // Once the year is accepted, a thousand steps of the progress bar per
    // basis, moved by the basis's own groups of reads; "Cancelar" before
    // the first leaves both grids as they were, later it leaves the basis
    // being computed and those after it empty.
    std::optional<qv::ui::Progreso> progreso;
    constexpr qint64 kTotal = 2000;
    // Told once; the grids from `desde` on emptied (none when null).
    auto cancelado = [&](QTableView *desde) {
        // Closed before the message, so the bar is gone when the notice appears.
        progreso.reset();
        // Turns true at the grid given and stays true for those after it. With the cheque grid
        // both are emptied, with the statement grid only that one, and with null neither.
        bool vacia = false;
        for (QTableView *v : {ui->grdISR, ui->grdISREdoCta}) {
            vacia = vacia || v == desde;
            if (!vacia) continue;
            VaciaMeses(v);
            OcultaMeses(v);
        }
        qv::ui::message(qv::taxes::calculoCancelado());
    };
    // False once the user cancelled (told, and after the first basis the
    // grid `g` emptied).
    auto sigue = [&](int paso, QTableView *g) {
        try {
            // Step 0 stands at 0 and step 1 at 1000, the start of each basis's share of the 2000.
            progreso->avanza(paso * 1000);
            return true;
        } catch (const qv::ui::Cancelada &) {
            cancelado(paso > 0 ? g : nullptr);
            return false;
        }
    };
    for (QTableView *g : {ui->grdISR, ui->grdISREdoCta}) {
        const bool edo = EsEdoCta(g);
        // The bar does not exist yet on the first pass, so this check for a cancellation between
        // the bases acts only on the second.
        if (progreso && !sigue(1, g)) return;
        TipoCalculo = edo ? QStringLiteral("Edo Cta") : QStringLiteral("ISR");
        for (int c = 0; c <= 12; ++c) g->setColumnHidden(c, false);
        // A year that is no whole number was told; nothing is read.
        if (!edtEjercicioExit()) return;
        // Done on the cheque pass even when its box is not ticked, because the statement pass
        // relies on the bar and the tariffs set up here.
        if (!edo) {
            // A blank year is refused with the others, before any reading.
            if (!func->ValidaEjercicio(Ejercicio)) {
                qv::ui::message(func->MensajeError);
                return;
            }
            if (Cuentas.ventas <= 0) qv::ui::message(QStringLiteral("Falta la cuenta de Ingresos. "));
            // The coefficients typed are read and kept once for both grids,
            // before the progress opens, so a refusal is told once.
            if (Tipo == Esquema::Moral) {
                if (!LeeCoeficientes()) return;
                GuardaCoeficientes();
            }
            progreso.emplace(QStringLiteral("Calculando el ISR del ejercicio..."), kTotal, this);
            if (!sigue(0, g)) return;
            // Kept in the member so that Recalcular can apply the same tariffs without reading
            // them again.
            tarifas_ = isr::leeTarifas(dbmAdministrativo->cnnAdministrativo, Ejercicio);
        }
        // Emptied whether or not the basis is ticked, so an unticked grid never shows amounts of
        // an earlier run.
        VaciaMeses(g);
        if ((edo ? ui->chkISREdoCta : ui->chkISRCHReg)->isChecked()) {
            // The cheque basis moves the bar from 0 to 1000 and the statement basis from 1000 to
            // 2000.
            const qint64 desde = edo ? 1000 : 0;
            try {
                qv::taxes::conAvance(*progreso, desde, desde + 1000, kTotal, [&] {
                    switch (Tipo) {
                        case Esquema::Fisica:
                            CalculaPersonaFisica(g);
                            break;
                        case Esquema::Repsico:
                            CalculaRepsico(g);
                            break;
                        case Esquema::Moral:
                            CalculaPersonaMoral(g);
                            break;
                    }
                });
            } catch (const qv::ui::Cancelada &) {
                // The grid being computed is emptied along with any after it; a cheque grid
                // already finished keeps its amounts when the statement pass is cancelled.
                cancelado(g);
                return;
            }
        }
        OcultaMeses(g);
    }
    progreso.reset();
    // What the books lacked, once after the run.
    if (!MensajeNotas.isEmpty()) qv::ui::message(MensajeNotas);
    AvisaSinTarifa(SinTarifa);
}

// Gathers what the readers need for one grid. The two requests of a run differ in edoCta alone,
// and the connection is passed as a pointer that remains the data module's.
isr::Peticion TfrmRepISR::Peticion(const QTableView *grid) const {
    isr::Peticion p;
    p.conn = &dbmAdministrativo->cnnAdministrativo;
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.ejercicio = Ejercicio;
    p.edoCta = EsEdoCta(grid);
    p.cuentas = Cuentas;
    return p;
}

// Turns the cells back into a sheet for Recalcular. Blank cells are left unset, so a month without
// an amount is not taken for a zero.
isr::Hoja TfrmRepISR::LeeHoja(const QTableView *grid) const {
    isr::Hoja h;
    h.ultimoMes = UltimoMes;
    const ModeloRejilla *m = Modelo(grid);
    const int filas = Filas(grid);
    for (int f = 3; f < filas; ++f) {
        // Rows of text (the rates) are rewritten, never read.
        if ((Tipo == Esquema::Moral && !EsEdoCta(grid) && f == isr::kMTasa) ||
            (Tipo == Esquema::Repsico && f == isr::kTasaRepsico))
            continue;
        // The cells hold what a run wrote or what the strict reader took
        // when typed, so each reads back as a number or is empty.
        for (int c = 1; c <= 12; ++c) {
            const QString t = m->celda(c, f);
            if (t.trimmed().isEmpty()) continue;
            h.ponExacto(f, c, qv::importeDeTexto(t).raw());
        }
    }
    return h;
}

// Writes the rows the sheet holds and leaves the rest untouched, so typed rows missing from it
// survive. Within a row, a month without a value becomes blank.
void TfrmRepISR::EscribeHoja(QTableView *grid, const isr::Hoja &h) {
    ModeloRejilla *m = Modelo(grid);
    const int filas = Filas(grid);
    const bool moral = Tipo == Esquema::Moral;
    const int filaCoeficiente = EsEdoCta(grid) ? int(isr::kECoeficiente) : int(isr::kMCoeficiente);
    for (const auto &[f, celdas] : h.filas) {
        // Rows outside the layout of this grid are dropped, which protects the headings and the
        // end of the table.
        if (f < 3 || f >= filas) continue;
        for (int c = 1; c <= 12; ++c) {
            const auto &v = celdas[size_t(c)];
            QString texto;
            if (v) {
                // Companies outside REPSICO have two rows that are not money: the coefficient,
                // with four decimals in both grids, and the rate, formatted as text in the cheque
                // grid only.
                if (moral && f == filaCoeficiente)
                    texto = textoCoeficienteIsr(*v);
                else if (moral && !EsEdoCta(grid) && f == isr::kMTasa)
                    texto = isr::textoTasa(*v);
                else
                    texto = Importe(*v);
            }
            m->ponCelda(c, f, texto);
        }
    }
    m->avisaFilas(3, filas - 1);
}

// The base comes from CalculaSobreBase; this adds the tariff rows and collects in SinTarifa the
// months without one, which btnEjecutarClick tells after the bases are done.
void TfrmRepISR::CalculaPersonaFisica(QTableView *grid) {
    CalculaSobreBase(grid, [this](isr::Hoja &h, const isr::Figuras &f) {
        isr::calculaFisica(h, f, tarifas_, Ejercicio, &SinTarifa);
    });
}

void TfrmRepISR::CalculaRepsico(QTableView *grid) {
    CalculaSobreBase(grid, [](isr::Hoja &h, const isr::Figuras &) { isr::calculaRepsico(h); });
    // Without the bank account nothing was computed, and the rate row must then stay blank like
    // the others.
    if (!calculado_[EsEdoCta(grid) ? 1 : 0]) return;
    for (int c = 1; c <= UltimoMes; ++c) Modelo(grid)->ponCelda(c, isr::kTasaRepsico, kTasaRepsico);
}

// Individuals and REPSICO companies: the base of the basis read from the
// books, then the tax rows of the person type.
void TfrmRepISR::CalculaSobreBase(QTableView *grid,
                                  const std::function<void(isr::Hoja &, const isr::Figuras &)> &impuesto) {
    // The flag in calculado_ stays false on this way out, so Recalcular will skip the grid.
    if (Cuentas.bancos <= 0) {
        qv::ui::message(QStringLiteral("Necesita la cuenta de mayor de Bancos, verifique"));
        return;
    }
    QStringList notas;
    const isr::Figuras f = isr::leeFiguras(Peticion(grid), notas, &comunes_);
    isr::Hoja h;
    h.ultimoMes = UltimoMes;
    // The base must be in the sheet before the tax function runs, because the tax rows are worked
    // out from it.
    isr::baseGravable(h, f);
    impuesto(h, f);
    EscribeHoja(grid, h);
    Anota(notas);
    // Index 0 is the cheque grid and 1 the statement grid. It is set last, once the cells are
    // written, so a reading that is cancelled does not count as computed.
    calculado_[EsEdoCta(grid) ? 1 : 0] = true;
}

// The test looks for the note inside the whole text gathered so far, so a note contained in an
// earlier one is left out too. Notes are joined as they come, with no separator added.
void TfrmRepISR::Anota(const QStringList &notas) {
    // A note both bases collect is told once.
    for (const QString &n : notas)
        if (!MensajeNotas.contains(n)) MensajeNotas += n;
}

// The list is taken by value, so removing duplicates leaves the caller's list alone.
void TfrmRepISR::AvisaSinTarifa(QStringList meses) {
    // A month without its tariff is told once for both grids, one a line.
    meses.removeDuplicates();
    if (!meses.isEmpty()) qv::ui::message(meses.join(u'\n'));
}

// Both callers stop when this returns false, so a box that is not a number is told and nothing is
// stored or computed from it.
bool TfrmRepISR::LeeCoeficientes() {
    try {
        CoeficienteEneFeb = qv::ui::importeDe(ui->edtCoEneFeb);
        CoeficienteMarDic = qv::ui::importeDe(ui->edtCoMarDic);
    } catch (const qv::ui::CampoNoNumerico &e) {
        qv::ui::avisaNoNumerico(e, this);
        return false;
    }
    return true;
}

void TfrmRepISR::GuardaCoeficientes() {
    // No year loaded yet: nothing to keep them for.
    if (Ejercicio <= 0) return;
    // A refusal is told (the grids still follow the coefficients typed) and
    // the second is not tried.
    if (!qv::taxes::guardaSaldoEjercicio(QString::fromLatin1(kCoefEneFeb), Ejercicio, CoeficienteEneFeb,
                                         qv::taxes::noSeGuardoCoeficiente(true)))
        return;
    qv::taxes::guardaSaldoEjercicio(QString::fromLatin1(kCoefMarDic), Ejercicio, CoeficienteMarDic,
                                    qv::taxes::noSeGuardoCoeficiente(false));
}

// Fills the income rows and the running totals from the books, then lets the calculation derive
// the rest. Recalcular calls that same last step on a sheet read from the cells, so the input rows
// must be in place before it.
void TfrmRepISR::CalculaPersonaMoral(QTableView *grid) {
    QStringList notas;
    const isr::FigurasMoral f = isr::leeFigurasMoral(Peticion(grid), notas, &comunes_);
    const isr::Coeficientes co{CoeficienteEneFeb.raw(), CoeficienteMarDic.raw()};
    isr::Hoja h;
    h.ultimoMes = UltimoMes;
    // The two sheets have their own row constants and their own calculation. The statement one
    // also takes the returns and the IDE withheld, which the cheque branch does not use.
    if (EsEdoCta(grid)) {
        isr::ingresosMoralEdoCta(h, f.facturado, f.rendimientos, f.otros, f.devoluciones);
        isr::totalCorrido(h, isr::kEPagosAnt, f.isrPagado, true);
        isr::totalCorrido(h, isr::kEIDE, f.ideRetenido);
        isr::totalCorrido(h, isr::kEISRRet, f.isrRetenido);
        isr::totalCorrido(h, isr::kESubsidio, f.subsidio);
        isr::calculaMoralEdoCta(h, co, PorcentajeISR.raw());
    } else {
        isr::ingresosMoral(h, f.facturado, f.rendimientos, f.otros);
        isr::totalCorrido(h, isr::kMPagosAnt, f.isrPagado, true);
        isr::totalCorrido(h, isr::kMSubsidio, f.subsidio);
        isr::totalCorrido(h, isr::kMRetenciones, f.isrRetenido);
        isr::calculaMoral(h, co, PorcentajeISR.raw());
    }
    EscribeHoja(grid, h);
    Anota(notas);
    calculado_[EsEdoCta(grid) ? 1 : 0] = true;
}

// Recomputes from the cells, typed amounts included, with the tariffs and percentage already
// loaded; of the stored data only the coefficients are written again.
void TfrmRepISR::btnRecalcularClick() {
    if (Tipo == Esquema::Moral) {
        if (!LeeCoeficientes()) return;
        GuardaCoeficientes();
    }
    const isr::Coeficientes co{CoeficienteEneFeb.raw(), CoeficienteMarDic.raw()};
    // A list of its own, so the notice covers this recalculation and not the months gathered by
    // the last run.
    QStringList sinTarifa;
    for (QTableView *g : {ui->grdISR, ui->grdISREdoCta}) {
        // Only a grid the last run computed has cells to start from.
        if (!calculado_[EsEdoCta(g) ? 1 : 0]) continue;
        isr::Hoja h = LeeHoja(g);
        switch (Tipo) {
            case Esquema::Fisica:
                isr::recalculaFisica(h, tarifas_, Ejercicio, &sinTarifa);
                break;
            case Esquema::Repsico:
                // The base is rebuilt from the cells before the tax, in the same order as in a
                // full run.
                isr::baseDesdeCeldas(h);
                isr::calculaRepsico(h);
                break;
            case Esquema::Moral:
                if (EsEdoCta(g))
                    isr::calculaMoralEdoCta(h, co, PorcentajeISR.raw());
                else
                    isr::calculaMoral(h, co, PorcentajeISR.raw());
                break;
        }
        EscribeHoja(g, h);
    }
    AvisaSinTarifa(sinTarifa);
}

// Clearing the flags goes with emptying the cells: Recalcular would otherwise start from blank
// grids. Column visibility, the year and the coefficients stay.
void TfrmRepISR::btnCancelarClick() {
    calculado_[0] = calculado_[1] = false;
    for (QTableView *g : Grids()) {
        PonTitulo(g, TituloDe(g, false));
        VaciaMeses(g);
    }
}

// Anything but the cheque tab counts as the bank statement; export, preview and printing follow
// this choice.
QTableView *TfrmRepISR::GridActivo() const {
    return ui->PageControl->currentWidget() == ui->tbsISR ? ui->grdISR : ui->grdISREdoCta;
}

void TfrmRepISR::btnEnviarXLSClick() {
    const QString base = GridActivo() == ui->grdISR ? QStringLiteral("CALCULO DEL (I.S.R.) ")
                                                    : QStringLiteral("CALCULO DEL (I.S.R.) POR EDO CTA ");
    // The month columns are marked as amounts for the spreadsheet; the concept column stays text.
    QSet<int> importes;
    for (int c = 1; c <= 12; ++c) importes << c;
    ExportaExcel(GridActivo(), base + QString::number(Ejercicio) + u' ' + NombreEmpresa.toUpper(), importes);
}

// The heading takes the year last read into Ejercicio, and the grid is that of the visible tab.
void TfrmRepISR::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), {QStringLiteral("REPORTE CALCULO DEL ISR DEL EJERCICIO ") + QString::number(Ejercicio)},
                true);
}

void TfrmRepISR::btnImprimirClick() {
    Imprime(GridActivo(), {QStringLiteral("REPORTE CALCULO DEL ISR DEL EJERCICIO ") + QString::number(Ejercicio)},
            true);
}

void TfrmRepISR::btnSalirClick() {
    close();
}

// The visible tab chooses the support: the income statement's for cheques, the IVA's for the bank
// statement. The origin text is the one regresaDeSoporte checks, so the two must change together.
void TfrmRepISR::btnSoporteClick() {
    const QString origen = QStringLiteral("REPORTE ISR");
    if (ui->PageControl->currentWidget() == ui->tbsISR)
        qv::taxes::abreSoporteEdoResultados(this, origen, this);
    else
        qv::taxes::abreSoporteIVA(this, origen, this);
}

// A return with another origin is ignored; otherwise the window is shown, brought to the front and
// given the focus.
void TfrmRepISR::regresaDeSoporte(const QString &origen) {
    if (origen != QLatin1String("REPORTE ISR")) return;
    show();
    raise();
    activateWindow();
}
