/*
 * Shows sale documents beside their purchase folio, in blocks by kind of document.
 * btnEjecutarClick checks the options, stores the period or date and the title in fields, and
 * calls LlenaRelacion. That method passes the fields to a stored procedure, copies the rows into
 * memory and only then rebuilds the grid through PreparaRelacion. The export takes its title from
 * the last run, while print and preview use a fixed one.
 */
#include "reports/TfrmRepRelComprasVtas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TstpAgcia.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "reports/MesesAgencia.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepRelComprasVtas.h"

#include <QRadioButton>
#include <QTableView>

using namespace qv::documents;

TfrmRepRelComprasVtas *frmRepRelComprasVtas = nullptr;

QV_REGISTRA_VENTANA(TfrmRepRelComprasVtas, frmRepRelComprasVtas)

namespace {

// Columns 0 to 7 are in use; PreparaRelacion hides 8 to 10.
constexpr int kColumnasRel = 11;

// Seven titles for columns 1 to 7; column 0 is left for the kind of document. Only the last title
// differs between the empty grid and the blocks.
QStringList titulosRel(const QString &ultimo) {
    return {QStringLiteral("No."),
            QStringLiteral("CLIENTE"),
            QStringLiteral("FECHA"),
            QStringLiteral("SUBTOTAL"),
            QStringLiteral("IVA"),
            QStringLiteral("TOTAL"),
            ultimo};
}

}  // namespace

// Connects the buttons, the two period options and the Enter key, which leads through the fields
// to the run button.
TfrmRepRelComprasVtas::TfrmRepRelComprasVtas(QWidget *parent)
    : MarcoEstados(parent), ui(std::make_unique<Ui::TfrmRepRelComprasVtas>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    ConectaBotones(this, u);
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    qv::reports::EnterDeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, u->btnEjecutar);
    // Enter moves on only with a date after 01/01/1900, the same limit btnEjecutarClick applies,
    // so that day works as "no date".
    qv::ui::onEnter(u->dtpFecha, [u] {
        if (u->dtpFecha->date() > QDate(1900, 1, 1)) u->btnEjecutar->setFocus();
    });
}

// Clears the global only when it points to this window, so a newer one stays reachable.
TfrmRepRelComprasVtas::~TfrmRepRelComprasVtas() {
    if (frmRepRelComprasVtas == this) frmRepRelComprasVtas = nullptr;
}

// The grid as created: the company over columns 0 to 7, the column titles,
// one empty row.
void TfrmRepRelComprasVtas::PreparaRelacion() {
    // Position, text and extent: the company starts at row 0, column 0 and covers one row and
    // eight columns.
    QList<Encabezado> e{{0, 0, NombreEmpresa(), 1, 8}};
    const QStringList t = titulosRel(QStringLiteral("FOLIO COMPRA"));
    for (int c = 0; c < t.size(); ++c) e << Encabezado{1, c + 1, t[c]};
    ModeloRejilla *m = PreparaRejilla(ui->grdRepCompras, kColumnasRel, 2, NombreEmpresa(), QString(), e,
                                      {25, 80, 220, 75, 90, 90, 90, 80});
    m->ponCelda(0, 1, QString());
    for (int f = 0; f < 2; ++f) {
        m->ponNegrita(f);
        ui->grdRepCompras->setRowHeight(f, 28);
    }
    // Columns 4 to 6 are the amounts, the same ones the export names.
    for (int c = 4; c <= 6; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 8; c < kColumnasRel; ++c) ui->grdRepCompras->setColumnHidden(c, true);
}

// Rebuilds the empty grid and the default options. Setting a radio button from code does not emit
// clicked, so rgpTipoPeriodoClick is called to show the right panel.
void TfrmRepRelComprasVtas::FormShow() {
    auto *u = ui.get();
    PreparaRelacion();
    u->rbPorPeriodo->setChecked(true);
    u->rbTodos->setChecked(true);
    rgpTipoPeriodoClick();
    u->dtpFecha->setDate(Hoy());
    u->edtInicial->setFocus();
}

void TfrmRepRelComprasVtas::rgpTipoPeriodoClick() {
    ui->pnlPeriodo->setVisible(ui->rbPorPeriodo->isChecked());
    ui->pnlFecha->setVisible(ui->rbALaFecha->isChecked());
}

// Every refused check returns before LlenaRelacion, so the previous result stays on screen. The
// cast to void lets a check show its message and leave in one statement.
void TfrmRepRelComprasVtas::btnEjecutarClick() {
    auto *u = ui.get();
    using qv::reports::RechazaEn;
    if (!u->rbPorPeriodo->isChecked() && !u->rbALaFecha->isChecked())
        return void(RechazaEn("Seleccione un tipo de periodo", u->rbPorPeriodo));
    if (!u->rbTodos->isChecked() && !u->rbNoRelacionados->isChecked())
        return void(RechazaEn("Seleccione un tipo de búsqueda", u->rbTodos));
    if (u->rbPorPeriodo->isChecked()) {
        if (!qv::reports::LeeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, MesInicial, MesFin, EjercicioRep))
            return;
        // Months 1 and 3 of 2024 give both month names joined by a hyphen, then 2024; equal months
        // give the name once.
        Titulo = QStringLiteral("REL. FACTURAS-RECIBOS CON FOLIOS DE COMPRAS ") + func->NombreMes(MesInicial) +
                 (MesFin != MesInicial ? QStringLiteral("-") + func->NombreMes(MesFin) : QString()) + u' ' +
                 QString::number(EjercicioRep);
    } else {
        if (u->dtpFecha->date() <= QDate(1900, 1, 1))
            return void(RechazaEn("Seleccione una fecha válida", u->dtpFecha));
        // Only the fields of the chosen period type change; the others keep the values of an
        // earlier run and are still sent to the procedure.
        FechaRep = u->dtpFecha->date();
        Titulo = QStringLiteral("REL. FACTURAS-RECIBOS CON FOLIOS DE COMPRAS AL ") +
                 FechaRep.toString(QStringLiteral("dd-MM-yyyy"));
    }
    LlenaRelacion();
}

