#include "payments/cajachica/TfrmAltaCajaLiqChofer.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "payments/ListaRFC.h"
#include "payments/cajachica/ColumnasCaja.h"
#include "payments/cajachica/Liquidacion.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaCajaLiqChofer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

using qv::Currency;
using qv::cajachica::AnticipoCaja;
using qv::cajachica::ConIVA;
using qv::cajachica::EsNoDeducible;
using qv::cajachica::ReciboCaja;

TfrmAltaCajaLiqChofer *frmAltaCajaLiqChofer = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCajaLiqChofer, frmAltaCajaLiqChofer)

namespace {

// The settlement's grid: the petty-cash columns up to the stored line's id.
constexpr int kColumnasLiq = ccIDDetalle + 1;
// The balances grid, as the apply-advances dialog fills it.
enum ColAnt { anMarca, anNombre, anRef, anImporte, anSaldo, anAplicar, anIDSubCta, anNomCtaMayor, anColumnas };

const QColor kGuardadoLiq(0xD8, 0xE4, 0xF8);

QString banderaLiq(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

bool esBandera(const QString &t) {
    const QString s = t.trimmed().toLower();
    return s == u"-1" || s == u"1" || s == u"true";
}

QString porcentajeTexto(Currency c) {
    return c.isZero() ? QString() : CalculoGasto::TextoPorcentaje(c.toDouble());
}

// The editors of the expense grid: lists for the expense, IVA, rate, person
// type and RFC; plain text for the rest, read strictly when it is used.
class EditoresLiq : public QStyledItemDelegate {
public:
    explicit EditoresLiq(TfrmAltaCajaLiqChofer *w) : QStyledItemDelegate(w), w_(w) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QStringList items;
        switch (index.column()) {
            case ccTipoGasto:
                items = w_->Gastos();
                break;
            case ccTieneIVA:
                items = {QStringLiteral("Sí"), QStringLiteral("No")};
                break;
            case ccPorcIVA:
                items = w_->Porcentajes();
                break;
            case ccTipoPersona:
                items = {QStringLiteral(" "), QStringLiteral("Física"), QStringLiteral("Moral"),
                         QStringLiteral("Ninguna")};
                break;
            case ccRFC:
                items = w_->RFCs(index.sibling(index.row(), ccTipoPersona).data().toString().trimmed());
                break;
            default:
                return QStyledItemDelegate::createEditor(parent, option, index);
        }
        auto *c = new QComboBox(parent);
        c->addItems(items);
        c->setEditable(index.column() == ccRFC);
        // A choice takes effect at once, as the list closes.
        connect(c, &QComboBox::activated, this, [this, c] {
            emit const_cast<EditoresLiq *>(this)->commitData(c);
            emit const_cast<EditoresLiq *>(this)->closeEditor(c);
        });
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            const int i = c->findText(index.data().toString());
            if (i >= 0)
                c->setCurrentIndex(i);
            else if (c->isEditable())
                c->setEditText(index.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, c->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TfrmAltaCajaLiqChofer *w_;
};

}  // namespace

TfrmAltaCajaLiqChofer::TfrmAltaCajaLiqChofer(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCajaLiqChofer>()) {
    ui->setupUi(this);
    qv::ui::anchoDeImportes(this);
    const auto cn = [this](auto f) { return qv::ui::conCapturaNumerica(this, f); };
    ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    ui->cbxNumCaja->hide();
    ui->lblNumCaja->hide();
    ui->btnAltaRFC->hide();
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), ui->dtpFecha->date().year()).rounded(0);

    qv::ui::Lista tipos(ui->cbxTipoCtasCaja);
    func->LlenaCuentasMayor(tipos, cbxIDCtaMayorCaja, QStringLiteral("filtrocajachica"));
    Cuentas = qv::cajachica::CuentasCaja::Busca();
    IDIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    if (IDIVARecuperado <= 0) IDIVARecuperado = Cuentas.IVAPorRecuperar;
    if (IDIVARecuperado <= 0) qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: IVA Recuperado"));
    if (Cuentas.AcreedoresDiversos <= 0)
        qv::ui::message(QStringLiteral("No encontró la cuenta de mayor: ACREEDORES DIVERSOS"));
    qv::ui::Lista fijos;
    func->LlenaNomCuentaFijo(IDIVARecuperado, fijos);
    porcentajes_ = {QStringLiteral(" ")};
    for (const QString &t : fijos.items())
        if (!t.trimmed().isEmpty() && !t.startsWith(u'[')) porcentajes_ << t.trimmed();
    LlenaRFCs();
    qv::ui::Lista numeros(ui->cbxChofer), nombres(ui->cbxNomChofer);
    func->LlenaChoferes(cbxIDChofer, numeros, nombres, QStringLiteral("Activo"));
    PreparaGrids();

