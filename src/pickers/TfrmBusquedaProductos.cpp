#include "pickers/TfrmBusquedaProductos.h"

#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncBusquedas.h"
#include "data/Tqry.h"
#include "pickers/ReceptorProducto.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaProductos.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QShowEvent>
#include <QStringView>

#include <algorithm>
#include <vector>

TfrmBusquedaProductos *frmBusquedaProductos = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaProductos, frmBusquedaProductos, QV_MODO(Origen), QV_MODO(IDCliente),
                    QV_MODO(IDCuentaContable), QV_MODO(TipoProducto), QV_MODO(TipoFactura), QV_MODO(CatalogoConceptos),
                    QV_MODO(EsCatalogoProductosFlete), QV_MODO(EsCatalogoProductosRuzuvazivi))

// The listed rows: a tick box, the code and the description in sight, the
// product id and the two SAT keys hidden.  An empty list shows one empty row
// (the placeholder), which takes no pick.  The texts of all rows live in one
// buffer (a row holds where its texts are), so a list of 100,000 rows costs a
// few large allocations instead of several per row.
class ModeloConceptos : public QAbstractTableModel {
public:
    // One row as the dialog reads it.
    struct Fila {
        bool marcada = false;
        int id = 0;
        QString codigo, descripcion, claveProdServ, claveUnidad;
    };
    enum Columna { Marca, Codigo, Descripcion, Id, ClaveProdServ, ClaveUnidad, Columnas };

    using QAbstractTableModel::QAbstractTableModel;

    QString encabezado = QStringLiteral("Redaccion");
    bool codigoAlfabetico = false;

    int rowCount(const QModelIndex &padre = {}) const override {
        return padre.isValid() ? 0 : std::max<int>(1, int(filas_.size()));
    }
    int columnCount(const QModelIndex &padre = {}) const override { return padre.isValid() ? 0 : Columnas; }
    int filas() const { return int(filas_.size()); }
    bool marcada(int i) const { return filas_[i].marcada; }
    Fila fila(int i) const {
        const Guardada &g = filas_[i];
        return Fila{g.marcada, g.id, codigo(g), texto(g.descripcion), texto(g.claveProdServ), texto(g.claveUnidad)};
    }

    QVariant data(const QModelIndex &i, int rol) const override {
        if (!i.isValid() || i.row() >= filas()) {
            if (rol == Qt::CheckStateRole && i.column() == Marca) return Qt::Unchecked;
            return {};
        }
        const Guardada &g = filas_[i.row()];
        if (rol == Qt::CheckStateRole && i.column() == Marca) return g.marcada ? Qt::Checked : Qt::Unchecked;
        if (rol != Qt::DisplayRole && rol != Qt::EditRole) return {};
        switch (i.column()) {
            case Codigo:
                return codigo(g);
            case Descripcion:
                return texto(g.descripcion);
            case Id:
                return g.id;
            case ClaveProdServ:
                return texto(g.claveProdServ);
            case ClaveUnidad:
                return texto(g.claveUnidad);
            default:
                return {};
        }
    }
    bool setData(const QModelIndex &i, const QVariant &v, int rol) override {
        if (rol != Qt::CheckStateRole || i.column() != Marca || i.row() >= filas()) return false;
        filas_[i.row()].marcada = v.toInt() == Qt::Checked;
        emit dataChanged(i, i, {rol});
        return true;
    }
    // Only the tick box of a data row is editable.
    Qt::ItemFlags flags(const QModelIndex &i) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (i.column() == Marca && i.row() < filas()) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || rol != Qt::DisplayRole) return QAbstractTableModel::headerData(s, o, rol);
        switch (s) {
            case Marca:
                return QStringLiteral("X");
            case Codigo:
                return QStringLiteral("Código");
            case Descripcion:
                return encabezado;
            default:
                return {};
        }
    }
    // The code sorts as a number, except product keys; the description as
    // text; the tick column does not sort.
    void sort(int columna, Qt::SortOrder orden) override {
        if (columna != Codigo && columna != Descripcion) return;
        emit layoutAboutToBeChanged();
        const bool numerico = columna == Codigo && !codigoAlfabetico;
        const auto menor = [&](const Guardada &a, const Guardada &b) {
            if (numerico) return a.numero < b.numero;
            if (columna == Codigo) return QString::localeAwareCompare(codigo(a), codigo(b)) < 0;
            return QString::localeAwareCompare(vista(a.descripcion), vista(b.descripcion)) < 0;
        };
        if (orden == Qt::AscendingOrder)
            std::stable_sort(filas_.begin(), filas_.end(), menor);
        else
            std::stable_sort(filas_.begin(), filas_.end(),
                             [&](const Guardada &a, const Guardada &b) { return menor(b, a); });
        emit layoutChanged();
    }

    // A new list: empieza(), agrega() per row, termina().
    void empieza() {
        beginResetModel();
        // The buffers keep their room: the next load of a like list (another
        // option, another search) writes into memory already there.
        filas_.clear();
        textos_.truncate(0);
    }
    void agrega(int id, const QVariant &codigo, const QString &descripcion, const QString &claveProdServ,
                const QString &claveUnidad) {
        Guardada g;
        g.id = id;
        if (codigoAlfabetico)
            g.codigo = guarda(codigo.toString());
        else
            g.numero = codigo.toLongLong();
        g.descripcion = guarda(descripcion);
        g.claveProdServ = guarda(claveProdServ);
        g.claveUnidad = guarda(claveUnidad);
        filas_.push_back(g);
    }
    void termina() { endResetModel(); }

    // Takes out the ticked rows (their texts stay in the buffer until the
    // next load).
    void quitaMarcadas() {
        beginResetModel();
        filas_.erase(std::remove_if(filas_.begin(), filas_.end(), [](const Guardada &g) { return g.marcada; }),
                     filas_.end());
        endResetModel();
    }
    void desmarca(int i) {
        filas_[i].marcada = false;
        emit dataChanged(index(i, Marca), index(i, Marca), {Qt::CheckStateRole});
    }

