/*
 * Captures the waybills loaded on a truck for one trip, stores them as a load report and prints
 * it. Numbers typed in grdSelGuia become Guias through CargaGuias, and MuestraGuias draws Guias
 * with their totals in grdGuias. IDInforme tells a new report, 0, from a stored one, and it is
 * what the save and the print work from. A save checks the fields, stores, then prints, and
 * printing ends by clearing the window for the next report. The driver lives in three parallel
 * lists that must keep the same index.
 */
#include "reports/TfrmRepGuiasDeCamion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepGuiasDeCamion.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSet>

#include <algorithm>
#include <functional>

using namespace qv::documents;

TfrmRepGuiasDeCamion *frmRepGuiasDeCamion = nullptr;

QV_REGISTRA_VENTANA(TfrmRepGuiasDeCamion, frmRepGuiasDeCamion)

namespace {

// Besides marking an unchosen list, this text is what cbxCamionChange compares the truck box with,
// so that the entry is read as "no truck" and not refused as a bad number.
const QString kSeleccioneCarga = QStringLiteral("[Seleccione]");
constexpr int kColumnasCarga = 14;
// The invoice id sits in the last of the 14 columns, indexes 0 to 13, and is hidden from the user
// by PreparaGrids.
constexpr int kColIDFacturaCarga = 13;
constexpr int kColumnasNumerosCarga = 10;
constexpr int kFilasNumerosCarga = 5;

// An entry that names nothing: the first one or "[Seleccione]".
bool sinEleccionCarga(const QComboBox *c) {
    // An empty list has index -1, so the <= 0 test covers it together with the first entry.
    return c->currentIndex() <= 0 || c->currentText() == kSeleccioneCarga;
}

void noEsEnteroCarga(const QString &texto) {
    qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(texto), qv::ui::Icon::Error);
}

}  // namespace

