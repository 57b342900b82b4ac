// The page "EMPRESAS FOLIOS" of the company master: folio and stamping
// settings per document kind, series and CFDI version.
#include "shell/empresa/TfrmAltaEmpresas.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmAltaEmpresas.h"

#include <QHeaderView>

namespace {

// Columns 1 to 14 of the grid show these columns of the view; column 15
// holds the record's id.
const char *const columnasFolio[] = {"tipocomprobante", "nomcomprobante", "numaprobacion", "ejercicioaprobacion",
                                     "folioinicial",    "foliofinal",     "serie",         "activo",
                                     "nomarchivorave",  "nomarchivocbb",  "fechainicio",   "fechafinal",
                                     "version",         "nompac"};
// The id sits after the fourteen visible columns; conectaFolios hides this column, and idDeFila
// finds the record of a row through it.
constexpr int ColIdFolio = 15;
// Pixel widths parallel to columnasFolio: entry c belongs to grid column c + 1, so 122 is for
// tipocomprobante in column 1 and 135 for nompac in column 14. The loops run to a fixed 14, so a
// new column means changing both arrays, the loops and ColIdFolio together.
const int anchos[] = {122, 142, 113, 138, 71, 64, 42, 51, 122, 107, 77, 64, 64, 135};

// Fills one grid row from the record the query stands on, which must carry the fourteen columns
// and idempresafolio. Both the full load and the refresh after a save come through here, so a row
// looks the same either way. setItem deletes the item it replaces, so an occupied row can be
// written over.
void escribeFila(QTableWidget *g, int fila, qv::db::Query &q) {
    for (int c = 0; c < 14; ++c) {
        const QString col = QString::fromLatin1(columnasFolio[c]);
        QString texto = q.field(col).asString();
        // The prefix catches fechainicio and fechafinal. A date that is not valid is shown as an
        // empty cell.
        if (col.startsWith(QLatin1String("fecha"))) {
            const QDate d = q.field(col).asDate();
            texto = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        } else if (col == QLatin1String("activo")) {
            texto = q.field(col).asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
        }
        auto *i = new QTableWidgetItem(texto);
        i->setTextAlignment(Qt::AlignCenter);
        g->setItem(fila, c + 1, i);
    }
    // The id travels as text in the hidden cell and is turned back into a number by idDeFila.
    g->setItem(fila, ColIdFolio,
               new QTableWidgetItem(QString::number(q.field(QStringLiteral("idempresafolio")).asInteger())));
}

// Gives 0 when the cell has no item, as in the blank row kept in an empty grid, and also when the
// row does not exist or the text is not a number. Callers therefore test for an id above 0.
int idDeFila(const QTableWidget *g, int fila) {
    const QTableWidgetItem *i = g->item(fila, ColIdFolio);
    return i ? i->text().trimmed().toInt() : 0;
}

}  // namespace

void TfrmAltaEmpresas::conectaFolios() {
    QTableWidget *g = ui->grdEmpFolios;
    g->setColumnHidden(ColIdFolio, true);
    g->setColumnWidth(0, 12);
    for (int c = 0; c < 14; ++c) g->setColumnWidth(c + 1, anchos[c]);
    g->verticalHeader()->setVisible(false);
    // One blank row stands in for an empty list. btnGuardarFoliosClick relies on there being a
    // last row to look at.
    g->setRowCount(1);
    // cellClicked comes from the mouse, so filling or refreshing the grid from code does not load
    // a record into the fields.
    connect(g, &QTableWidget::cellClicked, this, [this](int fila, int) { grdEmpFoliosSelectCell(fila); });
    connect(ui->btnGuardarFolios, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnGuardarFoliosClick);
    connect(ui->btnLimpiarEmpFolios, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnLimpiarEmpFoliosClick);
    connect(ui->btnSelectRAVE, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnSelectRAVEClick);
    connect(ui->btnSelectCBB, &QPushButton::clicked, this, &TfrmAltaEmpresas::btnSelectCBBClick);
    QWidget *orden[] = {ui->cbxTipoComprobante,
                        ui->cbxNombreComprobante,
                        ui->edtNumeroAprobacion,
                        ui->edtEjercicioAprobacion,
                        ui->edtFolioInicial,
                        ui->edtFolioFinal,
                        ui->edtSerie,
                        ui->chkEsActivo,
                        ui->edtArchivoRAVE,
                        ui->edtArchivoCBB,
                        ui->dtpFechaInicio,
                        ui->dtpFechaFinal,
                        ui->edtVersion,
                        ui->edtNomCedula,
                        ui->cbxNomPAC,
                        ui->btnGuardarFolios};
    // Sixteen controls give fifteen links: the last one, the save button, only receives the focus.
    // The next widget is captured by value because the handler runs long after the loop variable
    // is gone.
    for (size_t i = 0; i + 1 < std::size(orden); ++i) {
        QWidget *siguiente = orden[i + 1];
        qv::ui::onEnter(orden[i], [siguiente] { siguiente->setFocus(); });
    }
}

