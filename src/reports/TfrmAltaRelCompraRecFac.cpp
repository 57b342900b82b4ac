#include "reports/TfrmAltaRelCompraRecFac.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/TstpAgcia.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "reports/MarcoEstados.h"
#include "reports/MesesAgencia.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaRelCompraRecFac.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QRadioButton>

using namespace qv::documents;

TfrmAltaRelCompraRecFac *frmAltaRelCompraRecFac = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRelCompraRecFac, frmAltaRelCompraRecFac)

namespace {

enum ColRelAg {
    aFija,
    aNo,
    aCliente,
    aFecha,
    aSubtotal,
    aIVA,
    aTotal,
    aFolio,
    aTipoDocumento,
    aIDDocumento,
    aIDCompra,
    aColumnas
};
constexpr int kFijasRelAg = 2;
const QColor kListadoRelAg(216, 228, 248);

// A hidden id of the grid, 0 when blank.
int enteroRelAg(const QString &texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

TfrmAltaRelCompraRecFac::TfrmAltaRelCompraRecFac(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaRelCompraRecFac>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    PreparaRejilla();
    for (QRadioButton *r : {u->rbPorPeriodo, u->rbALaFecha})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTipoPeriodoClick(); });
    qv::reports::EnterDeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, u->btnEjecutar);
    qv::ui::onEnter(u->dtpFecha, [u] {
        if (u->dtpFecha->date() > QDate(1900, 1, 1)) u->btnEjecutar->setFocus();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
}

TfrmAltaRelCompraRecFac::~TfrmAltaRelCompraRecFac() {
    if (frmAltaRelCompraRecFac == this) frmAltaRelCompraRecFac = nullptr;
}

void TfrmAltaRelCompraRecFac::PreparaRejilla() {
    qv::ui::Grid *g = ui->grdRepCompras;
    g->setColCount(aColumnas);
    g->setRowCount(kFijasRelAg + 1);
    g->setFixedRows(kFijasRelAg);
    g->setFixedCols(1);
    g->setWordWrap(true);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    for (int f = 0; f < kFijasRelAg; ++f) g->setRowHeight(f, 28);
    const int anchos[] = {20, 80, 220, 75, 90, 90, 90, 80};
    for (int c = 0; c <= aFolio; ++c) g->setColWidth(c, anchos[c]);
    for (int c = aTipoDocumento; c < aColumnas; ++c) g->setColHidden(c, true);
    g->setSpan(0, 0, 1, aFolio + 1);
    const QStringList titulos{QString(),
                              QStringLiteral("No."),
                              QStringLiteral("CLIENTE"),
                              QStringLiteral("FECHA"),
                              QStringLiteral("SUBTOTAL"),
                              QStringLiteral("IVA"),
                              QStringLiteral("TOTAL"),
                              QStringLiteral("FOLIO COMPRA"),
                              QStringLiteral("TIPODOCUMENTO"),
                              QStringLiteral("IDDOCUMENTO"),
                              QStringLiteral("IDCOMPRA")};
    g->setRow(1, titulos);
    for (int f = 0; f < kFijasRelAg; ++f)
        for (int c = 0; c < aColumnas; ++c)
            if (QTableWidgetItem *i = g->item(f, c)) i->setTextAlignment(Qt::AlignCenter);
}

void TfrmAltaRelCompraRecFac::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    mostrado_ = true;
    ui->grdRepCompras->setCell(0, 0, MarcoEstados::NombreEmpresa());
    if (QTableWidgetItem *i = ui->grdRepCompras->item(0, 0)) i->setTextAlignment(Qt::AlignCenter);
    ui->rbPorPeriodo->setChecked(true);
    rgpTipoPeriodoClick();
    ui->dtpFecha->setDate(func && func->Reloj ? func->Reloj() : QDate::currentDate());
    ui->edtInicial->setFocus();
}

void TfrmAltaRelCompraRecFac::closeEvent(QCloseEvent *event) {
    if (parentWidget()) parentWidget()->show();
    QWidget::closeEvent(event);
}

QString TfrmAltaRelCompraRecFac::TipoPeriodo() const {
    if (ui->rbPorPeriodo->isChecked()) return ui->rbPorPeriodo->text();
    if (ui->rbALaFecha->isChecked()) return ui->rbALaFecha->text();
    return QString();
}

void TfrmAltaRelCompraRecFac::rgpTipoPeriodoClick() {
    ui->pnlPeriodo->setVisible(ui->rbPorPeriodo->isChecked());
    ui->pnlFecha->setVisible(ui->rbALaFecha->isChecked());
}

void TfrmAltaRelCompraRecFac::btnEjecutarClick() {
    auto *u = ui.get();
    using qv::reports::RechazaEn;
    if (u->rbPorPeriodo->isChecked()) {
        if (!qv::reports::LeeMeses(u->edtInicial, u->edtFinal, u->edtEjercicio, MesInicial, MesFinal, Ejercicio))
            return;
    } else if (u->rbALaFecha->isChecked()) {
        if (u->dtpFecha->date() <= QDate(1900, 1, 1))
            return void(RechazaEn("Seleccione una fecha válida", u->dtpFecha));
        Fecha = u->dtpFecha->date();
    } else {
        return void(RechazaEn("Seleccione un tipo de periodo", u->rbPorPeriodo));
    }
    LlenaDocumentos();
}