TfrmRepGuiasDeCamion::TfrmRepGuiasDeCamion(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepGuiasDeCamion>()) {
    ui->setupUi(this);
    // Closing the window deletes it, which is why the destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();

    // Each Lista here wraps a visible combo box, so the same filling functions serve the visible
    // lists and the hidden ones kept as members.
    qv::ui::Lista permisionarios(u->cbxCvePermisionario), camiones(u->cbxCamion);
    func->LlenaPermisionarios(permisionarios, QStringLiteral("Activo"));
    func->LlenaCamiones(camiones, QStringLiteral("Activo"));
    qv::ui::Lista cveOrigen(u->cbxCveOrigen), cveDestino(u->cbxCveDestino);
    func->LlenaCiudades(cbxIDOrigen, cveOrigen, cbxNomOrigen);
    func->LlenaCiudades(cbxIDDestino, cveDestino, cbxNomDestino);
    PreparaGrids();

    // The lists are connected through activated, which Qt emits for a user's choice and not for
    // setCurrentIndex. LimpiaInforme and CargaInforme can therefore set the lists without starting
    // lookups that would overwrite the ids they have just stored.
    connect(u->cbxCvePermisionario, &QComboBox::activated, this, [this] { cbxCvePermisionarioChange(); });
    connect(u->cbxCamion, &QComboBox::activated, this, [this] { cbxCamionChange(); });
    connect(u->cbxChofer, &QComboBox::activated, this, [this] { cbxChoferChange(); });
    connect(u->cbxCveOrigen, &QComboBox::activated, this, [this] { cbxCveOrigenChange(); });
    connect(u->cbxCveDestino, &QComboBox::activated, this, [this] { cbxCveDestinoChange(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, &TfrmRepGuiasDeCamion::btnGuardarClick);
    connect(u->btnQuitarGuias, &QPushButton::clicked, this, &TfrmRepGuiasDeCamion::btnQuitarGuiasClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmRepGuiasDeCamion::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepGuiasDeCamion::btnEnviarXLSClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmRepGuiasDeCamion::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    // Enter: the number looks its report up; the lists move on in capture
    // order; a city moves on only once it is found.
    const auto aLosNumeros = [this] {
        ui->grdSelGuia->setFocus();
        ui->grdSelGuia->setCurrentCell(0, 0);
    };
    qv::ui::onEnter(u->edtNumInforme, [this] { edtNumInformeEnter(); });
    qv::ui::onEnter(u->cbxCvePermisionario, [this] {
        cbxCvePermisionarioChange();
        ui->cbxCamion->setFocus();
    });
    // On a text that is not a number cbxCamionChange has already put the focus back on the truck
    // list, so the move to the number grid is made only when it returns true.
    const auto camion = [this, aLosNumeros] {
        if (cbxCamionChange()) aLosNumeros();
    };
    qv::ui::onEnter(u->cbxCamion, camion);
    // An editable list has a line edit of its own, so Enter is attached to both; lineEdit()
    // returns null when the list is not editable.
    if (u->cbxCamion->lineEdit()) qv::ui::onEnter(u->cbxCamion->lineEdit(), camion);
    qv::ui::onEnter(u->cbxChofer, [this, aLosNumeros] {
        cbxChoferChange();
        aLosNumeros();
    });
    qv::ui::onEnter(u->cbxCveOrigen, [this] {
        if (cbxCveOrigenChange()) ui->cbxCveDestino->setFocus();
    });
    qv::ui::onEnter(u->cbxCveDestino, [this] {
        if (cbxCveDestinoChange()) ui->btnGuardar->setFocus();
    });
    qv::ui::onEnter(u->grdSelGuia, [this] { SiguienteCeldaNumero(); });

    // The starting state is the same as after a cancel. This has to come after PreparaGrids and
    // the list filling, because it resets the grids and puts the lists on their first entry.
    btnCancelarClick();
}

// Defined here, where the generated Ui class is complete, because the unique_ptr in the header
// only knows a forward declaration. The pointer is reset only if it still names this window, so
// destroying another instance leaves it alone.
TfrmRepGuiasDeCamion::~TfrmRepGuiasDeCamion() {
    if (frmRepGuiasDeCamion == this) frmRepGuiasDeCamion = nullptr;
}

void TfrmRepGuiasDeCamion::PreparaGrids() {
    qv::ui::Grid *n = ui->grdSelGuia;
    n->setColCount(kColumnasNumerosCarga);
    n->setRowCount(kFilasNumerosCarga);
    for (int c = 0; c < kColumnasNumerosCarga; ++c) n->setColWidth(c, 80);
    for (int r = 0; r < kFilasNumerosCarga; ++r) n->setRowHeight(r, 21);
    // These triggers let a number be typed straight into the current cell, without opening the
    // editor first.
    n->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                       QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    // The load grid starts with the heading and one blank row, the same shape MuestraGuias leaves
    // when there are no waybills.
    qv::ui::Grid *g = ui->grdGuias;
    g->setColCount(kColumnasCarga);
    g->setRowCount(2);
    g->setRow(
        0, {QString(), QStringLiteral("GUIA"), QStringLiteral("REMITENTE"), QStringLiteral("CONSIGNATARIO"),
            QStringLiteral("DESTINO"), QStringLiteral("CONTENIDO"), QStringLiteral("VALOR"), QStringLiteral("SEGURO"),
            QStringLiteral("P. NETO"), QStringLiteral("POR COBRAR"), QStringLiteral("AL REGRESO"),
            QStringLiteral("PAGADO"), QStringLiteral("IVA"), QStringLiteral("IDFactura")});
    const int anchos[kColumnasCarga] = {25, 90, 170, 170, 110, 110, 110, 90, 90, 90, 90, 90, 90, 0};
    for (int c = 0; c < kColumnasCarga; ++c) {
        g->setColWidth(c, anchos[c]);
        if (QTableWidgetItem *i = g->item(0, c)) i->setTextAlignment(Qt::AlignCenter);
    }
    g->setColHidden(kColIDFacturaCarga, true);
    g->setFixedRows(1);
    // Rows are marked by selecting them (several apart with Ctrl); no cell
    // is edited.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Fills the three driver lists in one call so that an index in the visible one names the same
// driver in cbxIDChofer and cbxNumChofer.
void TfrmRepGuiasDeCamion::LlenaChoferes() {
    qv::ui::Lista nombres(ui->cbxChofer);
    func->LlenaChoferes(cbxIDChofer, cbxNumChofer, nombres, QStringLiteral("Activo"));
}

// Empties the report but leaves NumInforme, the number box and the date alone. Its callers depend
// on that: edtNumInformeEnter keeps the number the user typed, and btnCancelarClick puts a new
// proposal in its place.
void TfrmRepGuiasDeCamion::LimpiaInforme() {
    auto *u = ui.get();
    IDInforme = 0;
    IDPermisionario = IDCamion = IDChofer = IDOrigen = IDDestino = 0;
    ClavePermisionario.clear();
    NumCamion = 0;
    for (QComboBox *c : {u->cbxCvePermisionario, u->cbxCamion, u->cbxCveOrigen, u->cbxCveDestino})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {u->edtPermisionario, u->edtOrigen, u->edtDestino, u->edtChofer}) e->clear();
    // A long report or Enter on the last cell may have added rows, so the grid goes back to five
    // before its cells are cleared.
    u->grdSelGuia->setRowCount(kFilasNumerosCarga);
    for (int r = 0; r < kFilasNumerosCarga; ++r) u->grdSelGuia->setRowHeight(r, 21);
    u->grdSelGuia->clearCells();
    // Guias must be emptied before MuestraGuias, which redraws the grid and recomputes Totales
    // from it.
    Guias.clear();
    MuestraGuias();
    // The driver lists are filled again on each clear because EligeChofer can add a driver who is
    // no longer active to them.
    LlenaChoferes();
    u->btnGuardar->setText(QStringLiteral("Terminar Informe"));
}

void TfrmRepGuiasDeCamion::btnCancelarClick() {
    LimpiaInforme();
    ui->cbxCvePermisionario->setFocus();
    ui->dtpFecha->setDateTime(Ahora());
    // The number shown is a proposal: the save takes it or, when another
    // user took it meanwhile, the next one.
    NumMostrado = qv::reports::numeroInformeMostrado();
    NumInforme = NumMostrado;
    ui->edtNumInforme->setText(QString::number(NumInforme));
}

// Looks up the typed number. A stored report is loaded for changes; an unknown number stays as the
// number of a new report, with IDInforme at 0 and the other fields cleared. An empty box does
// nothing, and a text that enteroDe refuses keeps the focus without touching the report in the
// window.
void TfrmRepGuiasDeCamion::edtNumInformeEnter() {
    if (ui->edtNumInforme->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumInforme, numero)) {
        ui->edtNumInforme->setFocus();
        return;
    }
    const qv::reports::InformeLeido informe = qv::reports::leeInforme(numero);
    LimpiaInforme();
    NumInforme = numero;
    if (informe.idInforme <= 0) {
        ui->cbxCvePermisionario->setFocus();
        return;
    }
    // Set after LimpiaInforme, which puts it to 0. CargaInforme does not set it, and without it
    // the save would treat the report as a new one.
    IDInforme = informe.idInforme;
    CargaInforme(informe);
}

// Copies a stored report into the window. The ids come from the report itself and not from the
// lists, so a permit holder, truck or city missing from its list still keeps its id. A date that
// is invalid or not later than 1 January 1900 counts as no date.
void TfrmRepGuiasDeCamion::CargaInforme(const qv::reports::InformeLeido &i) {
    auto *u = ui.get();
    u->btnGuardar->setText(QStringLiteral("Modificar Informe"));
    // A report without a date shows today's.
    u->dtpFecha->setDateTime(i.fecha.isValid() && i.fecha.date() > QDate(1900, 1, 1) ? i.fecha : Ahora());
    IDPermisionario = i.idPermisionario;
    ClavePermisionario = i.cvePermisionario;
    // findText gives -1 for a key that is not in the list; max turns that into 0, the first entry,
    // while the name box still shows the report's own permit holder.
    u->cbxCvePermisionario->setCurrentIndex(std::max(0, u->cbxCvePermisionario->findText(i.cvePermisionario)));
    u->edtPermisionario->setText(i.nomPermisionario);
    IDCamion = i.idCamion;
    NumCamion = i.numCamion;
    const int camion = u->cbxCamion->findText(QString::number(i.numCamion));
    // A truck that is not in the list of active ones is shown by writing its number as text.
    // btnGuardarClick compares that text with NumCamion, finds them equal and does not look the
    // truck up again.
    if (camion >= 0)
        u->cbxCamion->setCurrentIndex(camion);
    else
        u->cbxCamion->setEditText(QString::number(i.numCamion));
    // The driver is the one stored in the report. Calling cbxCamionChange here would replace him
    // with the driver now assigned to the truck.
    EligeChofer(i.idChofer, i.numChofer, i.nomChofer);
    IDOrigen = i.idOrigen;
    IDDestino = i.idDestino;
    u->cbxCveOrigen->setCurrentIndex(std::max(0, u->cbxCveOrigen->findText(i.cveOrigen)));
    u->cbxCveDestino->setCurrentIndex(std::max(0, u->cbxCveDestino->findText(i.cveDestino)));
    u->edtOrigen->setText(i.nomOrigen);
    u->edtDestino->setText(i.nomDestino);
    // The waybill numbers, ten a row.
    qv::ui::Grid *n = u->grdSelGuia;
    n->clearCells();
    int k = 0;
    for (const qv::reports::GuiaInforme &g : i.guias) {
        // With ten columns, the waybill at k = 23 goes to row 2, column 3. The five starting rows
        // hold 50 numbers, so k = 50 asks for row 5 and one is added.
        const int fila = k / kColumnasNumerosCarga;
        while (fila >= n->rowCount()) n->setRowHeight(n->addRow(), 21);
        n->setCell(k % kColumnasNumerosCarga, fila, QString::number(g.numFactura));
        ++k;
    }
    Guias = i.guias;
    MuestraGuias();
}

// Redraws the load grid from Guias. Waybill k is drawn in row k + 1, below the heading, and
// btnQuitarGuiasClick relies on that to get from a selected row back to its waybill.
void TfrmRepGuiasDeCamion::MuestraGuias() {
    qv::ui::Grid *g = ui->grdGuias;
    g->clearSelection();
    g->setRowCount(1);
    Totales = qv::reports::totalesInforme(Guias);
    // The row is written first so that its items exist when they are aligned. Columns from 6 on,
    // the amounts and the hidden id, go to the right; a cell without an item is skipped.
    const auto fila = [g](int r, const QStringList &textos) {
        g->setRow(r, textos);
        for (int c = 6; c < kColumnasCarga; ++c)
            if (QTableWidgetItem *i = g->item(r, c)) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    for (const qv::reports::GuiaInforme &x : Guias)
        fila(g->addRow(), {QString(), QString::number(x.numFactura), x.remitente, x.consignatario, x.destino, QString(),
                           formato::miles(x.valor), formato::miles(x.seguro), formato::miles(x.flete),
                           formato::miles(x.porCobrar), formato::miles(x.alRegreso), formato::miles(x.pagado),
                           formato::miles(x.iva), QString::number(x.idFactura)});
    // This row is added even when there are no waybills, and then stays blank. With three waybills
    // they take rows 1 to 3 and the totals row 4.
    const int r = g->addRow();
    if (!Guias.isEmpty()) {
        const qv::reports::TotalesInforme &t = Totales;
        fila(r, {QString(), QStringLiteral("TOTALES"), QString(), QString(), QString(), QString(), QString(),
                 formato::miles(t.seguro), formato::miles(t.flete), formato::miles(t.porCobrar),
                 formato::miles(t.alRegreso), formato::miles(t.pagado), formato::miles(t.iva)});
        for (int c = 1; c < kColumnasCarga; ++c)
            if (QTableWidgetItem *i = g->item(r, c)) {
                QFont f = i->font();
                f.setBold(true);
                i->setFont(f);
            }
    }
    g->setFixedRows(1);
}

// The id and the name are cleared before the lookup, so a key that is not found leaves
// IDPermisionario at 0 and the save refuses it.
void TfrmRepGuiasDeCamion::cbxCvePermisionarioChange() {
    QComboBox *c = ui->cbxCvePermisionario;
    ClavePermisionario = sinEleccionCarga(c) ? QString() : c->currentText();
    IDPermisionario = 0;
    ui->edtPermisionario->clear();
    if (ClavePermisionario.isEmpty()) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpermisionario, nompermisionario FROM vista_permisionarios "
                                   "WHERE idempresa = :e AND cvepermisionario = :c ORDER BY idpermisionario"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("c"), ClavePermisionario);
    q.open();
    // Only the first row is read; if a key is repeated, the lowest idpermisionario is used.
    if (!q.eof()) {
        IDPermisionario = q.field(QStringLiteral("idpermisionario")).asInteger();
        ui->edtPermisionario->setText(q.field(QStringLiteral("nompermisionario")).asString());
    }
    q.close();
}

// Reads the truck from the text, whether picked or typed, and brings the driver assigned to it. An
// empty box or "[Seleccione]" is a valid answer that clears truck and driver. A text that is not a
// number returns false before any field changes.
bool TfrmRepGuiasDeCamion::cbxCamionChange() {
    QComboBox *c = ui->cbxCamion;
    const QString texto = c->currentText().trimmed();
    qint64 numero = 0;
    if (!texto.isEmpty() && texto != kSeleccioneCarga) {
        bool ok = false;
        numero = texto.toLongLong(&ok);
        if (!ok) {
            noEsEnteroCarga(texto);
            c->setFocus();
            return false;
        }
    }
    NumCamion = numero;
    int id = 0, chofer = 0;
    QString numChofer, nomChofer;
    if (numero > 0) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idcamion, idchofer, numchofer, nomchofer FROM "
                                       "vista_camiones_datos_completos WHERE idempresa = :e AND numcamion = :n "
                                       "AND tipocamion = '' ORDER BY idcamion"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("n"), numero);
        q.open();
        if (!q.eof()) {
            id = q.field(QStringLiteral("idcamion")).asInteger();
            chofer = q.field(QStringLiteral("idchofer")).asInteger();
            numChofer = q.field(QStringLiteral("numchofer")).asString();
            nomChofer = q.field(QStringLiteral("nomchofer")).asString();
        }
        q.close();
    }
    // A number that matches no truck keeps NumCamion but leaves IDCamion at 0, so the save stops
    // and asks for a truck. EligeChofer with id 0 goes back to no driver.
    IDCamion = id;
    EligeChofer(chofer, numChofer, nomChofer);
    return true;
}