// Rebuilds the whole grid for the session's company, taken from dbmAdministrativo and not from the
// form's own IDEmpresa. The capture fields and IDEmpresaFolio are left as they were.
void TfrmAltaEmpresas::LlenaGridFolios() {
    QTableWidget *g = ui->grdEmpFolios;
    g->setRowCount(0);
    qv::db::Query &q = qry->EmpresasFolios;
    // The query object is shared through qry, so it is closed before another company is bound and
    // closed again once the rows are copied.
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        const int f = g->rowCount();
        g->insertRow(f);
        escribeFila(g, f, q);
    }
    q.close();
    // Puts back the blank row when the company has no folio records, as conectaFolios does at the
    // start.
    if (g->rowCount() == 0) g->setRowCount(1);
}

void TfrmAltaEmpresas::grdEmpFoliosSelectCell(int fila) {
    // Dropped before the row is examined, so a click on the blank row leaves no record chosen. A
    // value above 0 here is what makes btnGuardarFoliosClick modify instead of add.
    IDEmpresaFolio = 0;
    const int id = fila >= 0 ? idDeFila(ui->grdEmpFolios, fila) : 0;
    if (id <= 0) return;
    IDEmpresaFolio = id;
    // The record is read again instead of copied from the cells: nomcedula is not in the grid, and
    // the dates and the active mark are there only as formatted text.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT tipocomprobante, activo, nomcomprobante, numaprobacion, ejercicioaprobacion, "
                       "folioinicial, foliofinal, serie, nomarchivorave, nomarchivocbb, fechainicio, "
                       "fechafinal, version, nomcedula, nompac FROM vista_empresas_folios "
                       "WHERE idempresafolio = :i"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (q.eof()) return;
    auto t = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    // A stored text that is no longer in the list falls back to entry 0. For the document kind and
    // name the save then refuses it, and for the PAC it is saved as id 0.
    auto elige = [](QComboBox *c, const QString &texto) {
        const int i = c->findText(texto, Qt::MatchExactly);
        c->setCurrentIndex(i < 0 ? 0 : i);
    };
    elige(ui->cbxTipoComprobante, t("tipocomprobante"));
    elige(ui->cbxNombreComprobante, t("nomcomprobante"));
    elige(ui->cbxNomPAC, t("nompac"));
    ui->edtNumeroAprobacion->setText(t("numaprobacion"));
    ui->edtEjercicioAprobacion->setText(t("ejercicioaprobacion"));
    ui->edtFolioInicial->setText(t("folioinicial"));
    ui->edtFolioFinal->setText(t("foliofinal"));
    ui->edtSerie->setText(t("serie"));
    ui->edtArchivoRAVE->setText(t("nomarchivorave"));
    ui->edtArchivoCBB->setText(t("nomarchivocbb"));
    ui->dtpFechaInicio->setDate(q.field(QStringLiteral("fechainicio")).asDate());
    ui->dtpFechaFinal->setDate(q.field(QStringLiteral("fechafinal")).asDate());
    ui->edtVersion->setText(t("version"));
    ui->edtNomCedula->setText(t("nomcedula"));
    ui->chkEsActivo->setChecked(q.field(QStringLiteral("activo")).asBoolean());
    // The caption only informs the user; the choice between adding and modifying is made on
    // IDEmpresaFolio.
    ui->btnGuardarFolios->setText(QStringLiteral("Modificar"));
}