private:
    struct Trozo {
        qsizetype inicio = 0, largo = 0;
    };
    struct Guardada {
        bool marcada = false;
        int id = 0;
        qint64 numero = 0;
        Trozo codigo, descripcion, claveProdServ, claveUnidad;
    };
    std::vector<Guardada> filas_;
    QString textos_;

    Trozo guarda(const QString &t) {
        const Trozo r{textos_.size(), t.size()};
        textos_.append(t);
        return r;
    }
    QStringView vista(Trozo t) const { return QStringView(textos_).mid(t.inicio, t.largo); }
    QString texto(Trozo t) const { return vista(t).toString(); }
    QString codigo(const Guardada &g) const { return codigoAlfabetico ? texto(g.codigo) : QString::number(g.numero); }
};

TfrmBusquedaProductos::TfrmBusquedaProductos(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaProductos>()) {
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    Receptor = dynamic_cast<ReceptorProducto *>(parent);
    modelo_ = new ModeloConceptos(this);
    auto *g = ui->grdProd;
    g->setModel(modelo_);
    g->verticalHeader()->setVisible(false);
    g->setColumnWidth(ModeloConceptos::Marca, 25);
    g->setColumnWidth(ModeloConceptos::Codigo, 70);
    g->setColumnWidth(ModeloConceptos::Descripcion, 260);
    for (int c : {int(ModeloConceptos::Id), int(ModeloConceptos::ClaveProdServ), int(ModeloConceptos::ClaveUnidad)})
        g->setColumnHidden(c, true);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setSortingEnabled(true);
    connect(g, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { grdProdDblClickCell(i.row()); });
    qv::ui::onEnter(g, [this] {
        if (ui->grdProd->currentIndex().isValid()) grdProdDblClickCell(ui->grdProd->currentIndex().row());
    });
    connect(ui->rbTodas, &QRadioButton::clicked, this, [this] { rgpTipoBusquedaClick(); });
    connect(ui->rbSoloCliente, &QRadioButton::clicked, this, [this] { rgpTipoBusquedaClick(); });
    qv::ui::onEnter(ui->edtBuscar, [this] { CargarConceptos(); });
    connect(ui->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(ui->btnAltaRedaccion, &QPushButton::clicked, this, [this] { btnAltaRedaccionClick(); });
    connect(ui->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    ui->btnSalida->setShortcut(QKeySequence(Qt::Key_Escape));
    ui->edtBuscar->clear();
}

TfrmBusquedaProductos::~TfrmBusquedaProductos() {
    if (frmBusquedaProductos == this) frmBusquedaProductos = nullptr;
    // The wording dialog opened from here goes with this window: its end
    // must not reload a list whose form is already destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
}

void TfrmBusquedaProductos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaProductos::FormShow() {
    ui->btnAltaRedaccion->setVisible(TipoFactura == QStringLiteral("Cliente"));
    layout()->activate();  // the button takes its place in the row before the dialog is painted
    if (CatalogoConceptos.trimmed().isEmpty()) CatalogoConceptos = QStringLiteral("CLIENTES");
    // Goods are never listed per customer.
    if (CatalogoConceptos == QStringLiteral("CLIENTES") &&
        !(TipoProducto == QStringLiteral("Servicios") && TipoFactura == QStringLiteral("Cliente")))
        IDCliente = 0;
    QString titulo;
    if (TipoProducto == QStringLiteral("Servicios")) {
        titulo = QStringLiteral("CATÁLOGO DE REDACCIONES");
        modelo_->encabezado = QStringLiteral("Redaccion");
    } else if (TipoProducto == QStringLiteral("Bienes")) {
        titulo = QStringLiteral("CATÁLOGO DE PRODUCTOS");
        modelo_->encabezado = QStringLiteral("Producto");
    }
    if (!titulo.isEmpty()) {
        setWindowTitle(titulo);
        ui->txtConsultaProductos->setText(titulo);
    }
    ui->rbSoloCliente->setChecked(true);
    rgpTipoBusquedaClick();
    ui->edtBuscar->setFocus();
}

void TfrmBusquedaProductos::rgpTipoBusquedaClick() {
    SoloDelCliente = ui->rbSoloCliente->isChecked();
    CargarConceptos();
}

int TfrmBusquedaProductos::Filas() const {
    return modelo_->filas();
}

// One query, every value bound: the cases differ in which rows they take
// (the customer's own, every customer's once, another catalogue's) and in
// the code they show (the concept number or the product key).
void TfrmBusquedaProductos::CargarConceptos() {
    const bool clientes = CatalogoConceptos == QStringLiteral("CLIENTES");
    const bool distintas = !porClave() && !SoloDelCliente;
    QString sql = porClave()  ? QStringLiteral("SELECT idproducto, claveproducto AS codigo,")
                  : distintas ? QStringLiteral("SELECT DISTINCT 0 AS idproducto, numproducto AS codigo,")
                              : QStringLiteral("SELECT idproducto, numproducto AS codigo,");
    sql += QStringLiteral(
        " descripcion, claveprodserv, claveunidad FROM vista_productos_datos_completos"
        " WHERE idempresa = :empresa AND idsucursal = :sucursal AND tipofactura = :tipofactura"
        " AND esfijo = 0 AND eliminado = 0");
    bool conTipo = false, conCliente = false, conCuenta = false, clienteCero = false;
    if (porClave() || clientes) {
        conTipo = true;
        conCliente = !porClave() && SoloDelCliente && TipoFactura == QStringLiteral("Cliente") && IDCliente > 0;
        conCuenta = !porClave() && Origen != QStringLiteral("Recibos-Clientes") && IDCuentaContable > 0;
    } else {
        clienteCero = true;
        conCuenta = SoloDelCliente && TipoFactura == QStringLiteral("Cliente");
    }
    if (conTipo) sql += QStringLiteral(" AND tipoproducto = :tipoproducto");
    if (conCliente) sql += QStringLiteral(" AND idcliente = :cliente");
    if (clienteCero) sql += QStringLiteral(" AND idcliente = 0");
    if (conCuenta) sql += QStringLiteral(" AND idcuentacontable = :cuenta");
    const QString buscado = ui->edtBuscar->text().trimmed();
    if (!buscado.isEmpty()) sql += QStringLiteral(" AND descripcion LIKE :buscado ESCAPE '\\'");
    // Rows of one wording come in the order of their codes on every engine.
    sql += QStringLiteral(" ORDER BY descripcion, codigo");

    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("sucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tipofactura"), TipoFactura);
    if (conTipo) q.bind(QStringLiteral("tipoproducto"), TipoProducto);
    if (conCliente) q.bind(QStringLiteral("cliente"), IDCliente);
    if (conCuenta) q.bind(QStringLiteral("cuenta"), IDCuentaContable);
    if (!buscado.isEmpty()) q.bind(QStringLiteral("buscado"), TfuncBusquedas::patronContiene(buscado));
    q.setFetchWhole(true);
    q.open();
    const int cId = q.fieldIndex(QStringLiteral("idproducto")), cCod = q.fieldIndex(QStringLiteral("codigo")),
              cDesc = q.fieldIndex(QStringLiteral("descripcion")), cCps = q.fieldIndex(QStringLiteral("claveprodserv")),
              cCu = q.fieldIndex(QStringLiteral("claveunidad"));
    ui->grdProd->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    modelo_->codigoAlfabetico = porClave();
    modelo_->empieza();
    for (; !q.eof(); q.next())
        modelo_->agrega(q.value(cId).toInt(), q.value(cCod), q.value(cDesc).toString(), q.value(cCps).toString(),
                        q.value(cCu).toString());
    modelo_->termina();
}

void TfrmBusquedaProductos::grdProdDblClickCell(int fila) {
    if (fila < 0 || fila >= modelo_->filas()) return;  // the placeholder picks nothing
    const ModeloConceptos::Fila f = modelo_->fila(fila);
    NumRedaccion = f.codigo.trimmed();
    const int numero = porClave() ? 0 : NumRedaccion.toInt();
    Redaccion = f.descripcion;
    IDProducto = f.id;
    ClaveProdServ = f.claveProdServ;
    ClaveUnidad = f.claveUnidad;
    // A row of every customer's list stands for all who share it: the
    // company's first product of that number and text.
    if (IDProducto <= 0) IDProducto = func->IDProductoPorNumDesc(TipoProducto, TipoFactura, Redaccion, numero);
    if (IDProducto > 0) close();
}

void TfrmBusquedaProductos::LigaCatalogo(qv::db::Query &q, const QString &tipoProducto, const QString &tipoFactura,
                                         int idCliente) {
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pTipoProducto"), tipoProducto);
    q.bind(QStringLiteral("pTipoFactura"), tipoFactura);
    q.bind(QStringLiteral("pIDCliente"), idCliente);
    q.bind(QStringLiteral("pEsFijo"), false);
}

int TfrmBusquedaProductos::SiguienteNumero(const QString &tipoProducto, const QString &tipoFactura, int idCliente) {
    return int(NumeroRedaccionMostrado(tipoProducto, tipoFactura, idCliente));
}

void TfrmBusquedaProductos::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The choice goes once to the caller its key names.  Only the keys that
// take a concept release the dialog; another key gets nothing and the
// dialog is only hidden, its owner frees it.
void TfrmBusquedaProductos::FormClose() {
    static const QStringList conLinea = {QStringLiteral("Facturas-Clientes"), QStringLiteral("FacturaElec3"),
                                         QStringLiteral("Prefactura"), QStringLiteral("Cotizacion")};
    static const QStringList recibos = {QStringLiteral("Recibos-Clientes"), QStringLiteral("Recibos-ClientesCon")};
    const bool linea = conLinea.contains(Origen), recibo = recibos.contains(Origen);
    setAttribute(Qt::WA_DeleteOnClose, linea || recibo);
    if (entregado_ || !(linea || recibo)) return;
    entregado_ = true;
    ProductoElegido p;
    p.origen = Origen;
    p.idProducto = IDProducto;
    p.redaccion = Redaccion;
    p.claveProdServ = ClaveProdServ;
    p.claveUnidad = ClaveUnidad;
    p.soloDelCliente = SoloDelCliente;
    p.codigo = NumRedaccion.trimmed();
    if (linea) {
        // A concept of every customer's list becomes a new one of this
        // customer: it is offered under the customer's next number.
        if (!SoloDelCliente && TipoProducto == QStringLiteral("Servicios") && !porClave())
            NumRedaccion = QString::number(SiguienteNumero(TipoProducto, TipoFactura, IDCliente));
        qv::db::Query &q = qry->ProductosporID;
        q.close();
        q.bind(QStringLiteral("pIDProducto"), IDProducto);
        q.open();
        if (!q.eof()) {
            p.conFila = true;
            p.idCuentaPartida = q.field(QStringLiteral("idcuentacontable")).asInteger();
            p.precioBase = q.field(QStringLiteral("preciobase")).asCurrency().toDouble();
            p.ieps = q.field(QStringLiteral("ieps")).asCurrency().toDouble();
            p.precioIEPS = q.field(QStringLiteral("precioieps")).asCurrency().toDouble();
        }
        q.close();
        if (p.idCuentaPartida > 0) {
            p.conCuenta = true;
            p.posicionCuenta = func->PosicionCuentaPorID(p.idCuentaPartida);
            p.nomCuenta = func->NomCuentaPorID(p.idCuentaPartida);
            p.esExenta = func->CuentaEsExenta(p.idCuentaPartida);
            p.esTasaCero = func->CuentaEsTasaCero(p.idCuentaPartida);
        }
    }
    p.numRedaccion = NumRedaccion;
    if (Receptor) Receptor->RecibeProducto(p);
}

// The wording register, when this installation has it; it hands back
// nothing, the list is loaded again when it closes.
void TfrmBusquedaProductos::btnAltaRedaccionClick() {
    const QString titulo = dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE REDACCIÓN");
    QWidget *alta =
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaRedaccion"),
                                                 {{QStringLiteral("TipoFactura"), TipoFactura},
                                                  {QStringLiteral("TipoProducto"), TipoProducto},
                                                  {QStringLiteral("IDCuentaContable"), IDCuentaContable},
                                                  {QStringLiteral("IDCliente"), IDCliente},
                                                  {QStringLiteral("CatalogoConceptos"), CatalogoConceptos},
                                                  {QStringLiteral("EsFijo"), false},
                                                  {QStringLiteral("Origen"), QStringLiteral("Busqueda Redaccion")}},
                                                 titulo);
    if (!alta) return;
    alta->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TfrmBusquedaProductos> yo(this);
    connect(alta, &QObject::destroyed, this, [yo] {
        if (yo) yo->rgpTipoBusquedaClick();
    });
}

