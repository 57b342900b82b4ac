/*
 * Captures the freight expenses of a payment in a grid whose cells are themselves the store:
 * hidden columns carry ids and flags, and no parallel list of rows is kept. An edit goes from
 * EditorFletes into the cell, through grdFletesComboChange for list columns, and then to
 * TerminaEdicionFlete. For an amount, CalculaFlete turns the row into a FilaFlete with FilaDe,
 * computes it and writes it back with EscribeFila. CFDI files enter through LeeCFDIFlete, which
 * fills the same cells and ends in the same calculation. The account chosen in the combo
 * (IDCtaMayorFletes) decides which expenses a row can offer, so it has to be set first. Both
 * valida and contabiliza read the grid afresh through Filas.
 */
#include "payments/TfrmFletes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "payments/GastosDirectos.h"
#include "payments/RejillaPago.h"
#include "payments/TfrmGastosDirectos.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmFletes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QStyledItemDelegate>

using namespace qv::documents;

using qv::Currency;
using namespace qv::payments;

QV_REGISTRA_PANEL_PAGO(TfrmFletes, 7, QStringLiteral("Fletes"))

namespace {

// Values are grid positions and must stay in step with kTitulosFletes, entry by entry. Position 13
// has a title but no name here. Order matters too: the delegate treats fGasto to fRFC as lists and
// up to fTotal as editable, PreparaGrid hides everything from fIDCuenta on, and filaVacia scans up
// to fExenta.
enum ColFlete {
    fGasto = 1,
    fTieneIVA = 2,
    fPorcIVA = 3,
    fTipoPersona = 4,
    fRFC = 5,
    fFlete = 6,
    fIVA = 7,
    fOtros = 8,
    fRetIVA = 9,
    fTotal = 10,
    fIDCuenta = 11,
    fIDRFC = 12,
    fExenta = 14,
    fModifica = 15,
    fTieneRet = 16,
    fTieneIEPS = 17,
    fPorcIEPS = 18,
    fParteExenta = 19,
    fNomFijo = 20,
    fPorcRetIVA = 21,
    fNomFijoMayor = 22,
    fUUID = 23,
    fColumnas = 24
};

const QStringList kTitulosFletes = {QString(),
                                    QStringLiteral("Tipo de Gasto"),
                                    QStringLiteral("IVA?"),
                                    QStringLiteral("% IVA"),
                                    QStringLiteral("Tipo Persona"),
                                    QStringLiteral("RFC"),
                                    QStringLiteral("FLETE"),
                                    QStringLiteral("IVA"),
                                    QStringLiteral("OTROS"),
                                    QStringLiteral("Ret IVA"),
                                    QStringLiteral("TOTAL"),
                                    QStringLiteral("IDCuentaContable"),
                                    QStringLiteral("IDRFC"),
                                    QStringLiteral("IDCuentaIVA"),
                                    QStringLiteral("¿Es Exenta?"),
                                    QStringLiteral("¿Modifica Subtotal?"),
                                    QStringLiteral("¿Tiene Retención?"),
                                    QStringLiteral("Tiene IEPS"),
                                    QStringLiteral("Porc IEPS"),
                                    QStringLiteral("Tiene Parte Exenta"),
                                    QStringLiteral("NomCuentaFijo"),
                                    QStringLiteral("PorcRetIVA"),
                                    QStringLiteral("NomCtaMayorFijo"),
                                    QStringLiteral("UUID")};

// Flags are kept as cell text, "-1" for true and "0" for false; esBanderaFlete is the reader of
// this pair, so both must change together.
QString banderaFlete(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}
// Anything other than "-1" is false, so a blank cell, as left by a cleared row, reads as an unset
// flag.
bool esBanderaFlete(const QString &t) {
    return t.trimmed() == u"-1";
}
// Lists in the expense, IVA, person-type and RFC columns; plain editors in
// the amounts; the row is recomputed once the edited value is in the grid.
class EditorFletes : public QStyledItemDelegate {
public:
    EditorFletes(TfrmFletes *p, QObject *parent) : QStyledItemDelegate(parent), p_(p) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // A null editor makes the cell read-only: this covers the title row 0, the check box
        // column 0 and the hidden columns after fTotal.
        if (index.row() < 1 || index.column() < fGasto || index.column() > fTotal) return nullptr;
        if (index.column() <= fRFC) {
            auto *c = new QComboBox(parent);
            // The choices are asked for each time an editor opens, so the RFC list follows the
            // person type the row has at that moment.
            c->addItems(p_->OpcionesColumna(index.row(), index.column()));
            return c;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            // findText gives -1 when the cell's text is not among the choices; the max turns that
            // into entry 0. That entry is blank in most lists but "Sí" in the IVA? column, so a
            // blank IVA? cell opens showing "Sí".
            c->setCurrentIndex(std::max(0, c->findText(index.data().toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        const int fila = index.row(), col = index.column();
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            const QString texto = c->currentText();
            model->setData(index, texto);
            // Runs after the cell has its new text, because the handler may overwrite that same
            // cell, as it does when it blanks the "[Alta RFC...]" choice.
            p_->grdFletesComboChange(fila, col, texto);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
        // The row and column are copied into the lambda instead of the index, since a QModelIndex
        // is not meant to be kept. This step follows both kinds of editor, so TerminaEdicionFlete
        // finds the value already in the grid.
        qv::ui::capturaNumerica(p_, [this, fila, col] { p_->TerminaEdicionFlete(fila, col); });
    }

private:
    TfrmFletes *p_;
};

}  // namespace

TfrmFletes::TfrmFletes(QWidget *parent, MarcoPago &marco)
    : QGroupBox(parent), ui(std::make_unique<Ui::TfrmFletes>()), marco_(marco) {
    ui->setupUi(this);
    // The button stays hidden but connected: choosing "[Alta RFC...]" in the RFC column calls its
    // click(), which works on a hidden button as long as it is enabled.
    ui->btnAltaFlete->hide();
    ui->stxRFCFletes->clear();
    qv::ui::Lista nombres(ui->cbxCtasFletes);
    // Fills two parallel lists, names in the combo and account ids in cbxIDCtaMayorFletes;
    // cbxCtasFletesChange looks up the id by the combo's index, so neither may be sorted or
    // filtered alone.
    func->LlenaCuentasMayor(nombres, cbxIDCtaMayorFletes, QStringLiteral("filtrogastosflete"));
    PreparaGrid();
    // setItemDelegate does not take ownership; the grid passed as parent is what deletes the
    // delegate.
    ui->grdFletes->setItemDelegate(new EditorFletes(this, ui->grdFletes));
    ui->grdFletes->installEventFilter(this);
    // The activated signal fires for the user's choices and not for setCurrentIndex, which is why
    // limpia has to reset IDCtaMayorFletes itself.
    connect(ui->cbxCtasFletes, &QComboBox::activated, this, [this] { cbxCtasFletesChange(); });
    connect(ui->btnCFDIFlete, &QPushButton::clicked, this, [this] { btnCFDIFleteClick(); });
    connect(ui->btnAltaFlete, &QPushButton::clicked, this, [this] { btnAltaFleteClick(); });
    connect(ui->btnEliminarFletes, &QPushButton::clicked, this, [this] { btnEliminarFletesClick(); });
    connect(ui->grdFletes, &QTableWidget::currentCellChanged, this, [this](int fila) { MuestraRFC(fila); });
    qv::ui::onEnter(ui->cbxCtasFletes, [this] {
        ui->grdFletes->setFocus();
        ui->grdFletes->setCurrentCell(ui->grdFletes->rowCount() - 1, fGasto);
    });
}

TfrmFletes::~TfrmFletes() = default;

QWidget *TfrmFletes::primerControl() {
    return ui->cbxCtasFletes;
}

// Leaves the title row 0 and one blank capture row 1. Other methods rely on at least these two
// rows existing, as they take rowCount() - 1 for a capture row. The grid's own calls (setCell,
// addCheckBox, cell) take the column first, while Qt's setCurrentCell takes the row first.
void TfrmFletes::PreparaGrid() {
    qv::ui::Grid *g = ui->grdFletes;
    g->clear();
    g->setColCount(fColumnas);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setRow(0, kTitulosFletes);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    const QList<int> anchos{25, 160, 50, 50, 60, 90, 90, 60, 90, 60, 90};
    for (int i = 0; i < anchos.size(); ++i) g->setColWidth(i, anchos[i]);
    for (int c = fIDCuenta; c < fColumnas; ++c) g->setColHidden(c, true);
    g->setRowHeight(0, 32);
    g->addCheckBox(0, 1, false);
    g->setCell(fModifica, 1, banderaFlete(false));
}

// Takes the rate for the year of the payment's capture date, so a payment dated last year gets
// last year's rate; the current year serves only when that date is not valid.
QString TfrmFletes::porcIVAAnual() const {
    const QDate d = marco_.pago().FechaCaptura.date();
    return func->PorcentajeAnual(QStringLiteral("IVA"), d.isValid() ? d.year() : QDate::currentDate().year())
        .toString(0);
}

QStringList TfrmFletes::OpcionesColumna(int fila, int columna) const {
    // The list starts with a blank choice, so real entries begin at index 1, which LeeCFDIFlete
    // counts on. The IVA? column returns its own pair without the blank.
    QStringList o{QString()};
    switch (columna) {
        case fGasto: {
            qv::db::Query q(
                func->Conexion(),
                QStringLiteral("SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e "
                               "AND idsucursal = :s AND idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0 "
                               "AND filtrogastosflete = 1 ORDER BY nivelcuenta, posicion"));
            q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
                .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
                .bind(QStringLiteral("m"), IDCtaMayorFletes);
            for (q.open(); !q.eof(); q.next()) o << q.field(QStringLiteral("nomcuentacontable")).asString();
            break;
        }
        case fTieneIVA:
            return {QStringLiteral("Sí"), QStringLiteral("No")};
        case fPorcIVA: {
            qv::ui::Lista fijos;
            func->LlenaNomCuentaFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), fijos);
            for (const QString &t : fijos.items())
                if (!t.trimmed().isEmpty()) o << t;
            break;
        }
        case fTipoPersona:
            o << QStringLiteral("Física") << QStringLiteral("Moral") << QStringLiteral("Ninguna");
            break;
        case fRFC: {
            qv::db::Query q(func->Conexion(),
                            QStringLiteral("SELECT rfc FROM rfc WHERE tipopersona = :t ORDER BY rfc"));
            q.bind(QStringLiteral("t"), ui->grdFletes->cell(fTipoPersona, fila).trimmed());
            for (q.open(); !q.eof(); q.next()) o << q.field(QStringLiteral("rfc")).asString().trimmed();
            // This last entry is a command and not an RFC; its text must match the one compared in
            // grdFletesComboChange.
            o << QStringLiteral("[Alta RFC...]");
            break;
        }
        default:
            break;
    }
    return o;
}

// Looks at columns 1 to 14 only. fModifica, at 15, holds "0" even in a fresh row, so including it
// would make every new row count as captured and reach the save.
bool TfrmFletes::filaVacia(int fila) const {
    for (int c = fGasto; c <= fExenta; ++c)
        if (!ui->grdFletes->cell(c, fila).trimmed().isEmpty()) return false;
    return true;
}

void TfrmFletes::NuevaFila() {
    qv::ui::Grid *g = ui->grdFletes;
    const int fila = g->addRow();
    g->addCheckBox(0, fila, false);
    g->setCell(fModifica, fila, banderaFlete(false));
}

// Amounts are read tolerantly here, so a row can be recomputed while half typed; the strict checks
// are made in TerminaEdicionFlete and valida. A blank id cell gives 0, since toInt returns 0 for
// text that is no number.
FilaFlete TfrmFletes::FilaDe(int r) const {
    const qv::ui::Grid *g = ui->grdFletes;
    FilaFlete f;
    f.gasto = g->cell(fGasto, r);
    f.tieneIVA = g->cell(fTieneIVA, r);
    f.porcIVA = g->cell(fPorcIVA, r);
    f.tipoPersona = g->cell(fTipoPersona, r);
    f.rfc = g->cell(fRFC, r);
    f.flete = celdaTolerante(g, fFlete, r);
    f.iva = celdaTolerante(g, fIVA, r);
    f.otros = celdaTolerante(g, fOtros, r);
    f.retIVA = celdaTolerante(g, fRetIVA, r);
    f.total = celdaTolerante(g, fTotal, r);
    f.idCuenta = g->cell(fIDCuenta, r).toInt();
    f.idRFC = g->cell(fIDRFC, r).toInt();
    f.exenta = esBanderaFlete(g->cell(fExenta, r));
    f.modificaSubtotal = esBanderaFlete(g->cell(fModifica, r));
    f.tieneRetencion = esBanderaFlete(g->cell(fTieneRet, r));
    f.porcRetIVA = qv::ui::tasaDe(g, fPorcRetIVA, r).toDouble();
    f.nomFijo = g->cell(fNomFijo, r);
    f.nomFijoMayor = g->cell(fNomFijoMayor, r);
    f.uuid = g->cell(fUUID, r);
    return f;
}

void TfrmFletes::EscribeFila(int r, const FilaFlete &f) {
    qv::ui::Grid *g = ui->grdFletes;
    // The five values go to consecutive columns starting at fFlete, so their order must be that of
    // columns 6 to 10: freight, IVA, others, retained IVA, total.
    g->setRow(r,
              {qv::conMascara(f.flete), qv::conMascara(f.iva), qv::conMascara(f.otros), qv::conMascara(f.retIVA),
               qv::conMascara(f.total)},
              fFlete);
    g->setCell(fTieneRet, r, banderaFlete(f.tieneRetencion));
    g->setCell(fPorcRetIVA, r, QString::number(f.porcRetIVA));
    g->setCell(fTieneIEPS, r, banderaFlete(false));
    g->setCell(fPorcIEPS, r, QStringLiteral("0"));
    g->setCell(fParteExenta, r, banderaFlete(false));
}

QVector<FilaFlete> TfrmFletes::Filas() const {
    QVector<FilaFlete> filas;
    for (int r = 1; r < ui->grdFletes->rowCount(); ++r)
        if (!filaVacia(r)) filas << FilaDe(r);
    return filas;
}

void TfrmFletes::CalculaFlete(int r) {
    // Every row measures its OTROS against the whole payment amount.
    marco_.CalculaSaldoPorAplicar();
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it.
    EscribeFila(r, qv::payments::CalculaFlete(FilaDe(r), marco_.pago().ImporteCheque, dbmAdministrativo->TipoPersona));
}

Currency TfrmFletes::total() const {
    return TotalFletes(Filas());
}

// PreparaGrid also puts back the plain "Tipo de Gasto" title that an account choice may have
// replaced.
void TfrmFletes::limpia() {
    ui->cbxCtasFletes->setCurrentIndex(0);
    IDCtaMayorFletes = 0;
    PreparaGrid();
    ui->stxRFCFletes->clear();
}

void TfrmFletes::cbxCtasFletesChange() {
    qv::ui::Grid *g = ui->grdFletes;
    g->setCell(fGasto, 0, QStringLiteral("Tipo de Gasto"));
    const int i = ui->cbxCtasFletes->currentIndex();
    // Entry 0 of the combo means no account and gives id 0.
    IDCtaMayorFletes = i > 0 ? cbxIDCtaMayorFletes.item(i).toInt() : 0;
    const QString nombre = i > 0 ? ui->cbxCtasFletes->currentText().trimmed() : QString();
    const QString mayusculas = nombre.toUpper();
    if (IDCtaMayorFletes > 0)
        g->setCell(
            fGasto, 0,
            mayusculas == u"BANCOS" ? QStringLiteral("Traspaso al banco ") : QStringLiteral("Tipo de ") + nombre);
    // The presets below touch the last row only; rows captured earlier under another account keep
    // their values.
    const int ultima = g->rowCount() - 1;
    if (mayusculas == u"BANCOS" || mayusculas == u"SUELDOS Y SALARIOS GRAVADOS") {
        g->setCell(fTieneIVA, ultima, QStringLiteral("No"));
        g->setCell(fTipoPersona, ultima, QStringLiteral("Ninguna"));
        g->setCell(fPorcIVA, ultima, QString());
        g->setCell(fRFC, ultima, QString());
        g->setCurrentCell(ultima, fGasto);
    }
    // The blank total guards a last row that already has an amount from being overwritten just by
    // changing the account.
    if (mayusculas == u"GASTOS NO DEDUCIBLES" && g->cell(fTotal, ultima).trimmed().isEmpty()) {
        const int id = func->IDSubCuentaFiltroPorNombre(IDCtaMayorFletes, QStringLiteral("filtrogastosflete"),
                                                        QStringLiteral("Gastos No Deducibles"));
        const QString fijo = id > 0 ? func->NomCuentaFijoPorID(id) : QString();
        g->setCell(fIDCuenta, ultima, id > 0 ? QString::number(id) : QString());
        g->setCell(fNomFijo, ultima, fijo);
        if (id > 0) g->setCell(fNomFijoMayor, ultima, func->NomCtaMayorFijoPorID(id));
        if (fijo.trimmed().toUpper() == u"GASTOS NO DEDUCIBLES") {
            g->setRow(ultima,
                      {QStringLiteral("Gastos No Deducibles"), QStringLiteral("No"), QString(), QString(), QString()},
                      fGasto);
            g->setCurrentCell(ultima, fGasto);
        } else if (id > 0) {
            g->setCell(fTieneIVA, ultima, QStringLiteral("Sí"));
            g->setCell(fPorcIVA, ultima, porcIVAAnual());
        }
    }
    // These messages only inform: the account stays chosen and the grid keeps the presets made
    // above.
    const QString fijoMayor = IDCtaMayorFletes > 0 ? func->NomCuentaFijoPorID(IDCtaMayorFletes) : QString();
    const QString base = QStringLiteral("Debe registrar esta cuenta en el tipo de operación: ");
    if (fijoMayor == u"DEUDORES EMPLEADOS")
        qv::ui::message(base + QStringLiteral("Préstamos a Empleados"));
    else if (fijoMayor == u"DEUDORES VARIOS")
        qv::ui::message(base + QStringLiteral("Préstamos a Otros"));
    else if (fijoMayor == u"ACREEDORES DIVERSOS")
        qv::ui::message(base + QStringLiteral("Pago a terceros"));
}

void TfrmFletes::grdFletesComboChange(int r, int columna, const QString &texto) {
    qv::ui::Grid *g = ui->grdFletes;
    if (columna == fGasto) {
        const int id = texto.trimmed().isEmpty() ? 0
                                                 : func->IDSubCuentaFiltroPorNombre(
                                                       IDCtaMayorFletes, QStringLiteral("filtrogastosflete"), texto);
        // No matching subaccount, or a blank choice: the hidden data of the previous expense is
        // cleared so the row does not keep the old account id under a new text.
        if (id <= 0) {
            for (int c : {int(fIDCuenta), int(fExenta), int(fTieneIEPS), int(fNomFijo), int(fNomFijoMayor)})
                g->setCell(c, r, QString());
            return;
        }
        const bool exenta = func->CuentaEsExenta(id);
        const QString fijo = func->NomCuentaFijoPorID(id);
        g->setCell(fIDCuenta, r, QString::number(id));
        g->setCell(fExenta, r, banderaFlete(exenta));
        g->setCell(fTieneIEPS, r, banderaFlete(func->TieneIEPS(id)));
        g->setCell(fParteExenta, r, banderaFlete(func->TieneParteExenta(id)));
        g->setCell(fNomFijo, r, fijo);
        g->setCell(fNomFijoMayor, r, func->NomCtaMayorFijoPorID(id));
        const QString f = fijo.trimmed().toUpper();
        if (f != u"GASTOS NO DEDUCIBLES" && f != u"BANCOS" && f != u"SUELDOS Y SALARIOS GRAVADOS" && !exenta) {
            g->setCell(fTieneIVA, r, QStringLiteral("Sí"));
            g->setCell(fPorcIVA, r, porcIVAAnual());
        } else {
            // Six values from fTieneIVA on fill columns 2 to 7: IVA? becomes "No", the person type
            // "Ninguna", and the rate, RFC, freight and IVA go blank. The cursor then moves to
            // TOTAL, where the amount is typed.
            g->setRow(r, {QStringLiteral("No"), QString(), QStringLiteral("Ninguna"), QString(), QString(), QString()},
                      fTieneIVA);
            g->setCell(fIVA, r, QString());
            g->setCurrentCell(r, fTotal);
        }
    } else if (columna == fTieneIVA) {
        const bool con = texto.trimmed() == u"Sí" || texto.trimmed() == u"Si";
        g->setCell(fPorcIVA, r, con ? porcIVAAnual() : QStringLiteral("0"));
    } else if (columna == fRFC && texto.trimmed() == u"[Alta RFC...]") {
        // Cleared before the click so the command text is never left as an RFC; clearing
        // afterwards could wipe an RFC that RecibeRFC had already written.
        g->setCell(fRFC, r, QString());
        ui->btnAltaFlete->click();
    }
}

// Looks up the row's RFC and stores its id in the hidden fIDRFC cell as well as showing the name.
// It also runs whenever the current row changes, and an RFC that is blank or not found leaves the
// id blank and shows "NINGUNO". Rows below 1 are ignored, which covers the -1 Qt sends when no
// cell is current.
void TfrmFletes::MuestraRFC(int r) {
    if (r < 1) return;
    qv::ui::Grid *g = ui->grdFletes;
    QString nombre;
    int id = 0;
    const QString rfc = g->cell(fRFC, r).trimmed();
    if (!rfc.isEmpty()) {
        qv::db::Query &q = qry->RFC;
        // The query object is shared with LeeCFDIFlete, so each use closes it before binding and
        // again when done.
        q.close();
        q.bind(QStringLiteral("pRFC"), rfc);
        q.open();
        if (!q.isEmpty()) {
            id = q.field(QStringLiteral("idrfc")).asInteger();
            nombre = q.field(QStringLiteral("nombre")).asString().trimmed();
        }
        q.close();
    }
    g->setCell(fIDRFC, r, id > 0 ? QString::number(id) : QString());
    ui->stxRFCFletes->setText(nombre.isEmpty() ? QStringLiteral("NINGUNO") : nombre);
}

void TfrmFletes::TerminaEdicionFlete(int r, int columna) {
    qv::ui::Grid *g = ui->grdFletes;
    if (columna == fRFC) MuestraRFC(r);
    // Marks the retention as typed before CalculaFlete reads the row; set later, the calculation
    // would still see the old flag.
    if (columna == fRetIVA) g->setCell(fModifica, r, banderaFlete(true));
    if (columna >= fFlete && columna <= fTotal) {
        // Typed amounts are read strictly once, so letters are refused here.
        (void)qv::ui::importeDe(g, columna, r);
        CalculaFlete(r);
    }
    marco_.CalculaSaldoPorAplicar();
}

bool TfrmFletes::grdFletesCanAddRow() {
    const int ultima = ui->grdFletes->rowCount() - 1;
    // Recomputes first so the check sees current figures and not those of the last finished edit.
    // An empty message from RevisaFilaFlete means the row passes.
    CalculaFlete(ultima);
    const QString m = RevisaFilaFlete(FilaDe(ultima));
    if (m.isEmpty()) return true;
    qv::ui::message(m);
    return false;
}

void TfrmFletes::grdFletesAutoAddRow() {
    if (!grdFletesCanAddRow()) return;
    NuevaFila();
    ui->grdFletes->setCurrentCell(ui->grdFletes->rowCount() - 1, fGasto);
}

bool TfrmFletes::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == ui->grdFletes && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        qv::ui::Grid *g = ui->grdFletes;
        const bool ultima = g->currentRow() == g->rowCount() - 1;
        // Down works from any column of the last row, Enter only from TOTAL. Returning true
        // consumes the key, so the grid does not also move the cursor when the new row is refused.
        if (ultima && (tecla == Qt::Key_Down ||
                       ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && g->currentColumn() == fTotal))) {
            qv::ui::capturaNumerica(this, [this] { grdFletesAutoAddRow(); });
            return true;
        }
    }
    return QGroupBox::eventFilter(objeto, evento);
}

