/*
 * Shows the company's accounts in a grid beside their SAT accounts and lets the user pick another
 * SAT account row by row. Opening a SAT cell makes the delegate ask grdCuentasCanEditCell, have
 * grdCuentasGetEditorType fill the list, and pass the pick to grdCuentasComboChange, which writes
 * it to the row and to the pending-link fields. btnGuardarClick sends that one pending pair to the
 * database. btnActualizarClick rebuilds the grid and the list of major accounts, on first show, on
 * its button and on each change of the two selectors.
 */
#include "accounting/cuentas/TfrmRelacionCatalogoSAT.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRelacionCatalogoSAT.h"

#include <QComboBox>
#include <QHeaderView>
#include <QShowEvent>
#include <QStyledItemDelegate>

TfrmRelacionCatalogoSAT *frmRelacionCatalogoSAT = nullptr;

QV_REGISTRA_VENTANA(TfrmRelacionCatalogoSAT, frmRelacionCatalogoSAT)

namespace {

const QColor kAzulRelacion(216, 228, 248);

// The SAT cell's editor: a list that cannot be typed into, filled for the
// row by the window, and its pick handed back to the window.
class DelegadoCuentaSAT : public QStyledItemDelegate {
public:
    // The window is also the delegate's parent, so Qt deletes the delegate with it and w_ stays
    // valid as long as the delegate is in use.
    explicit DelegadoCuentaSAT(TfrmRelacionCatalogoSAT *w) : QStyledItemDelegate(w), w_(w) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &i) const override {
        // Returning null tells the view to open no editor, which keeps the other columns and the
        // title row read-only.
        if (!w_->grdCuentasCanEditCell(i.row(), i.column())) return nullptr;
        auto *lista = new QComboBox(parent);
        lista->setEditable(false);
        w_->grdCuentasGetEditorType(i.row(), lista);
        return lista;
    }
    // Deliberately does nothing: the list has just been filled and stands on its blank first
    // entry, not on the link already stored.
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &i) const override {
        auto *lista = static_cast<QComboBox *>(editor);
        // Entry 0 is the blank one, so leaving the editor without choosing changes neither the row
        // nor the pending link. The model is written through the window, since one pick fills
        // several cells.
        if (lista->currentIndex() > 0) w_->grdCuentasComboChange(i.row(), lista->currentIndex());
    }

private:
    TfrmRelacionCatalogoSAT *w_;
};

}  // namespace

using VentanaRelacionSAT = TfrmRelacionCatalogoSAT;

TfrmRelacionCatalogoSAT::TfrmRelacionCatalogoSAT(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRelacionCatalogoSAT>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->btnActualizar, &QPushButton::clicked, this, &VentanaRelacionSAT::btnActualizarClick);
    connect(u->btnBuscarCtas, &QPushButton::clicked, this, &VentanaRelacionSAT::btnBuscarCtasClick);
    connect(u->btnBuscarCtasSAT, &QPushButton::clicked, this, &VentanaRelacionSAT::btnBuscarCtasSATClick);
    // textEdited fires for the user's typing but not for clear() or setText(), so the list narrows
    // at each keystroke and FormCreate's clearing triggers no search.
    connect(u->edtCuenta, &QLineEdit::textEdited, u->btnBuscarCtas, &QPushButton::click);
    connect(u->edtCuentaSAT, &QLineEdit::textEdited, u->btnBuscarCtasSAT, &QPushButton::click);
    connect(u->btnGuardar, &QPushButton::clicked, this, &VentanaRelacionSAT::btnGuardarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaRelacionSAT::btnSalirClick);
    // Must come before the two connections below: filling cbxTipoCuenta changes its index, which
    // would otherwise run a full reload from inside the constructor.
    FormCreate();
    connect(u->cbxTipoCuenta, &QComboBox::currentIndexChanged, this, &VentanaRelacionSAT::cbxTipoCuentaChange);
    connect(u->cbxCtaMayor, &QComboBox::currentIndexChanged, this, &VentanaRelacionSAT::cbxCtaMayorChange);
}