void TfrmAltaRelCompraRecFac::LlenaDocumentos() {
    qv::ui::Grid *g = ui->grdRepCompras;
    QList<QStringList> filas;
    try {
        qv::db::StoredProc &p = stpAgcia->RepRelComprasRecFac;
        p.clearParams();
        p.setParam(QStringLiteral("pTipoPeriodo"), TipoPeriodo());
        p.setParam(QStringLiteral("pTipoBusqueda"), QStringLiteral("NO RELACIONADOS"));
        p.setParam(QStringLiteral("pEjercicio"), Ejercicio);
        p.setParam(QStringLiteral("pMesInicial"), MesInicial);
        p.setParam(QStringLiteral("pMesFinal"), MesFinal);
        p.setParam(QStringLiteral("pFecha"), (Fecha.isValid() ? Fecha : QDate(1900, 1, 1)).startOfDay());
        p.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        p.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        p.execute();
        for (; !p.eof(); p.next()) {
            const auto f = [&p](const char *n) { return p.field(QString::fromLatin1(n)); };
            const QString tipo = f("tipodocumento").asString();
            const qv::db::Field compra = f("numcompra");
            const qint64 numCompra = compra.isNull() ? 0 : compra.asInt64();
            filas << QStringList{(tipo.trimmed().toUpper() == QStringLiteral("RECIBO") ? QStringLiteral("REC ")
                                                                                       : QStringLiteral("FAC ")) +
                                     f("numdoc").asString(),
                                 f("nomcliente").asString(),
                                 f("fecha").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 formato::miles(f("subtotal").asCurrency()),
                                 formato::miles(f("iva").asCurrency()),
                                 formato::miles(f("totalpagar").asCurrency()),
                                 numCompra > 0 ? QString::number(numCompra) : QString(),
                                 tipo,
                                 f("iddocumento").asString(),
                                 f("idcompra").isNull() ? QString() : f("idcompra").asString()};
        }
        p.close();
    } catch (const qv::db::DbError &e) {
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return;
    }
    g->setRowCount(kFijasRelAg);
    for (const QStringList &fila : filas) {
        const int r = g->addRow();
        g->setRow(r, fila, aNo);
        for (int c = aFija; c < aColumnas; ++c) {
            QTableWidgetItem *i = g->item(r, c);
            if (!i) {
                g->setCell(c, r, QString());
                i = g->item(r, c);
            }
            if (c != aFolio) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            if (c >= aSubtotal && c <= aTotal) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == aFolio) i->setTextAlignment(Qt::AlignCenter);
            if (c <= aTotal) g->setCellColor(c, r, kListadoRelAg);
        }
    }
    if (filas.isEmpty()) g->addRow();
    g->setCurrentCell(kFijasRelAg, aFolio);
    g->setFocus();
}

// Each row with a folio and no link yet, from the top; a failing row is
// reported and the others still saved.
void TfrmAltaRelCompraRecFac::btnGuardarClick() {
    qv::ui::Grid *g = ui->grdRepCompras;
    MensajeError.clear();
    HayError = false;
    TfuncAgencia agencia;
    for (int r = kFijasRelAg; r < g->rowCount(); ++r) {
        const QString folio = g->cell(aFolio, r).trimmed();
        if (folio.isEmpty() || enteroRelAg(g->cell(aIDCompra, r)) > 0) continue;
        bool ok = false;
        const int numCompra = folio.toInt(&ok);
        if (!ok) {
            qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(folio), qv::ui::Icon::Error);
            g->setCurrentCell(r, aFolio);
            g->setFocus();
            return;
        }
        const int idCompra = numCompra > 0 ? agencia.IDCompraPorNum(numCompra) : 0;
        const int idDocumento = enteroRelAg(g->cell(aIDDocumento, r));
        if (idCompra <= 0) {
            HayError = true;
            MensajeError += QStringLiteral("No se localizó la compra # ") + folio + QStringLiteral(". ");
        } else if (idDocumento <= 0) {
            HayError = true;
            MensajeError += QStringLiteral("Debe aplicarse a un recibo o factura, Fila # ") + QString::number(r) +
                            QStringLiteral(". ");
        } else if (agencia.AltaComprasDet(idCompra, idDocumento, g->cell(aTipoDocumento, r).trimmed()) > 0) {
            g->setCell(aIDCompra, r, QString::number(idCompra));
            g->setCellColor(aFolio, r, kListadoRelAg);
        } else {
            HayError = true;
            MensajeError += func->MensajeError;
        }
    }
    if (HayError)
        qv::ui::message(MensajeError.trimmed().isEmpty() ? QStringLiteral("Hubo errores al guardar la información")
                                                         : MensajeError);
    else
        qv::ui::message(QStringLiteral("Se registraron correctamente los datos"));
}

void TfrmAltaRelCompraRecFac::btnCancelarClick() {
    ui->edtInicial->clear();
    ui->edtFinal->clear();
    ui->edtEjercicio->clear();
    if (ui->rbALaFecha->isChecked())
        ui->dtpFecha->setFocus();
    else
        ui->edtInicial->setFocus();
}
