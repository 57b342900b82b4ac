/*
 * Produces two IVA reports in one window, with EsSaldoAFavor choosing between them: how credit
 * balances were applied to the charges of a year, and a comparison of one month's third-party
 * operations with the IVA calculation. FormCreate prepares both grids, and FormShow shows the tab
 * and the boxes that the chosen report needs. btnEjecutarClick validates the input, fixes EsEdoCta
 * and calls one of the two generators, which run stored procedures and write cells by fixed row
 * and column numbers. Those numbers must agree with the headings and labels laid down by
 * PreparaReporte and PreparaConfronta. Export and printing work on the grid as it was last filled.
 */
#include "taxes/TfrmRepSaldoaFavorIVA.h"

#include "data/CargoImpuesto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepSaldoaFavorIVA.h"

#include <QHash>
#include <QTableView>
#include <vector>

TfrmRepSaldoaFavorIVA *frmRepSaldoaFavorIVA = nullptr;

QV_REGISTRA_VENTANA(TfrmRepSaldoaFavorIVA, frmRepSaldoaFavorIVA, QV_MODO(TipoReporte))

using C = qv::Currency;

namespace {

// Stands for "no date": a null fechaop is turned into it, and the report leaves the date cell
// empty when it finds it.
const QDate kSinFechaSaldo(1900, 1, 1);
const QString kTituloReporte = QStringLiteral("REPORTE DE APLICACIÓN DE IVA A FAVOR VS IVA A CARGO");
const QString kTituloConfronta =
    QStringLiteral("CONFRONTA DEL RESUMEN DE LA DECLARACION DE OPERACIONES CON TERCEROS VS CALCULO DE IVA");
const QString kSinCalculo = QStringLiteral("No se registra cálculo");

// "###,###,###": whole units, nothing for zero.
QString enterosSaldo(C v) {
    // The zero test follows the rounding, so 0.40 also gives an empty text and not "0".
    const C r = v.rounded(0);
    return r == C() ? QString() : qv::conMascara(r, 0);
}

// "###,###,##0.00".
QString importeSaldo(C v) {
    return qv::conMascara(v, 2);
}

// A row of the year's credit-balance calculation.
struct FilaCalculo {
    // idDetalle above zero means that the row carries an application of a credit balance;
    // otherwise the row shows the month alone. ejercicioRef and mesRef tell which month that
    // balance came from.
    int idCalculo = 0, mes = 0, idDetalle = 0, ejercicioRef = 0, mesRef = 0;
    C cargo, favor, aplicada, original, remanente, porAplicar;
};

// The latest IVA payment registered for a month and what the month's
// payments charge.
struct PagoMes {
    // The number and date are overwritten by each later payment of the month while cargo
    // accumulates, so one record mixes the last payment's identity with the sum of them.
    int idImpuesto = 0;
    QString numOperacion;
    QDate fechaOp = kSinFechaSaldo;
    // Raw currency units, as cargoDePago receives them; converted with fromRaw when the month is
    // written.
    qint64 cargo = 0;
};

// The charge and credit balance the month's authorised referenced IVA
// payment declared.
struct Declarado {
    // Stays at zero for a month without an authorised declaration, and the difference column then
    // shows the whole calculated amount as negative.
    C cargo, favor;
};

// The concepts of the referenced IVA payment that carry the amount to pay
// and the credit balance: "CANTIDAD A CARGO" and "SALDO A FAVOR".
const QString kConceptoCargo = QStringLiteral("IVA 088");
const QString kConceptoFavor = QStringLiteral("IVA 089");

}  // namespace

TfrmRepSaldoaFavorIVA::TfrmRepSaldoaFavorIVA(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepSaldoaFavorIVA>()) {
    ui->setupUi(this);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    // The support of the calculation is shown by its own window: this button
    // has no action of its own.
    connect(ui->btnSoporte, &QPushButton::clicked, this, [] {});
    qv::ui::onEnter(ui->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::onEnter(ui->edtMes, [this] { edtMesKeyPress(); });
    // Leaving a box by Tab or mouse updates the titles and the month name without running
    // anything; the Enter handlers above also move on to the next step.
    connect(ui->edtEjercicio, &QLineEdit::editingFinished, this, [this] { edtEjercicioExit(); });
    connect(ui->edtMes, &QLineEdit::editingFinished, this, [this] { edtMesExit(); });
    // Comes last because it writes to the boxes and grids that setupUi creates.
    FormCreate();
}

TfrmRepSaldoaFavorIVA::~TfrmRepSaldoaFavorIVA() {
    // The global pointer is cleared only while it still refers to this window, so closing one
    // instance does not drop the reference to another.
    if (frmRepSaldoaFavorIVA == this) frmRepSaldoaFavorIVA = nullptr;
}

// The company name, year and month are set before the grids are prepared, since PreparaReporte and
// PreparaConfronta put the name in their first heading.
void TfrmRepSaldoaFavorIVA::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    RenglonesSubtotal.clear();
    Ejercicio = Hoy().year();
    Mes = Hoy().month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMes->setText(QString::number(Mes));
    ui->edtNomMes->setText(func->NombreMes(Mes));
    PreparaReporte();
    PreparaConfronta();
}

