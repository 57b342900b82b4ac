/*
 * Runs the fixed-asset depreciation of the current company for a range of months and shows it in
 * two grids, one with a row per asset and month and one with the accounting entry grouped by major
 * account. btnEjecutarClick checks the input, stores year, months and class in fields, has
 * TfuncActivos generate the entry and then fills both grids from database views. The queries and
 * titles read those fields, not the edit boxes, so they must be set first. The row of totals is
 * remembered in filaSumas_, which the border callback uses while the grid is drawn.
 */
#include "treasury/activos/TfrmRepPolDepActivo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncActivos.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Espera.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepPolDepActivo.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <limits>

TfrmRepPolDepActivo *frmRepPolDepActivo = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPolDepActivo, frmRepPolDepActivo)

namespace {

// First entry of the class list; btnEjecutarClick compares the chosen text with it and uses class
// id 0 when they match.
const QString SinClase = QStringLiteral("[Seleccione]");
constexpr int kColParcial = 3, kColDebe = 4, kColHaber = 5, kColMayor = 6;
// Rows above the first movement in the entry grid; the column headings sit in the last of them,
// row 2.
constexpr int kFilasFijasPoliza = 3;

// The text of a column's last value, formatted again only when the value changes.
struct Texto {
    // Starts at a value no real amount or count reaches, so the first call formats. An invalid
    // QDate has this same number as its Julian day and so yields the empty text, which is also how
    // it would be formatted.
    qint64 valor = std::numeric_limits<qint64>::min();
    QString texto;
    template <class F>
    const QString &de(qint64 v, F formato) {
        // The returned reference is to the stored text, so it holds only until the next call with
        // another value.
        if (v != valor) valor = v, texto = formato(v);
        return texto;
    }
};

}  // namespace

// Wires the Enter key to walk from class to first month, last month and run button, while Enter in
// the year runs the report directly. FormCreate comes last because it works on the grids and the
// list that setupUi creates.
TfrmRepPolDepActivo::TfrmRepPolDepActivo(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepPolDepActivo>()) {
    ui->setupUi(this);
    // A widget with a parent would otherwise be embedded in it; the flag keeps it a window of its
    // own.
    if (parent) setWindowFlag(Qt::Window, true);
    // Closing destroys the object, so nothing may use the window after close; the destructor
    // clears the global pointer for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::onEnter(u->cbxClasifActivos, [u] { u->edtInicial->setFocus(); });
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { btnEjecutarClick(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepPolDepActivo::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmRepPolDepActivo::btnLimpiarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Grid columns that hold amounts, for the export. The percentage in column 5 and the month
    // counts in 8 and 14 to 17 are not among them.
    const QSet<int> importesControl{4, 6, 7, 9, 10, 11, 12};
    connect(u->btnEnviarXLS1, &QPushButton::clicked, this, [this, importesControl] {
        // The titles are rebuilt from the stored period before each output, here and in the
        // handlers below, since the title strings are passed on as they stand.
        ArmaTitulos();
        ExportaExcel(ui->grdPolDepActivo, TituloControl, importesControl);
    });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] {
        ArmaTitulos();
        VistaPrevia(ui->grdPolDepActivo, {TituloControl}, true);
    });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] {
        ArmaTitulos();
        Imprime(ui->grdPolDepActivo, {TituloControl}, true);
    });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ArmaTitulos();
        ExportaExcel(ui->grdDetPolDepActivo, TituloPoliza, {kColParcial, kColDebe, kColHaber});
    });
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] {
        ArmaTitulos();
        VistaPrevia(ui->grdDetPolDepActivo, {TituloPoliza});
    });
    connect(u->btnImprimir2, &QPushButton::clicked, this, [this] {
        ArmaTitulos();
        Imprime(ui->grdDetPolDepActivo, {TituloPoliza});
    });
    FormCreate();
}

// Clears the global only if it points to this object, so destroying another instance does not lose
// the registered one.
TfrmRepPolDepActivo::~TfrmRepPolDepActivo() {
    if (frmRepPolDepActivo == this) frmRepPolDepActivo = nullptr;
}

