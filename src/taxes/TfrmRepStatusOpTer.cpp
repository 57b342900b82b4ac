/*
 * Fills two parallel grids, one per tab, with the twelve months of a year and registers what is
 * typed in them as tax rows. A run clears both grids, has the stored procedure fill columns 1 and
 * 2 of each on its own basis, and then writes the same declared values and row ids into both. The
 * hidden id column ties the rest together: it tells a registered month from a new one, and so
 * decides which cells open for typing and which rows a save picks up. Saving, exporting and
 * printing take the grid of the current tab.
 */
#include "taxes/TfrmRepStatusOpTer.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "taxes/CeldaImporte.h"
#include "taxes/ClaveContador.h"
#include "ui_TfrmRepStatusOpTer.h"

#include <QApplication>
#include <QTableView>

TfrmRepStatusOpTer *frmRepStatusOpTer = nullptr;

QV_REGISTRA_VENTANA(TfrmRepStatusOpTer, frmRepStatusOpTer)

namespace {

// Stands for "no date" in the tax row. It is a valid QDate, so a blank cell passes the isValid
// checks and only text that cannot be read as a date fails them.
const QDate kSinFechaStatus(1900, 1, 1);

// Blank text gives the no-date value, a readable date gives itself, and anything else an invalid
// QDate that the caller has to test for. The padded form is tried first and the short one after
// it, so "5/3/2024" is read as 5 March 2024.
QDate fechaDeStatus(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return kSinFechaStatus;
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

QString importeStatus(qv::Currency v) {
    return MarcoReporte::Importe(v.raw());
}

// Reads back what importeStatus writes. Both exchange the raw value of the Currency with the base
// class, so the two have to change together.
qv::Currency importeDeCeldaStatus(const QString &texto) {
    return qv::Currency::fromRaw(MarcoReporte::ImporteDeCelda(texto));
}

// PintaTitulos compares the colour it receives with this one to tell the normal look from that of
// an export.
QColor caraDeBotonStatus() {
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace

TfrmRepStatusOpTer::TfrmRepStatusOpTer(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepStatusOpTer>()) {
    ui->setupUi(this);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(ui->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(ui->btnModificar, &QPushButton::clicked, this, [this] { btnModificarClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    qv::ui::onEnter(ui->edtEjercicio, [this] { btnEjecutarClick(); });
    // Comes last because it prepares the grids that setupUi creates.
    FormCreate();
}

TfrmRepStatusOpTer::~TfrmRepStatusOpTer() {
    // Cleared only while it still points here, so destroying one window does not unhook another
    // that has taken its place.
    if (frmRepStatusOpTer == this) frmRepStatusOpTer = nullptr;
}

void TfrmRepStatusOpTer::FormShow() {
    ui->edtEjercicio->setFocus();
}

void TfrmRepStatusOpTer::FormCreate() {
    // Set before the grids are prepared, since Prepara puts the name in the title of both.
    NombreEmpresa = func->QuitaSufijoSociedad(QString());
    Prepara(ui->grdEdoCta);
    Prepara(ui->grdCHGirado);
    PonModificable(false);
}

// Lays out 16 rows: 0 to 3 for the titles and 4 to 15 for the months, as FilaDeMes counts them
// (January 1 + 3 = 4, December 12 + 3 = 15). Columns 0 to 7 are shown; 8 and 9 hold the state of
// each row and are hidden.
void TfrmRepStatusOpTer::Prepara(QTableView *grid) {
    const QList<Encabezado> enc = {
        {2, 1, QStringLiteral("DATOS DEL SISTEMA"), 1, 2},
        {2, 4, QStringLiteral("DECLARADO"), 1, 2},
        {2, 3, QString(), kFilas - 2, 1},
        {3, 0, QStringLiteral("MES")},
        {3, 1, QStringLiteral("ACTIV.PAG.")},
        {3, 2, QStringLiteral("IVA ACRED.")},
        {3, 4, QStringLiteral("ACTIV.PAG.")},
        {3, 5, QStringLiteral("IVA ACRED.")},
        {3, 6, QStringLiteral("F. DE PRES.")},
        {3, 7, QStringLiteral("No. DE OP.")},
    };
    ModeloRejilla *m = PreparaRejilla(grid, kColumnas, 4, NombreEmpresa.toUpper(),
                                      QStringLiteral("STATUS DECLARACIONES OPERACIONES CON TERCEROS"), enc,
                                      {72, 100, 100, 30, 100, 100, 100, 100});
    m->inicia();
    while (m->rowCount() < kFilas) m->agregaFila();
    const char *meses[] = {"Enero", "Febrero", "Marzo", "Abril",   "Mayo", "Junio",
                           "Julio", "Agosto",  "Sep.",  "Octubre", "Nov.", "Dic."};
    for (int mes = 1; mes <= 12; ++mes) m->ponCelda(0, FilaDeMes(mes), QString::fromLatin1(meses[mes - 1]));
    for (int f = 0; f < kFilas; ++f) m->ponNegrita(f);
    for (int f = 0; f < 4; ++f) m->ponFondo(f, 0, 7, caraDeBotonStatus());
    for (int c = 1; c < kColumnas; ++c) m->alineacion[c] = Qt::AlignRight | Qt::AlignVCenter;
    m->termina();
    grid->setColumnHidden(kColId, true);
    grid->setColumnHidden(kColModifica, true);
    // Below the titles the empty column 3 keeps only its side lines and reads as one gap between
    // the books and the declared values. The hidden columns get no lines.
    PonBordes(grid, [](int col, int fila) {
        if (fila >= 4 && col == 3) return int(Izquierda | Derecha);
        return col <= 7 ? int(Todos) : 0;
    });
    // Each callback captures its own grid, because one window answers for both and the cell being
    // edited must be looked up in the model it belongs to.
    m->editable = [this, grid](int col, int fila) { return CanEditCell(grid, col, fila); };
    m->editado = [this, grid](int col, int fila, const QString &t) { return EditCellDone(grid, col, fila, t); };
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

QTableView *TfrmRepStatusOpTer::GridActivo() const {
    return ui->PageControl->currentWidget() == ui->tbsCHGirado ? ui->grdCHGirado : ui->grdEdoCta;
}

void TfrmRepStatusOpTer::PonModificable(bool si) {
    // The flag that CanEditCell and the save read and the label the user sees change together
    // here, so the mode should be switched through this method.
    EsModificable = si;
    ui->stxEsModificable->setVisible(si);
}

// --- Editing ----------------------------------------------------------------------

bool TfrmRepStatusOpTer::CanEditCell(const QTableView *grid, int col, int fila) const {
    // Only the declared cells can be typed in. A month without an id is open at any time, while
    // one with an id opens in modify mode alone, so a row filled by CargarDeclarado stays locked
    // until then.
    if (fila < FilaDeMes(1) || fila > FilaDeMes(12) || col < 4 || col > 7) return false;
    return EsModificable || Modelo(grid)->celda(kColId, fila).trimmed().isEmpty();
}

// Checks the typed text by column and stores it. A false result refuses the text and leaves the
// row without its change mark; a blank date is accepted and stored as blank, and the operation
// number is only trimmed.
bool TfrmRepStatusOpTer::EditCellDone(QTableView *grid, int col, int fila, const QString &texto) {
    ModeloRejilla *m = Modelo(grid);
    if (col == 4 || col == 5) {
        if (!qv::taxes::guardaImporteTecleado(m, col, fila, texto)) return false;
    } else if (col == 6) {
        const QDate d = fechaDeStatus(texto);
        if (!d.isValid()) {
            qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(texto));
            return false;
        }
        m->ponCelda(col, fila, d == kSinFechaStatus ? QString() : d.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        m->ponCelda(col, fila, texto.trimmed());
    }
    // A save takes a registered month only if it carries this mark, so any new way of changing a
    // declared cell has to set it too.
    m->ponCelda(kColModifica, fila, QStringLiteral("Modifica"));
    m->avisaFilas(fila, fila);
    return true;
}

// --- Run --------------------------------------------------------------------------

void TfrmRepStatusOpTer::LimpiaMeses(QTableView *grid, int hastaColumna) {
    ModeloRejilla *m = Modelo(grid);
    // The limit decides whether the hidden state goes as well: kColumnas - 1 (9) also wipes the id
    // and the change mark, 7 keeps them. The separator, column 3, is skipped.
    for (int f = FilaDeMes(1); f <= FilaDeMes(12); ++f)
        for (int c = 1; c <= hastaColumna; ++c)
            if (c != 3) m->ponCelda(c, f, QString());
    m->avisaFilas(0, m->rowCount() - 1);
}

// Clearing has to come first: CargarDatosSistema writes nothing for a zero total and
// CargarDeclarado touches only the months it finds rows for, so whatever they pass over must
// already be blank.
void TfrmRepStatusOpTer::btnEjecutarClick() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    if (Ejercicio <= 1900) return;
    // A run shows the year alone: nothing of an earlier year or run stays,
    // hidden ids included (a stale id would lock or overwrite another
    // year's row).
    LimpiaMeses(ui->grdEdoCta, kColumnas - 1);
    LimpiaMeses(ui->grdCHGirado, kColumnas - 1);
    CargarDatosSistema(ui->grdEdoCta, true);
    CargarDatosSistema(ui->grdCHGirado, false);
    CargarDeclarado();
}

void TfrmRepStatusOpTer::CargarDatosSistema(QTableView *grid, bool porEdoCta) {
    // The procedure object is shared through stp, so it is closed and its old parameters are
    // dropped before the new ones are set. The two calls of a run differ only in the grid and in
    // pEsEdoCta.
    qv::db::StoredProc &sp = stp->GenActivosPageIVA;
    sp.close();
    sp.clearParams();
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), 1)
        .setParam(QStringLiteral("pEsEdoCta"), porEdoCta)
        .setParam(QStringLiteral("pDecimales"), 2);
    sp.execute();
    ModeloRejilla *m = Modelo(grid);
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        // A month outside 1 to 12 ends the reading here, whereas CargarDeclarado skips such a row
        // and goes on.
        if (mes < 1 || mes > 12) break;
        const qv::Currency actos = sp.field(QStringLiteral("totalactospag")).asCurrency();
        const qv::Currency iva = sp.field(QStringLiteral("totalivaactospag")).asCurrency();
        // A zero total is not written, so its cell stays blank.
        if (actos != qv::Currency()) m->ponCelda(1, FilaDeMes(mes), importeStatus(actos));
        if (iva != qv::Currency()) m->ponCelda(2, FilaDeMes(mes), importeStatus(iva));
    }
    sp.close();
    m->avisaFilas(0, m->rowCount() - 1);
}

void TfrmRepStatusOpTer::CargarDeclarado() {
    // The year's registered returns in one reading; of several rows of a
    // month the last in date and operation order stands.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idimpuesto, mes, fechaop, numoperacion, activopagdec, ivaacreddec "
                                   "FROM vista_impuestos_datos_principales "
                                   "WHERE ejercicio = :ejercicio AND idempresa = :idempresa "
                                   "AND idsucursal = :idsucursal AND tipoimpuesto = :tipo "
                                   "ORDER BY ejercicio, mes, idtipoimpuesto, tipoimpuesto, fechaop, numoperacion"));
    q.bind(QStringLiteral("ejercicio"), Ejercicio)
        .bind(QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("tipo"), TipoImpuesto);
    ModeloRejilla *a = Modelo(ui->grdEdoCta), *b = Modelo(ui->grdCHGirado);
    for (q.open(); !q.eof(); q.next()) {
        const int mes = q.field(QStringLiteral("mes")).asInteger();
        if (mes < 1 || mes > 12) continue;
        const int f = FilaDeMes(mes);
        const QDate fecha = q.field(QStringLiteral("fechaop")).asDateTime().date();
        // The position in this list is the column less 4: amounts to 4 and 5, date to 6, operation
        // number to 7, id to 8, and the closing empty string to 9, where it clears the change
        // mark. A value inserted in between would shift all that follow.
        const QStringList valores = {
            importeStatus(q.field(QStringLiteral("activopagdec")).asCurrency()),
            importeStatus(q.field(QStringLiteral("ivaacreddec")).asCurrency()),
            fecha.isValid() && fecha != kSinFechaStatus ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
            q.field(QStringLiteral("numoperacion")).asString(),
            q.field(QStringLiteral("idimpuesto")).asString(),
            QString(),
        };
        // Both tabs show the same declaration. All six cells are overwritten each time, so a later
        // row of a month leaves nothing of an earlier one.
        for (ModeloRejilla *m : {a, b})
            for (int i = 0; i < valores.size(); ++i) m->ponCelda(4 + i, f, valores[i]);
    }
    for (ModeloRejilla *m : {a, b}) m->avisaFilas(0, m->rowCount() - 1);
}

// --- Saving -----------------------------------------------------------------------

void TfrmRepStatusOpTer::btnGuardarClick() {
    int anio = 0;
    if (!LeeEntero(ui->edtEjercicio, anio)) return;
    Ejercicio = anio;
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Debe capturar el ejercicio"));
        ui->edtEjercicio->setFocus();
        return;
    }
    QTableView *grid = GridActivo();
    const ModeloRejilla *m = Modelo(grid);
    // GuardarMes turns this true with the first month it registers.
    Guardado = false;
    QList<int> filas;
    for (int f = FilaDeMes(1); f <= FilaDeMes(12); ++f) {
        // A registered month goes in only with modify mode on and the change mark set; a new month
        // needs neither.
        const bool registrado = !m->celda(kColId, f).trimmed().isEmpty();
        if (registrado && !(EsModificable && !m->celda(kColModifica, f).trimmed().isEmpty())) continue;
        // Amounts alone do not make a month ready to register: without a date or an operation
        // number it is passed over with no message.
        if (m->celda(6, f).trimmed().isEmpty() && m->celda(7, f).trimmed().isEmpty()) continue;
        // Every date is checked before the first month is registered.
        if (!fechaDeStatus(m->celda(6, f)).isValid()) {
            qv::ui::message(QStringLiteral("'%1' no es una fecha válida.").arg(m->celda(6, f)));
            return;
        }
        filas << f;
    }
    // A month that fails shows its own message and the following ones are still tried. One success
    // is enough to end modify mode.
    for (int f : filas) GuardarMes(grid, f);
    if (Guardado) PonModificable(false);
}