// The annual report has no month, so its three month widgets are hidden; edtEjercicioKeyPress
// later relies on that visibility to know where Enter leads. The bank statement option is selected
// again on each showing.
void TfrmRepSaldoaFavorIVA::FormShow() {
    const bool saldo = EsSaldoAFavor();
    ui->PageControl->setTabVisible(0, saldo);
    ui->PageControl->setTabVisible(1, !saldo);
    ui->PageControl->setCurrentIndex(saldo ? 0 : 1);
    for (QWidget *w : {static_cast<QWidget *>(ui->lblMes), static_cast<QWidget *>(ui->edtMes),
                       static_cast<QWidget *>(ui->edtNomMes)})
        w->setVisible(!saldo);
    ui->rbtEdoCta->setChecked(true);
    ui->edtEjercicio->setFocus();
}

QTableView *TfrmRepSaldoaFavorIVA::GridActivo() const {
    return EsSaldoAFavor() ? ui->grdRepSaldoIVA : ui->grdDecOpTerEdo;
}

// The position of a title in the list is its column number, and GenerarReporteSaldoIVA writes by
// those same numbers. Inserting a title in the middle means renumbering the cells there and the
// export list.
void TfrmRepSaldoaFavorIVA::PreparaReporte() {
    QTableView *g = ui->grdRepSaldoIVA;
    const QStringList titulos = {QStringLiteral("MES"),
                                 QStringLiteral("IVA A CARGO"),
                                 QStringLiteral("IVA A FAVOR"),
                                 QStringLiteral("EJERCICIO"),
                                 QStringLiteral("TIPO DE DECL."),
                                 QStringLiteral("Saldo a  aplicar"),
                                 QStringLiteral("Reman.Hist.antes de la Aplic."),
                                 QStringLiteral("Saldo Reman.por Aplicar"),
                                 QStringLiteral("Periodo ( MES )"),
                                 QStringLiteral("Monto del Sdo a Fr.Original"),
                                 QStringLiteral("No OPERACIÓN"),
                                 QStringLiteral("FECHA PRESENT."),
                                 QStringLiteral("Saldo a Cargo"),
                                 QStringLiteral("Saldo a Favor\t"),
                                 QStringLiteral("Diferencia Importes de IVA"),
                                 QStringLiteral("Pagos provisional IVA"),
                                 QStringLiteral("IVA a Pagar")};
    QList<Encabezado> enc;
    for (int c = 0; c < titulos.size(); ++c) enc << Encabezado{2, c, titulos[c]};
    QList<int> anchos;
    for (int c = 0; c < 17; ++c) anchos << 80;
    ModeloRejilla *m = PreparaRejilla(
        g, 17, 3,
        NombreEmpresa.toUpper() + QStringLiteral("      Fecha Imp. ") + Hoy().toString(QStringLiteral("dd/MM/yyyy")),
        kTituloReporte, enc, anchos);
    for (int c = 1; c < 17; ++c) m->alineacion[c] = Qt::AlignRight | Qt::AlignVCenter;
    // Has to follow the loop, which sets every column but the first to the right; these two hold
    // the declaration type and the month name and are centred instead.
    m->alineacion[4] = m->alineacion[8] = Qt::AlignCenter;
    g->setRowHeight(2, 46);
    PonBordes(g, [](int, int) { return int(Todos); });
}

