/*
 * Lists fixed assets from vista_activos by invoice date, up to a day or within months of one year,
 * and lays them out under a band, a heading row and a total for each class. btnEjecutarClick
 * validates the fields and stores them in members; LlenaReporte binds those members to the query
 * and TituloReporte words them, so both need the members stored first. The mode itself is not
 * stored: alaFecha reads the radio button whenever it is needed. LlenaReporte also records the
 * rows of the class bands in encabezados_, from which bordes works out the cell borders.
 */
#include "treasury/activos/TfrmRepRelActivos.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepRelActivos.h"

#include <QHeaderView>
#include <QTableView>

TfrmRepRelActivos *frmRepRelActivos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepRelActivos, frmRepRelActivos, qv::shell::campoModo("Origen", &TfrmRepRelActivos::Origen))

namespace {

// kColTotal is the column where the word TOTAL goes, two to the left of the amount it labels.
constexpr int kColumnas = 8, kColTotal = 5, kColImporte = 7;
// Acts as "no date": btnEjecutarClick refuses this day and everything before it.
const QDate kSinFecha(1900, 1, 1);

}  // namespace

TfrmRepRelActivos::TfrmRepRelActivos(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepRelActivos>()) {
    ui->setupUi(this);
    if (parent) setWindowFlag(Qt::Window, true);
    // Closing the window destroys it, so the destructor is where the global pointer has to be
    // reset.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtInicial, [u] { u->edtFinal->setFocus(); });
    qv::ui::onEnter(u->edtFinal, [u] { u->edtEjercicio->setFocus(); });
    // Focus moves on only when the year is a number and ValidaEjercicio accepts it; the reason for
    // a refusal is read from func->MensajeError.
    qv::ui::onEnter(u->edtEjercicio, [this, u] {
        int anio = 0;
        if (!LeeEntero(u->edtEjercicio, anio)) return;
        if (!func->ValidaEjercicio(anio)) {
            qv::ui::message(func->MensajeError);
            return;
        }
        u->btnEjecutar->setFocus();
    });
    // Enter in the date runs the report directly, as date mode has no further field to fill.
    qv::ui::onEnter(u->edtFecha, [this] { btnEjecutarClick(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->rbtALaFecha, &QRadioButton::clicked, this, &TfrmRepRelActivos::rgpTipoPeriodoClick);
    connect(u->rbtPorPeriodo, &QRadioButton::clicked, this, &TfrmRepRelActivos::rgpTipoPeriodoClick);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepRelActivos::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepRelActivos::btnCancelarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        TituloReporte();
        ExportaExcel(ui->grdActivos, Titulo, {kColImporte});
    });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] {
        TituloReporte();
        VistaPrevia(ui->grdActivos, {Titulo});
    });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] {
        TituloReporte();
        Imprime(ui->grdActivos, {Titulo});
    });
    FormCreate();
}

TfrmRepRelActivos::~TfrmRepRelActivos() {
    // The pointer is cleared only if it refers to this instance, so destroying one window cannot
    // wipe the reference to another.
    if (frmRepRelActivos == this) frmRepRelActivos = nullptr;
}

void TfrmRepRelActivos::FormCreate() {
    ModeloRejilla *m =
        PreparaRejilla(ui->grdActivos, kColumnas, 3, dbmAdministrativo->RazonSocial.toUpper(),
                       QStringLiteral("REPORTE DE RELACIÓN DE ACTIVOS"), {}, {90, 90, 170, 120, 90, 50, 110, 90});
    // Only the two title rows, 0 and 1, are painted here. The bands and headings of the classes
    // depend on the data and are painted by LlenaReporte.
    for (int f = 0; f < 2; ++f) {
        m->ponNegrita(f);
        m->ponFondo(f, 0, kColumnas - 1, Amarillo());
    }
    m->alineacion.insert(kColImporte, Qt::AlignRight | Qt::AlignVCenter);
    ui->grdActivos->setWordWrap(true);
    // The borders are given as a function because encabezados_ is still empty here; bordes looks
    // the bands up whenever it is called.
    PonBordes(ui->grdActivos, [this](int c, int f) { return bordes(c, f); });
    const QDate hoy = Hoy();
    // The default range runs from January to the current month: opened in August, it proposes 1 to
    // 8 of this year.
    ui->edtInicial->setText(QStringLiteral("1"));
    ui->edtFinal->setText(QString::number(hoy.month()));
    ui->edtEjercicio->setText(QString::number(hoy.year()));
}

