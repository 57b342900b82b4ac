/*
 * Lists the units of one kind for the current company and branch and returns the chosen one to the
 * parent window. Origen and TipoUnidad must be set before the first show, because FormShow reads
 * the kind then. A double click just records the id and closes; closeEvent then runs FormClose,
 * which reads the unit's data and delivers it.
 */
#include "freight/TfrmBusquedaCamiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/ReceptorUnidad.h"
#include "platform/db/Query.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaCamiones.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTableView>

TfrmBusquedaCamiones *frmBusquedaCamiones = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaCamiones, frmBusquedaCamiones, QV_MODO(Origen), QV_MODO(TipoUnidad))

namespace {
// Position of idcamion in the rows built by FormShow: number 0, description 1, id 2. The columns
// in the constructor follow the same order.
constexpr int kColIDUnidad = 2;
}  // namespace

TfrmBusquedaCamiones::TfrmBusquedaCamiones(QWidget *parent)
    : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::TfrmBusquedaCamiones>()) {
    ui->setupUi(this);
    // The window is deleted once it closes, so the choice has to be delivered during closeEvent
    // and not read from it later.
    setAttribute(Qt::WA_DeleteOnClose);
    lista_ = std::make_unique<qv::freight::ListaCatalogo>(
        ui->grdCamiones, QList<qv::freight::ListaCatalogo::Columna>{{QStringLiteral("No."), 60},
                                                                   {QStringLiteral("Descripción"), 320},
                                                                   {QStringLiteral("IDCamion"), 0, true}});
    connect(ui->grdCamiones, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { grdCamionesDblClick(i.row()); });
    connect(ui->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    // Escape, the button and a double click all go through close(), so each of them reaches
    // FormClose.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

TfrmBusquedaCamiones::~TfrmBusquedaCamiones() {
    if (frmBusquedaCamiones == this) frmBusquedaCamiones = nullptr;
}

void TfrmBusquedaCamiones::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can receive several show events; the flag keeps a later one from reloading the list
    // and losing the selected row.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmBusquedaCamiones::FormShow() {
    ui->txtTitulo->setText(QStringLiteral("Consulta de ") + TipoUnidad);
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcamion, numcamion, descripcion FROM vista_camiones_datos_completos "
                                   "WHERE idempresa = :e AND idsucursal = :s AND tipocamion = :t ORDER BY numcamion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("t"), TipoUnidad);
    lista_->llena(q, [](qv::db::Query &r) {
        return QStringList{r.field(QStringLiteral("numcamion")).asString(),
                           r.field(QStringLiteral("descripcion")).asString(),
                           r.field(QStringLiteral("idcamion")).asString()};
    });
    ui->grdCamiones->setFocus();
}

void TfrmBusquedaCamiones::grdCamionesDblClick(int fila) {
    // Text that is not a number converts to 0, and the dialog then stays open.
    IDCamion = lista_->celda(kColIDUnidad, fila).toInt();
    if (IDCamion > 0) close();
}

void TfrmBusquedaCamiones::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The unit chosen (none when the dialog closes without a choice) with its
// limit, dispatcher and initial reading.
void TfrmBusquedaCamiones::FormClose() {
    // Delivers once, even if a second close event arrives. With another Origen nothing is sent and
    // the parent is not shown from here.
    if (entregado_ || Origen.trimmed() != QLatin1String("Liquidacion")) return;
    entregado_ = true;
    // The cast gives null both without a parent and when the parent does not implement the
    // receiver.
    auto *r = dynamic_cast<ReceptorUnidad *>(parentWidget());
    if (!r) return;
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idcamion, numcamion, limitecarga, lecturainicial, "
                                                     "idchofer, numchofer, nomchofer FROM "
                                                     "vista_camiones_datos_completos WHERE idcamion = :i"));
    // Without a choice IDCamion is still 0 and the query runs all the same; unidadDeFila gets the
    // result with or without a row. It must read it before the close below.
    q.bind(QStringLiteral("i"), IDCamion);
    q.open();
    UnidadDevuelta d = unidadDeFila(q);
    d.origen = Origen.trimmed();
    q.close();
    r->RecibeUnidad(d);
    if (parentWidget()) parentWidget()->show();
}