    connect(ui->cbxChofer, &QComboBox::activated, this, [this] { cbxChoferChange(); });
    connect(ui->cbxNomChofer, &QComboBox::activated, this, [this] { cbxNomChoferChange(); });
    connect(ui->cbxTipoCtasCaja, &QComboBox::activated, this, [this] { cbxTipoCtasCajaChange(); });
    connect(ui->btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(ui->edtNumCaja, &QLineEdit::editingFinished, this, [this] { edtNumCajaExit(); });
    connect(ui->cbxNumCaja, &QComboBox::activated, this, [this] { cbxNumCajaChange(); });
    connect(ui->edtImporte, &QLineEdit::editingFinished, this, cn([this] { CalcularTotales(); }));
    connect(ui->grdCajaChica, &QTableWidget::cellChanged, this,
            [this](int fila, int col) { qv::ui::capturaNumerica(this, [&] { CeldaEditada(fila, col); }); });
    connect(ui->grdCajaChica, &QTableWidget::currentCellChanged, this, [this](int fila) { MuestraRFC(fila); });
    connect(ui->grdCajaChica, &QTableWidget::cellClicked, this, [this](int, int col) {
        if (col == 0 && TieneCheque)
            qv::ui::message(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
    });
    connect(ui->grdAnticipos, &QTableWidget::cellChanged, this, [this](int, int col) {
        if (col == anAplicar) qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
    });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(ui->btnAnticipos, &QPushButton::clicked, this, cn([this] { btnAnticiposClick(); }));
    connect(ui->btnQuitarAnticipos, &QPushButton::clicked, this, cn([this] { btnQuitarAnticiposClick(); }));
    connect(ui->btnGuardar, &QPushButton::clicked, this, cn([this] { btnGuardarClick(); }));
    connect(ui->btnLimpiarCaja, &QPushButton::clicked, this, [this] { LimpiarPantalla(); });
    connect(ui->btnEliminarCaja, &QPushButton::clicked, this, [this] { btnEliminarCajaClick(); });
    connect(ui->btnGenRepLiq, &QPushButton::clicked, this, [this] { btnGenRepLiqClick(); });
    connect(ui->btnDiesel, &QPushButton::clicked, this, [this] { btnDieselClick(); });
    connect(ui->btnGenLiq, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmRepLiqChofer"),
            {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}, {QStringLiteral("IDCajaChica"), IDCajaChica}},
            qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                                QStringLiteral("  -  LIQUIDACIÓN DE CHOFERES")));
    });
    connect(ui->btnAltaRFC, &QPushButton::clicked, this, [this] {
        const int fila = ui->grdCajaChica->currentRow();
        filaRFC_ = fila;
        qv::payments::AbreAltaRFC(this, QStringLiteral("Alta Liq"),
                                  fila > 0 ? ui->grdCajaChica->cell(ccTipoPersona, fila).trimmed() : QString(),
                                  QString());
    });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [] { qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaCajaLiqChofer")); });
    qv::ui::onEnter(ui->dtpFecha, [this] {
        func->MensajeError.clear();
        if (!func->ValidaEjercicio(ui->dtpFecha->date().year()))
            qv::ui::message(func->MensajeError);
        else
            ui->cbxChofer->setFocus();
    });
    qv::ui::onEnter(ui->cbxChofer, [this] {
        cbxChoferChange();
        (IDChofer > 0 ? static_cast<QWidget *>(ui->cbxTipoCtasCaja) : ui->cbxNomChofer)->setFocus();
    });
    qv::ui::onEnter(ui->cbxNomChofer, [this] {
        cbxNomChoferChange();
        if (IDChofer > 0) ui->cbxTipoCtasCaja->setFocus();
    });
    qv::ui::onEnter(ui->edtNumCaja, [this] {
        edtNumCajaExit();
        if (ui->cbxTipoCtasCaja->isEnabled()) ui->cbxTipoCtasCaja->setFocus();
    });
    qv::ui::onEnter(ui->cbxTipoCtasCaja, [this] {
        cbxTipoCtasCajaChange();
        ui->edtImporte->setFocus();
    });
    qv::ui::onEnter(ui->edtImporte, [this] {
        qv::ui::Grid *g = ui->grdCajaChica;
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, ccNumFactura);
    });

    ui->cbxTipoCtasCaja->setCurrentIndex(ui->cbxTipoCtasCaja->count() > 1 ? 1 : 0);
    cbxTipoCtasCajaChange();
    LimpiarPantalla();
}

TfrmAltaCajaLiqChofer::~TfrmAltaCajaLiqChofer() {
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
    if (frmAltaCajaLiqChofer == this) frmAltaCajaLiqChofer = nullptr;
}

void TfrmAltaCajaLiqChofer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    ui->dtpFecha->setFocus();
}

