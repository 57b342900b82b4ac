/*
 * Ties payroll employees to subaccounts of one fixed major account, both in the accounting
 * database and in the payroll database. Showing the window resolves that account's id in each
 * database and loads the employees a stored procedure returns into a grid. The grid's delegate
 * passes each edit back to the window, which writes the cells, including hidden ones with ids and
 * name parts. Saving reads those cells and takes the lines from top to bottom, each as a chain of
 * registrations that stops at the first failed line. A set of employee ids, emptied on every
 * reload, keeps saved lines from being processed again.
 */
#include "accounting/cuentas/TfrmAltaCtasInfoEmp.h"

#include "data/TdbmAdminNominas.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCtasInfoEmp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QShowEvent>
#include <QStyledItemDelegate>

TfrmAltaCtasInfoEmp *frmAltaCtasInfoEmp = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCtasInfoEmp, frmAltaCtasInfoEmp, QV_MODO(Origen))

const QString TfrmAltaCtasInfoEmp::CtaMayorFijo = QStringLiteral("CREDITOS INFONAVIT EMPLEADOS");

namespace {

void msgAltaCtasInfoEmp(const QString &t) {
    qv::ui::message(t);
}

// The connection belongs to the shared data module, not to this window, so disconnecting it here
// affects its other users too.
qv::db::Connection &nominas() {
    return TdbmAdminNominas::instancia().cnnNominas;
}

// Looked up by exact text in the payroll concepts table, so it has to match the name stored there.
const QString kConceptoPendiente = QStringLiteral("Descuento créd. Infonavit Pend");

// The editors of the grid: a pick list for the name order and an editable
// list of free subaccounts for the account; every other cell is read-only.
class EditorEmpleados : public QStyledItemDelegate {
public:
    explicit EditorEmpleados(TfrmAltaCtasInfoEmp *w) : QStyledItemDelegate(w), w_(w) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &i) const override {
        // Row 0 holds the headings and must not open an editor.
        if (i.row() < 1) return nullptr;
        if (i.column() == TfrmAltaCtasInfoEmp::ColOrden) {
            auto *c = new QComboBox(parent);
            c->addItems({QStringLiteral("PMN"), QStringLiteral("NPM")});
            return c;
        }
        if (i.column() == TfrmAltaCtasInfoEmp::ColCuenta) {
            auto *c = new QComboBox(parent);
            c->setEditable(true);
            // Queried afresh each time the editor opens, so an account linked to an employee
            // meanwhile is no longer offered.
            c->addItems(w_->CuentasLibres());
            return c;
        }
        return nullptr;
    }
    // An account name that is not in the list is put back as typed text. The order list is not
    // editable, so an empty cell leaves it on its first entry, PMN.
    void setEditorData(QWidget *editor, const QModelIndex &i) const override {
        auto *c = static_cast<QComboBox *>(editor);
        const QString t = i.data().toString();
        const int k = c->findText(t);
        if (k >= 0)
            c->setCurrentIndex(k);
        else if (c->isEditable())
            c->setEditText(t);
    }
    // The model argument goes unused: one choice changes several cells (the order also rebuilds
    // the name, the account also sets its id), so the window does the writing.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &i) const override {
        const QString t = static_cast<QComboBox *>(editor)->currentText();
        if (i.column() == TfrmAltaCtasInfoEmp::ColOrden)
            w_->OrdenElegido(i.row(), t);
        else
            w_->CuentaElegida(i.row(), t);
    }

private:
    // Not owned. The window is also this delegate's parent, so Qt destroys the delegate along with
    // it.
    TfrmAltaCtasInfoEmp *w_;
};

// The message of a nómina procedure's result code, or the default text.
QString textoCodigo(int codigo, std::initializer_list<std::pair<int, const char *>> codigos, const char *otro) {
    // The first matching code wins. Callers turn an exception into 0, which none of their tables
    // lists, so it ends in the default text.
    for (const auto &[c, t] : codigos)
        if (c == codigo) return QString::fromUtf8(t);
    return QString::fromUtf8(otro);
}

}  // namespace