// Prepares both grids and loads the class list. It reads the company name and runs a query, so
// dbmAdministrativo and func must be ready before the window is created.
void TfrmRepPolDepActivo::FormCreate() {
    auto *u = ui.get();
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    QList<Encabezado> control;
    const char *const titulos[] = {"",
                                   "Descripción del Activo",
                                   "Fecha Adq.",
                                   "Fecha Ini. Dep'n",
                                   "MOI",
                                   "% Dep'n",
                                   "Monto Dep'n Anual Base",
                                   "Monto Dep'n Mensual Base",
                                   "Meses Dep. ej. en curso",
                                   "Dep'n Acum. del ej. en curso",
                                   "Dep'n Acum a dic del ej. Anterior",
                                   "Dep'n Acum a la fecha de cálulo",
                                   "Saldo por depreciar a la fecha",
                                   "",
                                   "Meses Tot. a Dep.",
                                   "Meses uso a dic. ej. Anterior",
                                   "Meses dep. ej. en curso",
                                   "Saldo Meses por Depreciar"};
    // The 18 here, in the grid and in the loops below must match the number of headings; the texts
    // have accents, hence fromUtf8.
    for (int c = 0; c < 18; ++c) control << Encabezado{0, c, QString::fromUtf8(titulos[c])};
    QList<int> anchos{10, 160};
    // Column 13 is a narrow, untitled gap between the amounts and the month counts.
    for (int c = 2; c < 18; ++c) anchos << (c == 13 ? 20 : 90);
    ModeloRejilla *m = PreparaRejilla(u->grdPolDepActivo, 18, 1, empresa, QString(), control, anchos);
    // Right-aligns everything from column 2 on; the two date columns are then set again to
    // centred, so this loop has to come first.
    for (int c = 2; c < 18; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    m->alineacion.insert(2, Qt::AlignCenter);
    m->alineacion.insert(3, Qt::AlignCenter);
    u->grdPolDepActivo->verticalHeader()->setDefaultSectionSize(25);

    const QList<Encabezado> poliza{
        {2, 0, QStringLiteral("CTA")},     {2, 1, QStringLiteral("SUB")},  {2, 2, QStringLiteral("NOMBRE DE CUENTA")},
        {2, 3, QStringLiteral("PARCIAL")}, {2, 4, QStringLiteral("DEBE")}, {2, 5, QStringLiteral("HABER")}};
    ModeloRejilla *p =
        PreparaRejilla(u->grdDetPolDepActivo, 7, kFilasFijasPoliza, empresa,
                       QStringLiteral("PÓLIZA DE DEPRECIACION DE ACTIVOS"), poliza, {50, 50, 280, 90, 90, 90, 0});
    for (int f = 0; f < kFilasFijasPoliza; ++f) p->ponNegrita(f);
    for (int c = kColParcial; c <= kColHaber; ++c) p->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    u->grdDetPolDepActivo->setColumnHidden(kColMayor, true);
    // The callback looks up filaSumas_ each time it is called, so the borders follow the totals
    // row to wherever the last fill put it.
    PonBordes(u->grdDetPolDepActivo, [this](int c, int f) { return bordesPoliza(c, f); });

    QStringList clases{SinClase};
    // Grouping by name lists a name once even if several numbers share it, placed by the lowest of
    // them.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT nomclasificacionactivo, MIN(numclasificacionactivo) AS n "
                                                     "FROM vista_tipos_activos GROUP BY nomclasificacionactivo "
                                                     "ORDER BY n"));
    for (q.open(); !q.eof(); q.next()) clases << q.field(QStringLiteral("nomclasificacionactivo")).asString();
    u->cbxClasifActivos->addItems(clases);
}

// Proposes the current year from January to the current month, with no class chosen.
void TfrmRepPolDepActivo::FormShow() {
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtInicial->setText(QStringLiteral("1"));
    ui->edtFinal->setText(QString::number(hoy.month()));
    ui->cbxClasifActivos->setCurrentIndex(0);
    ui->cbxClasifActivos->setFocus();
}