// The driver named in all three lists; one no longer active is added to
// them so the truck's or the report's driver is still shown.
void TfrmRepGuiasDeCamion::EligeChofer(int id, const QString &numero, const QString &nombre) {
    qv::ui::Lista nombres(ui->cbxChofer);
    const auto elige = [&](int i) {
        ui->cbxChofer->setCurrentIndex(i);
        cbxIDChofer.setItemIndex(i);
        cbxNumChofer.setItemIndex(i);
    };
    // Starts from no driver, so an id of 0 or less ends with the first entry shown, IDChofer at 0
    // and an empty number box.
    elige(ui->cbxChofer->count() > 0 ? 0 : -1);
    IDChofer = 0;
    ui->edtChofer->clear();
    if (id <= 0) return;
    const QString buscado = nombre.trimmed().toUpper();
    // Index 0 is the entry that names nobody, so the search starts at 1. Names are compared
    // without outer blanks or case, and the first match wins.
    for (int i = 1; i < nombres.count(); ++i)
        if (nombres.item(i).trimmed().toUpper() == buscado) {
            elige(i);
            break;
        }
    if (ui->cbxChofer->currentIndex() <= 0) {
        // The same driver is added to all three lists at once; adding to only one would shift the
        // indexes and pair names with other drivers' ids.
        nombres.add(nombre);
        cbxIDChofer.add(QString::number(id));
        cbxNumChofer.add(numero);
        elige(nombres.count() - 1);
    }
    // Read back from the hidden lists at the index just chosen, the same source cbxChoferChange
    // and the save use.
    IDChofer = cbxIDChofer.text().toInt();
    ui->edtChofer->setText(cbxNumChofer.text());
}