TfrmRelacionCatalogoSAT::~TfrmRelacionCatalogoSAT() = default;

void TfrmRelacionCatalogoSAT::FormCreate() {
    auto *g = ui->grdCuentas;
    ui->edtCuenta->clear();
    ui->edtCuentaSAT->clear();
    g->setColCount(cColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // Row 0 serves as the header, as the grid's own horizontal header is hidden below. Data rows
    // therefore start at 1 everywhere in this window.
    g->setRow(0, {QString(), QStringLiteral("Catálogo de cuentas"), QStringLiteral("Catálogo de cuentas SAT"),
                  QStringLiteral("idcuentacontable"), QStringLiteral("idcuentasat"), QStringLiteral("nomtitulo"),
                  QStringLiteral("esctamayor"), QStringLiteral("codigoagrupador"), QStringLiteral("nombrecuenta"),
                  QStringLiteral("idcuentasatn")});
    for (int c = 0; c < cColumnas; ++c) g->item(0, c)->setTextAlignment(Qt::AlignCenter);
    g->setWordWrap(true);
    g->setColWidth(cFija, 25);
    g->setColWidth(cCuenta, 330);
    // The columns from cIDCuentaContable on are the row's hidden storage: ids, title, level and
    // the new pick. The editor and the pending link are worked out from them, not from the visible
    // texts.
    for (int c = cIDCuentaContable; c < cColumnas; ++c) g->setColHidden(c, true);
    g->horizontalHeader()->setVisible(false);
    // The SAT names take the rest of the window's width and wrap there, each
    // row as tall as its longest name's lines.
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    g->setItemDelegate(new DelegadoCuentaSAT(this));
    // btnActualizarClick and cbxTipoCuentaChange test these entries by position, 1 for major
    // accounts and 2 for subaccounts, so their order must not change.
    ui->cbxTipoCuenta->addItems(
        {QStringLiteral("Todas"), QStringLiteral("Cuentas Mayor"), QStringLiteral("Subcuentas")});
    ui->cbxTipoCuenta->setCurrentIndex(0);
    ui->cbxCtaMayor->setVisible(false);
}

void TfrmRelacionCatalogoSAT::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The data is loaded on the first show only; hiding and showing the window again keeps the
    // grid and the picks in it.
    if (!event->spontaneous() && !mostrado_) {
        mostrado_ = true;
        btnActualizarClick();
    }
}

