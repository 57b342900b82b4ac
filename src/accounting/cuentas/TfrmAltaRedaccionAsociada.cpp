#include "accounting/cuentas/TfrmAltaRedaccionAsociada.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaRedaccionAsociada.h"

#include <QStandardItemModel>

TfrmAltaRedaccionAsociada *frmAltaRedaccionAsociada = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRedaccionAsociada, frmAltaRedaccionAsociada)

namespace {

QStandardItem *celdaAltaRedaccionAsociada(const QString &t) {
    auto *c = new QStandardItem(t);
    c->setEditable(false);
    return c;
}

}  // namespace

TfrmAltaRedaccionAsociada::TfrmAltaRedaccionAsociada(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaRedaccionAsociada>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Grid = new QStandardItemModel(0, 4, this);
    ui->grdRedacciones->setModel(Grid);
    connect(ui->cbxTituloGasto, &QComboBox::currentIndexChanged, this, [this] { cbxTituloGastoChange(); });
    connect(ui->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(ui->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(ui->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::onEnter(ui->cbxTituloGasto, [this] { ui->edtNumRedaccion->setFocus(); });
    qv::ui::onEnter(ui->edtNumRedaccion, [this] {
        if (!ui->edtNumRedaccion->text().trimmed().isEmpty()) ui->mmoRedaccion->setFocus();
    });
    qv::ui::onEnter(ui->mmoRedaccion, [this] {
        if (!ui->mmoRedaccion->toPlainText().trimmed().isEmpty()) ui->btnGuardar->setFocus();
    });
    qv::ui::enterClicks(ui->btnGuardar);
    FormCreate();
}

TfrmAltaRedaccionAsociada::~TfrmAltaRedaccionAsociada() {
    if (frmAltaRedaccionAsociada == this) frmAltaRedaccionAsociada = nullptr;
}

void TfrmAltaRedaccionAsociada::FormCreate() {
    IDCtaMayor = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    {
        const QSignalBlocker b(ui->cbxTituloGasto);
        qv::ui::Lista nombres(ui->cbxTituloGasto), ids(&cbxIDSubCta);
        func->LlenaSubCuentas(IDCtaMayor, nombres, ids, QStringLiteral("filtroprovservicios"));
        ui->cbxTituloGasto->setCurrentIndex(0);
    }
    Grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("No."), QStringLiteral("Redacción"), QStringLiteral("ID")});
    ui->grdRedacciones->setColumnHidden(3, true);
    ui->grdRedacciones->setColumnWidth(0, 12);
    ui->grdRedacciones->setColumnWidth(2, 420);
    LimpiaGrid();
}

void TfrmAltaRedaccionAsociada::LimpiaGrid() {
    Grid->removeRows(0, Grid->rowCount());
    Grid->appendRow({celdaAltaRedaccionAsociada({}), celdaAltaRedaccionAsociada({}), celdaAltaRedaccionAsociada({}),
                     celdaAltaRedaccionAsociada({})});
}

void TfrmAltaRedaccionAsociada::cbxTituloGastoChange() {
    IDSubCta = 0;
    if (ui->cbxTituloGasto->currentIndex() > 0)
        IDSubCta = func->IDSubCuentaPorNombre(IDCtaMayor, ui->cbxTituloGasto->currentText());
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT numproducto, descripcion, idproducto FROM vista_productos_datos_completos "
                       "WHERE idempresa = :e AND idsucursal = :s AND tipoproducto = :tp AND "
                       "tipofactura = :tf AND idcuentacontable = :c AND idcliente = 0 ORDER BY numproducto"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tp"), TipoProducto);
    q.bind(QStringLiteral("tf"), TipoFactura);
    q.bind(QStringLiteral("c"), IDSubCta);
    Grid->removeRows(0, Grid->rowCount());
    for (q.open(); !q.eof(); q.next())
        Grid->appendRow({celdaAltaRedaccionAsociada({}),
                         celdaAltaRedaccionAsociada(q.field(QStringLiteral("numproducto")).asString()),
                         celdaAltaRedaccionAsociada(q.field(QStringLiteral("descripcion")).asString()),
                         celdaAltaRedaccionAsociada(q.field(QStringLiteral("idproducto")).asString())});
    if (Grid->rowCount() == 0) LimpiaGrid();
    NumRedaccion = SiguienteNumRedaccion();
    ui->edtNumRedaccion->setText(QString::number(NumRedaccion));
    ui->edtNumRedaccion->setFocus();
    ui->mmoRedaccion->clear();
}

int TfrmAltaRedaccionAsociada::SiguienteNumRedaccion() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT MAX(numproducto) AS n FROM productos WHERE tipoproducto = :tp AND "
                                   "idempresa = :e AND idsucursal = :s AND tipofactura = :tf AND idcliente = 0 AND "
                                   "idcuentacontable = :c"));
    q.bind(QStringLiteral("tp"), TipoProducto);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tf"), TipoFactura);
    q.bind(QStringLiteral("c"), IDSubCta);
    q.open();
    return q.eof() || q.field(QStringLiteral("n")).isNull() ? 1 : q.field(QStringLiteral("n")).asInteger() + 1;
}

