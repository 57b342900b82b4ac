// The line grid's own behaviour: a line of a new invoice may be corrected in
// the grid itself (the totals follow), a shown invoice's lines may not; the
// hint of a tax cell says the rate behind it, or the reception number when
// the PEPSICO addenda is in use.  Travel agencies are offered the purchase
// picker when they reach the lines without a purchase.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Opens an editor only where the window allows it, and refreshes the totals
// once the edited value is in the grid.
class DelegadoDetalle : public QStyledItemDelegate {
public:
    DelegadoDetalle(TfrmAltaFacElecV33 *w, QObject *parent) : QStyledItemDelegate(parent), w_(w) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        if (!w_->grdDetalleFacturaCanEditCell(index.row(), index.column())) return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        QStyledItemDelegate::setModelData(editor, model, index);
        w_->grdDetalleFacturaEditingDone();
    }

private:
    TfrmAltaFacElecV33 *w_;
};

// The hint of the cell under the mouse.
class HintDetalle : public QObject {
public:
    HintDetalle(TfrmAltaFacElecV33 *w, qv::ui::Grid *g) : QObject(g), w_(w), g_(g) {}

protected:
    bool eventFilter(QObject *obj, QEvent *e) override {
        if (e->type() != QEvent::ToolTip) return false;
        auto *h = static_cast<QHelpEvent *>(e);
        const QModelIndex i = g_->indexAt(h->pos());
        const QString hint = i.isValid() ? w_->grdDetalleFacturaGridHint(i.row(), i.column()) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), hint, static_cast<QWidget *>(obj));
        return true;
    }

private:
    TfrmAltaFacElecV33 *w_;
    qv::ui::Grid *g_;
};

}  // namespace

void TfrmAltaFacElecV33::ConectarGridDetalle() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleFactura;
    g->setItemDelegate(new DelegadoDetalle(this, g));
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    g->viewport()->installEventFilter(new HintDetalle(this, g));
    // After the capture's own handling of the tab (focus), as the user sees it.
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcFactura->widget(i) == u->tbsDetFac && !ModoConsulta) PreguntarFolioCompra();
    });
}

bool TfrmAltaFacElecV33::grdDetalleFacturaCanEditCell(int fila, int columna) const {
    const qv::ui::Grid *g = ui->grdDetalleFactura;
    if (FacturaMostrada || ModoConsulta) return false;
    // The fixed row and the check-box column are not values.
    return fila >= 1 && fila < g->rowCount() && columna >= 1 && columna < g->colCount();
}

void TfrmAltaFacElecV33::grdDetalleFacturaEditingDone() {
    MostrarTotalEnLetra();
}

QString TfrmAltaFacElecV33::grdDetalleFacturaGridHint(int fila, int columna) const {
    using C = qv::documents::ColumnaVenta;
    const qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(ui->grdDetalleFactura);
    if (fila < 1 || fila > lineas->ultima()) return QString();
    if (ui->chkAddendaPEPSICO->isVisibleTo(this) && ui->chkAddendaPEPSICO->isChecked())
        return QStringLiteral("No. Recepción: ") + lineas->texto(fila, C::NumRecepcion);
    // IVA, Ret. IVA and Ret. ISR show the rate of their row.
    static const std::pair<C, C> tasas[] = {
        {C::IVA, C::PorcIVA}, {C::RetIVA, C::PorcRetIVA}, {C::RetISR, C::PorcRetISR}};
    for (const auto &[importe, tasa] : tasas) {
        if (columna != int(importe)) continue;
        if (lineas->importe(fila, importe) <= qv::Currency()) return QString();
        return lineas->texto(fila, tasa) + QLatin1Char('%');
    }
    return QString();
}

void TfrmAltaFacElecV33::PreguntarFolioCompra() {
    if (!EsAgenciaViajes || IDCompra > 0) return;
    if (qv::ui::confirm(QStringLiteral("¿Desea seleccionar el folio de la compra?"))) ui->btnSelCompra->click();
}