// This grid has a fixed set of rows: they are created once here with their labels, and a run
// replaces just the amounts in columns 1 to 3.
void TfrmRepSaldoaFavorIVA::PreparaConfronta() {
    QTableView *g = ui->grdDecOpTerEdo;
    const QList<Encabezado> enc = {{2, 1, QStringLiteral("IMPORTE")},
                                   {2, 2, QStringLiteral("IMPORTE CAL. IVA")},
                                   {2, 3, QStringLiteral("DIFERENCIA")}};
    ModeloRejilla *m = PreparaRejilla(
        g, 4, 3,
        NombreEmpresa.toUpper() + QStringLiteral("      Fecha Imp. ") + Hoy().toString(QStringLiteral("dd/MM/yyyy")),
        kTituloConfronta, enc, {580, 100, 125, 100});
    m->inicia();
    while (m->rowCount() < kFilasConfronta) m->agregaFila();
    // The order fixes the row of each concept, and GenerarConfrontaDecOpTer addresses them by
    // number.
    const char *etiquetas[] = {
        "Total de los Actos o Actividades pagados a la Tasa del 15% o 16% de IVA",
        "Total de los Actos o Activ.pag.en la import.de bienes y serv.por los que no se pag.el IVA (Exentos)",
        "Todos los demas los Actos o Actividades pagados a la Tasa del 0 % de IVA",
        "Total de los Actos o Actividades pagados por los que no se pagara el IVA (Exentos)",
        "Total IVA Retenido por el Contribuyente",
        "Total IVA Correspondiente a las Devs.Desctos y Bonificaciones sobre Compras",
        "Total de IVA Trasladado al Contribuyente excepto importaciones de bienes y servicios (Pagado)",
        "Total de IVA Pagado en las importaciones de bienes y servicios",
    };
    // Labels go on alternate rows from 3 to 17; the fifth one, with i = 4, falls on row 11, where
    // the retained IVA is written. fromUtf8 is needed because the array holds plain char literals
    // with UTF-8 text.
    for (int i = 0; i < 8; ++i) m->ponCelda(0, 3 + 2 * i, QString::fromUtf8(etiquetas[i]));
    m->ponFondo(2, 1, 3, Amarillo());
    for (int c = 1; c < 4; ++c) m->alineacion[c] = Qt::AlignRight | Qt::AlignVCenter;
    m->termina();
    for (int f = 0; f < kFilasConfronta; ++f) g->setRowHeight(f, 25);
    // Receives column, then row. The odd rows from 3 on, which hold the concepts, are boxed, and
    // the even rows between them stay open as spacing. In the heading row 2 the box starts at
    // column 1, as column 0 has no title.
    PonBordes(g, [](int col, int fila) {
        if (fila <= 1 || (fila == 2 && col >= 1) || (fila >= 3 && fila % 2 == 1)) return int(Todos);
        return 0;
    });
}

// --- Year and month ---------------------------------------------------------------

QString TfrmRepSaldoaFavorIVA::TituloConfronta() const {
    return kTituloConfronta + QStringLiteral(" MES ") + NombreMesMayus(Mes) + QStringLiteral("-") +
           QString::number(Ejercicio);
}

// Touches the grid of the chosen report alone; the other one keeps its title, as it is not on
// view.
void TfrmRepSaldoaFavorIVA::PonTitulos() {
    if (EsSaldoAFavor())
        PonTitulo(ui->grdRepSaldoIVA, kTituloReporte + QStringLiteral(" EJERCICIO ") + QString::number(Ejercicio));
    else
        PonTitulo(ui->grdDecOpTerEdo, TituloConfronta());
}

void TfrmRepSaldoaFavorIVA::edtEjercicioExit() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    PonTitulos();
}

// Titles are refreshed before the year is validated, so they follow the box even when the year is
// refused. A valid year leads to the month box if it is visible, and otherwise straight to the
// run.
void TfrmRepSaldoaFavorIVA::edtEjercicioKeyPress() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    PonTitulos();
    if (!func->ValidaEjercicio(Ejercicio)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    if (ui->edtMes->isVisible())
        ui->edtMes->setFocus();
    else
        btnEjecutarClick();
}

void TfrmRepSaldoaFavorIVA::edtMesExit() {
    if (!LeeEntero(ui->edtMes, Mes)) return;
    ui->edtNomMes->setText(func->NombreMes(Mes));
    if (!EsSaldoAFavor()) PonTitulo(ui->grdDecOpTerEdo, TituloConfronta());
}

// Repeats the work of leaving the box, then moves on only for months 1 to 12; with another number
// the focus stays for a correction.
void TfrmRepSaldoaFavorIVA::edtMesKeyPress() {
    edtMesExit();
    if (Mes >= 1 && Mes <= 12) ui->btnEjecutar->setFocus();
}

// --- Run --------------------------------------------------------------------------