void TfrmFletes::btnEliminarFletesClick() {
    qv::ui::Grid *g = ui->grdFletes;
    // Goes from the bottom up because a removal shifts the rows below it. With rows 1 to 3 all
    // checked, 3 and 2 are removed, and row 1, now the only one left, is blanked instead.
    for (int r = g->rowCount() - 1; r >= 1; --r) {
        if (!g->isChecked(0, r)) continue;
        if (g->rowCount() > 2) {
            g->removeRowAt(r);
        } else {
            // 23 blanks from column 1 clear columns 1 to 23, hidden ones included, so no id or
            // UUID survives; the flag and the check box are then reset as in a new row.
            g->setRow(1, QStringList(fColumnas - 1, QString()), 1);
            g->setCell(fModifica, 1, banderaFlete(false));
            g->setChecked(0, 1, false);
        }
    }
    marco_.CalculaSaldoPorAplicar();
}

// A freight CFDI fills its row as the capture does: the issuer's RFC and
// person type, the freight (the document's subtotal), its IVA and rate, the
// retained IVA as the document states it, and the UUID; the expense is the
// one chosen on the row, else the first freight subaccount of the account.
bool TfrmFletes::LeeCFDIFlete(const QString &archivo, int r) {
    // Collects the UUIDs of the other rows for LeeCFDIGasto; row r is left out so that its own
    // UUID does not count. If the reading fails, the row has not been touched yet.
    QStringList enGrid;
    for (int k = 1; k < ui->grdFletes->rowCount(); ++k)
        if (k != r && !ui->grdFletes->cell(fUUID, k).trimmed().isEmpty())
            enGrid << ui->grdFletes->cell(fUUID, k).trimmed();
    GastoCFDI c;
    QString mensaje;
    if (!LeeCFDIGasto(archivo, dbmAdministrativo->RFCEmpresa, enGrid, c, mensaje)) {
        qv::ui::message(mensaje);
        return false;
    }
    qv::ui::Grid *g = ui->grdFletes;
    if (g->cell(fGasto, r).trimmed().isEmpty()) {
        const QStringList gastos = OpcionesColumna(r, fGasto);
        if (gastos.size() > 1) {
            g->setCell(fGasto, r, gastos.at(1));
            // Writing the cell does not go through the delegate, so the handler is called by hand.
            // It must run before the document's values are written, because it sets the IVA
            // columns and can blank the RFC and the freight.
            grdFletesComboChange(r, fGasto, gastos.at(1));
        }
    }
    const bool conIVA = c.IVA > Currency();
    g->setCell(fTieneIVA, r, conIVA ? QStringLiteral("Sí") : QStringLiteral("No"));
    g->setCell(fPorcIVA, r, conIVA ? c.PorcIVA.toString(0) : QStringLiteral("0"));
    QString tipo;
    {
        qv::db::Query &q = qry->RFC;
        q.close();
        q.bind(QStringLiteral("pRFC"), c.RFCEmisor.trimmed());
        q.open();
        if (!q.isEmpty()) tipo = q.field(QStringLiteral("tipopersona")).asString().trimmed();
        q.close();
    }
    // The registered person type wins; for an unknown RFC its length decides: 12 characters is a
    // company ("Moral"), otherwise, normally 13, an individual ("Física").
    g->setCell(fTipoPersona, r,
               tipo.isEmpty()
                   ? (c.RFCEmisor.trimmed().size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física"))
                   : tipo);
    g->setCell(fRFC, r, c.RFCEmisor.trimmed());
    MuestraRFC(r);
    g->setCell(fFlete, r, qv::conMascara(c.Subtotal));
    g->setCell(fIVA, r, qv::conMascara(c.IVA));
    g->setCell(fRetIVA, r, qv::conMascara(c.IVARetenido));
    // Has to be set before CalculaFlete, as after a typed retention, so the row is computed with
    // the document's figure marked as given.
    g->setCell(fModifica, r, banderaFlete(true));
    g->setCell(fUUID, r, c.UUID.trimmed());
    CalculaFlete(r);
    return true;
}

void TfrmFletes::btnCFDIFleteClick() {
    const QStringList archivos =
        ElegirXMLs ? ElegirXMLs()
                   : qv::ui::openFileNames(QString(), QString(), QStringLiteral("XML files (*.xml *.XML)"));
    for (const QString &archivo : archivos) {
        // Reuses a blank last row. From an empty grid with three files and the second one refused,
        // the first fills row 1, the second leaves row 2 blank and the third fills row 2.
        if (!filaVacia(ui->grdFletes->rowCount() - 1)) NuevaFila();
        LeeCFDIFlete(archivo, ui->grdFletes->rowCount() - 1);
    }
    marco_.CalculaSaldoPorAplicar();
}

void TfrmFletes::btnAltaFleteClick() {
    // currentRow is -1 with no cell selected and 0 on the titles; both fall back to row 1.
    const int r = std::max(1, ui->grdFletes->currentRow());
    AbreAltaRFCPago(this, ui->grdFletes->cell(fTipoPersona, r).trimmed(), QString());
}

// @choice: the RFC registered from a freight row goes into that row (the
// direct-expense capture is not on screen while freight is captured).
void TfrmFletes::RecibeRFC(const RFCDevuelto &r) {
    if (r.idRFC <= 0) return;
    const int fila = std::max(1, ui->grdFletes->currentRow());
    // The person type is written along with the RFC because the RFC list is filtered by it.
    // MuestraRFC then finds the id by the RFC text, so r.idRFC serves only to discard an empty
    // answer.
    ui->grdFletes->setCell(fTipoPersona, fila, r.tipoPersona.trimmed());
    ui->grdFletes->setCell(fRFC, fila, r.rfc.trimmed());
    MuestraRFC(fila);
}

bool TfrmFletes::valida(Pago &p) {
    // Strict check of the five amount columns before Filas, whose tolerant reading would let bad
    // text through unnoticed.
    qv::ui::compruebaNumeros(ui->grdFletes, {fFlete, fIVA, fOtros, fRetIVA, fTotal});
    const QString antes = p.Errores;
    if (ValidaFletes(p, Filas())) return true;
    // Errores may already hold text from other checks, so only what ValidaFletes appended is
    // shown: with 40 characters before, the message starts at position 40.
    const QString texto = p.Errores.mid(antes.size());
    qv::ui::message(texto.isEmpty() ? QStringLiteral("Hay errores en la captura de fletes") : texto);
    // The focus depends on the opening words of the message, so rewording it in ValidaFletes would
    // stop the jump to the account combo.
    if (texto.startsWith(QStringLiteral("Debe registrar"))) ui->cbxCtasFletes->setFocus();
    return false;
}

void TfrmFletes::contabiliza(Pago &p) {
    // The rows are read again here and not kept from valida, so the grid must not change between
    // the two calls.
    ContabilizarFletes(p, Filas());
}
