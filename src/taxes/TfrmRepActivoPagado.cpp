/*
 * Lists the payments made on fixed assets, grouped by month, asset class and asset, with the total
 * paid for each class and month and for the whole range. btnEjecutarClick validates either a range
 * of months or a cutoff date and stores it in members; LlenaActivoPagado turns that into a query
 * and lays out the rows, and ArmaTitulo composes the title for the outputs. Grouping works by
 * comparing each record with the one before, so it depends on the query's order. RenglonesTotal
 * links the filling to the drawing: it records which rows are totals so that Bordes can box their
 * amounts.
 */
#include "taxes/TfrmRepActivoPagado.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepActivoPagado.h"

#include <QTableView>

TfrmRepActivoPagado *frmRepActivoPagado = nullptr;

QV_REGISTRA_VENTANA(TfrmRepActivoPagado, frmRepActivoPagado,
                    qv::shell::campoModo("Origen", &TfrmRepActivoPagado::Origen))

using VentanaActivo = TfrmRepActivoPagado;

namespace {

// Column 0 has no constant: it holds only the class name, on a row merged across the grid.
constexpr int kColFecha = 1, kColDescripcion = 2, kColMoi = 3, kColFechaPago = 4, kColReferencia = 5, kColImporte = 6;

// The payment's reference by its form: the cheque, card or transfer number,
// the credit note, or the cheque of the advance that paid it.
QString referenciaPago(const qv::db::Query &q) {
    // Values are trimmed before comparing, so padding in the database does not stop a form or type
    // from matching.
    auto s = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    const QString forma = s("formapago");
    if (forma == QLatin1String("Cheque")) {
        const QString tipo = s("tipocheque");
        if (tipo == QLatin1String("Cheque")) return s("numcheque");
        if (tipo == QStringLiteral("Tarjeta de Débito")) return s("numtarjeta");
        // A transfer is identified by month and number: mescheque 3 and numcheque 1542 give
        // "3-1542".
        if (tipo == QLatin1String("Transferencia")) return s("mescheque") + u'-' + s("numcheque");
        return {};
    }
    if (forma == QLatin1String("Nota")) return s("numnota");
    // Payments through an advance carry a prefix naming its form, so the same transfer would read
    // "Tran 3-1542". An unknown type falls through to the empty reference at the end.
    if (forma == QLatin1String("Anticipo")) {
        const QString tipo = s("tipochequeanticipo");
        if (tipo == QLatin1String("Cheque")) return QStringLiteral("CH ") + s("numchequeanticipo");
        if (tipo == QStringLiteral("Tarjeta de Débito")) return QStringLiteral("TD ") + s("numtarjetaanticipo");
        if (tipo == QLatin1String("Transferencia"))
            return QStringLiteral("Tran ") + s("meschequeanticipo") + u'-' + s("numchequeanticipo");
    }
    return {};
}

}  // namespace

TfrmRepActivoPagado::TfrmRepActivoPagado(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepActivoPagado>()) {
    ui->setupUi(this);
    if (parent) setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->btnEjecutar->setFocus(); });
    // Enter stores the date at once, but btnEjecutarClick reads the field again, so a date typed
    // without Enter counts too.
    qv::ui::onEnter(u->edtFecha, [this] {
        FechaCorte = FechaDeCampo(ui->edtFecha);
        ui->btnEjecutar->setFocus();
    });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->rbtPorPeriodo, &QRadioButton::clicked, this, &VentanaActivo::rgpTipoPeriodoClick);
    connect(u->rbtALaFecha, &QRadioButton::clicked, this, &VentanaActivo::rgpTipoPeriodoClick);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaActivo::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaActivo::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaActivo::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaActivo::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaActivo::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaActivo::btnSalirClick);
    // Comes last because it fills the date field and prepares the grid, which exist only after
    // setupUi.
    FormCreate();
}