TfrmAltaCtasInfoEmp::TfrmAltaCtasInfoEmp(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCtasInfoEmp>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->grdEmpleados->setItemDelegate(new EditorEmpleados(this));
    ui->grdEmpleados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                      QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(ui->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(ui->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // No action of its own: like closing the window.
    connect(ui->btnQuitarLineas, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

TfrmAltaCtasInfoEmp::~TfrmAltaCtasInfoEmp() {
    // Closing deletes the window, so the global pointer has to be cleared; the test leaves it
    // alone if it already points to another instance.
    if (frmAltaCtasInfoEmp == this) frmAltaCtasInfoEmp = nullptr;
}

void TfrmAltaCtasInfoEmp::FormCreate() {
    qv::ui::Grid &g = *ui->grdEmpleados;
    g.setColCount(NumCols);
    // One heading row plus one empty line, the same state a load without employees leaves.
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setRow(0, {QString(), QStringLiteral("No. Empleado"), QStringLiteral("Orden"), QStringLiteral("Nombre Completo"),
                 QStringLiteral("Cuenta Infonavit"), QStringLiteral("IDEmpleado"), QStringLiteral("IDCuentaContable"),
                 QStringLiteral("aPaterno"), QStringLiteral("aMaterno"), QStringLiteral("aNombre")});
    const int anchos[] = {25, 67, 46, 270, 270};
    for (int c = 0; c < 5; ++c) g.setColWidth(c, anchos[c]);
    // These columns are hidden but needed: saving reads the ids from them, and changing the name
    // order rebuilds the full name from the separate parts.
    for (int c = ColIDEmpleado; c < NumCols; ++c) g.setColHidden(c, true);
    OrdenNombre.clear();
    ui->edtCtaMayor->setText(CtaMayorFijo);
}

void TfrmAltaCtasInfoEmp::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimized
    // window. Loading then would discard accounts chosen but not yet saved.
    if (!event->spontaneous()) FormShow();
}

// The same major account has a different id in each database: IDCtaMayor for accounting and
// IDCtaMayorNom for payroll. If either is not found the user is told, but the employees are still
// loaded; without a payroll connection nothing is.
void TfrmAltaCtasInfoEmp::FormShow() {
    IDCtaMayor = func->IDCuentaPorNomFijo(CtaMayorFijo);
    if (IDCtaMayor <= 0) msgAltaCtasInfoEmp(QStringLiteral("No se encuentra la cta de mayor: ") + CtaMayorFijo);
    try {
        TdbmAdminNominas::instancia().conectaNominas();
    } catch (const std::exception &) {
        msgAltaCtasInfoEmp(QStringLiteral("No logró conectarse el servidor de nóminas"));
        nominas().disconnect();
        return;
    }
    qv::db::Query q(nominas(), QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables "
                                              "WHERE idempresa = :pIDEmpresa AND nomcuentafijo = :pNomCuentaFijo "
                                              "AND esctamayor = 1 AND esctatitulo = 0 ORDER BY idcuentacontable"));
    // The payroll database is filtered by its own company id, not by the IDEmpresa used for the
    // accounting queries.
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresaNomina);
    q.bind(QStringLiteral("pNomCuentaFijo"), CtaMayorFijo);
    q.open();
    IDCtaMayorNom = q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    q.close();
    if (IDCtaMayorNom <= 0)
        msgAltaCtasInfoEmp(QStringLiteral("No se encuentra la cta de mayor: ") + CtaMayorFijo +
                           QStringLiteral(" en la BD de nóminas. "));
    btnActualizarClick();
}

// Any order other than NPM, including the empty one before a first choice, puts the surnames
// first. Blank parts are dropped so no double spaces appear: with paterno "López", no materno and
// nombre "Ana", NPM gives "Ana López" and anything else "López Ana".
QString TfrmAltaCtasInfoEmp::NombreCompleto(const QString &orden, const QString &paterno, const QString &materno,
                                            const QString &nombre) {
    const QStringList partes = orden == QLatin1String("NPM") ? QStringList{nombre, paterno, materno}
                                                             : QStringList{paterno, materno, nombre};
    QStringList llenas;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty()) llenas << p.trimmed();
    return llenas.join(QLatin1Char(' '));
}

void TfrmAltaCtasInfoEmp::btnActualizarClick() {
    qv::ui::Grid &g = *ui->grdEmpleados;
    // Forgotten together with the rows: account choices not yet saved are lost on a reload, and
    // every listed employee can be saved again.
    guardadas_.clear();
    g.setRowCount(1);
    if (!nominas().connected()) {
        g.setRowCount(2);
        return;
    }
    qv::db::StoredProc sp(nominas(), QStringLiteral("stpAltaCtasInfoEmpleado;1"));
    sp.setParam(QStringLiteral("pIDConcepto"), ConceptoCredito);
    try {
        sp.execute();
    } catch (const std::exception &e) {
        msgAltaCtasInfoEmp(QString::fromUtf8(e.what()));
        g.setRowCount(2);
        return;
    }
    int fila = 0;
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        // The new row's index doubles as the line number shown; with only the heading row left,
        // the first employee gets 1.
        fila = g.addRow();
        const QString paterno = sp.field(QStringLiteral("paterno")).asString();
        const QString materno = sp.field(QStringLiteral("materno")).asString();
        const QString nombre = sp.field(QStringLiteral("nombre")).asString();
        g.setCell(ColLinea, fila, QString::number(fila));
        g.setCell(ColEmpleado, fila, sp.field(QStringLiteral("empleado")).asString());
        // The order chosen last, on whichever line, is applied to all lines of the next load.
        g.setCell(ColOrden, fila, OrdenNombre);
        g.setCell(ColNombre, fila, NombreCompleto(OrdenNombre, paterno, materno, nombre));
        g.setCell(ColIDEmpleado, fila, QString::number(sp.field(QStringLiteral("idempleado")).asInteger()));
        g.setCell(ColPaterno, fila, paterno);
        g.setCell(ColMaterno, fila, materno);
        g.setCell(ColNombres, fila, nombre);
    }
    if (fila == 0) g.setRowCount(2);  // one empty line
}