void TfrmAltaCajaLiqChofer::closeEvent(QCloseEvent *event) {
    if (HayPendientes() && qv::ui::confirmYesNoCancel(QStringLiteral(
                               "Tiene información pendiente de guardar ¿Desea salir?")) != qv::ui::Answer::Yes) {
        event->ignore();
        ui->btnGuardar->setFocus();
        return;
    }
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

void TfrmAltaCajaLiqChofer::PreparaGrids() {
    qv::ui::Grid *g = ui->grdCajaChica;
    g->setColCount(kColumnasLiq);
    g->setRowCount(1);
    g->setFixedRows(1);
    QStringList titulos = TitulosCaja().mid(0, kColumnasLiq);
    titulos[ccIEPSTasa] = QStringLiteral("Porc IEPS");
    g->setRow(0, titulos);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    const QList<int> anchos{20, 60, 180, 40, 50, 70, 108, 80, 70, 20, 58, 20, 58, 20, 58, 85};
    for (int i = 0; i < anchos.size(); ++i) g->setColWidth(i, anchos[i]);
    for (int c = ccIDCuenta; c < kColumnasLiq; ++c) g->setColHidden(c, true);
    g->setItemDelegate(new EditoresLiq(this));
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    FilaVacia(g);

    qv::ui::Grid *a = ui->grdAnticipos;
    a->setColCount(anColumnas);
    a->setRowCount(1);
    a->setFixedRows(1);
    a->setRow(0, {QString(), QStringLiteral("Nombre"), QStringLiteral("Ref."), QStringLiteral("Importe"),
                  QStringLiteral("Saldo actual"), QStringLiteral("Aplicar a"), QStringLiteral("IDSubCtaAnt"),
                  QStringLiteral("NomCtaMayor")});
    a->horizontalHeader()->setVisible(false);
    a->verticalHeader()->setVisible(false);
    const int anchosAnt[] = {25, 170, 120, 90, 90, 90};
    for (int c = 0; c < 6; ++c) a->setColWidth(c, anchosAnt[c]);
    a->setColHidden(anIDSubCta, true);
    a->setColHidden(anNomCtaMayor, true);
    a->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    FilaVacia(a);
}

// An empty data row with its box; in the balances grid only the box and the
// amount can be typed.
void TfrmAltaCajaLiqChofer::FilaVacia(qv::ui::Grid *g) {
    const QSignalBlocker bloqueo(g);
    const int r = g->addRow();
    g->addCheckBox(0, r, false);
    for (int c = 1; c < g->colCount(); ++c) g->setCell(c, r, QString());
    if (g == ui->grdAnticipos)
        for (int c = anNombre; c < anColumnas; ++c)
            if (c != anAplicar) g->item(r, c)->setFlags(g->item(r, c)->flags() & ~Qt::ItemIsEditable);
    if (g == ui->grdCajaChica) g->setCell(ccModificaSubtotal, r, QStringLiteral("0"));
}

void TfrmAltaCajaLiqChofer::LlenaRFCs() {
    rfcs_.clear();
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idrfc, rfc, tipopersona, nombre FROM rfc ORDER BY rfc"));
    for (q.open(); !q.eof(); q.next())
        rfcs_.push_back({int(q.field(QStringLiteral("idrfc")).asInt64()),
                         q.field(QStringLiteral("rfc")).asString().trimmed(),
                         q.field(QStringLiteral("tipopersona")).asString().trimmed(),
                         q.field(QStringLiteral("nombre")).asString().trimmed()});
}

QStringList TfrmAltaCajaLiqChofer::RFCs(const QString &tipoPersona) const {
    QStringList l{QStringLiteral(" ")};
    for (const RFC &r : rfcs_)
        if (tipoPersona.isEmpty() || r.tipoPersona == tipoPersona) l << r.rfc;
    l << QStringLiteral("[Alta RFC...]");
    return l;
}

int TfrmAltaCajaLiqChofer::CuentaIVA(const QString &porcentaje) const {
    const QString p = porcentaje.trimmed();
    if (p.isEmpty() || IDIVARecuperado <= 0) return 0;
    return func->IDSubCuentaPorNomFijo(IDIVARecuperado, p);
}

// The driver's own row: his name and his creditor subaccount, within the
// company and branch; the number his next settlement would take.
void TfrmAltaCajaLiqChofer::EligeChofer(int id) {
    IDChofer = 0;
    NomChofer.clear();
    IDCuentaAcreedor = 0;
    if (id > 0) {
        qv::db::Query q(
            func->Conexion(),
            QStringLiteral("SELECT idchofer, nomchofer, idcuentaacreddiv FROM vista_choferes_datos_completos "
                           "WHERE idchofer = :c AND idempresa = :e AND idsucursal = :s"));
        q.bind(QStringLiteral("c"), id)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        q.open();
        if (!q.eof()) {
            IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
            NomChofer = q.field(QStringLiteral("nomchofer")).asString();
            IDCuentaAcreedor = int(q.field(QStringLiteral("idcuentaacreddiv")).asInt64());
        }
    }
    const int i = cbxIDChofer.indexOf(QString::number(IDChofer));
    ui->cbxChofer->setCurrentIndex(IDChofer > 0 && i >= 0 ? i : 0);
    ui->cbxNomChofer->setCurrentIndex(IDChofer > 0 && i >= 0 ? i : 0);
    NumCajaChica = IDChofer > 0 ? int(qv::db::Numbering::shown(
                                      func->Conexion(), QStringLiteral("caja chica"), QStringLiteral("numcajachica"),
                                      {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                       {QStringLiteral("tipocaja"), QStringLiteral("Liq")},
                                       {QStringLiteral("idchofer"), IDChofer}}))
                                : 0;
    ui->edtNumCaja->setText(NumCajaChica > 0 ? QString::number(NumCajaChica) : QString());
}

void TfrmAltaCajaLiqChofer::cbxChoferChange() {
    EligeChofer(cbxIDChofer.item(ui->cbxChofer->currentIndex()).toInt());
}

void TfrmAltaCajaLiqChofer::cbxNomChoferChange() {
    EligeChofer(cbxIDChofer.item(ui->cbxNomChofer->currentIndex()).toInt());
}

// The expenses offered are the subaccounts of the account type chosen.
void TfrmAltaCajaLiqChofer::cbxTipoCtasCajaChange() {
    const QString nombre = ui->cbxTipoCtasCaja->currentText();
    IDCtaMayorCaja = ui->cbxTipoCtasCaja->currentIndex() > 0 ? func->IDCuentaPorNombre(nombre) : 0;
    if (ui->cbxTipoCtasCaja->currentIndex() > 0 && IDCtaMayorCaja <= 0)
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: ") + nombre);
    qv::ui::Lista nombres, ids, numeros, nomFijos, exentas, sinRFC;
    func->LlenaSubCuentasFiltro(IDCtaMayorCaja, nombres, ids, numeros, nomFijos, exentas, sinRFC,
                                QStringLiteral("filtrocajachica"));
    gastos_ = {QStringLiteral(" ")};
    gastoPorNombre_.clear();
    for (int i = 0; i < nombres.count(); ++i) {
        const int id = ids.item(i).toInt();
        if (id <= 0) continue;
        gastos_ << nombres.item(i);
        gastoPorNombre_.insert(nombres.item(i), Gasto{id, nomFijos.item(i)});
    }
}

// A cell typed or chosen: the line follows it (one of the expense grid's line
// rules) and the totals are worked out again.
void TfrmAltaCajaLiqChofer::CeldaEditada(int fila, int col) {
    qv::ui::Grid *g = ui->grdCajaChica;
    if (escribiendo_ || fila < 1 || col == 0 || col > ccTotal) return;
    {
        escribiendo_ = true;
        const QSignalBlocker bloqueo(g);
        const QString texto = g->cell(col, fila).trimmed();
        switch (col) {
            case ccTipoGasto: {
                const Gasto gasto = gastoPorNombre_.value(g->cell(col, fila));
                g->setCell(ccIDCuenta, fila, gasto.id > 0 ? QString::number(gasto.id) : QString());
                g->setCell(ccTieneIEPS, fila, banderaLiq(gasto.id > 0 && func->TieneIEPS(gasto.id)));
                if (gasto.id > 0 && EsNoDeducible(gasto.nomFijo)) {
                    g->setCell(ccTieneIVA, fila, QStringLiteral("No"));
                    for (int c = ccPorcIVA; c <= ccIEPS; ++c) g->setCell(c, fila, QString());
                    g->setCell(ccIDRFC, fila, QString());
                    g->setCell(ccIDCuentaIVA, fila, QString());
                } else if (gasto.id > 0) {
                    g->setCell(ccTieneIVA, fila, QStringLiteral("Sí"));
                    g->setCell(ccPorcIVA, fila, porcentajeTexto(PorcentajeIVAAnual));
                    g->setCell(ccIDCuentaIVA, fila, QString::number(CuentaIVA(g->cell(ccPorcIVA, fila))));
                    if (g->cell(ccTipoPersona, fila).trimmed().isEmpty())
                        g->setCell(ccTipoPersona, fila, QStringLiteral("Moral"));
                }
                break;
            }
            case ccTieneIVA:
                g->setCell(ccPorcIVA, fila, ConIVA(texto) ? porcentajeTexto(PorcentajeIVAAnual) : QStringLiteral("0"));
                g->setCell(ccIDCuentaIVA, fila, QString::number(CuentaIVA(g->cell(ccPorcIVA, fila))));
                break;
            case ccPorcIVA: {
                const int id = CuentaIVA(texto);
                g->setCell(ccIDCuentaIVA, fila, id > 0 ? QString::number(id) : QString());
                break;
            }
            case ccTipoPersona:
                if (texto == u"Ninguna") {
                    g->setCell(ccRFC, fila, QString());
                    g->setCell(ccIDRFC, fila, QString());
                }
                break;
            case ccRFC:
                if (texto == u"[Alta RFC...]") {
                    g->setCell(ccRFC, fila, QString());
                    escribiendo_ = false;
                    ui->btnAltaRFC->click();
                    return;
                } else {
                    int id = 0;
                    for (const RFC &r : rfcs_)
                        if (r.rfc == texto) id = r.id;
                    g->setCell(ccIDRFC, fila, id > 0 ? QString::number(id) : QString());
                }
                break;
            case ccSubtotal:
            case ccIVA:
            case ccRetIVA:
            case ccRetISR:
            case ccIEPS:
                g->setCell(ccModificaSubtotal, fila, QStringLiteral("-1"));
                break;
            default:
                break;
        }
        escribiendo_ = false;
    }
    CalcularRenglon(fila);
    MuestraRFC(fila);
    // Typing on the last line keeps one empty line below it.
    if (fila == g->rowCount() - 1 && !g->cell(ccTotal, fila).trimmed().isEmpty()) FilaVacia(g);
    CalcularTotales();
}

// The line worked out by the shared petty-cash arithmetic: from its total,
// or adding up the amounts typed by hand.
void TfrmAltaCajaLiqChofer::CalcularRenglon(int fila) {
    qv::ui::Grid *g = ui->grdCajaChica;
    if (fila < 1 || fila >= g->rowCount()) return;
    qv::cajachica::CapturaRecibo c;
    c.subtotal = qv::ui::importeDe(g, ccSubtotal, fila);
    c.iva = qv::ui::importeDe(g, ccIVA, fila);
    c.retIVA = qv::ui::importeDe(g, ccRetIVA, fila);
    c.retISR = qv::ui::importeDe(g, ccRetISR, fila);
    c.ieps = qv::ui::importeDe(g, ccIEPS, fila);
    c.total = qv::ui::importeDe(g, ccTotal, fila);
    c.retIVAVacio = g->cell(ccRetIVA, fila).trimmed().isEmpty();
    c.totalVacio = g->cell(ccTotal, fila).trimmed().isEmpty();
    c.tecleados = esBandera(g->cell(ccModificaSubtotal, fila));
    c.tieneIVA = g->cell(ccTieneIVA, fila).trimmed();
    c.hayPorcIVA = !g->cell(ccPorcIVA, fila).trimmed().isEmpty();
    c.porcIVA = c.hayPorcIVA ? qv::ui::importeDe(g, ccPorcIVA, fila) : Currency();
    c.tipoPersonaEmpresa = dbmAdministrativo->TipoPersona;
    c.tipoPersonaRFC = g->cell(ccTipoPersona, fila).trimmed();
    c.idCuenta = g->cell(ccIDCuenta, fila).toInt();
    c.nomFijo = gastoPorNombre_.value(g->cell(ccTipoGasto, fila)).nomFijo;
    c.tieneIEPS = esBandera(g->cell(ccTieneIEPS, fila));
    if (c.totalVacio && !c.tecleados) return;
    const qv::cajachica::ResultadoRecibo r = qv::cajachica::CalculaRecibo(c);
    if (!r.calculado) return;
    const QSignalBlocker bloqueo(g);
    const auto importe = [&](int col, Currency v) {
        g->setCell(col, fila, qv::conMascara(v));
        g->item(fila, col)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    importe(ccSubtotal, r.importes.Subtotal);
    importe(ccIVA, r.importes.IVA);
    importe(ccRetIVA, r.importes.RetIVA);
    importe(ccRetISR, r.importes.RetISR);
    importe(ccIEPS, r.importes.IEPS);
    importe(ccTotal, r.importes.Total);
    g->setCell(ccPorcRetIVA, fila,
               r.retenciones.PorcIVA > 0 ? CalculoGasto::TextoPorcentaje(r.retenciones.PorcIVA) : QString());
    g->setCell(ccPorcRetISR, fila, porcentajeTexto(r.retenciones.PorcISR));
    g->setCell(ccPorcIEPS, fila, porcentajeTexto(r.porcIEPS));
    g->setCell(ccIEPSTasa, fila, porcentajeTexto(r.porcIEPS));
    g->setCell(ccTieneRetencion, fila, banderaLiq(r.retenciones.Tiene));
    const int iva = CuentaIVA(g->cell(ccPorcIVA, fila));
    if (iva > 0) g->setCell(ccIDCuentaIVA, fila, QString::number(iva));
}

ReciboCaja TfrmAltaCajaLiqChofer::ReciboDeFila(int fila) const {
    const qv::ui::Grid *g = ui->grdCajaChica;
    ReciboCaja r;
    r.numFactura = g->cell(ccNumFactura, fila).trimmed();
    r.tipoGasto = g->cell(ccTipoGasto, fila);
    r.nomFijo = gastoPorNombre_.value(r.tipoGasto).nomFijo;
    r.tieneIVA = g->cell(ccTieneIVA, fila).trimmed();
    r.porcIVA = qv::ui::importeDe(g, ccPorcIVA, fila);
    r.tipoPersona = g->cell(ccTipoPersona, fila).trimmed();
    r.rfc = g->cell(ccRFC, fila).trimmed();
    r.subtotal = qv::ui::importeDe(g, ccSubtotal, fila);
    r.iva = qv::ui::importeDe(g, ccIVA, fila);
    r.retIVA = qv::ui::importeDe(g, ccRetIVA, fila);
    r.retISR = qv::ui::importeDe(g, ccRetISR, fila);
    r.ieps = qv::ui::importeDe(g, ccIEPS, fila);
    r.total = qv::ui::importeDe(g, ccTotal, fila);
    r.porcRetIVA = qv::tasaDeTexto(g->cell(ccPorcRetIVA, fila)).toDouble();
    r.porcRetISR = qv::ui::importeDe(g, ccPorcRetISR, fila);
    r.porcIEPS = qv::ui::importeDe(g, ccIEPSTasa, fila);
    r.idCuenta = g->cell(ccIDCuenta, fila).toInt();
    r.idRFC = g->cell(ccIDRFC, fila).toInt();
    r.idCuentaIVA = g->cell(ccIDCuentaIVA, fila).toInt();
    r.tieneRetencion = esBandera(g->cell(ccTieneRetencion, fila));
    r.tieneIEPS = esBandera(g->cell(ccTieneIEPS, fila));
    r.idCajaChica = g->cell(ccIDCajaChica, fila).toInt();
    r.idDetalle = g->cell(ccIDDetalle, fila).toInt();
    return r;
}

qv::cajachica::CajaChica TfrmAltaCajaLiqChofer::Documento() const {
    qv::cajachica::CajaChica c;
    c.EsLiquidacion = true;
    c.IDCajaChica = IDCajaChica;
    c.IDChofer = IDChofer;
    c.NomChofer = NomChofer;
    c.IDCuentaAcreedor = IDCuentaAcreedor;
    c.Fecha = ui->dtpFecha->date();
    int numero = 0;
    const QString t = ui->edtNumCaja->text().trimmed();
    if (!t.isEmpty() && !qv::ui::enteroDe(ui->edtNumCaja, numero)) numero = -1;
    c.NumCajaChica = numero;
    c.ImporteReembolso = qv::ui::importeDe(ui->edtImporte);
    const qv::ui::Grid *g = ui->grdCajaChica;
    for (int f = 1; f < g->rowCount(); ++f) {
        const ReciboCaja r = ReciboDeFila(f);
        if (r.total > Currency() || r.idCuenta > 0) c.Recibos << r;
    }
    const qv::ui::Grid *a = ui->grdAnticipos;
    for (int f = 1; f < a->rowCount(); ++f) {
        const Currency importe = qv::ui::importeDe(a, anAplicar, f);
        if (importe.isZero() && a->cell(anNombre, f).trimmed().isEmpty()) continue;
        c.Anticipos << AnticipoCaja{a->cell(anNombre, f), importe, a->cell(anIDSubCta, f).trimmed().toInt(),
                                    a->cell(anNomCtaMayor, f)};
    }
    return c;
}

// Letters in the amount or a line stop here with their message (every caller
// runs under capturaNumerica).
void TfrmAltaCajaLiqChofer::CalcularTotales() {
    const Currency importe = qv::ui::importeDe(ui->edtImporte);
    Currency total;
    for (int f = 1; f < ui->grdCajaChica->rowCount(); ++f) total += qv::ui::importeDe(ui->grdCajaChica, ccTotal, f);
    if (!ui->edtImporte->text().trimmed().isEmpty()) ui->edtImporte->setText(qv::conMascara(importe));
    ui->edtSaldo->setText(qv::conMascara(importe - total));
    ui->edtTotalCaja->setText(qv::conMascara(total));
    CalcularAnticipos();
}

void TfrmAltaCajaLiqChofer::CalcularAnticipos() {
    const qv::LecturaTolerante tolerante;
    Currency total;
    for (int f = 1; f < ui->grdCajaChica->rowCount(); ++f) total += qv::ui::importeDe(ui->grdCajaChica, ccTotal, f);
    QVector<AnticipoCaja> anticipos;
    const qv::ui::Grid *a = ui->grdAnticipos;
    for (int f = 1; f < a->rowCount(); ++f)
        anticipos << AnticipoCaja{QString(), qv::ui::importeDe(a, anAplicar, f), 0, a->cell(anNomCtaMayor, f)};
    const qv::cajachica::TotalesLiquidacion t = qv::cajachica::CalculaLiquidacion(total, anticipos);
    ui->edtAntGastos->setText(qv::conMascara(t.antGastos));
    ui->edtCobroGuias->setText(qv::conMascara(t.cobroGuias));
    ui->edtSaldoCargo->setText(qv::conMascara(t.saldoCargo));
    ui->edtTotalAnticipos->setText(qv::conMascara(t.aplicado));
}

void TfrmAltaCajaLiqChofer::MuestraRFC(int fila) {
    QString nombre;
    if (fila > 0)
        for (const RFC &r : rfcs_)
            if (r.rfc == ui->grdCajaChica->cell(ccRFC, fila).trimmed()) nombre = r.nombre;
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: ") + (nombre.isEmpty() ? QStringLiteral("NINGUNO") : nombre));
}

void TfrmAltaCajaLiqChofer::RecibeRFC(const RFCDevuelto &r) {
    if (r.idRFC <= 0) return;
    bool listado = false;
    for (const RFC &x : rfcs_) listado = listado || x.id == r.idRFC;
    if (!listado) rfcs_.push_back({r.idRFC, r.rfc.trimmed(), r.tipoPersona.trimmed(), r.nombre.trimmed()});
    qv::ui::Grid *g = ui->grdCajaChica;
    const int fila = filaRFC_ > 0 && filaRFC_ < g->rowCount() ? filaRFC_ : g->currentRow();
    if (fila < 1) return;
    {
        const QSignalBlocker bloqueo(g);
        g->setCell(ccRFC, fila, r.rfc.trimmed());
        g->setCell(ccIDRFC, fila, QString::number(r.idRFC));
    }
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: ") + r.rfc.trimmed());
    g->setCurrentCell(fila, ccPorcIEPS);
}

void TfrmAltaCajaLiqChofer::RecibeAnticipos(const QString &, const QList<SaldoPorAplicar> &saldos) {
    {
        const QSignalBlocker bloqueo(ui->grdAnticipos);
        qv::cajachica::aplicaSaldos(ui->grdAnticipos, saldos);
    }
    CalcularAnticipos();
}

void TfrmAltaCajaLiqChofer::btnAnticiposClick() {
    CalcularTotales();
    const Currency saldo = qv::importeDeTexto(ui->edtSaldoCargo->text());
    QWidget *d = qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAplicarAnticiposLiq"),
        {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")},
         {QStringLiteral("IDChofer"), IDChofer},
         {QStringLiteral("SaldoCargo"), QVariant::fromValue(saldo)}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  ANTICIPOS POR APLICAR")));
    if (!d) return;
    if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtNumCaja"))) e->setText(ui->edtNumCaja->text());
    if (auto *e = d->findChild<QLineEdit *>(QStringLiteral("edtSaldo"))) e->setText(qv::conMascara(saldo));
}

// Ticked rows go; an empty row stays when none remains.
void TfrmAltaCajaLiqChofer::btnQuitarAnticiposClick() {
    qv::ui::Grid *a = ui->grdAnticipos;
    {
        const QSignalBlocker bloqueo(a);
        for (int f = a->rowCount() - 1; f >= 1; --f)
            if (a->isChecked(anMarca, f)) a->removeRowAt(f);
    }
    if (a->rowCount() < 2) FilaVacia(a);
    CalcularTotales();
}

void TfrmAltaCajaLiqChofer::btnEliminarSelClick() {
    if (TieneCheque) {
        qv::ui::message(QStringLiteral("No se puede modificar la caja, porque tiene cheque(s) relacionado(s)"));
        return;
    }
    qv::ui::Grid *g = ui->grdCajaChica;
    {
        const QSignalBlocker bloqueo(g);
        for (int f = g->rowCount() - 1; f >= 1; --f)
            if (g->isChecked(0, f)) g->removeRowAt(f);
    }
    if (g->rowCount() < 2 || !g->cell(ccTotal, g->rowCount() - 1).trimmed().isEmpty()) FilaVacia(g);
    qv::ui::capturaNumerica(this, [this] { CalcularTotales(); });
}

// A number typed: the driver's stored settlement of that number is shown
// read-only; any other starts a new one under it.
void TfrmAltaCajaLiqChofer::edtNumCajaExit() {
    if (ui->edtNumCaja->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumCaja, numero)) {
        ui->edtNumCaja->setFocus();
        return;
    }
    const int id = idLiquidacion(numero);
    if (id <= 0) {
        if (IDCajaChica > 0) {
            LimpiarCaptura();
            ui->edtNumCaja->setText(QString::number(numero));
            ui->dtpFecha->setFocus();
        }
        return;
    }
    if (id == IDCajaChica) return;
    CargarLiquidacion(id);
    Consulta = false;
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpFecha), static_cast<QWidget *>(ui->cbxTipoCtasCaja),
                       static_cast<QWidget *>(ui->grdCajaChica), static_cast<QWidget *>(ui->btnAltaRFC),
                       static_cast<QWidget *>(ui->btnGuardar)})
        w->setEnabled(false);
}