// Registers one month row and keeps the id it receives in the hidden column, which locks the row
// again outside modify mode. False means nothing was registered, and the message has then already
// been shown.
bool TfrmRepStatusOpTer::GuardarMes(QTableView *grid, int fila) {
    ModeloRejilla *m = Modelo(grid);
    Tfunc::Impuesto i;
    i.idEmpresa = dbmAdministrativo->IDEmpresa;
    i.idSucursal = dbmAdministrativo->IDSucursal;
    i.idTipoImpuesto = func->IDTipoImpuestoPorNombre(TipoImpuesto);
    i.ejercicio = Ejercicio;
    // The inverse of FilaDeMes: row 6 gives 6 - 3 = 3, March. The two have to change together.
    i.mes = fila - 3;
    i.tipoDeclaracion = QStringLiteral("Normal");
    // A row with only an operation number is given 1 January 1900 as its date, which
    // CargarDeclarado shows as a blank cell again.
    i.fechaPago = QDateTime(fechaDeStatus(m->celda(6, fila)), QTime(0, 0));
    i.numOperacion = m->celda(7, fila).trimmed();
    i.estadoRegistro = QStringLiteral("Activo");
    i.activoPagSis = importeDeCeldaStatus(m->celda(1, fila));
    i.ivaAcredSis = importeDeCeldaStatus(m->celda(2, fila));
    i.activoPagDec = importeDeCeldaStatus(m->celda(4, fila));
    i.ivaAcredDec = importeDeCeldaStatus(m->celda(5, fila));
    const int id = func->AltaImpuesto(i);
    if (id <= 0) {
        qv::ui::message(func->MensajeError + QStringLiteral("Hubo errores en el registro del impuesto"));
        return false;
    }
    Guardado = true;
    m->ponCelda(kColId, fila, QString::number(id));
    m->avisaFilas(fila, fila);
    return true;
}