void TfrmRepSaldoaFavorIVA::btnEjecutarClick() {
    // Reads the boxes again instead of trusting the exit handlers, because the button can be
    // reached in other ways than by Enter.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) {
        ui->edtEjercicio->setFocus();
        return;
    }
    PonTitulos();
    const bool elegido = ui->rbtEdoCta->isChecked() || ui->rbtChequeGirado->isChecked();
    if (EsSaldoAFavor()) {
        if (Ejercicio <= 1900) {
            qv::ui::message(QStringLiteral("Capture el ejercicio"));
            ui->edtEjercicio->setFocus();
            return;
        }
    } else {
        if (!LeeEntero(ui->edtMes, Mes)) {
            ui->edtMes->setFocus();
            return;
        }
        ui->edtNomMes->setText(func->NombreMes(Mes));
        if (Mes <= 0 || Mes > 12) {
            qv::ui::message(Mes <= 0 ? QStringLiteral("Capture el mes para la confronta")
                                     : QStringLiteral("Capture el mes válido para la confronta"));
            ui->edtMes->setFocus();
            return;
        }
        // PonTitulos ran above with the month held before this reading, so the comparison title is
        // written again with the new one.
        PonTitulo(ui->grdDecOpTerEdo, TituloConfronta());
    }
    if (!elegido) {
        qv::ui::message(QStringLiteral("Seleccione si desea ver el reporte por Edo. Cta. o por Cheque Girado"));
        ui->rgpPorEdoCta->setFocus();
        return;
    }
    // Set once per run. Both generators pass it to their procedures, and the annual one also
    // filters its view by it, so the data and the filter describe the same mode.
    EsEdoCta = ui->rbtEdoCta->isChecked();
    if (EsSaldoAFavor())
        GenerarReporteSaldoIVA();
    else
        GenerarConfrontaDecOpTer();
}