int TfrmAltaCajaLiqChofer::idLiquidacion(int numero) const {
    if (numero <= 0 || IDChofer <= 0) return 0;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal "
                                   "= :s AND tipocaja = 'Liq' AND idchofer = :c AND numcajachica = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDChofer)
        .bind(QStringLiteral("n"), numero);
    q.open();
    return q.eof() ? 0 : int(q.field(QStringLiteral("idcajachica")).asInt64());
}

void TfrmAltaCajaLiqChofer::btnConsultarClick() {
    LlenarNumerosCaja();
    QFont f = ui->btnConsultar->font();
    f.setBold(true);
    ui->btnConsultar->setFont(f);
    ui->cbxNumCaja->show();
    ui->lblNumCaja->show();
    ui->edtNumCaja->hide();
    Consulta = true;
}

void TfrmAltaCajaLiqChofer::LlenarNumerosCaja() {
    QStringList l{QStringLiteral("[Seleccione]")};
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT numcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal = :s "
                                   "AND tipocaja = 'Liq' AND idchofer = :c ORDER BY numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDChofer);
    for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("numcajachica")).asString();
    qv::ui::Lista(ui->cbxNumCaja).assign(l);
    ui->cbxNumCaja->setCurrentIndex(0);
}

void TfrmAltaCajaLiqChofer::cbxNumCajaChange() {
    const int numero = ui->cbxNumCaja->currentIndex() > 0 ? ui->cbxNumCaja->currentText().toInt() : 0;
    const int id = idLiquidacion(numero);
    if (id <= 0) {
        qv::ui::message(QStringLiteral("No se encontró la caja seleccionada"));
        LimpiarPantalla();
        return;
    }
    CargarLiquidacion(id);
}