QStringList TfrmAltaCtasInfoEmp::CuentasLibres() const {
    // The leading blank entry matches an empty cell, so opening the editor does not preselect an
    // account, and it lets a choice be undone.
    QStringList l{QString()};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT nomcuentafijo FROM vista_cuentas_contables WHERE idempresa = :e "
                                   "AND idsucursal = :s AND idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0 "
                                   "AND idcuentacontable NOT IN (SELECT idcuentacontable FROM vista_cuentas_entidades "
                                   "WHERE idempleado > 0) ORDER BY nomcuentafijo"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("m"), IDCtaMayor);
    for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("nomcuentafijo")).asString();
    return l;
}

// Only this line's name is rebuilt now; the others keep theirs until the next load. The cursor
// then moves to the account, the next thing to fill in.
void TfrmAltaCtasInfoEmp::OrdenElegido(int fila, const QString &orden) {
    qv::ui::Grid &g = *ui->grdEmpleados;
    if (fila < 1 || fila >= g.rowCount()) return;
    OrdenNombre = orden;
    g.setCell(ColOrden, fila, orden);
    g.setCell(ColNombre, fila,
              NombreCompleto(orden, g.cell(ColPaterno, fila), g.cell(ColMaterno, fila), g.cell(ColNombres, fila)));
    g.setCurrentCell(fila, ColCuenta);
}

void TfrmAltaCtasInfoEmp::CuentaElegida(int fila, const QString &nombre) {
    qv::ui::Grid &g = *ui->grdEmpleados;
    if (fila < 1 || fila >= g.rowCount()) return;
    g.setCell(ColCuenta, fila, nombre);
    // A name not found under the major account leaves the id cell empty, which makes saving
    // register it as a new subaccount. Writing the cell in both cases also removes the id of an
    // earlier choice.
    const int id = nombre.trimmed().isEmpty() ? 0 : func->IDSubCuentaPorNomFijo(IDCtaMayor, nombre.trimmed());
    g.setCell(ColIDCuenta, fila, id > 0 ? QString::number(id) : QString());
}