// setChecked does not emit clicked, so rgpTipoPeriodoClick is called by hand to show the right
// panel. It also moves the focus to the date, which is why the button takes the focus last.
void TfrmRepRelActivos::FormShow() {
    ui->edtFecha->setText(Hoy().toString(QStringLiteral("dd/MM/yyyy")));
    ui->rbtALaFecha->setChecked(true);
    rgpTipoPeriodoClick();
    ui->btnEjecutar->setFocus();
}

bool TfrmRepRelActivos::alaFecha() const {
    return ui->rbtALaFecha->isChecked();
}

void TfrmRepRelActivos::rgpTipoPeriodoClick() {
    ui->pnlFecha->setVisible(alaFecha());
    ui->pnlPeriodo->setVisible(!alaFecha());
    (alaFecha() ? ui->edtFecha : ui->edtInicial)->setFocus();
}

// Titles, class bands and the heading row right below each band get full borders; rows after row 2
// otherwise get only the sides, and row 2 gets none. With a band at row 3, rows 3 and 4 are boxed
// and row 5, the first asset, has sides only.
int TfrmRepRelActivos::bordes(int columna, int fila) const {
    Q_UNUSED(columna);
    if (fila < 2 || encabezados_.contains(fila) || encabezados_.contains(fila - 1)) return Todos;
    return fila > 2 ? Izquierda | Derecha : 0;
}

// In date mode 5 March 2024 ends the title with "AL 2024-03-05". In period mode a range of one
// month names it once, and a longer one joins the first and last month with a dash before the
// year.
void TfrmRepRelActivos::TituloReporte() {
    Titulo = QStringLiteral("REPORTE DE RELACIÓN ACTIVOS");
    if (alaFecha()) {
        Titulo += QStringLiteral(" AL ") + Fecha.toString(QStringLiteral("yyyy-MM-dd"));
        return;
    }
    Titulo += u' ' + func->NombreMesCorto(MesInicial).toUpper();
    if (MesFinal != MesInicial) Titulo += QStringLiteral(" - ") + func->NombreMesCorto(MesFinal).toUpper();
    Titulo += QStringLiteral(" DE ") + QString::number(Ejercicio);
}

void TfrmRepRelActivos::btnEjecutarClick() {
    auto *u = ui.get();
    if (alaFecha()) {
        Fecha = FechaDeCampo(u->edtFecha);
        if (!Fecha.isValid() || Fecha <= kSinFecha) {
            qv::ui::message(QStringLiteral("Debe capturar una fecha válida"));
            u->edtFecha->setFocus();
            return;
        }
    } else {
        // The fields are read into locals first, so a refused period leaves MesInicial, MesFinal
        // and Ejercicio at their previous values.
        int inicial = 0, final_ = 0, anio = 0;
        if (!LeeEntero(u->edtInicial, inicial) || !LeeEntero(u->edtFinal, final_) || !LeeEntero(u->edtEjercicio, anio))
            return;
        // Only the outer limits are tested here; together with the order check that follows they
        // guarantee 1 <= initial <= final <= 12. A range of 0 to 5 or 3 to 13 stops here, while 14
        // to 12 passes this line and stops at the next check.
        if (inicial <= 0 || final_ > 12) {
            qv::ui::message(QStringLiteral("Capture una rango de mes válido"));
            u->edtInicial->setFocus();
            return;
        }
        if (final_ < inicial) {
            qv::ui::message(QStringLiteral("El mes final debe ser igual o mayor al mes inicial"));
            u->edtFinal->setFocus();
            return;
        }
        if (anio <= 1900) {
            qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
            u->edtEjercicio->setFocus();
            return;
        }
        MesInicial = inicial;
        MesFinal = final_;
        Ejercicio = anio;
    }
    LlenaReporte();
    TituloReporte();
}