// A stored settlement shown for modification: its lines (those on
// "Gasolina y aceites Exenta" aside), painted as stored, and the advances
// it applied.
void TfrmAltaCajaLiqChofer::CargarLiquidacion(int id) {
    IDCajaChica = id;
    TieneCheque = qv::cajachica::GuardaCajaChica::PagadaConCheque(id);
    qv::db::Query h(func->Conexion(), QStringLiteral("SELECT numcajachica, fecha, total FROM \"caja chica\" WHERE "
                                                     "idcajachica = :c AND idempresa = :e"));
    h.bind(QStringLiteral("c"), id).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    h.open();
    if (h.eof()) return;
    NumCajaChica = int(h.field(QStringLiteral("numcajachica")).asInt64());
    ui->dtpFecha->setDate(h.field(QStringLiteral("fecha")).asDateTime().date());
    ui->edtImporte->setText(qv::conMascara(h.field(QStringLiteral("total")).asCurrency()));
    ui->edtNumCaja->setText(QString::number(NumCajaChica));
    h.close();
    qv::ui::Grid *g = ui->grdCajaChica;
    {
        const QSignalBlocker bloqueo(g);
        g->setRowCount(1);
        qv::db::Query d(func->Conexion(),
                        QStringLiteral("SELECT d.idcajachicadetalle, d.numfacturacaja, d.idcuentacontable, "
                                       "c.nomcuentacontable, d.porcentajeiva, d.idcuentaiva, i.nomcuentafijo AS "
                                       "nomctafijoiva, r.tipopersona, r.rfc, d.idrfc, d.subtotal, d.iva, "
                                       "d.porcentajeretiva, d.retiva, d.porcentajeretisr, d.retisr, d.porcentajeieps, "
                                       "d.ieps, d.total, d.tieneretenciones FROM \"caja chica detalles\" d LEFT JOIN "
                                       "\"catalogo cuentas contables\" c ON c.idcuentacontable = d.idcuentacontable "
                                       "LEFT JOIN \"catalogo cuentas contables\" i ON i.idcuentacontable = "
                                       "d.idcuentaiva LEFT JOIN rfc r ON r.idrfc = d.idrfc WHERE d.idcajachica = :c "
                                       "AND d.idcuentacontable <> :gas ORDER BY d.idcajachicadetalle"));
        d.bind(QStringLiteral("c"), id).bind(QStringLiteral("gas"), Cuentas.GasolinaExenta);
        for (d.open(); !d.eof(); d.next()) {
            const int f = g->addRow();
            g->addCheckBox(0, f, false);
            const auto txt = [&](const char *n) { return d.field(QString::fromLatin1(n)).asString().trimmed(); };
            const auto imp = [&](const char *n) {
                return qv::conMascara(d.field(QString::fromLatin1(n)).asCurrency());
            };
            const auto pct = [&](const char *n) {
                return porcentajeTexto(d.field(QString::fromLatin1(n)).asCurrency());
            };
            const bool conCuentaIVA = d.field(QStringLiteral("idcuentaiva")).asInt64() > 0;
            const Currency ieps = d.field(QStringLiteral("ieps")).asCurrency();
            g->setRow(f,
                      {txt("numfacturacaja"),
                       txt("nomcuentacontable"),
                       conCuentaIVA
                           ? (d.field(QStringLiteral("porcentajeiva")).asCurrency() > Currency() ? QStringLiteral("Sí")
                                                                                                 : QStringLiteral("No"))
                           : QString(),
                       conCuentaIVA ? txt("nomctafijoiva") : QString(),
                       txt("tipopersona").isEmpty() ? QStringLiteral("Ninguna") : txt("tipopersona"),
                       txt("rfc"),
                       imp("subtotal"),
                       imp("iva"),
                       pct("porcentajeretiva"),
                       imp("retiva"),
                       pct("porcentajeretisr"),
                       imp("retisr"),
                       pct("porcentajeieps"),
                       imp("ieps"),
                       imp("total"),
                       txt("idcuentacontable"),
                       txt("idrfc"),
                       txt("idcuentaiva"),
                       QStringLiteral("0"),
                       banderaLiq(d.field(QStringLiteral("tieneretenciones")).asBoolean()),
                       banderaLiq(ieps > Currency()),
                       pct("porcentajeieps"),
                       QString::number(id),
                       txt("idcajachicadetalle")},
                      ccNumFactura);
            for (int c = 1; c < kColumnasLiq; ++c) g->setCellColor(c, f, kGuardadoLiq);
        }
    }
    FilaVacia(g);
    qv::ui::Grid *a = ui->grdAnticipos;
    {
        const QSignalBlocker bloqueo(a);
        a->setRowCount(1);
        qv::db::Query r(func->Conexion(),
                        QStringLiteral("SELECT r.formapago, r.cantidadpagada, c.idcuentacontable, "
                                       "c.nomcuentacontable, m.nomcuentafijo AS nomctamayorfijo FROM \"caja chica "
                                       "registro\" r LEFT JOIN \"deudores diversos\" d ON d.iddeudordiverso = "
                                       "r.iddocumento AND r.formapago = 'Deudor Div' LEFT JOIN \"catalogo cuentas "
                                       "contables\" c ON c.idcuentacontable = d.idcuentacontable LEFT JOIN \"catalogo "
                                       "cuentas contables\" m ON m.idcuentacontable = c.idctamayor WHERE "
                                       "r.idcajachica = :c AND r.tiporegistro = 'Abono' AND r.formapago <> 'Acreed "
                                       "Div' ORDER BY r.formapago, r.idcajachicaregistro"));
        r.bind(QStringLiteral("c"), id);
        for (r.open(); !r.eof(); r.next()) {
            const int sub = int(r.field(QStringLiteral("idcuentacontable")).asInt64());
            const Currency pagado = r.field(QStringLiteral("cantidadpagada")).asCurrency();
            // The documents of one subaccount come back as one row.
            int f = -1;
            for (int x = 1; x < a->rowCount() && f < 0; ++x)
                if (sub > 0 && a->cell(anIDSubCta, x).toInt() == sub) f = x;
            if (f > 0) {
                a->setCell(anAplicar, f, qv::conMascara(qv::importeDeTexto(a->cell(anAplicar, f)) + pagado));
                continue;
            }
            FilaVacia(a);
            f = a->rowCount() - 1;
            a->setRow(
                f,
                {sub > 0 ? r.field(QStringLiteral("nomcuentacontable")).asString() : QStringLiteral("Otros"), QString(),
                 QString(), QString(), qv::conMascara(pagado), sub > 0 ? QString::number(sub) : QString(),
                 r.field(QStringLiteral("nomctamayorfijo")).asString()},
                anNombre);
        }
    }
    if (a->rowCount() < 2) FilaVacia(a);
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
    Consulta = true;
    CalcularTotales();
}