// Returns the page to a new record. Resetting IDEmpresaFolio is the essential step: with the old
// id still held, the next save would overwrite the record chosen before. The grid itself is not
// touched.
void TfrmAltaEmpresas::btnLimpiarEmpFoliosClick() {
    IDEmpresaFolio = 0;
    for (QComboBox *c : {ui->cbxTipoComprobante, ui->cbxNombreComprobante, ui->cbxNomPAC}) c->setCurrentIndex(0);
    for (QLineEdit *e : {ui->edtNumeroAprobacion, ui->edtEjercicioAprobacion, ui->edtFolioInicial, ui->edtFolioFinal,
                         ui->edtSerie, ui->edtArchivoRAVE, ui->edtArchivoCBB, ui->edtVersion, ui->edtNomCedula})
        e->clear();
    ui->dtpFechaInicio->setDate(func->Reloj());
    ui->dtpFechaFinal->setDate(func->Reloj());
    ui->chkEsActivo->setChecked(true);
    ui->btnGuardarFolios->setText(QStringLiteral("Guardar"));
}

void TfrmAltaEmpresas::btnSelectRAVEClick() {
    const QString a = qv::ui::openFileName(QStringLiteral("SELECCIONE LA PLANTILLA PARA LA FACTURA (.rav)"), QString(),
                                           QStringLiteral("*.rav"));
    // An empty answer from the dialog keeps the file name already in the field.
    if (!a.isEmpty()) ui->edtArchivoRAVE->setText(a);
}

void TfrmAltaEmpresas::btnSelectCBBClick() {
    const QString a = qv::ui::openFileName(QStringLiteral("SELECCIONE LA PLANTILLA PARA LA FACTURA (.rav)"), QString(),
                                           QStringLiteral("*.rav"));
    if (!a.isEmpty()) ui->edtArchivoCBB->setText(a);
}