void TfrmRepGuiasDeCamion::cbxChoferChange() {
    const int i = ui->cbxChofer->currentIndex();
    cbxIDChofer.setItemIndex(i);
    cbxNumChofer.setItemIndex(i);
    // Index 0 or -1 means no driver, which gives id 0 and an empty number whatever the hidden
    // lists hold there.
    IDChofer = i <= 0 ? 0 : cbxIDChofer.text().toInt();
    ui->edtChofer->setText(i <= 0 ? QString() : cbxNumChofer.text());
}

namespace {
// A city by the key chosen: its id (0 for none or "Agregar ciudad") and
// its name.
int ciudadElegidaCarga(QComboBox *clave, QLineEdit *nombre) {
    const int id = sinEleccionCarga(clave) ? 0 : func->IDCiudadPorClave(clave->currentText());
    QString n;
    if (id > 0) func->NomCiudadPorID(id, n);
    // Written even when empty, so the name of the city chosen before does not remain beside a key
    // that was not found.
    nombre->setText(n);
    return id;
}
}  // namespace

bool TfrmRepGuiasDeCamion::cbxCveOrigenChange() {
    IDOrigen = ciudadElegidaCarga(ui->cbxCveOrigen, ui->edtOrigen);
    return IDOrigen > 0;
}

