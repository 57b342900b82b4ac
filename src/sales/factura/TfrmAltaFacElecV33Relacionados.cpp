// Related CFDIs of the invoice ("CFDI RELACIONADOS") and the replacement
// invoice of a cancellation ("MOTIVO CANCELACIÓN"): both find an invoice of
// the company by series and number.  Each related row keeps the relation type
// chosen when it was added, so one invoice may relate to several CFDI with
// different relation types.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/FormatosFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QKeyEvent>

using qv::sales::conMascara;

namespace {
bool disponibleRelacionados(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

// The invoice a lookup found; ids 0 and empty texts when none.
struct FacturaEncontrada {
    int idFactura = 0, idCliente = 0;
    QString uuid, folio, cliente, total, fecha, estatus;
};

// The number of a lookup: the platform's conversion error when it is not a
// whole number (the lookup then changes nothing).
int numeroDeRelacionados(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) throw qv::TextConversionError(texto, QStringLiteral("'%1' no es un valor entero válido.").arg(texto));
    return n;
}

FacturaEncontrada buscaFactura(const QString &serie, int numero, bool esElectronica) {
    qv::db::Query &q = qry->FacturasCteNum;
    q.close();
    q.bind(QStringLiteral("pNumFactura"), numero);
    q.bind(QStringLiteral("pEsElectronica"), esElectronica);
    q.bind(QStringLiteral("pSerie"), serie);
    q.open();
    // Series and numbers are each company's: another company's invoice of
    // the firm is never related nor replaced.
    while (!q.eof() && q.field(QStringLiteral("idempresa")).asInteger() != dbmAdministrativo->IDEmpresa) q.next();
    FacturaEncontrada f;
    if (!q.eof()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        f.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
        f.uuid = t("uuid");
        f.folio = t("numfaccomp");
        f.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
        f.cliente = t("rfccliente") + QLatin1Char(' ') + t("nomclientecte");
        f.total = conMascara(q.field(QStringLiteral("totalpagar")).asCurrency());
        f.fecha = q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        f.estatus = t("estadofactura");
    }
    q.close();
    return f;
}

void muestraEnMemo(QPlainTextEdit *memo, const FacturaEncontrada &f) {
    memo->clear();
    if (f.idFactura <= 0) return;
    memo->appendPlainText(QStringLiteral("Factura: ") + f.folio);
    memo->appendPlainText(QStringLiteral("Cliente: ") + f.cliente);
    memo->appendPlainText(QStringLiteral("Total: ") + f.total);
    memo->appendPlainText(QStringLiteral("Fecha: ") + f.fecha);
    memo->appendPlainText(QStringLiteral("UUID: ") + f.uuid);
    memo->appendPlainText(QStringLiteral("Estatus: ") + f.estatus);
}

void avisaOtroCliente(int idEncontrado, int idCliente) {
    if (idEncontrado > 0 && idCliente > 0 && idEncontrado != idCliente)
        qv::ui::message(QStringLiteral("El cliente de la factura que se va a reemplazar y la nueva debe ser el mismo"));
}

void unaFilaEnBlanco(qv::ui::Grid *g) {
    g->setRowCount(2);
    g->setFixedRows(1);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    g->addCheckBox(0, 1, false);
}
}  // namespace

void TfrmAltaFacElecV33::ConectarRelacionados() {
    auto *u = ui.get();
    connect(u->btnSelFac, &QPushButton::clicked, this, [this] { btnSelFacClick(); });
    connect(u->btnAgregarRel, &QPushButton::clicked, this, [this] { btnAgregarCFDIRelClick(); });
    connect(u->btnQuitarRel, &QPushButton::clicked, this, [this] { btnQuitarCFDIRelClick(); });
    connect(u->btnAnteriorCFDIRel, &QPushButton::clicked, this, [this] { btnAnteriorCFDIRelClick(); });
    connect(u->btnSiguienteCFDIRel, &QPushButton::clicked, this, [this] { btnSiguienteCFDIRelClick(); });
    connect(u->btnSelFacSus, &QPushButton::clicked, this, [this] { btnSelFacSusClick(); });
    connect(u->cbxMotivoCancel, &QComboBox::currentIndexChanged, this, [this] { cbxMotivoCancelChange(); });
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcFactura->widget(i) == u->tbsCFDIRel) tbsCFDIRelShow();
    });
    // Only the check box of a row is edited in place.
    u->grdCFDIRel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qv::ui::onEnter(u->edtSerieCFDIRel, [u] { u->edtNumFacCFDIRel->setFocus(); });
    qv::ui::onEnter(u->edtNumFacCFDIRel, [this] { btnSelFacClick(); });
    qv::ui::onEnter(u->cbxTipoRelacion, [this] { btnAgregarCFDIRelClick(); });
    qv::ui::onEnter(u->btnAgregarRel, [this] { btnAgregarCFDIRelClick(); });
    qv::ui::onEnter(u->edtSerieSust, [u] { u->edtNumFacturaSust->setFocus(); });
    qv::ui::onEnter(u->edtNumFacturaSust, [this] { btnSelFacSusClick(); });
    cbxMotivoCancelChange();
}