// Fixed rows get lines above and below and are closed only at the outer edges, column 0 and the
// credit column. Rows under them get side lines, and the totals row also frames its debit and
// credit cells. While filaSumas_ is -1 no row counts as totals.
int TfrmRepPolDepActivo::bordesPoliza(int columna, int fila) const {
    if (fila < kFilasFijasPoliza) {
        int b = Arriba | Abajo;
        if (columna == 0) b |= Izquierda;
        if (columna == kColHaber) b |= Derecha;
        return b;
    }
    int b = Izquierda | Derecha;
    if (fila == filaSumas_ && (columna == kColDebe || columna == kColHaber)) b |= Abajo | Arriba;
    return b;
}

// Months 1 to 3 of 2024 give both month names joined by a dash and then 2024; months 3 to 3 give
// the name once. Reads only the stored fields, so btnEjecutarClick must have set them for the
// titles to match the grids.
void TfrmRepPolDepActivo::ArmaTitulos() {
    QString periodo = QStringLiteral("  ") + NombreMesMayus(MesInicial);
    if (MesFinal != MesInicial) periodo += QStringLiteral(" - ") + NombreMesMayus(MesFinal);
    periodo += u' ' + QString::number(Ejercicio);
    TituloPoliza = QStringLiteral("PÓLIZA DE DEPRECIACION DE ACTIVO FIJO ") + periodo;
    TituloControl = QStringLiteral("DEPRECIACIÓN CONTABLE ") + periodo;
}