bool TfrmRepGuiasDeCamion::cbxCveDestinoChange() {
    IDDestino = ciudadElegidaCarga(ui->cbxCveDestino, ui->edtDestino);
    return IDDestino > 0;
}

// Moves Enter through the number grid from left to right, then down. From row 0, column 9, it goes
// to row 1, column 0; from the last cell of the fifth row it adds a sixth. With no current cell it
// starts at the top left.
void TfrmRepGuiasDeCamion::SiguienteCeldaNumero() {
    qv::ui::Grid *g = ui->grdSelGuia;
    int r = g->currentRow(), c = g->currentColumn();
    if (r < 0 || c < 0) {
        r = 0, c = 0;
    } else if (++c >= kColumnasNumerosCarga) {
        c = 0;
        ++r;
    }
    if (r >= g->rowCount()) g->setRowHeight(g->addRow(), 21);
    g->setCurrentCell(r, c);
}

// Rebuilds Guias from the typed numbers. Blank cells are skipped. The first cell that is not a
// whole number of 0 or more is reported and made current, and Guias stays as it was.
bool TfrmRepGuiasDeCamion::CargaGuias() {
    qv::ui::Grid *n = ui->grdSelGuia;
    // Column by column, and row by row within a column.
    QList<qint64> numeros;
    for (int c = 0; c < n->colCount(); ++c)
        for (int r = 0; r < n->rowCount(); ++r) {
            const QString t = n->cell(c, r).trimmed();
            if (t.isEmpty()) continue;
            bool ok = false;
            const qint64 numero = t.toLongLong(&ok);
            if (!ok || numero < 0) {
                noEsEnteroCarga(t);
                n->setFocus();
                n->setCurrentCell(r, c);
                return false;
            }
            numeros << numero;
        }
    QStringList ajenas;
    // IDInforme goes along so that the lookup knows which report is being edited; it is 0 for a
    // new one.
    Guias = qv::reports::guiasDeNumeros(numeros, IDInforme, &ajenas);
    // Drawn before the refusals are checked, so the user sees the waybills that were found
    // together with the message about the others.
    MuestraGuias();
    if (!ajenas.isEmpty()) {
        qv::ui::message(ajenas.join(u'\n'), qv::ui::Icon::Error);
        return false;
    }
    return true;
}