void TfrmAltaCajaLiqChofer::btnGuardarClick() {
    if (Cuentas.CajasChicas <= 0) {
        qv::ui::message(QStringLiteral("Falta la cuenta de Cajas Chicas en el catálogo"));
        return;
    }
    qv::ui::compruebaNumeros(ui->grdCajaChica, {ccSubtotal, ccIVA, ccRetIVA, ccRetISR, ccIEPS, ccTotal});
    qv::ui::compruebaNumeros(ui->grdAnticipos, {anAplicar});
    CalcularTotales();
    qv::cajachica::CajaChica c = Documento();
    if (c.NumCajaChica < 0) return;
    qv::cajachica::CapturaLiquidacion k;
    k.hayImporte = !ui->edtImporte->text().trimmed().isEmpty();
    k.importe = c.ImporteReembolso;
    k.idAcreedores = Cuentas.AcreedoresDiversos;
    func->MensajeError.clear();
    if (!func->ValidaPeriodoAbierto(c.Fecha.year(), c.Fecha.month()))
        k.errorPeriodo =
            func->MensajeError.isEmpty() ? QStringLiteral("El periodo está cerrado. ") : func->MensajeError;
    const QString errores = qv::cajachica::RevisaLiquidacion(c, k);
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        return;
    }
    if (IDCajaChica > 0) {
        if (TieneCheque) {
            qv::ui::message(
                QStringLiteral("No se puede modificar la caja chica seleccionada, tiene cheque(s) relacionado(s)"));
            return;
        }
        if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información de la caja chica ¿Desea "
                                                      "continuar?")) != qv::ui::Answer::Yes)
            return;
    }
    const int mostrado = c.NumCajaChica;
    qv::cajachica::GuardaCajaChica g;
    if (!g.Guarda(c, Cuentas)) {
        const QString e = g.Errores.trimmed() == u"Error al guardar:" ? QString() : g.Errores;
        qv::ui::message(e.trimmed().isEmpty() ? QStringLiteral("Hubo errores al registrar la liquidación") : e);
        return;
    }
    QString aviso = QStringLiteral("Se registró correctamente la caja chica");
    const QString otro = qv::db::Numbering::takenNotice(mostrado, c.NumCajaChica, QStringLiteral("la liquidación"));
    if (!otro.isEmpty()) aviso += QStringLiteral(". ") + otro;
    qv::ui::message(aviso);
    LimpiarPantalla();
}