void TfrmBusquedaProductos::btnEliminarSelClick() {
    bool alguna = false;
    for (int i = 0; i < modelo_->filas() && !alguna; ++i) alguna = modelo_->marcada(i);
    if (!alguna) return;
    if (SoloDelCliente)
        EliminarConceptosCliente();
    else
        EliminarTodas();
}

void TfrmBusquedaProductos::EliminarConceptosCliente() {
    QString sinId;
    for (int i = 0; i < modelo_->filas(); ++i) {
        const auto f = modelo_->fila(i);
        if (f.marcada && f.id <= 0) sinId += f.codigo + QStringLiteral("; ");
    }
    if (!sinId.isEmpty()) {
        qv::ui::message(QStringLiteral("No se pueden eliminar las redacciones: ") + sinId);
        return;
    }
    // Each deletion is its own write: a refused one (a concept some document
    // uses) stays in the list unticked and the others go on.
    for (int i = 0; i < modelo_->filas(); ++i) {
        const auto f = modelo_->fila(i);
        if (!f.marcada) continue;
        if (func->EliminarProductos(f.id) <= 0) {
            qv::ui::message(func->MensajeError + QStringLiteral(" ") + f.codigo + QStringLiteral(". "));
            modelo_->desmarca(i);
        }
    }
    modelo_->quitaMarcadas();
}