void TfrmAltaRedaccionAsociada::btnGuardarClick() {
    const QString num = ui->edtNumRedaccion->text().trimmed();
    if (num.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el número de la redacción"));
        ui->edtNumRedaccion->setFocus();
        return;
    }
    bool ok = false;
    const int numero = num.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(num));
        ui->edtNumRedaccion->setFocus();
        return;
    }
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Capture un número válido para la redacción"));
        ui->edtNumRedaccion->setFocus();
        return;
    }
    const QString texto = ui->mmoRedaccion->toPlainText();
    if (texto.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture la redacción"));
        ui->mmoRedaccion->setFocus();
        return;
    }
    if (IDSubCta <= 0) {
        qv::ui::message(QStringLiteral("Seleccione correctamente el tipo de Gasto"));
        ui->cbxTituloGasto->setFocus();
        return;
    }
    Tfunc::Producto p;
    p.numProducto = numero;
    p.claveProducto = QString::number(numero);
    p.marcaProducto = QStringLiteral("Redacción");
    p.nomProducto = QStringLiteral("Redacción");
    p.descripcion = texto;
    p.uniMedProducto = QStringLiteral("No aplica");
    p.presentacion = QStringLiteral("No Aplica");
    p.tipoProducto = TipoProducto;
    p.tipoFactura = TipoFactura;
    p.fechaRegistro = QDateTime(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime::currentTime());
    p.idEmpresa = dbmAdministrativo->IDEmpresa;
    p.idSucursal = dbmAdministrativo->IDSucursal;
    p.idCuentaContable = IDSubCta;
    p.idCliente = IDCliente;
    p.usuario = dbmAdministrativo->NomUsuario;
    const int id = func->AltaProductos(p);
    if (id <= 0) {
        qv::ui::message(func->MensajeError + QStringLiteral(" la redacción"));
        return;
    }
    IDRedaccion = id;
    // The empty row of an empty list gives way to the first text.
    if (Grid->rowCount() == 1 && Grid->item(0, 3)->text().isEmpty()) Grid->removeRows(0, 1);
    Grid->appendRow({celdaAltaRedaccionAsociada({}), celdaAltaRedaccionAsociada(QString::number(numero)),
                     celdaAltaRedaccionAsociada(texto), celdaAltaRedaccionAsociada(QString::number(id))});
    ui->grdRedacciones->setCurrentIndex(Grid->index(Grid->rowCount() - 1, 2));
    ui->grdRedacciones->setFocus();
}

void TfrmAltaRedaccionAsociada::btnLimpiarClick() {
    {
        const QSignalBlocker b(ui->cbxTituloGasto);
        ui->cbxTituloGasto->setCurrentIndex(0);
    }
    IDSubCta = 0;
    NumRedaccion = 0;
    LimpiaGrid();
    ui->edtNumRedaccion->clear();
    ui->mmoRedaccion->clear();
}