void TfrmRepStatusOpTer::btnModificarClick() {
    // Switched off before the key is asked for, so a wrong key also ends a mode that was already
    // on.
    PonModificable(false);
    if (qv::taxes::claveContadorCorrecta()) PonModificable(true);
}

void TfrmRepStatusOpTer::btnCancelarClick() {
    // The visible month cells only: the registered ids stay with their rows.
    LimpiaMeses(ui->grdEdoCta, 7);
    LimpiaMeses(ui->grdCHGirado, 7);
}

// --- Export and printing ----------------------------------------------------------

void TfrmRepStatusOpTer::PintaTitulos(const QColor &color) {
    for (QTableView *g : {ui->grdEdoCta, ui->grdCHGirado}) {
        ModeloRejilla *m = Modelo(g);
        for (int f = 0; f < 4; ++f) m->ponFondo(f, 0, 7, color);
        // The month names take the colour only during an export. When the button colour comes back
        // they get an invalid QColor, that is, no fill of their own.
        for (int f = 4; f < kFilas; ++f) m->ponFondo(f, 0, 0, color == caraDeBotonStatus() ? QColor() : color);
        m->avisaFilas(0, m->rowCount() - 1);
    }
}

void TfrmRepStatusOpTer::btnEnviarXLSClick() {
    QTableView *g = GridActivo();
    const QString nombre = (g == ui->grdCHGirado ? QStringLiteral("STATUS OP. CON TERCEROS EJERCICIO ")
                                                 : QStringLiteral("STATUS OP. CON TERCEROS (EDO. CTA.) EJERCICIO ")) +
                           QString::number(Ejercicio) + QStringLiteral(" ") + NombreEmpresa.toUpper();
    // The colour has to be in the cells before the export starts, and the normal look is put back
    // after it. Columns 1, 2, 4 and 5 are the ones that hold amounts.
    PintaTitulos(Amarillo());
    ExportaExcel(g, nombre, {1, 2, 4, 5});
    PintaTitulos(caraDeBotonStatus());
}

void TfrmRepStatusOpTer::btnVistaPreviaClick() {
    VistaPrevia(GridActivo(), {QStringLiteral("STATUS OP. CON TERCEROS EJERCICIO ") + QString::number(Ejercicio)});
}

void TfrmRepStatusOpTer::btnImprimirClick() {
    Imprime(GridActivo(), {QStringLiteral("STATUS OP. CON TERCEROS EJERCICIO ") + QString::number(Ejercicio)});
}