// Defined here because destroying the unique_ptr needs the complete Ui class, not just a forward
// declaration.
TfrmRepActivoPagado::~TfrmRepActivoPagado() = default;

// Sets the defaults and the fixed part of the grid. IDTipoFacActivo becomes a filter of the query,
// and TipoFactura is what btnEjecutarClick tests before filling.
void TfrmRepActivoPagado::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    IDTipoFacActivo = func->IDTipoFactura(QStringLiteral("Activo"));
    FechaCorte = Hoy();
    Ejercicio = FechaCorte.year();
    TipoFactura = QStringLiteral("Proveedor");
    ui->edtFecha->setText(FechaCorte.toString(QStringLiteral("dd/MM/yyyy")));
    // Each heading gives row, column and text. Row 2 is the last of the three heading rows, so
    // data begins at row 3, a number LlenaActivoPagado relies on when it looks for totals.
    const QList<Encabezado> encabezados{
        {2, 1, QStringLiteral("FECHA")},  {2, 2, QStringLiteral("DESCRIPCIÓN DEL ACTIVO")},
        {2, 3, QStringLiteral("M.O.I.")}, {2, 4, QStringLiteral("FECHA PAGO")},
        {2, 5, QStringLiteral("CH No.")}, {2, 6, QStringLiteral("IMPORTE PAGADO")}};
    ModeloRejilla *m =
        PreparaRejilla(ui->grdActivoCob, 7, 3, NombreEmpresa.toUpper(),
                       QStringLiteral("REPORTE DE DEDUCCION DE ACTIVO FIJO PAGADO PARA EL CALCULO DEL IETU"),
                       encabezados, {10, 90, 260, 90, 90, 90, 90});
    for (int f = 0; f < 3; ++f) m->ponNegrita(f);
    m->alineacion.insert(kColFecha, Qt::AlignCenter);
    m->alineacion.insert(kColMoi, Qt::AlignRight | Qt::AlignVCenter);
    m->alineacion.insert(kColFechaPago, Qt::AlignCenter);
    m->alineacion.insert(kColReferencia, Qt::AlignCenter);
    m->alineacion.insert(kColImporte, Qt::AlignRight | Qt::AlignVCenter);
    PonBordes(ui->grdActivoCob, [this](int c, int f) { return Bordes(c, f); });
}

// The currency falls back to "Pesos" when none was set, and its id then filters the query.
void TfrmRepActivoPagado::FormShow() {
    if (TipoMoneda.isEmpty()) TipoMoneda = QStringLiteral("Pesos");
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    ui->rbtPorPeriodo->setChecked(true);
    // Called by hand because setChecked does not emit clicked, so the panels would otherwise not
    // follow the initial choice.
    rgpTipoPeriodoClick();
}

bool TfrmRepActivoPagado::PorPeriodo() const {
    return ui->rbtPorPeriodo->isChecked();
}

void TfrmRepActivoPagado::rgpTipoPeriodoClick() {
    // The panels are switched before the focus is moved, since a field in a hidden panel cannot
    // take it.
    ui->pnlPeriodo->setVisible(PorPeriodo());
    ui->pnlFecha->setVisible(!PorPeriodo());
    (PorPeriodo() ? static_cast<QWidget *>(ui->edtInicial) : ui->edtFecha)->setFocus();
}

// Returns the sides to draw for a cell as combined flags. The two title rows are each framed as
// one box, with the left side on column 0, the right side on column 6 and only top and bottom
// between them.
int TfrmRepActivoPagado::Bordes(int columna, int fila) const {
    if (fila <= 1) {
        if (columna == 0) return Arriba | Izquierda | Abajo;
        if (columna == 6) return Arriba | Derecha | Abajo;
        return Arriba | Abajo;
    }
    if (fila == 2) return Arriba;
    // The amount is boxed on a total row and on the row right below it: a total at row 8 boxes the
    // amount cells of rows 8 and 9.
    if (columna == kColImporte && (RenglonesTotal.contains(fila) || RenglonesTotal.contains(fila - 1))) return Todos;
    return 0;
}