// Checks the fields from first to last and stops at the first one that fails, before anything is
// written. It then collects a FolioEmpresa and either adds it or modifies the chosen record, and
// finally refreshes just that grid row from the database.
void TfrmAltaEmpresas::btnGuardarFoliosClick() {
    // Returns void, so "return alto(...)" shows the message, moves the focus and leaves the save
    // in a single statement.
    auto alto = [](const QString &mensaje, QWidget *foco) {
        qv::ui::message(mensaje);
        foco->setFocus();
    };
    // Entry 0 is where btnLimpiarEmpFoliosClick leaves the list, and -1 means no entry at all;
    // neither counts as a choice.
    if (ui->cbxTipoComprobante->currentIndex() <= 0)
        return alto(QStringLiteral("Debe seleccionar un tipo de comprobante para la empresa"), ui->cbxTipoComprobante);
    if (ui->cbxNombreComprobante->currentIndex() <= 0)
        return alto(QStringLiteral("Debe seleccionar un nombre de comprobante para la nueva empresa"),
                    ui->cbxNombreComprobante);
    if (ui->edtFolioInicial->text().trimmed().isEmpty())
        return alto(QStringLiteral("Debe capturar el folio inicial de la Empresa"), ui->edtFolioInicial);
    if (ui->edtFolioFinal->text().trimmed().isEmpty())
        return alto(QStringLiteral("Debe capturar el folio final de la Empresa"), ui->edtFolioFinal);

    Tfunc::FolioEmpresa f;
    if (!qv::ui::enteroEn(ui->edtNumeroAprobacion, f.numAprobacion)) return;
    // An empty field counts as 0 and passes. Other text must be a whole int: " 25 " gives 25,
    // while "12a" or a number beyond the int range shows the message and takes the focus back to
    // the field.
    auto entero = [](QLineEdit *e, int &v) {
        const QString t = e->text().trimmed();
        bool bien = true;
        v = t.isEmpty() ? 0 : t.toInt(&bien);
        if (!bien) {
            qv::ui::message(QStringLiteral("'%1' no es un número entero válido").arg(t));
            e->setFocus();
        }
        return bien;
    };
    // The || stops at the first bad field, so only one message appears. Both folio fields were
    // found filled above, which leaves the year as the one that can become 0 by being empty. A
    // range of a single folio, such as 5 to 5, passes the check that follows.
    if (!entero(ui->edtEjercicioAprobacion, f.ejercicioAprobacion) || !entero(ui->edtFolioInicial, f.folioInicial) ||
        !entero(ui->edtFolioFinal, f.folioFinal))
        return;
    // A range that ends before it starts would leave the document windows
    // without a folio to give.
    if (f.folioInicial > f.folioFinal)
        return alto(QStringLiteral("El folio inicial no puede ser mayor al folio final"), ui->edtFolioInicial);
    // cbxIDPac runs parallel to cbxNomPAC, so both lists must keep the same order: with entry 2
    // chosen, the id is the text of entry 2 in the other list. Entry 0 or no entry gives id 0.
    const int iPac = ui->cbxNomPAC->currentIndex();
    f.idPac = iPac >= 1 ? ui->cbxIDPac->itemText(iPac).trimmed().toInt() : 0;
    f.idEmpresa = dbmAdministrativo->IDEmpresa;
    f.tipoComprobante = ui->cbxTipoComprobante->currentText().trimmed();
    f.nomComprobante = ui->cbxNombreComprobante->currentText();
    f.serie = ui->edtSerie->text();
    // Midnight is used here and for both ends of the period, so these values carry a day and no
    // time.
    f.fecha = QDateTime(func->Reloj(), QTime(0, 0));
    f.activo = ui->chkEsActivo->isChecked();
    f.nomArchivoRAVE = ui->edtArchivoRAVE->text();
    f.nomArchivoCBB = ui->edtArchivoCBB->text();
    f.fechaInicio = QDateTime(ui->dtpFechaInicio->date(), QTime(0, 0));
    f.fechaFinal = QDateTime(ui->dtpFechaFinal->date(), QTime(0, 0));
    f.version = ui->edtVersion->text();
    f.nomCedula = ui->edtNomCedula->text();

    QTableWidget *g = ui->grdEmpFolios;
    if (IDEmpresaFolio <= 0) {
        const int r = func->AltaEmpresasFolios(f);
        if (r <= 0) {
            qv::ui::message(func->MensajeError + QStringLiteral(" Hubo un error. No se aplicaron los cambios"));
            // r is 0 or negative here, so the page stays on a new record and another try adds
            // again.
            IDEmpresaFolio = r;
            return;
        }
        qv::ui::message(QStringLiteral("Se guardó correctamente el registro de folios"));
        // With the new id held, pressing save again modifies this record instead of adding a
        // second one.
        IDEmpresaFolio = r;
        // A last row without an id is the blank one and is filled in place; otherwise a row is
        // appended. With three records the new one goes to row 3, and in an empty grid it takes
        // row 0.
        if (idDeFila(g, g->rowCount() - 1) > 0) g->insertRow(g->rowCount());
        MuestraRenglonFolio(r, g->rowCount() - 1);
    } else {
        const int r = func->ModEmpresasFolios(IDEmpresaFolio, f);
        if (r <= 0) {
            qv::ui::message(func->MensajeError + QStringLiteral(" Hubo un error. No se aplicaron los cambios"));
            IDEmpresaFolio = r;
            return;
        }
        qv::ui::message(QStringLiteral("Se modificó correctamente el cambio de folios"));
        IDEmpresaFolio = r;
        // The row is looked up by id, not by the grid's current cell. When no row has that id, the
        // grid stays as it is.
        for (int fila = 0; fila < g->rowCount(); ++fila)
            if (idDeFila(g, fila) == r) {
                MuestraRenglonFolio(r, fila);
                break;
            }
    }
}

// Reads the record back from the view, so the row shows what was stored and not what was typed,
// including the PAC name, which the save sends only as an id. An id that is not found leaves the
// row unchanged.
void TfrmAltaEmpresas::MuestraRenglonFolio(int idFolio, int fila) {
    if (idFolio <= 0 || fila < 0) return;
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT idempresafolio, tipocomprobante, activo, nomcomprobante, numaprobacion, "
                       "ejercicioaprobacion, folioinicial, foliofinal, serie, nomarchivorave, nomarchivocbb, "
                       "fechainicio, fechafinal, version, nomcedula, nompac FROM vista_empresas_folios "
                       "WHERE idempresafolio = :i"));
    q.bind(QStringLiteral("i"), idFolio);
    q.open();
    if (!q.eof()) escribeFila(ui->grdEmpFolios, fila, q);
}