void TfrmAltaFacElecV33::tbsCFDIRelShow() {
    if (!ModoConsulta) ui->pnlCatalogosFiltros->setVisible(true);
    if (disponibleRelacionados(ui->cbxTipoRelacion)) ui->cbxTipoRelacion->setFocus();
}

void TfrmAltaFacElecV33::btnSelFacClick() {
    auto *u = ui.get();
    const QString serie = u->edtSerieCFDIRel->text().trimmed();
    const int numero = numeroDeRelacionados(u->edtNumFacCFDIRel->text());
    SerieRel = serie;
    NumFacturaRel = numero;
    const FacturaEncontrada f = buscaFactura(SerieRel, NumFacturaRel, EsElectronica);
    IDFacturaRel = f.idFactura;
    IDClienteRel = f.idCliente;
    UUIDRel = f.uuid;
    FolioRel = f.folio;
    ClienteRel = f.cliente;
    TotalRel = f.total;
    FechaRel = f.fecha;
    EstatusRel = f.estatus;
    muestraEnMemo(u->mmoDatosFac, f);
    avisaOtroCliente(IDClienteRel, IDCliente);
}

void TfrmAltaFacElecV33::btnSelFacSusClick() {
    auto *u = ui.get();
    const QString serie = u->edtSerieSust->text().trimmed();
    const int numero = numeroDeRelacionados(u->edtNumFacturaSust->text());
    SerieSus = serie;
    NumFacturaSus = numero;
    const FacturaEncontrada f = buscaFactura(SerieSus, NumFacturaSus, true);
    IDFacturaSus = f.idFactura;
    IDClienteSus = f.idCliente;
    UUIDSus = f.uuid;
    FolioSus = f.folio;
    ClienteSus = f.cliente;
    TotalSus = f.total;
    FechaSus = f.fecha;
    EstatusSus = f.estatus;
    muestraEnMemo(u->mmoMotivoCancel, f);
    avisaOtroCliente(IDClienteSus, IDCliente);
}

void TfrmAltaFacElecV33::btnAgregarCFDIRelClick() {
    auto *u = ui.get();
    CveTipoRelacion = cbxCveTipoRelacion.item(u->cbxTipoRelacion->currentIndex());
    if (IDFacturaRel <= 0) return;
    qv::ui::Grid *g = u->grdCFDIRel;
    if (g->colCount() < 9) g->setColCount(9);
    int fila = -1;
    if (g->rowCount() == 2) {
        bool vacia = true;
        for (int c = 1; c <= 6 && vacia; ++c) vacia = g->cell(c, 1).trimmed().isEmpty();
        if (vacia) fila = 1;
    }
    if (fila < 0) {
        fila = g->addRow();
        g->addCheckBox(0, fila, false);
    } else if (!g->hasCheckBox(0, fila)) {
        g->addCheckBox(0, fila, false);
    }
    g->setRow(fila,
              {FolioRel, UUIDRel, ClienteRel, FechaRel, TotalRel, EstatusRel, QString::number(IDFacturaRel),
               CveTipoRelacion},
              1);
}

void TfrmAltaFacElecV33::btnQuitarCFDIRelClick() {
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    qv::ui::Grid *g = ui->grdCFDIRel;
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(0, r) && g->isChecked(0, r)) g->removeRowAt(r);
    if (g->rowCount() < 2) unaFilaEnBlanco(g);
    g->setFixedRows(1);
}

void TfrmAltaFacElecV33::btnAnteriorCFDIRelClick() {
    ui->pgcFactura->setCurrentWidget(ui->tbsDetFac);
}

void TfrmAltaFacElecV33::btnSiguienteCFDIRelClick() {
    auto *u = ui.get();
    if (ModoConsulta) return;
    const QString antes = MensajeValidacion;
    const bool ok = ValidarCFDIRelacionados();
    MensajeValidacion = antes;
    if (!ok && qv::ui::confirmYesNoCancel(QStringLiteral("No hay CFDIs relacionados, ¿Desea continuar?")) !=
                   qv::ui::Answer::Yes)
        return;
    for (QWidget *p : {u->tbsNotarios, u->tbsComplComExt})
        if (u->pgcFactura->isTabVisible(u->pgcFactura->indexOf(p))) {
            u->pgcFactura->setCurrentWidget(p);
            return;
        }
    u->pgcFactura->setCurrentWidget(u->tbsDocElec);
}

void TfrmAltaFacElecV33::cbxMotivoCancelChange() {
    auto *u = ui.get();
    CveMotivoCancelacion = cbxCveMotivoCancel.item(u->cbxMotivoCancel->currentIndex());
    const bool reemplazo = CveMotivoCancelacion.trimmed() == QLatin1String("01");
    // The replacement invoice is looked up only for reason "01".
    for (QWidget *w : {static_cast<QWidget *>(u->lbledtSerieSust), static_cast<QWidget *>(u->edtSerieSust),
                       static_cast<QWidget *>(u->lbledtNumFacturaSust), static_cast<QWidget *>(u->edtNumFacturaSust),
                       static_cast<QWidget *>(u->btnSelFacSus), static_cast<QWidget *>(u->mmoMotivoCancel)})
        w->setVisible(reemplazo);
}