// Reads everything before touching the grid, so a database error shows its message and leaves the
// former rows in place.
void TfrmRepRelComprasVtas::LlenaRelacion() {
    auto *u = ui.get();
    QList<QStringList> filas;
    try {
        qv::db::StoredProc &p = stpAgcia->RepRelComprasRecFac;
        p.clearParams();
        // The captions of the radio buttons are themselves the parameter values. Rewording one on
        // the form changes what the procedure receives.
        p.setParam(QStringLiteral("pTipoPeriodo"),
                   u->rbPorPeriodo->isChecked() ? u->rbPorPeriodo->text() : u->rbALaFecha->text());
        p.setParam(QStringLiteral("pTipoBusqueda"),
                   u->rbTodos->isChecked() ? u->rbTodos->text() : u->rbNoRelacionados->text());
        p.setParam(QStringLiteral("pEjercicio"), EjercicioRep);
        p.setParam(QStringLiteral("pMesInicial"), MesInicial);
        p.setParam(QStringLiteral("pMesFinal"), MesFin);
        // Until a run by date has set FechaRep it is invalid, and 01/01/1900 goes in its place.
        p.setParam(QStringLiteral("pFecha"), (FechaRep.isValid() ? FechaRep : QDate(1900, 1, 1)).startOfDay());
        p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        p.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        p.execute();
        for (; !p.eof(); p.next()) {
            const auto f = [&p](const char *n) { return p.field(QString::fromLatin1(n)); };
            // A document without a purchase has null here and gets a blank cell.
            const qv::db::Field compra = f("numcompra");
            // Place 0 is the kind, which decides the block; places 1 to 7 match the grid columns
            // of the same number, so the order here must follow titulosRel.
            filas << QStringList{f("tipodocumento").asString().trimmed(),
                                 f("numdoc").asString(),
                                 f("nomcliente").asString(),
                                 f("fecha").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 formato::miles(f("subtotal").asCurrency()),
                                 formato::miles(f("iva").asCurrency()),
                                 formato::miles(f("totalpagar").asCurrency()),
                                 compra.isNull() ? QString() : compra.asString()};
        }
        p.close();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    QTableView *g = u->grdRepCompras;
    // Starts again from the empty layout, which drops the blocks of the last run. With no rows
    // read, that layout is what remains: company, titles and one empty row.
    PreparaRelacion();
    ModeloRejilla *m = Modelo(g);
    if (filas.isEmpty()) return;
    m->inicia();
    // Cuts the grid back to the company row, since each block brings its own titles.
    m->recorta(1);
    // Company, first kind and first titles are rows 0, 1 and 2; the first document lands in row 3.
    m->filasFijas = 3;
    const QColor cara = palette().color(QPalette::Button);
    QList<int> tipos;
    QString anterior;
    for (const QStringList &f : filas) {
        // A block opens whenever the kind differs from the row before, so the rows must arrive
        // grouped by kind; a kind that came back later would get a second block.
        if (f[0] != anterior) {
            const int t = m->agregaFila();
            m->ponCelda(0, t, f[0]);
            m->ponNegrita(t);
            m->ponFondo(t, 0, 7, cara);
            tipos << t;
            const int r = m->agregaFila();
            const QStringList titulos = titulosRel(QStringLiteral("COMPRA No."));
            for (int c = 0; c < titulos.size(); ++c) m->ponCelda(c + 1, r, titulos[c]);
            m->ponNegrita(r);
            anterior = f[0];
        }
        const int r = m->agregaFila();
        // Starts at 1 because the kind is already in the block's heading row.
        for (int c = 1; c < f.size(); ++c) m->ponCelda(c, r, f[c]);
    }
    m->termina();
    g->setColumnWidth(0, 20);
    // Each kind row is joined across columns 0 to 7, the same stretch that was shaded, using the
    // row numbers gathered while filling.
    for (int t : tipos) UneCeldas(g, t, 0, 8);
}

// Empties the entry fields only; the grid and the values of the last run stay. The focus goes to
// the panel in view, as the other one is hidden.
void TfrmRepRelComprasVtas::btnCancelarClick() {
    auto *u = ui.get();
    u->edtInicial->clear();
    u->edtFinal->clear();
    u->edtEjercicio->clear();
    if (u->pnlFecha->isVisible())
        u->dtpFecha->setFocus();
    else
        u->edtInicial->setFocus();
}

QStringList TfrmRepRelComprasVtas::Titulos() const {
    // The frame puts the print date and the company above.
    return {QStringLiteral("RELACIÓN DE VENTAS Y FOLIOS DE COMPRA")};
}

// Titulo is set by btnEjecutarClick, so the export carries the period of the last accepted run
// even if the fields were edited since.
void TfrmRepRelComprasVtas::btnEnviarXLSClick() {
    ExportaExcel(ui->grdRepCompras, Titulo, {4, 5, 6});
}

void TfrmRepRelComprasVtas::btnVistaPreviaClick() {
    VistaPrevia(ui->grdRepCompras, Titulos(), true);
}

void TfrmRepRelComprasVtas::btnImprimirClick() {
    Imprime(ui->grdRepCompras, Titulos(), true);
}

void TfrmRepRelComprasVtas::btnSalirClick() {
    close();
}