// Reads every asset into memory, closes the query and only then rebuilds the grid in a single
// pass, opening and closing a class each time the class changes.
void TfrmRepRelActivos::LlenaReporte() {
    QString sql = QStringLiteral(
        "SELECT fechafactura, numfaccomp, numfactura, serie, descripcion, marca, modelo, ejercicio, totalpagar, "
        "nomctamayor, nomctamayorfijo FROM vista_activos WHERE idempresa = :e ");
    // The placeholders differ by mode: :f for a date, :y, :a and :b for a period. The binding
    // below branches on the same alaFecha() and has to stay in step with this text.
    sql += alaFecha() ? QStringLiteral("AND %1 <= :f ").arg(Tconta::Dia(QStringLiteral("fechafactura")))
                      : QStringLiteral("AND year(fechafactura) = :y AND month(fechafactura) BETWEEN :a AND :b ");
    // The grouping loop compares each row only with the one before it, so it relies on this order
    // to bring the assets of a class together.
    sql += QStringLiteral("ORDER BY posicionctamayor, posicion, serie, numfactura");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    if (alaFecha())
        q.bind(QStringLiteral("f"), Fecha.toString(QStringLiteral("yyyy-MM-dd")));
    else
        q.bind(QStringLiteral("y"), Ejercicio)
            .bind(QStringLiteral("a"), MesInicial)
            .bind(QStringLiteral("b"), MesFinal);
    // clase decides where a group ends, while nomClase is just the text of its band. celdas must
    // hold kColumnas texts in column order, because the loop that writes them indexes it without
    // checking.
    struct Fila {
        QString clase, nomClase;
        QStringList celdas;
        qint64 importe;
    };
    QList<Fila> filas;
    for (q.open(); !q.eof(); q.next()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const int anio = q.field(QStringLiteral("ejercicio")).asInteger();
        QString factura = t("numfaccomp").trimmed();
        if (factura.isEmpty()) factura = (t("serie").trimmed() + t("numfactura")).trimmed();
        // Amounts are kept as the raw integer of the currency value, so the class totals add up
        // without floating-point rounding.
        const qint64 importe = q.field(QStringLiteral("totalpagar")).asCurrency().raw();
        filas << Fila{
            t("nomctamayorfijo"),
            t("nomctamayor"),
            {q.field(QStringLiteral("fechafactura")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
             factura, t("descripcion"), t("marca"), t("modelo"), anio > 0 ? QString::number(anio) : QString(),
             t("serie"), Importe(importe)},
            importe};
    }
    q.close();

    QTableView *grid = ui->grdActivos;
    QuitaRenglones(grid);
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    // The row numbers of an earlier run no longer match the grid and would draw full borders in
    // the wrong places.
    encabezados_.clear();
    qint64 total = 0;
    // Writes the total of the class being closed and resets it, so the next class starts from
    // zero. Assets of 100 and 50 followed by a new class with 30 give totals of 150 and 30.
    const auto cierra = [&] {
        const int r = m->agregaFila();
        m->ponCelda(kColTotal, r, QStringLiteral("TOTAL"));
        m->ponCelda(kColImporte, r, Importe(total));
        m->ponNegrita(r, true, true);
        m->ponFondo(r, kColImporte, kColImporte, Amarillo());
        total = 0;
    };
    QString claseAnt;
    bool primera = true;
    for (const Fila &f : filas) {
        // primera is needed because claseAnt starts out empty: without it, a first asset whose
        // class is blank would get no band or headings.
        if (primera || f.clase != claseAnt) {
            if (!primera) cierra();
            int r = m->agregaFila();
            m->ponCelda(0, r, QStringLiteral("RELACIÓN DE ") + f.nomClase);
            m->ponNegrita(r);
            m->ponCentrada(r);
            m->ponFondo(r, 0, kColumnas - 1, Amarillo());
            UneCeldas(grid, r, 0, kColumnas);
            encabezados_.insert(r);
            r = m->agregaFila();
            const char *const titulos[] = {"Fecha",  "Factura", "Descripción",  "Marca",
                                           "Modelo", "Año",     "No. de Serie", "Importe"};
            for (int c = 0; c < kColumnas; ++c) m->ponCelda(c, r, QString::fromUtf8(titulos[c]));
            m->ponNegrita(r);
            m->ponCentrada(r);
            m->ponFondo(r, 0, kColumnas - 1, Amarillo());
        }
        const int r = m->agregaFila();
        for (int c = 0; c < kColumnas; ++c) m->ponCelda(c, r, f.celdas[c]);
        total += f.importe;
        claseAnt = f.clase;
        primera = false;
    }
    // The loop closes a class only when the next one begins, so the last one is closed here. With
    // no assets at all this leaves a single total row of zero.
    cierra();
    m->termina();
}

// Forgets the band rows along with the data, so that bordes does not box rows that are no longer
// bands. The captured fields keep their text.
void TfrmRepRelActivos::btnCancelarClick() {
    encabezados_.clear();
    DejaRenglonVacio(ui->grdActivos);
    (alaFecha() ? ui->edtFecha : ui->edtInicial)->setFocus();
}