// A concept of every customer's list stands for each product of the company
// with its text: all of them are marked deleted together (the rows stay).
// Other companies' products with the same text are not touched.
void TfrmBusquedaProductos::EliminarTodas() {
    QStringList descripciones;
    for (int i = 0; i < modelo_->filas(); ++i)
        if (modelo_->marcada(i)) descripciones << modelo_->fila(i).descripcion;
    QStringList marcas;
    for (int i = 0; i < descripciones.size(); ++i) marcas << QStringLiteral(":d%1").arg(i);
    QString error;
    {
        qv::db::Connection &cnn = func->Conexion();
        qv::db::Transaction unidad(cnn);
        qv::db::Query q(cnn, QStringLiteral("SELECT idproducto FROM productos WHERE idempresa = :empresa"
                                            " AND descripcion IN (%1)")
                                 .arg(marcas.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("empresa"), dbmAdministrativo->IDEmpresa);
        for (int i = 0; i < descripciones.size(); ++i) q.bind(QStringLiteral("d%1").arg(i), descripciones[i]);
        QList<int> ids;
        for (q.open(); !q.eof(); q.next()) ids << q.field(QStringLiteral("idproducto")).asInteger();
        q.close();
        for (int id : ids)
            if (func->MarcaProductoEliminado(id) <= 0) {
                error = func->MensajeError;
                break;
            }
        if (error.isEmpty())
            unidad.commit();
        else
            unidad.rollback();
    }
    if (!error.isEmpty()) {
        qv::ui::message(error);
        return;
    }
    modelo_->quitaMarcadas();
}