void TfrmRepActivoPagado::btnEjecutarClick() {
    if (!ui->rbtPorPeriodo->isChecked() && !ui->rbtALaFecha->isChecked()) {
        qv::ui::message(QStringLiteral("Debe seleccionar un tipo de periodo a consultar"));
        ui->rgpTipoPeriodo->setFocus();
        return;
    }
    if (PorPeriodo()) {
        const struct {
            QLineEdit *campo;
            const char *aviso;
        } requeridos[] = {{ui->edtInicial, "Capture el mes inicial"},
                          {ui->edtFinal, "Capture el mes final"},
                          {ui->edtEjercicio, "Capture el ejercicio"}};
        // Checked in the order the user fills them, so the first empty field gets the warning and
        // the focus.
        for (const auto &r : requeridos)
            if (r.campo->text().trimmed().isEmpty()) {
                qv::ui::message(QString::fromLatin1(r.aviso));
                r.campo->setFocus();
                return;
            }
        int inicial = 0, final_ = 0, ejercicio = 0;
        if (!LeeEntero(ui->edtInicial, inicial) || !LeeEntero(ui->edtFinal, final_) ||
            !LeeEntero(ui->edtEjercicio, ejercicio))
            return;
        if (final_ < inicial) {
            qv::ui::message(QStringLiteral("El mes final debe ser mayor o igual al mes inicial"));
            ui->edtFinal->setFocus();
            return;
        }
        // Stored only once all the values have passed, so a rejected entry leaves the previous
        // period in place for the titles and the exports.
        MesInicial = inicial;
        MesFinal = final_;
        Ejercicio = ejercicio;
    } else {
        const QDate fecha = FechaDeCampo(ui->edtFecha);
        if (!fecha.isValid() || fecha <= QDate(1900, 1, 1)) {
            qv::ui::message(QStringLiteral("Capture una fecha válida"));
            return;
        }
        FechaCorte = fecha;
        // With a cutoff date the months do not filter the query. They set the title's range and,
        // being different, make the grand total appear.
        MesInicial = 1;
        MesFinal = 12;
    }
    if (TipoFactura == QLatin1String("Proveedor")) LlenaActivoPagado();
    ArmaTitulo();
}

// Uses the stored period: months 3 to 5 of 2024 give "MARZO - MAYO 2024" after the fixed text, and
// a single month is named once.
void TfrmRepActivoPagado::ArmaTitulo() {
    Titulo = QStringLiteral("REPORTE DE ACTIVO FIJO PAGADO   ") + NombreMesMayus(MesInicial);
    if (MesInicial != MesFinal) Titulo += QStringLiteral(" - ") + NombreMesMayus(MesFinal);
    Titulo += u' ' + QString::number(Ejercicio);
}