// First the procedure runs, then three queries are read whole into memory, and at last the grid is
// written in one pass. Payments and declarations are kept by month, so each calculation row finds
// them without a query of its own.
void TfrmRepSaldoaFavorIVA::GenerarReporteSaldoIVA() {
    QTableView *g = ui->grdRepSaldoIVA;
    QuitaRenglones(g);
    RenglonesSubtotal.clear();
    auto &cnn = func->Conexion();
    const int idEmpresa = dbmAdministrativo->IDEmpresa, idSucursal = dbmAdministrativo->IDSucursal;
    {
        // No result is read from this call; the calculation is taken from the view afterwards,
        // with the same company, branch, year and mode, so the order of the two steps matters.
        qv::db::StoredProc sp(cnn, QStringLiteral("stpGenerarCalculoAplicacionIVA;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), idEmpresa)
            .setParam(QStringLiteral("pIDSucursal"), idSucursal)
            .setParam(QStringLiteral("pEjercicio"), Ejercicio)
            .setParam(QStringLiteral("pEsEdoCta"), EsEdoCta)
            .setParam(QStringLiteral("pDecimales"), 2)
            .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
        sp.execute();
    }
    // The calculation, the year's IVA payments and its authorised declarations,
    // each in one reading.
    std::vector<FilaCalculo> filas;
    {
        // The order keeps the rows of one calculation together, which the break on idCalculo below
        // depends on, and puts its applications in order of their detail number.
        qv::db::Query q(cnn, QStringLiteral("SELECT idcalculoiva, mes, ivaacargo, saldoafavor, idcalculoivadetalle, "
                                            "cantidadaplicada, montosaldooriginal, remanhistorico, "
                                            "saldoremanporaplicar, ejercicioref, mesref "
                                            "FROM vista_reportes_iva_detalles WHERE idempresa = :e "
                                            "AND idsucursal = :s AND ejercicio = :a AND esedocta = :b "
                                            "ORDER BY ejercicio, mes, idcalculoivadetalle"));
        q.bind(QStringLiteral("e"), idEmpresa)
            .bind(QStringLiteral("s"), idSucursal)
            .bind(QStringLiteral("a"), Ejercicio)
            .bind(QStringLiteral("b"), EsEdoCta ? 1 : 0);
        // Amounts are rounded to whole units on reading, so the tests and sums below work on the
        // figures that are shown. A charge of 0.40 becomes zero and is treated as no charge.
        auto entero = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency().rounded(0); };
        for (q.open(); !q.eof(); q.next()) {
            FilaCalculo f;
            f.idCalculo = q.field(QStringLiteral("idcalculoiva")).asInteger();
            f.mes = q.field(QStringLiteral("mes")).asInteger();
            f.idDetalle = q.field(QStringLiteral("idcalculoivadetalle")).asInteger();
            f.ejercicioRef = q.field(QStringLiteral("ejercicioref")).asInteger();
            f.mesRef = q.field(QStringLiteral("mesref")).asInteger();
            f.cargo = entero("ivaacargo");
            f.favor = entero("saldoafavor");
            f.aplicada = entero("cantidadaplicada");
            f.original = entero("montosaldooriginal");
            f.remanente = entero("remanhistorico");
            f.porAplicar = entero("saldoremanporaplicar");
            filas.push_back(f);
        }
    }
    QHash<int, PagoMes> pagos;
    {
        qv::db::Query q(cnn,
                        QStringLiteral("SELECT idimpuesto, mes, fechaop, numoperacion, totalimpuesto, "
                                       "totalcontribuciones, cantidadpagada FROM vista_impuestos_datos_principales "
                                       "WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :a "
                                       "AND tipoimpuesto = :t ORDER BY mes, idimpuesto"));
        q.bind(QStringLiteral("e"), idEmpresa)
            .bind(QStringLiteral("s"), idSucursal)
            .bind(QStringLiteral("a"), Ejercicio)
            .bind(QStringLiteral("t"), QStringLiteral("IVA"));
        // Ordered by idimpuesto within the month, so the last assignment is the latest payment.
        // With payments 10 and 14 in March, the number and date are those of 14 and the charge is
        // the sum of both.
        for (q.open(); !q.eof(); q.next()) {
            PagoMes &p = pagos[q.field(QStringLiteral("mes")).asInteger()];
            p.idImpuesto = q.field(QStringLiteral("idimpuesto")).asInteger();
            p.numOperacion = q.field(QStringLiteral("numoperacion")).asString();
            const qv::db::Field f = q.field(QStringLiteral("fechaop"));
            p.fechaOp = f.isNull() ? kSinFechaSaldo : f.asDateTime().date();
            p.cargo += qv::data::cargoDePago(q.field(QStringLiteral("totalimpuesto")).asCurrency().raw(),
                                             q.field(QStringLiteral("totalcontribuciones")).asCurrency().raw(),
                                             q.field(QStringLiteral("cantidadpagada")).asCurrency().raw());
        }
    }
    QHash<int, Declarado> declarados;
    {
        qv::db::Query q(cnn, QStringLiteral("SELECT mes, importe, nomconceptofijo FROM vista_declaraciones_detalles "
                                            "WHERE nomdeclaracionfijo = :n AND ejercicio = :a AND autorizado = 1 "
                                            "AND rownumber = 1 AND nomconceptofijo IN (:cargo, :favor) "
                                            "AND idempresa = :e AND idsucursal = :s ORDER BY mes, fechapago, orden"));
        q.bind(QStringLiteral("n"), QStringLiteral("PAGO REFERENCIADO IVA"))
            .bind(QStringLiteral("a"), Ejercicio)
            .bind(QStringLiteral("cargo"), kConceptoCargo)
            .bind(QStringLiteral("favor"), kConceptoFavor)
            .bind(QStringLiteral("e"), idEmpresa)
            .bind(QStringLiteral("s"), idSucursal);
        for (q.open(); !q.eof(); q.next()) {
            // The concept picks the field, and a later record replaces an earlier one. As the
            // records come by payment date, the last payment of the month decides, separately for
            // charge and credit balance.
            Declarado &d = declarados[q.field(QStringLiteral("mes")).asInteger()];
            const C v = q.field(QStringLiteral("importe")).asCurrency();
            (q.field(QStringLiteral("nomconceptofijo")).asString() == kConceptoCargo ? d.cargo : d.favor) = v;
        }
    }

    ModeloRejilla *m = Modelo(g);
    m->inicia();
    const QColor rojo(Qt::red);
    auto pon = [m](int fila, int col, const QString &t) { m->ponCelda(col, fila, t); };
    // remanente, aplicadoMes, favorMes and pagosMes belong to the current month; the rest run
    // through the year to the totals row. remanente starts as the month's charge and falls with
    // each application.
    C remanente, aplicadoMes, totalAplicado, favorMes, pagosMes, sumaCargo, sumaFavor, sumaPagos, sumaAPagar;
    int aplicaciones = 0, anterior = 0;
    bool conAplicaciones = false;
    // Closes a month with applications. For a charge of 1,000 with 600 and 300 applied, 100 is
    // left: one row shows that 100 in red and the next shows 900 + 100 = 1,000. With payments of
    // 150, the red row also shows 150 and the excess of 50.
    auto cierraMes = [&] {
        if (remanente > C()) {
            const int f = m->agregaFila();
            pon(f, 5, enterosSaldo(remanente));
            if (pagosMes > C()) pon(f, 15, enterosSaldo(pagosMes));
            if (pagosMes - remanente > C()) pon(f, 16, enterosSaldo(pagosMes - remanente));
            m->ponFondo(f, 5, 5, rojo);
            m->ponFondo(f, 15, 16, rojo);
        }
        // A single application that covers the charge needs no sum row, since it would repeat the
        // same figure.
        if ((aplicadoMes > C() && aplicaciones > 1) || remanente > C()) {
            const int f = m->agregaFila();
            pon(f, 5, enterosSaldo(aplicadoMes + remanente));
        }
        // Records the last row of the month: the sum row if one was added, otherwise the row of
        // its single application.
        if (aplicadoMes > C()) RenglonesSubtotal << m->rowCount() - 1;
    };
    for (const FilaCalculo &r : filas) {
        int fila = 0;
        if (r.idCalculo != anterior) {
            // The previous month must be closed before the reset below and before a new row is
            // added, as cierraMes reads its amounts and appends at the end of the grid.
            if (conAplicaciones) cierraMes();
            // pagosMes is missing from this reset because it is assigned for each new month
            // further down.
            remanente = aplicadoMes = favorMes = C();
            aplicaciones = 0;
            fila = m->agregaFila();
            const bool nuevaConAplicaciones = r.idDetalle > 0;
            // Two months with applications in a row are kept apart by an
            // empty row.
            if (nuevaConAplicaciones && conAplicaciones) fila = m->agregaFila();
            conAplicaciones = nuevaConAplicaciones;
            pon(fila, 0, func->NombreMes(r.mes));
            if (r.cargo > C()) {
                pon(fila, 1, enterosSaldo(r.cargo));
                remanente = r.cargo;
                sumaCargo += r.cargo;
            }
            if (r.favor > C()) {
                pon(fila, 2, enterosSaldo(r.favor));
                favorMes = r.favor;
                sumaFavor += r.favor;
            }
            // value gives a default PagoMes for a month without payments, so the number is empty
            // and the date is the "no date" mark.
            const PagoMes pago = pagos.value(r.mes);
            pon(fila, 10, pago.numOperacion);
            if (pago.fechaOp.isValid() && pago.fechaOp != kSinFechaSaldo)
                pon(fila, 11, pago.fechaOp.toString(QStringLiteral("dd/MM/yyyy")));
            pagosMes = C::fromRaw(pago.cargo).rounded(2);
            if (pagosMes > C()) {
                pon(fila, 15, enterosSaldo(pagosMes));
                sumaPagos += pagosMes;
            }
            // remanente still holds the full charge here, as no application has been subtracted.
            // With payments of 1,200 and a charge of 1,000 the cell and the annual sum take 200.
            if (remanente > C() && pagosMes - remanente > C()) {
                pon(fila, 16, enterosSaldo(pagosMes - remanente));
                sumaAPagar += pagosMes - remanente;
            }
            const Declarado dec = declarados.value(r.mes);
            if (dec.cargo > C()) pon(fila, 12, enterosSaldo(dec.cargo));
            if (dec.favor > C()) pon(fila, 13, enterosSaldo(dec.favor));
            // Declared minus calculated, compared with the charge or with the credit balance,
            // whichever the month has; the credit balance prevails if both are positive. Declared
            // 1,000 against calculated 980 gives 20, and a difference of zero leaves the cell
            // empty.
            C diferencia;
            if (remanente > C()) diferencia = dec.cargo - remanente;
            if (favorMes > C()) diferencia = dec.favor - favorMes;
            pon(fila, 14, enterosSaldo(diferencia));
        } else {
            // A further application of the same month: it gets its own row without month data.
            fila = m->agregaFila();
        }
        anterior = r.idCalculo;
        if (r.idDetalle > 0) {
            // Counts within the month, so its first application reads "Normal" and the following
            // ones "Compl."; cierraMes uses the same count to decide on the sum row.
            ++aplicaciones;
            conAplicaciones = true;
            pon(fila, 3, QString::number(r.ejercicioRef));
            pon(fila, 4, aplicaciones == 1 ? QStringLiteral("Normal") : QStringLiteral("Compl."));
            if (r.aplicada > C()) {
                pon(fila, 5, enterosSaldo(r.aplicada));
                // Applications beyond the charge leave this at zero or below, and cierraMes then
                // writes no row for a remainder.
                remanente = remanente - r.aplicada;
                aplicadoMes += r.aplicada;
                totalAplicado += r.aplicada;
            }
            if (r.remanente > C()) pon(fila, 6, enterosSaldo(r.remanente));
            // An exhausted balance is written as fixed text, because enterosSaldo would leave the
            // cell empty for zero.
            pon(fila, 7, r.porAplicar > C() ? enterosSaldo(r.porAplicar) : QStringLiteral("0.00"));
            pon(fila, 8, func->NombreMes(r.mesRef));
            // The declaration of the balance's own month; one of another
            // year is not among this year's payments.
            const PagoMes origen = r.ejercicioRef == Ejercicio ? pagos.value(r.mesRef) : PagoMes();
            pon(fila, 10, origen.numOperacion);
            if (origen.fechaOp.isValid() && origen.fechaOp != kSinFechaSaldo)
                pon(fila, 11, origen.fechaOp.toString(QStringLiteral("dd/MM/yyyy")));
            if (r.original > C()) pon(fila, 9, enterosSaldo(r.original));
        } else if (r.cargo > C() && pagosMes > C()) {
            // A month with a charge and payments but no application. On its first row the amounts
            // equal those already written above, as remanente is then the whole charge; what this
            // branch adds is the red background.
            pon(fila, 15, enterosSaldo(pagosMes));
            if (pagosMes - r.cargo > C()) pon(fila, 16, enterosSaldo(pagosMes - r.cargo));
            m->ponFondo(fila, 15, 16, rojo);
        }
    }
    // The loop closes a month when the next one begins, so the last one is closed here.
    if (conAplicaciones) cierraMes();
    if (filas.empty()) {
        // Leaves one blank row under the headings when the year has no calculation, with no totals
        // row.
        m->agregaFila();
    } else {
        // Each month's provisional payments and amount to pay count once,
        // however many rows the month shows them in.
        const int f = m->agregaFila();
        pon(f, 0, QStringLiteral("TOTALES"));
        pon(f, 1, enterosSaldo(sumaCargo));
        pon(f, 2, enterosSaldo(sumaFavor));
        pon(f, 5, enterosSaldo(totalAplicado));
        if (sumaPagos > C()) pon(f, 15, enterosSaldo(sumaPagos));
        if (sumaAPagar > C()) {
            if (sumaPagos == C()) pon(f, 15, QStringLiteral("0"));
            pon(f, 16, enterosSaldo(sumaAPagar));
            m->ponFondo(f, 15, 16, Amarillo());
        }
        m->ponFondo(f, 1, 2, Amarillo());
        m->ponFondo(f, 5, 5, Amarillo());
    }
    // Starts at 3 to skip the three heading rows.
    for (int f = 3; f < m->rowCount(); ++f) m->ponNegrita(f);
    m->termina();
}

// Column 0 is left alone because it holds the labels written once by PreparaConfronta. The change
// is announced in one call after the cells are emptied.
void TfrmRepSaldoaFavorIVA::LimpiaConfronta() {
    ModeloRejilla *m = Modelo(ui->grdDecOpTerEdo);
    for (int f = 3; f < kFilasConfronta; ++f)
        for (int c = 1; c < 4; ++c) m->ponCelda(c, f, QString());
    m->avisaFilas(0, m->rowCount() - 1);
}

// Column 1 takes the third-party operations, column 2 the IVA calculation and column 3 their
// difference. The old figures are cleared first, so cells this run does not write stay blank
// instead of showing another month.
void TfrmRepSaldoaFavorIVA::GenerarConfrontaDecOpTer() {
    LimpiaConfronta();
    auto &cnn = func->Conexion();
    C t16, tImportacion, t0, retenido, ivaImportacion;
    {
        qv::db::StoredProc sp(cnn, QStringLiteral("stpGenerarDecOpTerceros;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .setParam(QStringLiteral("pEjercicio"), Ejercicio)
            .setParam(QStringLiteral("pMes"), Mes)
            .setParam(QStringLiteral("pEsEdoCta"), EsEdoCta);
        sp.execute();
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            const C imp = sp.field(QStringLiteral("importe")).asCurrency();
            // A foreign third party counts as an import whatever its rate. The others are split by
            // rate: 15 and 16 share one sum, 0 has its own, and another rate adds to neither.
            if (sp.field(QStringLiteral("tipotercero")).asString().trimmed().toUpper() == QLatin1String("EXTRANJERO")) {
                tImportacion += imp;
                ivaImportacion += sp.field(QStringLiteral("ivatrasladado")).asCurrency();
            } else {
                const int tasa = sp.field(QStringLiteral("tasa")).asInteger();
                if (tasa == 15 || tasa == 16)
                    t16 += imp;
                else if (tasa == 0)
                    t0 += imp;
            }
            // Outside the branches, so the retention of foreign and domestic rows is added alike.
            retenido += sp.field(QStringLiteral("retiva")).asCurrency();
        }
    }
    // 16 % of the acts paid at 15 or 16 %, to the cent (half away from zero).
    const __int128 n = __int128(t16.raw()) * 16;
    const C iva16 = C::fromRaw(qint64((n >= 0 ? n + 5000 : n - 5000) / 10000 * 100));
    ModeloRejilla *m = Modelo(ui->grdDecOpTerEdo);
    m->ponCelda(1, 3, importeSaldo(t16));
    m->ponCelda(1, 5, importeSaldo(tImportacion));
    m->ponCelda(1, 7, importeSaldo(t0));
    m->ponCelda(1, 11, importeSaldo(retenido));
    m->ponCelda(1, 15, importeSaldo(iva16));
    m->ponCelda(1, 17, importeSaldo(ivaImportacion));
    QHash<int, C> calculo;
    {
        // A shared procedure object, taken by reference. It is closed and its parameters cleared
        // before use, so nothing from an earlier call is mixed in, and it is closed again after
        // the reading.
        qv::db::StoredProc &sp = stp->GenCalcIVA;
        sp.close();
        sp.clearParams();
        sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .setParam(QStringLiteral("pEjercicio"), Ejercicio)
            .setParam(QStringLiteral("pMes"), 1)
            .setParam(QStringLiteral("pEsEdoCta"), EsEdoCta)
            .setParam(QStringLiteral("pSaldoaFavorEjAnt"), C())
            .setParam(QStringLiteral("pDecimales"), 2)
            .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
        sp.execute();
        // Pairs each grid row with the column of the result that fills it. The rows without a
        // pair, 5, 9 and 13, are dealt with after the inner loop.
        const QList<QPair<int, const char *>> columnas = {
            {3, "actospag16"}, {7, "actospag0"}, {11, "impuestoivaret"}, {15, "totalivaactospag"}, {17, "ivaimp"}};
        const QStringList disponibles = sp.rows().columns();
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            // The call is made with month 1 and the wanted month is picked here from the returned
            // rows. If none has that month, column 2 and the notes in column 3 stay blank.
            if (sp.field(QStringLiteral("mes")).asInteger() != Mes) continue;
            for (const auto &[fila, columna] : columnas) {
                const QString nombre = QString::fromLatin1(columna);
                // A column absent from the result counts as zero instead of being looked up.
                const C v = disponibles.contains(nombre) ? sp.field(nombre).asCurrency() : C();
                m->ponCelda(2, fila, importeSaldo(v));
            }
            for (int fila : {5, 9, 13}) m->ponCelda(3, fila, kSinCalculo);
        }
        sp.close();
    }
    for (int fila : {3, 7, 11, 15, 17}) {
        // Both amounts are read back from the cells, so the difference agrees with the two figures
        // on show, cents included. With 197.53 and 190.00 the third column reads 7.53, and equal
        // figures leave it empty.
        const C dif = C::fromRaw(ImporteDeCelda(m->celda(1, fila)) - ImporteDeCelda(m->celda(2, fila)));
        m->ponCelda(3, fila, dif == C() ? QString() : importeSaldo(dif));
    }
    m->avisaFilas(0, m->rowCount() - 1);
}

// --- Clearing, export, printing ---------------------------------------------------

void TfrmRepSaldoaFavorIVA::btnCancelarClick() {
    // Clears both grids whichever report is active. The subtotal rows are forgotten too, since
    // their numbers refer to rows that are gone.
    DejaRenglonVacio(ui->grdRepSaldoIVA);
    RenglonesSubtotal.clear();
    LimpiaConfronta();
}

// The annual report prints under a wording different from its screen title, while the comparison
// uses the same text for both.
QStringList TfrmRepSaldoaFavorIVA::TitulosImpresos() const {
    if (EsSaldoAFavor())
        return {QStringLiteral("REPORTE APLICACION DE IVA A FAVOR VS IVA A CARGO EJERCICIO ") +
                QString::number(Ejercicio)};
    return {TituloConfronta()};
}

void TfrmRepSaldoaFavorIVA::btnEnviarXLSClick() {
    const QString nombre =
        (EsSaldoAFavor() ? QStringLiteral("REPORTE IVA A FAVOR ") : QStringLiteral("CONFRONTA DEC. OP. TER. ")) +
        QString::number(Ejercicio) + QStringLiteral(" ") + NombreEmpresa.toUpper();
    // The lists name the amount columns. In the annual report this leaves out 0, 3, 4, 8, 10 and
    // 11, which hold month names, years, types, operation numbers and dates.
    if (EsSaldoAFavor())
        ExportaExcel(ui->grdRepSaldoIVA, nombre, {1, 2, 5, 6, 7, 9, 12, 13, 14, 15, 16});
    else
        ExportaExcel(ui->grdDecOpTerEdo, nombre, {1, 2, 3});
}

void TfrmRepSaldoaFavorIVA::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), TitulosImpresos(), true);
}

void TfrmRepSaldoaFavorIVA::btnImprimirClick() {
    Imprime(GridActivo(), TitulosImpresos(), true);
}
