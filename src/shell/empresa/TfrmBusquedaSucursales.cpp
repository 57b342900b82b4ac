#include "shell/empresa/TfrmBusquedaSucursales.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "shell/empresa/TfrmAltaSucursales.h"
#include "ui_TfrmBusquedaSucursales.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>

TfrmBusquedaSucursales *frmBusquedaSucursales = nullptr;

TfrmBusquedaSucursales::TfrmBusquedaSucursales(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaSucursales>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->grdSucursales->setColumnHidden(2, true);
    ui->grdSucursales->verticalHeader()->setVisible(false);
    ui->grdSucursales->horizontalHeader()->setStretchLastSection(false);
    ui->grdSucursales->setColumnWidth(1, 320);
    connect(ui->grdSucursales, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { grdSucursalesDblClickCell(fila); });
}

TfrmBusquedaSucursales::~TfrmBusquedaSucursales() {
    if (frmBusquedaSucursales == this) frmBusquedaSucursales = nullptr;
}

void TfrmBusquedaSucursales::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaSucursales::FormShow() {
    QTableWidget *g = ui->grdSucursales;
    g->setRowCount(0);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idsucursal, numsucursal, razonsocial FROM vista_sucursales_datos_completos "
                                   "WHERE idempresa = :e ORDER BY numsucursal"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        const int f = g->rowCount();
        g->insertRow(f);
        g->setItem(f, 0, new QTableWidgetItem(QString::number(q.field(QStringLiteral("numsucursal")).asInteger())));
        g->setItem(f, 1, new QTableWidgetItem(q.field(QStringLiteral("razonsocial")).asString()));
        g->setItem(f, 2, new QTableWidgetItem(QString::number(q.field(QStringLiteral("idsucursal")).asInteger())));
    }
    if (g->rowCount() == 0) g->setRowCount(1);
}

void TfrmBusquedaSucursales::grdSucursalesDblClickCell(int fila) {
    auto texto = [&](int col) {
        const QTableWidgetItem *i = ui->grdSucursales->item(fila, col);
        return i ? i->text().trimmed() : QString();
    };
    NumSucursal = texto(0).toInt();
    NomSucursal = texto(1);
    IDSucursal = texto(2).toInt();
    if (IDSucursal > 0) close();
}

void TfrmBusquedaSucursales::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TfrmBusquedaSucursales::FormClose() {
    if (Origen == QLatin1String("Alta Sucursales") && frmAltaSucursales && IDSucursal > 0) {
        frmAltaSucursales->CargaSucursal(IDSucursal);
        frmAltaSucursales->show();
    }
}