void TfrmAltaCajaLiqChofer::btnEliminarCajaClick() {
    if (IDCajaChica <= 0) return;
    func->MensajeError.clear();
    if (func->EliminarCajaChica(IDCajaChica) > 0) {
        qv::ui::message(QStringLiteral("Se eliminó correctamente la caja chica"));
        LimpiarPantalla();
    } else {
        qv::ui::message(func->MensajeError);
    }
}

void TfrmAltaCajaLiqChofer::btnGenRepLiqClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmRepLiqChoferesPagos"), {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}},
        qv::shell::VentanasRegistro::titulo(dbmAdministrativo->RazonSocial,
                                            QStringLiteral("  -  REPORTE DE LIQUIDACIÓN DE CHOFERES")));
}

void TfrmAltaCajaLiqChofer::btnDieselClick() {
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmCalculoDiesel"),
                                             {{QStringLiteral("Origen"), QStringLiteral("Alta Liq")}});
}

void TfrmAltaCajaLiqChofer::LimpiarCaptura() {
    IDCajaChica = 0;
    TieneCheque = false;
    Consulta = false;
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpFecha), static_cast<QWidget *>(ui->cbxTipoCtasCaja),
                       static_cast<QWidget *>(ui->grdCajaChica), static_cast<QWidget *>(ui->btnAltaRFC),
                       static_cast<QWidget *>(ui->btnGuardar)})
        w->setEnabled(true);
    for (QLineEdit *e : {ui->edtImporte, ui->edtSaldo, ui->edtTotalCaja, ui->edtTotalAnticipos}) e->clear();
    {
        const QSignalBlocker b1(ui->grdCajaChica), b2(ui->grdAnticipos);
        ui->grdCajaChica->setRowCount(1);
        ui->grdAnticipos->setRowCount(1);
    }
    FilaVacia(ui->grdCajaChica);
    FilaVacia(ui->grdAnticipos);
    CalcularAnticipos();
    ui->edtTotalAnticipos->clear();
    ui->txtRFC->setText(QStringLiteral("RFC Seleccionado: "));
    ui->edtNumCaja->show();
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    ui->btnGuardar->show();
    ui->btnAnticipos->setEnabled(true);
    QFont f = ui->btnConsultar->font();
    f.setBold(false);
    ui->btnConsultar->setFont(f);
    ui->cbxNumCaja->hide();
    ui->lblNumCaja->hide();
}

void TfrmAltaCajaLiqChofer::LimpiarPantalla() {
    LimpiarCaptura();
    EligeChofer(0);
    ui->dtpFecha->setDate(func->Reloj ? func->Reloj() : QDate::currentDate());
    ui->edtNumCaja->clear();
    ui->dtpFecha->setFocus();
}

bool TfrmAltaCajaLiqChofer::HayPendientes() const {
    const qv::LecturaTolerante tolerante;
    if (IDCajaChica <= 0 && IDChofer > 0 && qv::ui::importeDe(ui->edtImporte) > Currency()) return true;
    for (int f = 1; f < ui->grdCajaChica->rowCount(); ++f)
        if (ui->grdCajaChica->cell(ccIDDetalle, f).trimmed().isEmpty() &&
            qv::ui::importeDe(ui->grdCajaChica, ccTotal, f) > Currency())
            return true;
    return false;
}