// Rebuilds the grid from the database, so picks that were not stored disappear from the rows. The
// pending-link fields are not touched.
void TfrmRelacionCatalogoSAT::btnActualizarClick() {
    auto &cnn = dbmAdministrativo->cnnAdministrativo;
    // The current company's chart: the firm's file may hold several.
    const QString base = QStringLiteral(
        "SELECT cta.idcuentacontable, cta.numcuentacontable, cta.nomcuentacontable, cta.idcuentasat, "
        "cta.nomctamayor, cta.nomtitulo, cta.esctamayor, cta.esctatitulo, cta.idctamayor, "
        "sat.titulo, sat.subtitulo, sat.codigoagrupador AS codagrupsat, sat.nombrecuenta AS nomcuentasat "
        "FROM vista_cuentas_contables cta "
        "LEFT JOIN conta_general.\"catalogo cuentas sat\" sat ON sat.idcuentasat = cta.idcuentasat "
        "WHERE cta.idempresa = :e AND cta.esctatitulo = 0");
    const int tipo = ui->cbxTipoCuenta->currentIndex();
    // Read before cbxCtaMayor is cleared further down; it is a position in cbxIDCta as filled by
    // the previous run.
    const int mayor = ui->cbxCtaMayor->currentIndex();
    QString sql = base;
    if (tipo == 1) sql += QStringLiteral(" AND cta.esctamayor = 1");
    if (tipo == 2) sql += QStringLiteral(" AND cta.esctamayor = 0 AND cta.idctamayor = :m");
    // Within one major position, esctamayor DESC puts 1 before 0, so the major account comes ahead
    // of its subaccounts, which follow by their own position.
    sql += QStringLiteral(" ORDER BY cta.posicionctamayor, cta.esctamayor DESC, cta.posicion");
    auto *g = ui->grdCuentas;
    // Keeps the title row and drops all the data rows.
    g->setRowCount(1);
    {
        qv::db::Query q(cnn, sql);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        // "Subcuentas" before a major account is chosen lists none.
        if (tipo == 2) q.bind(QStringLiteral("m"), mayor >= 0 ? cbxIDCta.value(mayor).toInt() : -1);
        q.open();
        const auto campo = [&q](const char *n) { return q.field(QString::fromLatin1(n)).asString(); };
        for (; !q.eof(); q.next()) {
            const int r = g->addRow();
            // The LEFT JOIN leaves the SAT fields empty for an account without a link; the cell
            // then stays empty instead of holding a lone space.
            const QString sat = campo("codagrupsat").isEmpty()
                                    ? QString()
                                    : (campo("codagrupsat") + u' ' + campo("nomcuentasat")).toUpper();
            // The values follow the order of Columna, from cFija to cEsCtaMayor. The three columns
            // after that are filled only by grdCuentasComboChange. The "True" text is what
            // grdCuentasGetEditorType compares with to tell a major account.
            g->setRow(r, {QString(), (campo("numcuentacontable") + u' ' + campo("nomcuentacontable")).toUpper(), sat,
                          campo("idcuentacontable"), campo("idcuentasat"), campo("nomtitulo").toUpper(),
                          q.field(QStringLiteral("esctamayor")).asBoolean() ? QStringLiteral("True")
                                                                            : QStringLiteral("False")});
            for (int c = cCuenta; c < cColumnas; ++c) g->setCellColor(c, r, kAzulRelacion);
        }
    }
    // An empty result still shows one blank row. Its id cell is empty, so grdCuentasCanEditCell
    // refuses to edit it.
    if (g->rowCount() == 1) g->addRow();
    // The major accounts' lists, each once, the one chosen kept chosen.
    const QString elegida = mayor >= 0 ? cbxIDCta.value(mayor) : QString();
    // Clearing and refilling the list changes its index, which would call cbxCtaMayorChange and so
    // this method again. The block lasts until the method ends and covers the final
    // setCurrentIndex too.
    QSignalBlocker bloqueo(ui->cbxCtaMayor);
    ui->cbxCtaMayor->clear();
    cbxIDCta.clear();
    cbxIDCtaSAT.clear();
    // Asks again without the type filter, because the rows above may hold only subaccounts while
    // the selector needs every major account of the company.
    qv::db::Query q(cnn, base + QStringLiteral(" AND cta.esctamayor = 1 ORDER BY cta.posicion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        ui->cbxCtaMayor->addItem(q.field(QStringLiteral("nomcuentacontable")).asString());
        cbxIDCta << q.field(QStringLiteral("idcuentacontable")).asString();
        cbxIDCtaSAT << q.field(QStringLiteral("idcuentasat")).asString();
    }
    // The choice is found again by id, since its position may have moved. If that account is gone,
    // indexOf gives -1 and nothing is selected.
    ui->cbxCtaMayor->setCurrentIndex(elegida.isEmpty() ? -1 : int(cbxIDCta.indexOf(elegida)));
}

// The major account selector matters only for "Subcuentas". The SAT lists belong to a row of the
// grid about to be replaced, so they are emptied with it.
void TfrmRelacionCatalogoSAT::cbxTipoCuentaChange() {
    ui->cbxCtaMayor->setVisible(ui->cbxTipoCuenta->currentIndex() == 2);
    cbxCol7.clear();
    cbxCol8.clear();
    cbxCtaSAT.clear();
    btnActualizarClick();
}

void TfrmRelacionCatalogoSAT::cbxCtaMayorChange() {
    btnActualizarClick();
}

// Shows the rows whose cell starts with the text, ignoring case: "11" keeps "1105 BANCOS", while
// "BANCOS" hides it. Each call sets the visibility of every data row anew, so the account search
// and the SAT search replace each other and do not add up. The title row is never hidden.
void TfrmRelacionCatalogoSAT::Filtra(int columna, const QString &texto) {
    auto *g = ui->grdCuentas;
    const QString t = texto.trimmed();
    for (int r = 1; r < g->rowCount(); ++r) g->setRowHidden(r, !g->cell(columna, r).startsWith(t, Qt::CaseInsensitive));
}

void TfrmRelacionCatalogoSAT::btnBuscarCtasClick() {
    Filtra(cCuenta, ui->edtCuenta->text());
}

void TfrmRelacionCatalogoSAT::btnBuscarCtasSATClick() {
    Filtra(cCuentaSAT, ui->edtCuentaSAT->text());
}

// An empty account id marks the blank row of an empty result, which has no account to link.
bool TfrmRelacionCatalogoSAT::grdCuentasCanEditCell(int fila, int columna) const {
    return columna == cCuentaSAT && fila >= 1 && !ui->grdCuentas->cell(cIDCuentaContable, fila).isEmpty();
}

QStringList TfrmRelacionCatalogoSAT::SubtitulosSAT(const QString &titulo) {
    // The SAT list keeps its sub-titles as short- and long-term assets and
    // liabilities, capital, costs, expenses and income.
    static const QHash<QString, QStringList> porTitulo{
        {QStringLiteral("ACTIVO CIRCULANTE"), {QStringLiteral("Activo a corto plazo")}},
        {QStringLiteral("ACTIVO DIFERIDO"), {QStringLiteral("Activo a largo plazo")}},
        {QStringLiteral("ACTIVO FIJO"), {QStringLiteral("Activo a largo plazo")}},
        {QStringLiteral("CAPITAL CONTABLE"), {QStringLiteral("Capital")}},
        {QStringLiteral("PASIVO CIRCULANTE"), {QStringLiteral("Pasivo a corto plazo")}},
        {QStringLiteral("PASIVO DIFERIDO"), {QStringLiteral("Pasivo a largo plazo")}},
        {QStringLiteral("PASIVO FIJO"), {QStringLiteral("Pasivo a largo plazo")}},
        {QStringLiteral("PASIVO LARGO PLAZO"), {QStringLiteral("Pasivo a largo plazo")}},
        {QStringLiteral("RESULTADOS"),
         {QStringLiteral("Costos"), QStringLiteral("Gastos"), QStringLiteral("Ingresos")}},
        {QStringLiteral("INGRESOS"), {QStringLiteral("Ingresos")}},
        {QStringLiteral("COSTOS"), {QStringLiteral("Costos")}},
        {QStringLiteral("GASTOS"), {QStringLiteral("Gastos")}}};
    // The keys are in capitals, so the title is trimmed and raised first: " Activo Fijo " finds
    // "ACTIVO FIJO" and gives "Activo a largo plazo". An unlisted title gives an empty list.
    return porTitulo.value(titulo.trimmed().toUpper());
}

// Replaces the three parallel lists at each opening, so they describe the row whose editor was
// opened last.
void TfrmRelacionCatalogoSAT::grdCuentasGetEditorType(int fila, QComboBox *lista) {
    auto *g = ui->grdCuentas;
    const QStringList subtitulos = SubtitulosSAT(g->cell(cNomTitulo, fila));
    const bool mayor = g->cell(cEsCtaMayor, fila) == QLatin1String("True");
    lista->clear();
    // The blank entry sits at position 0 in the three lists as in the combo, so an index in the
    // combo is valid in all of them unchanged.
    cbxCol7 = {QStringLiteral(" ")};
    cbxCol8 = {QStringLiteral(" ")};
    cbxCtaSAT = {QStringLiteral(" ")};
    lista->addItem(QStringLiteral(" "));
    // Stops with only the blank entry, which setModelData ignores. It also keeps an empty IN ()
    // from reaching the database.
    if (subtitulos.isEmpty()) {
        qv::ui::message(QStringLiteral("No es válido el título para la cuenta contable. "));
        return;
    }
    // One placeholder per sub-title: "RESULTADOS" has three and gives ":s0, :s1, :s2", bound below
    // under the same numbers.
    QStringList marcas;
    for (int i = 0; i < subtitulos.size(); ++i) marcas << QStringLiteral(":s%1").arg(i);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcuentasat, titulo, subtitulo, codigoagrupador, nombrecuenta "
                                   "FROM conta_general.\"catalogo cuentas sat\" WHERE subtitulo IN (%1) "
                                   "AND esctamayor = :m ORDER BY codigoagrupador, nombrecuenta")
                        .arg(marcas.join(QStringLiteral(", "))));
    for (int i = 0; i < subtitulos.size(); ++i) q.bind(QStringLiteral("s%1").arg(i), subtitulos[i]);
    // Keeps the levels matched: a major account is offered SAT major accounts only, and a
    // subaccount only those below that level.
    q.bind(QStringLiteral("m"), mayor ? 1 : 0);
    for (q.open(); !q.eof(); q.next()) {
        const QString codigo = q.field(QStringLiteral("codigoagrupador")).asString().trimmed();
        const QString nombre = q.field(QStringLiteral("nombrecuenta")).asString();
        cbxCol7 << codigo;
        cbxCol8 << nombre;
        cbxCtaSAT << q.field(QStringLiteral("idcuentasat")).asString();
        lista->addItem(codigo + u' ' + nombre);
    }
}