void TfrmRepPolDepActivo::btnEjecutarClick() {
    auto *u = ui.get();
    // Blanked before any check, so a run that stops early does not leave the previous heading over
    // the entry.
    PonTitulo(u->grdDetPolDepActivo, QString());
    int ejercicio = 0, inicial = 0, final_ = 0;
    if (!LeeEntero(u->edtEjercicio, ejercicio) || !LeeEntero(u->edtInicial, inicial) || !LeeEntero(u->edtFinal, final_))
        return;
    if (inicial < 1 || inicial > 12) {
        qv::ui::message(QStringLiteral("Seleccione un número de mes inicial válido"));
        u->edtInicial->setFocus();
        return;
    }
    if (final_ < 1 || final_ > 12) {
        qv::ui::message(QStringLiteral("Seleccione un número de mes final válido"));
        u->edtFinal->setFocus();
        return;
    }
    if (final_ < inicial) {
        qv::ui::message(QStringLiteral("El mes final debe ser mayor o igual al inicial"));
        u->edtFinal->setFocus();
        return;
    }
    // Stored only once every check has passed: rejected input leaves the earlier period in place
    // for the titles and queries.
    Ejercicio = ejercicio;
    MesInicial = inicial;
    MesFinal = final_;
    const QString clase = u->cbxClasifActivos->currentText();
    IDClasificacion = clase == SinClase ? 0 : TfuncActivos().IDClasificacionActivoPorNombre(clase);
    int r = 0;
    {
        // The inner block ends the wait notice before any message box below is shown.
        qv::ui::Espera espera(QStringLiteral("Calculando las depreciaciones..."), this);
        // The class is not passed to the calculation; it only narrows what the two grids read
        // afterwards.
        r = TfuncActivos().GenerarPolDepActivos(dbmAdministrativo->IDEmpresa, Ejercicio, MesInicial, MesFinal);
    }
    // Zero and negative results both end here, before the grids are refilled. NadaQueDepreciar
    // shows its message alone, the rest get the error text added, and -310 also names the closed
    // month.
    if (r <= 0) {
        QString mensaje = func->MensajeError;
        if (r == -310) mensaje += QStringLiteral("(") + MesCerrado() + QStringLiteral(")");
        // Nothing to depreciate is no error of the run.
        qv::ui::message(r == TfuncActivos::NadaQueDepreciar
                            ? mensaje
                            : mensaje + QStringLiteral(" Error al ejecutar la Dep'n de activos. "));
        return;
    }
    LlenaControlDepreciacion();
    LlenaPoliza();
    ArmaTitulos();
    PonTitulo(u->grdDetPolDepActivo, TituloPoliza);
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

// Names the earliest closed month of the stored period: with months 2 and 3 closed in a run from 1
// to 4, it gives month 2 and the year. Returns an empty string when none is closed.
QString TfrmRepPolDepActivo::MesCerrado() const {
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT MIN(mes) AS mes FROM \"mes cierres\" WHERE idempresa = :e "
                                                     "AND ejercicio = :y AND mes BETWEEN :a AND :b AND cerrado = 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("y"), Ejercicio)
        .bind(QStringLiteral("a"), MesInicial)
        .bind(QStringLiteral("b"), MesFinal);
    q.open();
    // MIN without matches still returns one row, holding null, so testing eof alone would not be
    // enough.
    const int mes = q.eof() || q.field(QStringLiteral("mes")).isNull() ? 0 : q.field(QStringLiteral("mes")).asInteger();
    return mes > 0 ? NombreMesMayus(mes) + u' ' + QString::number(Ejercicio) : QString();
}

// Fills the control grid with one row per asset and month of the stored period and class. Some
// figures are copied from the view, while the balance and the months left are worked out here.
void TfrmRepPolDepActivo::LlenaControlDepreciacion() {
    QTableView *grid = ui->grdPolDepActivo;
    // The columns in this order, read by position.
    enum {
        Descrip,
        FechaAdq,
        FechaIni,
        Moi,
        Porcentaje,
        Anual,
        Mensual,
        MesesTotales,
        MesesEjercicio,
        MesesAnterior,
        DepEjercicio,
        DepAnterior,
        DepFecha
    };
    // The months by their calculation dates (each month's row is dated its
    // last day): one range on the asset's own (idactivo, fechacalculo) key,
    // so each asset reads only its months.  Filtered by year and month
    // numbers instead, PostgreSQL's reused plan for the statement (after a
    // few runs in a session) guesses a handful of rows for the period and
    // intersects it with the period index once per asset, reading the whole
    // year's rows every time.
    const QDate desde(Ejercicio, std::clamp(MesInicial, 1, 12), 1);
    // Exclusive upper limit, the first day after the period: months 1 to 3 read from January 1 up
    // to but not including April 1, and a final month of 12 rolls over into January of the next
    // year.
    const QDate hasta = QDate(Ejercicio, std::clamp(MesFinal, 1, 12), 1).addMonths(1);
    // The order keeps the months of one asset together, which is what makes the text reuse below
    // pay off.
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT descrip, fechaadquisicion, fechainiciodep, moic, porcentajedep, montodepanualc, "
                       "montodepmensualc, mesestotalesdep, mesesdepejercicio, mesesusodicejant, "
                       "depejercicioc, depacumdicejantc, depacumfechacalc FROM vista_activos_depreciaciones "
                       "WHERE idempresa = :e AND idclasificacionactivo = :c AND fechacalculo >= :desde "
                       "AND fechacalculo < :hasta ORDER BY fechafactura, idactivo, fechacalculo"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("c"), IDClasificacion)
        .bind(QStringLiteral("desde"), desde)
        .bind(QStringLiteral("hasta"), hasta);
    q.setFetchWhole(true);
    q.open();
    QuitaRenglones(grid);
    if (q.eof()) {
        // Returns before inicia, so no fill is left open when there is nothing to show.
        DejaRenglonVacio(grid);
        return;
    }
    // An asset comes once per month with mostly the same figures: each
    // column keeps the text of its last value and formats only a new one.
    const auto importe = [](qint64 v) { return Importe(v); };
    const auto numero = [](qint64 v) { return QString::number(v); };
    const auto fecha = [](qint64 dia) { return QDate::fromJulianDay(dia).toString(QStringLiteral("dd/MM/yyyy")); };
    const auto porcentaje = [](qint64 v) { return qv::Currency::fromRaw(v).toString(2) + QStringLiteral(" %"); };
    // Indexed by grid column, not by the query's enum; each column needs its own slot because the
    // values of different columns would overwrite one another.
    Texto textos[18];
    // Amounts travel as raw integers with 10000 units to the peso, so the sums below are exact.
    const auto dinero = [&q](int c) { return qv::db::Field::toCurrency(q.value(c)).raw(); };
    const auto entero = [&q](int c) { return q.value(c).toLongLong(); };
    const auto dia = [&q](int c) { return qv::db::Field::toDate(q.value(c)).toJulianDay(); };
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    // The view hears of the rows once, even when a read fails halfway.
    const auto fin = qScopeGuard([m] { m->termina(); });
    for (; !q.eof(); q.next()) {
        const qint64 moi = dinero(Moi), anterior = dinero(DepAnterior), aLaFecha = dinero(DepFecha);
        const qint64 saldo = moi - anterior - aLaFecha;
        // The balance left is shown in whole pesos.
        const qint64 saldoEntero = std::max<qint64>(0, (saldo + (saldo >= 0 ? 5000 : -5000)) / 10000 * 10000);
        const qint64 totales = entero(MesesTotales), ejercicio = entero(MesesEjercicio), usados = entero(MesesAnterior);
        const int r = m->agregaFila();
        m->ponCelda(1, r, q.value(Descrip).toString());
        m->ponCelda(2, r, textos[2].de(dia(FechaAdq), fecha));
        m->ponCelda(3, r, textos[3].de(dia(FechaIni), fecha));
        m->ponCelda(4, r, textos[4].de(moi, importe));
        m->ponCelda(5, r, textos[5].de(dinero(Porcentaje), porcentaje));
        m->ponCelda(6, r, textos[6].de(dinero(Anual), importe));
        m->ponCelda(7, r, textos[7].de(dinero(Mensual), importe));
        m->ponCelda(8, r, textos[8].de(ejercicio, numero));
        m->ponCelda(9, r, textos[9].de(dinero(DepEjercicio), importe));
        m->ponCelda(10, r, textos[10].de(anterior, importe));
        m->ponCelda(11, r, textos[11].de(aLaFecha, importe));
        m->ponCelda(12, r, textos[12].de(saldoEntero, importe));
        m->ponCelda(14, r, textos[14].de(totales, numero));
        m->ponCelda(15, r, textos[15].de(usados, numero));
        // Same figure as column 8, whose text was set for this row a few lines above; it must stay
        // after that call.
        m->ponCelda(16, r, textos[8].texto);
        // Total months less those used up to last December and those of the current year: 120, 30
        // and 3 leave 87. With 120, 118 and 5 the result would be -3 and is shown as 0.
        m->ponCelda(17, r, textos[17].de(std::max<qint64>(0, totales - usados - ejercicio), numero));
    }
}