// Runs in three stages: read the records into memory, write them with their totals, then locate
// the total rows for the borders.
void TfrmRepActivoPagado::LlenaActivoPagado() {
    // importereal is the part of the subtotal covered by the payment: a subtotal of 1,000 with 580
    // paid out of 1,160 gives 500. A totalpagar of zero or less gives 0 and avoids the division.
    // COALESCE keeps payments whose state is null, which NOT IN alone would drop.
    QString sql = QStringLiteral(
        "SELECT idclasificacionactivo, numactivo, upper(nomclasificacionactivo) AS nomclasificacionactivo, "
        "fechafactura, descrip, subtotal, fecharegistro, month(fecharegistro) AS mes, formapago, tipocheque, "
        "numcheque, numtarjeta, mescheque, numnota, tipochequeanticipo, numchequeanticipo, numtarjetaanticipo, "
        "meschequeanticipo, "
        "CASE WHEN totalpagar > 0 THEN muldiv(subtotal, cantidadpagada, totalpagar) ELSE 0 END AS importereal "
        "FROM vista_activos_cobros_pagos "
        "WHERE idtipofac = :tipofac AND idempresa = :empresa AND idsucursal = :sucursal AND idmoneda = :moneda "
        "AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto') AND tiporegistro <> 'Alta' "
        "AND tipofactura = 'Proveedor' ");
    if (PorPeriodo())
        sql += QStringLiteral("AND year(fecharegistro) = :ejercicio AND month(fecharegistro) BETWEEN :ini AND :fin ");
    else
        sql += QStringLiteral("AND %1 <= :corte ").arg(Tconta::Dia(QStringLiteral("fecharegistro")));
    // The loop below starts a group whenever month or class changes, so both must arrive together;
    // sorted otherwise, a class would be split under repeated headings and totals.
    sql += QStringLiteral("ORDER BY month(fecharegistro), numclasificacionactivo, numactivo, fecharegistro");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("tipofac"), IDTipoFacActivo)
        .bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("sucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("moneda"), IDMoneda);
    // Must follow the same branch as the condition added above, since each one names different
    // parameters.
    if (PorPeriodo())
        q.bind(QStringLiteral("ejercicio"), Ejercicio)
            .bind(QStringLiteral("ini"), MesInicial)
            .bind(QStringLiteral("fin"), MesFinal);
    else
        q.bind(QStringLiteral("corte"), FechaCorte.toString(QStringLiteral("yyyy-MM-dd")));
    // Read whole before the grid changes: a failing query leaves it as it was.
    q.open();
    // Amounts are held as raw Currency integers, so the running totals add without rounding.
    struct Registro {
        int clase, mes, activo;
        QString nomClase, fechaFactura, descripcion, fechaPago, referencia;
        qint64 subtotal, importe;
    };
    QList<Registro> registros;
    const QString dma = QStringLiteral("dd/MM/yyyy");
    for (; !q.eof(); q.next())
        registros << Registro{q.field(QStringLiteral("idclasificacionactivo")).asInteger(),
                              q.field(QStringLiteral("mes")).asInteger(),
                              q.field(QStringLiteral("numactivo")).asInteger(),
                              q.field(QStringLiteral("nomclasificacionactivo")).asString(),
                              q.field(QStringLiteral("fechafactura")).asDate().toString(dma),
                              q.field(QStringLiteral("descrip")).asString(),
                              q.field(QStringLiteral("fecharegistro")).asDate().toString(dma),
                              referenciaPago(q),
                              q.field(QStringLiteral("subtotal")).asCurrency().raw(),
                              q.field(QStringLiteral("importereal")).asCurrency().raw()};
    q.close();

    QTableView *grid = ui->grdActivoCob;
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    const QString anio = QString::number(Ejercicio);
    // The label is merged over columns 1 to 5, which leaves column 6 free for the amount.
    auto total = [&](const QString &etiqueta, qint64 importe) {
        const int r = m->agregaFila();
        m->ponCelda(kColFecha, r, etiqueta);
        m->ponCelda(kColImporte, r, Importe(importe));
        m->ponNegrita(r, true, true);
        UneCeldas(grid, r, kColFecha, 5);
    };
    // Writes only the asset's half of the row; the payment cells stay empty, and the loop relies
    // on that to put the first payment beside it.
    auto activo = [&](const Registro &rg) {
        const int r = m->agregaFila();
        m->ponCelda(kColFecha, r, rg.fechaFactura);
        m->ponCelda(kColDescripcion, r, rg.descripcion);
        m->ponCelda(kColMoi, r, Importe(rg.subtotal));
    };
    int claseAnt = 0, mesAnt = 0, activoAnt = 0;
    qint64 enClase = 0, enMes = 0, enPeriodo = 0;
    bool primero = true;
    for (const Registro &rg : registros) {
        // Within the same class and month only a new asset needs its own line. The primero flag is
        // needed because the zeros in the previous-record variables could match a real first
        // record.
        if (!primero && rg.clase == claseAnt && rg.mes == mesAnt) {
            if (rg.activo != activoAnt) activo(rg);
        } else {
            if (!primero) {
                // A change of month closes the class too, even when the class stays the same. If
                // class 2 paid 200 and class 4 paid 800 in March, and class 4 follows in April,
                // this writes 800 for the class and 1,000 for March, then opens class 4 again.
                total(QStringLiteral("TOTAL PAGADO ") + NombreMesMayus(mesAnt) + u'-' + anio, enClase);
                if (rg.mes != mesAnt) {
                    total(QStringLiteral("TOTAL ACTIVO FIJO PAGADO ") + NombreMesMayus(mesAnt) + u'-' + anio, enMes);
                    enMes = 0;
                }
            }
            const int r = m->agregaFila();
            m->ponCelda(0, r, rg.nomClase);
            m->ponNegrita(r);
            UneCeldas(grid, r, 0, 7);
            enClase = 0;
            activo(rg);
        }
        int r = m->rowCount() - 1;
        // The first payment shares the asset's row, whose date and reference are still empty;
        // further payments of that asset find them filled and take a new row below.
        if (!m->celda(kColFechaPago, r).isEmpty() || !m->celda(kColReferencia, r).isEmpty()) r = m->agregaFila();
        m->ponCelda(kColFechaPago, r, rg.fechaPago);
        m->ponCelda(kColReferencia, r, rg.referencia);
        m->ponCelda(kColImporte, r, Importe(rg.importe));
        enClase += rg.importe;
        enMes += rg.importe;
        enPeriodo += rg.importe;
        claseAnt = rg.clase;
        mesAnt = rg.mes;
        activoAnt = rg.activo;
        primero = false;
    }
    // The loop closes a group only when the next one begins, so the last class and month are
    // closed here. With no records the month name is empty and the totals show zero.
    const QString ultimoMes = primero ? QString() : NombreMesMayus(mesAnt);
    total(QStringLiteral("TOTAL PAGADO ") + ultimoMes + u'-' + anio, enClase);
    total(QStringLiteral("TOTAL ACTIVO FIJO PAGADO ") + ultimoMes + u'-' + anio, enMes);
    if (MesInicial != MesFinal)
        total(QStringLiteral("GRAN TOTAL ACTIVO FIJO PAGADO ") + NombreMesMayus(MesInicial) + u'-' +
                  NombreMesMayus(MesFinal) + u'-' + anio,
              enPeriodo);
    m->termina();
    // Total rows are found by their label in the date column, where asset rows carry a date and
    // class rows nothing. The list is rebuilt from row 3 on each run, because the rows of the
    // previous one no longer apply.
    RenglonesTotal.clear();
    for (int r = 3; r < m->rowCount(); ++r)
        if (m->celda(kColFecha, r).contains(QStringLiteral("total"), Qt::CaseInsensitive)) RenglonesTotal << r;
}

void TfrmRepActivoPagado::btnCancelarClick() {
    // Without this, Bordes would go on boxing amount cells at the positions of totals that are
    // gone.
    RenglonesTotal.clear();
    DejaRenglonVacio(ui->grdActivoCob);
}

void TfrmRepActivoPagado::btnEnviarXLSClick() {
    // Rebuilt before each output, so the title is set even if no report has been run yet.
    ArmaTitulo();
    ExportaExcel(ui->grdActivoCob, Titulo, {kColMoi, kColImporte});
}

void TfrmRepActivoPagado::btnVistaPreviaClick() {
    ArmaTitulo();
    VistaPrevia(ui->grdActivoCob, {Titulo});
}

void TfrmRepActivoPagado::btnImprimirClick() {
    ArmaTitulo();
    Imprime(ui->grdActivoCob, {Titulo});
}

void TfrmRepActivoPagado::btnSalirClick() {
    // Closing also deletes the window, because the constructor sets WA_DeleteOnClose.
    close();
}