// Writes the pick into the row and makes it the pending link. A later pick in another row
// overwrites these fields, so only the last one is there for btnGuardarClick. The previously
// stored id stays in cIDCuentaSAT.
void TfrmRelacionCatalogoSAT::grdCuentasComboChange(int fila, int indice) {
    auto *g = ui->grdCuentas;
    if (indice < 0 || indice >= cbxCtaSAT.size()) return;
    g->setCell(cCodigoAgrupador, fila, cbxCol7[indice]);
    g->setCell(cNombreCuenta, fila, cbxCol8[indice]);
    g->setCell(cIDCuentaSATN, fila, cbxCtaSAT[indice]);
    g->setCell(cCuentaSAT, fila, cbxCol7[indice] + u' ' + cbxCol8[indice]);
    IDCuentaPorRelacionar = g->cell(cIDCuentaContable, fila);
    NomCuentaSAT = g->cell(cNombreCuenta, fila);
    IDCuentaSATPorRelacionar = g->cell(cIDCuentaSATN, fila);
}

void TfrmRelacionCatalogoSAT::btnGuardarClick() {
    bool ok = false;
    const int idSAT = IDCuentaSATPorRelacionar.trimmed().toInt(&ok);
    // Before any pick the pending id is empty, the conversion fails and nothing is sent.
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(IDCuentaSATPorRelacionar),
                        qv::ui::Icon::Error);
        return;
    }
    const int idCuenta = IDCuentaPorRelacionar.trimmed().toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(IDCuentaPorRelacionar),
                        qv::ui::Icon::Error);
        return;
    }
    // A positive result means the link was stored. The pending pair is kept either way, so another
    // click sends the same link again.
    if (func->AltaRelCuentasSAT(idCuenta, idSAT) > 0)
        qv::ui::message(QStringLiteral("Registro completado correctamente"));
    else
        qv::ui::message(func->MensajeError + QStringLiteral(". Hubo errores al registrar"));
}

void TfrmRelacionCatalogoSAT::btnSalirClick() {
    close();
}