// Shows the generated entry: each major account gets a bold heading row with its debit and credit
// totals, its accounts follow with their partial amounts, and a totals row closes the grid. The
// movements are read into a list first because they are gone through twice, once to total the
// majors and once to write the rows.
void TfrmRepPolDepActivo::LlenaPoliza() {
    QTableView *grid = ui->grdDetPolDepActivo;
    // One account's sum for one movement type over the whole period; importe is a raw currency
    // value.
    struct Movimiento {
        int idMayor, posMayor, posicion;
        QString nomMayor, nombre, tipo;
        qint64 importe;
    };
    QList<Movimiento> movimientos;
    {
        // SUM joins the months, so an account charged 100 in each of months 1 to 3 comes back as
        // one row of 300. Descending movement type puts CARGO before ABONO, and the subquery keeps
        // only assets of the chosen class.
        qv::db::Query q(
            func->Conexion(),
            QStringLiteral("SELECT idctamayor, posicionctamayor, nomctamayor, idcuentacontable, posicion, "
                           "nomcuentacontable, tipomovimiento, SUM(importe) AS importe FROM vista_contabilidad "
                           "WHERE idempresa = :e AND ejercicio = :y AND documento = 'Activo' "
                           "AND COALESCE(documentoref, '') = '' AND COALESCE(iddocumentoref, 0) = 0 "
                           "AND tipopoliza = 'Cierre Mes' AND mes BETWEEN :a AND :b AND iddocumento IN "
                           "(SELECT idactivo FROM vista_activos WHERE idclasificacionactivo = :c) "
                           "GROUP BY idctamayor, posicionctamayor, nomctamayor, idcuentacontable, posicion, "
                           "nomcuentacontable, tipomovimiento "
                           "ORDER BY tipomovimiento DESC, posicionctamayor, posicion"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("y"), Ejercicio)
            .bind(QStringLiteral("a"), MesInicial)
            .bind(QStringLiteral("b"), MesFinal)
            .bind(QStringLiteral("c"), IDClasificacion);
        for (q.open(); !q.eof(); q.next())
            movimientos << Movimiento{q.field(QStringLiteral("idctamayor")).asInteger(),
                                      q.field(QStringLiteral("posicionctamayor")).asInteger(),
                                      q.field(QStringLiteral("posicion")).asInteger(),
                                      q.field(QStringLiteral("nomctamayor")).asString(),
                                      q.field(QStringLiteral("nomcuentacontable")).asString(),
                                      q.field(QStringLiteral("tipomovimiento")).asString().toUpper(),
                                      q.field(QStringLiteral("importe")).asCurrency().raw()};
    }
    // Each major account's debits and credits among the same movements.
    QHash<int, std::pair<qint64, qint64>> mayores;
    for (const Movimiento &mv : movimientos) {
        // A major account seen for the first time starts with both sums at zero. Whatever is not
        // CARGO is added to the credits, and the comparison relies on the type having been
        // upper-cased when read.
        auto &t = mayores[mv.idMayor];
        (mv.tipo == QLatin1String("CARGO") ? t.first : t.second) += mv.importe;
    }
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    QSet<int> puestos;
    int posAnt = 0;
    qint64 debe = 0, haber = 0;
    for (const Movimiento &mv : movimientos) {
        // An account with 500 in debits and 200 in credits appears in both halves of the list. It
        // gets its heading the first time, with both totals; a second heading would add the 500
        // and 200 to the final sums again.
        if (mv.posMayor != posAnt && !puestos.contains(mv.idMayor)) {
            puestos.insert(mv.idMayor);
            const auto [cargos, abonos] = mayores.value(mv.idMayor);
            const int r = m->agregaFila();
            m->ponCelda(0, r, QString::number(mv.posMayor));
            m->ponCelda(2, r, mv.nomMayor);
            // A side without an amount stays blank instead of showing a zero.
            if (cargos > 0) m->ponCelda(kColDebe, r, Importe(cargos));
            if (abonos > 0) m->ponCelda(kColHaber, r, Importe(abonos));
            // The account's id goes into the hidden column, apart from the position number shown
            // in column 0.
            m->ponCelda(kColMayor, r, QString::number(mv.idMayor));
            m->ponNegrita(r);
            debe += cargos;
            haber += abonos;
        }
        posAnt = mv.posMayor;
        const int r = m->agregaFila();
        m->ponCelda(1, r, QString::number(mv.posicion));
        m->ponCelda(2, r, mv.nombre);
        // Debits and credits share the partial column; only heading and totals rows write to the
        // debit and credit columns.
        m->ponCelda(kColParcial, r, Importe(mv.importe));
    }
    // Kept in the field so that bordesPoliza can frame this row. The row is added even without
    // movements, and both sums are then zero.
    filaSumas_ = m->agregaFila();
    m->ponCelda(2, filaSumas_, QStringLiteral("SUMAS IGUALES"));
    m->ponCelda(kColDebe, filaSumas_, Importe(debe));
    m->ponCelda(kColHaber, filaSumas_, Importe(haber));
    m->ponNegrita(filaSumas_, true, true);
    m->termina();
}

// Resets the totals row along with the grids, otherwise bordesPoliza would still frame the old row
// number. The edit boxes and the stored period are left as they are.
void TfrmRepPolDepActivo::btnLimpiarClick() {
    filaSumas_ = -1;
    DejaRenglonVacio(ui->grdPolDepActivo);
    QuitaRenglones(ui->grdDetPolDepActivo);
}