// Returns false to stop the whole run and true to go on to the next line. The steps depend on each
// other: the accounting subaccount comes first, its position numbers the payroll subaccount, and
// the id of that one is needed for the concept links. agregada is set only when the final employee
// link succeeds.
bool TfrmAltaCtasInfoEmp::guardaLinea(int fila, bool &agregada) {
    qv::ui::Grid &g = *ui->grdEmpleados;
    const QString linea = QStringLiteral(" Fila: %1. ").arg(g.cell(ColLinea, fila).trimmed().isEmpty()
                                                               ? QString::number(fila)
                                                               : g.cell(ColLinea, fila).trimmed());
    const int idEmpleado = g.cell(ColIDEmpleado, fila).toInt();
    if (idEmpleado <= 0) {
        msgAltaCtasInfoEmp(QStringLiteral("El empleado no está seleccionado.") + linea);
        return false;
    }
    // A line saved since the last load is not saved twice.
    if (guardadas_.contains(idEmpleado)) return true;
    int idSub = g.cell(ColIDCuenta, fila).toInt();
    const QString cuenta = g.cell(ColCuenta, fila).trimmed();
    if (idSub <= 0 && cuenta.isEmpty()) {
        msgAltaCtasInfoEmp(QStringLiteral("Seleccione una cuenta e la lista o capture una nueva.") + linea);
        return false;
    }
    if (idSub <= 0) {
        idSub = func->AltaSubCtas(IDCtaMayor, 0, cuenta, false, false, false, false);
        if (idSub <= 0) {
            msgAltaCtasInfoEmp(QStringLiteral("Hubo un error al registrar la subcuenta de infonavit en el catálogo"));
            return false;
        }
        // Kept on the line: saving it again after a later failure uses it
        // rather than registering the name a second time.
        g.setCell(ColIDCuenta, fila, QString::number(idSub));
    }
    // The payroll subaccount takes its number from the accounting one, so this must wait until
    // idSub is known.
    const int numero = func->PosicionCuentaPorID(idSub);

    int idSubNom = 0;
    try {
        qv::db::StoredProc sub(nominas(), QStringLiteral("stpAltaSubCtasNom;1"));
        sub.setParam(QStringLiteral("pIDAntecesor"), IDCtaMayorNom);
        sub.setParam(QStringLiteral("pNumCuenta"), numero);
        sub.setParam(QStringLiteral("pNomCuenta"), cuenta);
        sub.execute();
        // A positive value is the new payroll subaccount's id; zero or less is a failure, with the
        // negative codes explained below.
        idSubNom = sub.returnValue();
    } catch (const std::exception &) {
        idSubNom = 0;
    }
    if (idSubNom <= 0) {
        msgAltaCtasInfoEmp(textoCodigo(idSubNom,
                                       {{-100, "Se debe indicar el idantecesor. "},
                                        {-101, "Se debe indicar el nombre de la cuenta. "},
                                        {-102, "Ya existe una subcuenta con ese número. "}},
                                       "Hubo errores en alta de la subcta de infonavit en la BD de nóminas. "));
        return false;
    }

    // Links the payroll subaccount to this employee under one concept, as an "abono" movement. It
    // shows its own message on failure, so callers only need to stop.
    auto enlaza = [&](int concepto) {
        int r = 0;
        try {
            qv::db::StoredProc e(nominas(), QStringLiteral("stpAltaEnlaces;1"));
            e.setParam(QStringLiteral("pIDCuentaContable"), idSubNom);
            e.setParam(QStringLiteral("pIDEmpleado"), idEmpleado);
            e.setParam(QStringLiteral("pIDConcepto"), concepto);
            e.setParam(QStringLiteral("pTipoMovimiento"), QStringLiteral("abono"));
            e.execute();
            r = e.returnValue();
        } catch (const std::exception &) {
            r = 0;
        }
        if (r > 0) return true;
        msgAltaCtasInfoEmp(textoCodigo(r,
                                       {{-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
                                        {-402, "El parámetro pTipoMovimiento no debe estar vacío. "},
                                        {-404, "El parámetro @pIDConcepto debe ser mayor a 0 (cero). "},
                                        {-405, "No se pudo hacer el registro del enlace en la tabla. "}},
                                       "Hubo errores en el enlace de la cta de infonavit en la BD de nóminas. "));
        return false;
    };
    if (!enlaza(ConceptoCredito)) return false;
    qv::db::Query c(nominas(), QStringLiteral("SELECT idconcepto FROM conceptos WHERE nomconcepto = :pNomConcepto "
                                              "ORDER BY idconcepto"));
    c.bind(QStringLiteral("pNomConcepto"), kConceptoPendiente);
    c.open();
    // The second concept is optional: if payroll has none by that name, the link is skipped
    // without a message. Among duplicates the lowest id is used.
    const int pendiente = c.eof() ? 0 : c.field(QStringLiteral("idconcepto")).asInteger();
    c.close();
    if (pendiente > 0 && !enlaza(pendiente)) return false;

    if (func->AltaCuentasEntidades(idSub, idEmpleado, QStringLiteral("EMPLEADO")) <= 0) {
        msgAltaCtasInfoEmp(func->MensajeError);
    } else {
        agregada = true;
    }
    // The payroll entries exist by now, so the line counts as processed even if the accounting
    // link just failed; that failure is reported but does not stop the run.
    guardadas_.insert(idEmpleado);
    return true;
}

// Lines saved before a failure stay saved. With three lines and no account on the second, the
// first is registered, the second shows its message, the third is not tried, and the success
// message still appears for the first. The next click passes over the first line and resumes at
// the second.
void TfrmAltaCtasInfoEmp::btnGuardarClick() {
    qv::ui::Grid &g = *ui->grdEmpleados;
    bool agregadas = false;
    for (int fila = 1; fila < g.rowCount(); ++fila) {
        bool agregada = false;
        const bool sigue = guardaLinea(fila, agregada);
        agregadas = agregadas || agregada;
        if (!sigue) break;
    }
    if (agregadas) msgAltaCtasInfoEmp(QStringLiteral("Se agregaron correctamente las cuentas"));
}

void TfrmAltaCtasInfoEmp::closeEvent(QCloseEvent *event) {
    // Runs before the base handler, while the window and its Origen and AlCerrar still exist.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmAltaCtasInfoEmp::FormClose() {
    // From the nómina journal entry: it shows itself again and checks once
    // more; from the menu the window registry shows the menu again.
    if (Origen.trimmed() == QStringLiteral("Póliza nominas") && AlCerrar) AlCerrar();
}