// Saves in a fixed order: waybills, truck, required fields, confirmation, write, print. Each
// failed check shows its message and returns before anything is stored.
void TfrmRepGuiasDeCamion::btnGuardarClick() {
    auto *u = ui.get();
    if (!CargaGuias()) return;
    // A truck number typed and not confirmed with Enter is read now.
    const QString camion = u->cbxCamion->currentText().trimmed();
    // The lookup runs only when the text differs from the truck already read, because
    // cbxCamionChange also resets the driver and would discard one picked by hand. With NumCamion
    // 12, the text "12" is left alone and "15" is looked up.
    if (camion != (NumCamion > 0 ? QString::number(NumCamion) : u->cbxCamion->itemText(0)) && !cbxCamionChange())
        return;
    const auto alto = [](const QString &mensaje, QWidget *foco) {
        qv::ui::message(mensaje);
        if (foco) foco->setFocus();
    };
    if (NumInforme <= 0)
        return alto(QStringLiteral("Debe seleccionar el número de informe de carga"), u->edtNumInforme);
    if (IDPermisionario <= 0) return alto(QStringLiteral("Debe seleccionar un permisionario"), u->cbxCvePermisionario);
    if (IDCamion <= 0) return alto(QStringLiteral("Debe seleccionar un camión"), u->cbxCamion);
    if (IDOrigen <= 0) return alto(QStringLiteral("Debe seleccionar la ciudad de origen"), u->cbxCveOrigen);
    if (IDDestino <= 0) return alto(QStringLiteral("Debe seleccionar la ciudad de destino"), u->cbxCveDestino);
    if (Guias.isEmpty()) return alto(QStringLiteral("No ha seleccionado ninguna guía"), nullptr);
    const int indiceChofer = u->cbxChofer->currentIndex();
    // Taken from the hidden id list at the visible index, not from IDChofer, so what is saved is
    // the driver the list shows at this moment.
    const int chofer = indiceChofer <= 0 ? 0 : cbxIDChofer.item(indiceChofer).toInt();
    if (chofer <= 0) return alto(QStringLiteral("Debe seleccionar un chofer de la lista"), u->cbxChofer);
    IDChofer = chofer;
    // Only a stored report asks for confirmation. Any answer other than Yes leaves the report
    // unsaved and the window as it is.
    if (IDInforme > 0 && qv::ui::confirmYesNoCancel(QStringLiteral(
                             "Se actualizará la información del informe ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;

    qv::reports::InformeAGuardar i;
    i.idInforme = IDInforme;
    i.numInforme = NumInforme;
    i.idPermisionario = IDPermisionario, i.idCamion = IDCamion, i.idChofer = IDChofer;
    i.idOrigen = IDOrigen, i.idDestino = IDDestino;
    i.fecha = u->dtpFecha->dateTime();
    // The invoice ids go in the order of the load grid.
    for (const qv::reports::GuiaInforme &g : Guias) i.facturas << g.idFactura;
    const qv::reports::InformeGuardado r = qv::reports::guardaInforme(i);
    // An id of 0 or less means the save failed. The window keeps its data, so the user can correct
    // it and try again.
    if (r.idInforme <= 0) {
        qv::ui::message(r.error, qv::ui::Icon::Error);
        return;
    }
    // The number asked for is kept before NumInforme takes the saved one, since the notice needs
    // both to tell whether the number changed.
    const qint64 mostrado = NumInforme;
    IDInforme = r.idInforme;
    NumInforme = r.numInforme;
    u->edtNumInforme->setText(QString::number(NumInforme));
    if (const QString aviso = qv::db::Numbering::takenNotice(mostrado, NumInforme, QStringLiteral("el informe"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    btnImprimirClick();
}

// Removes the selected waybills from the window only; a stored report changes when it is saved
// again.
void TfrmRepGuiasDeCamion::btnQuitarGuiasClick() {
    qv::ui::Grid *g = ui->grdGuias;
    QList<int> filas;
    // Row 0 is the heading and the row after the last waybill holds the totals, so only rows 1 to
    // Guias.size() count.
    for (const QModelIndex &i : g->selectionModel()->selectedRows())
        if (i.row() >= 1 && i.row() <= Guias.size()) filas << i.row();
    // Highest row first, because each removal shifts the waybills after it. With rows 1 and 3
    // selected, index 2 goes first and index 0 is still right; the other way round, the second
    // removal would hit the wrong waybill.
    std::sort(filas.begin(), filas.end(), std::greater<int>());
    // A waybill taken off the list is taken off the typed numbers too, so
    // the save does not bring it back.
    QSet<QString> quitados;
    for (int fila : filas) {
        quitados.insert(QString::number(Guias[fila - 1].numFactura));
        Guias.removeAt(fila - 1);
    }
    qv::ui::Grid *n = ui->grdSelGuia;
    for (int c = 0; c < n->colCount(); ++c)
        for (int r = 0; r < n->rowCount(); ++r)
            if (quitados.contains(n->cell(c, r).trimmed())) n->setCell(c, r, QString());
    MuestraGuias();
}

void TfrmRepGuiasDeCamion::btnImprimirClick() {
    if (IDInforme <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ningun informe"));
        ui->edtNumInforme->setFocus();
        return;
    }
    ImprimeInforme();
}

// Prints from IDInforme and not from the grids, so the report must have been saved before. The
// final clear sets IDInforme to 0, so it has to follow the preview.
void TfrmRepGuiasDeCamion::ImprimeInforme() {
    qv::report::Report reporte;
    qv::report::TableConnection filas;
    ReporteRejilla::conAviso([&] {
        qv::reports::preparaImpresionInforme(reporte, filas, IDInforme, Ahora().date());
        reporte.preview(this);
    });
    btnCancelarClick();
}

// Permit holder ABC and truck 12 give "Informe de carga ABC 12"; the extension is added by
// btnEnviarXLSClick.
QString TfrmRepGuiasDeCamion::NombreArchivo() const {
    return QStringLiteral("Informe de carga ") + ClavePermisionario + u' ' + QString::number(NumCamion);
}

void TfrmRepGuiasDeCamion::btnEnviarXLSClick() {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, NombreArchivo() + QStringLiteral(".xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // An empty name means no file was chosen, and nothing is exported.
    if (archivo.isEmpty()) return;
    // Columns 6 to 12 are the amounts, VALOR to IVA; they must follow any change in the column
    // order set by PreparaGrids.
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdGuias, archivo, {6, 7, 8, 9, 10, 11, 12}); });
}
